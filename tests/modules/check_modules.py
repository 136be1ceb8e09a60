#!/usr/bin/env python3
"""Checks that every folder under src/ is a module.

- Folders do not include each other in a circle: each `#include "a/b/c.h"`
  of a file in folder F is an edge from F to folder a/b; the graph of
  folders must have no cycle.
- No file defines another folder's class: a class, struct or enum defined in
  namespace quorvane::x (or quorvane::a::b) must sit in the folder that
  namespace names (src/x, or the only folder called x, or src/a/b); the types
  of a namespace that names no folder must all sit in one folder.

- With a declared graph (the build writes one: "folder: used folders" a
  line), every include of another folder's file is one the including folder
  declares; the clang build refuses the others itself, this catches them in
  code only other compilers build.

Usage: check_modules.py SRC_DIR [--graph FILE]  check a source tree
       check_modules.py --self-test             check that the checks catch each fault
"""
import os
import re
import sys
import tempfile
from collections import defaultdict

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(root, name)
                yield os.path.relpath(path, src).replace(os.sep, "/")


def folder_of(relpath):
    return os.path.dirname(relpath)


def strip_code(text):
    """Comments, string and character literals and preprocessor lines become
    blanks, so that braces and words in them count for nothing; line breaks stay."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                i += 2 if text[i] == "\\" and i + 1 < n else 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def include_edges(src, files):
    """{(from folder, to folder): [(file, included path), ...]} across folders."""
    edges = defaultdict(list)
    for rel in files:
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            if "/" not in included or not os.path.isfile(os.path.join(src, included)):
                continue  # beside the file, generated, or outside src/
            target = folder_of(included)
            if target != folder_of(rel):
                edges[(folder_of(rel), target)].append((rel, included))
    return edges


def cycles(edges):
    """The strongly connected components of more than one folder (Tarjan)."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


TOKEN = re.compile(
    r"\bnamespace\s+((?:\w+::)*\w+)?\s*\{"  # a namespace opens
    r"|\b(?<!\benum\s)(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?"
    r"(\w+(?:::\w+)*)(?:\s+final)?\s*(?::[^;{}()]*)?\{"  # a type is defined
    r"|[{}]")


def type_definitions(text):
    """(namespace components, type name) of every type the code defines."""
    scopes = []  # each: the namespace components it adds (None: any other brace)
    for m in TOKEN.finditer(strip_code(text)):
        token = m.group(0)
        if token.startswith("namespace"):
            scopes.append(m.group(1).split("::") if m.group(1) else [])
            continue
        if m.group(2):
            namespace = [part for scope in scopes if scope is not None for part in scope]
            yield namespace, m.group(2)
            scopes.append(None)  # the type's own braces
            continue
        if token == "{":
            scopes.append(None)
        elif scopes:
            scopes.pop()


def owner_folder(namespace, folders):
    """The folder a namespace names: src/a/b for a::b, else the only folder
    called a, tried from the longest prefix down; None when it names none."""
    parts = namespace[1:] if namespace[:1] == ["quorvane"] else namespace
    for k in range(len(parts), 0, -1):
        path = "/".join(parts[:k])
        if path in folders:
            return path
        named = [f for f in folders if os.path.basename(f) == parts[k - 1]]
        if len(named) == 1:
            return named[0]
    return None


def misplaced_types(src, files):
    folders = {folder_of(f) for f in files}
    problems = []
    unowned = defaultdict(lambda: defaultdict(list))  # namespace -> folder -> [type in file]
    for rel in files:
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for namespace, name in type_definitions(text):
            if not namespace:
                continue  # the global or an unnamed namespace: the file's own
            owner = owner_folder(namespace, folders)
            shown = "::".join(namespace + [name])
            if owner is None:
                unowned["::".join(namespace)][folder_of(rel)].append(f"{shown} in {rel}")
            elif owner != folder_of(rel):
                problems.append(f"{rel} defines {shown}, a type of {owner}/")
    for namespace, by_folder in sorted(unowned.items()):
        if len(by_folder) > 1:
            where = "; ".join(f"{folder}/: {', '.join(types)}" for folder, types in sorted(by_folder.items()))
            problems.append(f"namespace {namespace} names no folder but has types in several: {where}")
    return problems


