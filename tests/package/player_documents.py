"""What the player's documents in the package must be, shared by the check
of the documents alone and the check of the zip: README.txt in the form
Notepad opens right on every Windows, and guide pages a browser opens from
the unzipped folder with nothing missing."""

import html.parser
import os
import re

# The paths README.txt names for the player to open: Windows style, from the
# package's top folder.
README_PATH = re.compile(r"(?<![\w\\.-])((?:[\w.-]+\\)*[\w.-]+\.(?:exe|txt|html))(?![\w.-])")
CJK = "\u3400-\u9fff\uf900-\ufaff"
MARKDOWN_LEFT_OVER = re.compile(r"\*\*|!\[|\]\(|^#{1,6} ", re.MULTILINE)


def check_readme(test, data, version):
    """README.txt: UTF-8 with a byte-order mark, CRLF line ends, the version."""
    test.assertTrue(data.startswith(b"\xef\xbb\xbf"), "README.txt starts without the UTF-8 byte-order mark")
    text = data[3:].decode("utf-8")
    test.assertTrue(text.endswith("\r\n"), "README.txt does not end its last line")
    lone = [m.start() for m in re.finditer(r"\r(?!\n)|(?<!\r)\n", text)]
    test.assertEqual(lone, [], "README.txt has line ends other than CRLF")
    test.assertIn("Quorvane %s" % version, text)
    test.assertNotIn("@VERSION@", text)
    test.assertRegex(text, "[%s]" % CJK, "README.txt has no Chinese")
    return text


def readme_paths(text):
    """Every file README.txt names, as a path in the package ("guide/en.html")."""
    return sorted({path.replace("\\", "/") for path in README_PATH.findall(text)})


class GuidePage(html.parser.HTMLParser):
    """What a guide page declares, links to, loads and shows."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.language = None
        self.charsets = []
        self.title = ""
        self.ids = set()
        self.anchors = []  # href="#..." targets
        self.links = []  # other hrefs
        self.loads = []  # (tag, src or href) of everything the browser fetches
        self.pictures = []
        self.scripts = 0
        self.visible = []  # text outside <code>, <pre>, <style>, <title>
        self._inside = []
        self.feed(text)
        self.close()

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "html":
            self.language = attributes.get("lang")
        elif tag == "meta" and "charset" in attributes:
            self.charsets.append(attributes["charset"].lower())
        elif tag == "a" and "href" in attributes:
            href = attributes["href"]
            (self.anchors if href.startswith("#") else self.links).append(href)
        elif tag == "img":
            self.pictures.append(attributes.get("src", ""))
            self.loads.append((tag, attributes.get("src", "")))
        elif tag == "script":
            self.scripts += 1
        elif tag in ("link", "iframe", "embed", "object", "source", "video", "audio"):
            self.loads.append((tag, attributes.get("href") or attributes.get("src") or attributes.get("data", "")))
        if tag in ("code", "pre", "style", "title", "script"):
            self._inside.append(tag)

    def handle_endtag(self, tag):
        if self._inside and self._inside[-1] == tag:
            self._inside.pop()

    def handle_data(self, data):
        if self._inside and self._inside[-1] == "title":
            self.title += data
        elif not self._inside:
            self.visible.append(data)


def is_relative(path):
    return bool(path) and not re.match(r"^[a-zA-Z][\w+.-]*:|^/|^\\", path) and "\\" not in path


def soft_breaks_between_chinese(markdown):
    """Where a paragraph of Chinese goes on in the next Markdown line: the two
    characters before the break and the two after ("右键，" "游戏" gives
    "键，游戏"), taken only where all four are plain Chinese text."""
    chinese = "[%s\u3000-\u303f\uff00-\uffef]{2}" % CJK
    joined = []
    lines = markdown.splitlines()
    for line, following in zip(lines, lines[1:]):
        tail, head = line.rstrip()[-2:], following.lstrip()[:2]
        if re.fullmatch(chinese, tail) and re.fullmatch(chinese, head):
            joined.append(tail + head)
    return joined


def check_guide_page(test, name, text, markdown, exists):
    """One guide page: `name` its path in the package ("guide/zh-CN.html"),
    `markdown` the guide it was made from, `exists(path)` whether the
    package holds a file at that path."""
    language = os.path.splitext(os.path.basename(name))[0]
    page = GuidePage(text)
    folder = os.path.dirname(name)
    with test.subTest(page=name, what="declared"):
        # A browser reads the charset only from the first 1024 bytes.
        head = text.encode("utf-8")[:1024].decode("utf-8", "ignore").lower()
        test.assertEqual(page.charsets, ["utf-8"])
        test.assertIn('<meta charset="utf-8">', head)
        test.assertEqual(page.language, language)
        test.assertTrue(page.title.strip(), "no title")
    with test.subTest(page=name, what="contents links"):
        test.assertTrue(page.anchors, "no link within the page")
        test.assertEqual([a for a in page.anchors if a[1:] not in page.ids], [], "links to no heading")
    with test.subTest(page=name, what="other pages"):
        for link in page.links:
            if re.match(r"^https?://", link):
                continue
            test.assertTrue(is_relative(link), link)
            target = link.split("#", 1)[0]
            test.assertFalse(target.endswith(".md"), "a link to Markdown: %s" % link)
            test.assertTrue(exists(os.path.normpath(os.path.join(folder, target)).replace(os.sep, "/")),
                            "%s links to %s, which is not in the package" % (name, link))
    with test.subTest(page=name, what="loads"):
        test.assertEqual(page.scripts, 0, "the page runs scripts")
        test.assertEqual([l for l in page.loads if l[0] != "img"], [], "the page loads more than its pictures")
        shown = re.findall(r"!\[[^\]]*\]\(([^)\s]+)", markdown)
        test.assertEqual(page.pictures, shown, "the page does not show the guide's pictures")
        for picture in page.pictures:
            test.assertTrue(is_relative(picture), "not a relative path: %s" % picture)
            test.assertTrue(exists(os.path.normpath(os.path.join(folder, picture)).replace(os.sep, "/")),
                            "%s shows %s, which is not in the package" % (name, picture))
    visible = "".join(page.visible)
    with test.subTest(page=name, what="rendered"):
        test.assertEqual(MARKDOWN_LEFT_OVER.findall(visible), [], "Markdown shows as text")
        test.assertNotRegex(visible, r"\w\.md\b", "a file name of the sources shows as text")
        for text in soft_breaks_between_chinese(markdown):
            # Chinese broken across lines reads on without a space.
            test.assertIn(text, visible)
    return page
