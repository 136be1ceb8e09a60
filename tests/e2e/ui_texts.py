"""The program's texts as its two tables hold them (src/ui_text/texts_zh.cpp
and texts_en.cpp), by id, so the end-to-end tests expect exactly what the
program shows in either language."""

import os
import re

import harness

LANGUAGES = ("zh-CN", "en")
_FILES = {"zh-CN": "texts_zh.cpp", "en": "texts_en.cpp"}
_ENTRY = re.compile(r'\{(\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}')
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def _unescape(literal):
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(1)), literal)


def table(language):
    """{id: text} of one language."""
    with open(os.path.join(harness.REPO, "src", "ui_text", _FILES[language]), encoding="utf-8") as f:
        source = f.read()
    return {m.group(1): "".join(_unescape(l) for l in _LITERAL.findall(m.group(2))) for m in _ENTRY.finditer(source)}


def shown(caption):
    """A caption as the screen shows it: the access-key "&" taken out."""
    return re.sub(r"&(.)", r"\1", caption)


def as_inspected(text):
    """A text as inspect_windows.exe prints a control's: each line break a blank."""
    return text.replace("\r", " ").replace("\n", " ")


def filled(language, text_id, value):
    """A message with "{}" replaced, as inspect_windows.exe prints it."""
    return as_inspected(table(language)[text_id].replace("{}", value, 1))