def read_graph(path):
    """{folder: set of folders it declares it uses}"""
    graph = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                folder, _, uses = line.partition(":")
                graph[folder.strip()] = set(uses.split())
    return graph


def undeclared_uses(edges, graph):
    problems = []
    for (a, b), where in sorted(edges.items()):
        if b not in graph.get(a, set()):
            rel, included = where[0]
            more = f" (and {len(where) - 1} more)" if len(where) > 1 else ""
            problems.append(f"{a}/ does not declare that it uses {b}/: {rel} includes {included}{more}")
    return problems


def check(src, graph=None):
    files = list(source_files(src))
    edges = include_edges(src, files)
    problems = []
    if graph is not None:
        problems += undeclared_uses(edges, graph)
    for component in cycles(edges):
        lines = [f"folders include each other in a circle: {', '.join(component)}"]
        for (a, b), where in sorted(edges.items()):
            if a in component and b in component:
                rel, included = where[0]
                more = f" (and {len(where) - 1} more)" if len(where) > 1 else ""
                lines.append(f"  {a} -> {b}: {rel} includes {included}{more}")
        problems.append("\n".join(lines))
    problems += misplaced_types(src, files)
    folders = sorted({folder_of(f) for f in files})
    return problems, len(files), folders, len(edges)


def self_test():
    """A tree with one fault of each kind, and the same tree without them."""
    def tree(root, files):
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    clean = {
        "a/a.h": '#include "b/b.h"\nnamespace quorvane::a {\nclass A {\n  struct Inner {};\n};\n}\n',
        "b/b.h": '// #include "a/a.h" in a comment\nnamespace quorvane::a {\nclass A;\n}\n'
                 'namespace quorvane::b {\nstruct B {};\nconst char* s = "{ class X {";\n}\n',
        "b/b.cpp": '#include "b/b.h"\nnamespace quorvane::b {\nnamespace {\nstruct Local {};\n}\n}\n',
        "c/d/d.h": 'namespace quorvane::d {\nenum class Kind { One };\n}\nnamespace quorvane::helpers {\nstruct H {};\n}\n',
    }
    faults = {
        "b/back.h": '#include "a/a.h"\n',
        "b/wrong.h": "namespace quorvane::a {\nclass Stray : public Base {\n};\n}\n",
        "a/helpers.h": "namespace quorvane::helpers {\nstruct Other {};\n}\n",
    }
    results = []  # (what, passed, detail)
    with tempfile.TemporaryDirectory() as root:
        tree(root, clean)
        problems, *_ = check(root)
        results.append(("a clean tree passes", not problems, " | ".join(problems)))
        tree(root, faults)
        problems, *_ = check(root)
        text = "\n".join(problems)
        for what, expected in (("a circle is caught", "circle: a, b"),
                               ("a stray class is caught", "b/wrong.h defines quorvane::a::Stray"),
                               ("a namespace over two folders is caught", "namespace quorvane::helpers")):
            results.append((what, expected in text, text))
        results.append(("nothing else is reported", len(problems) == 3, text))
        graph = {"a": {"b"}, "b": set(), "c/d": set()}
        problems, *_ = check(root, graph)
        text = "\n".join(problems)
        results.append(("an undeclared use is caught",
                        "b/ does not declare that it uses a/: b/back.h includes a/a.h" in text, text))
        results.append(("a declared use passes", "a/ does not declare" not in text, text))
    failed = [r for r in results if not r[1]]
    for what, _, detail in failed:
        print(f"FAILED: {what}: {detail}")
    print(f"{len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    graph = None
    if len(argv) == 4 and argv[2] == "--graph":
        graph = read_graph(argv[3])
    elif len(argv) != 2:
        print(__doc__)
        return 2
    problems, count, folders, edge_count = check(argv[1], graph)
    for p in problems:
        print(p)
    print(f"{count} files in {len(folders)} folders, {edge_count} include edges between folders: "
          f"{'OK' if not problems else str(len(problems)) + ' problem(s)'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
