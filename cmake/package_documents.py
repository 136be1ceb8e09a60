"""Writes what a player reads in the release package into its folder:

    python3 package_documents.py --pandoc PANDOC --source REPO --version X.Y.Z --into FOLDER

- README.txt, from docs/package/README.txt with the version filled in, in
  the form Notepad on every Windows opens right with a double click: UTF-8
  with a byte-order mark (older Notepads read text without one in the
  system's code page) and CRLF line ends (older ones show LF as one line).
- LICENSE.txt, the repository's LICENSE with CRLF line ends, as README.txt
  has them: older Notepads show a file of LF line ends as one long line.
- guide/<language>.html for each docs/guide/<language>.md, rendered by
  pandoc as GitHub Flavored Markdown, the way the repository shows the
  same files, with GitHub's heading anchors that the guides' contents link
  to. Soft line breaks between Chinese characters join without a space.
  The pages load nothing from outside; their pictures (docs/guide/images,
  installed beside them) are linked by relative paths.

The output depends only on the sources and pandoc's version.
"""

import argparse
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_TEMPLATE = os.path.join(HERE, "guide_page.html")
LINK_FILTER = os.path.join(HERE, "guide_links.lua")
BYTE_ORDER_MARK = "\ufeff"


def windows_text(text):
    """Text as Notepad reads it everywhere: BOM, CRLF, a final line end."""
    lines = text.replace("\r\n", "\n").replace("\r", "\n").rstrip("\n").split("\n")
    return (BYTE_ORDER_MARK + "\r\n".join(lines) + "\r\n").encode("utf-8")


def write_readme(source, version, into):
    with open(os.path.join(source, "docs", "package", "README.txt"), encoding="utf-8") as f:
        text = f.read().lstrip(BYTE_ORDER_MARK)
    if "@VERSION@" not in text:
        raise ValueError("docs/package/README.txt names no @VERSION@")
    with open(os.path.join(into, "README.txt"), "wb") as f:
        f.write(windows_text(text.replace("@VERSION@", version)))


def write_license(source, into):
    with open(os.path.join(source, "LICENSE"), encoding="utf-8") as f:
        lines = f.read().replace("\r\n", "\n").rstrip("\n").split("\n")
    # Plain ASCII: no byte-order mark is needed for Notepad to read it.
    with open(os.path.join(into, "LICENSE.txt"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


def page_title(markdown):
    """The guide's first top-level heading."""
    for line in markdown.splitlines():
        if line.startswith("# "):
            return line[2:].strip()
    raise ValueError("the guide has no top-level heading")


def render_guide(pandoc, markdown_path, html_path):
    language = os.path.splitext(os.path.basename(markdown_path))[0]
    with open(markdown_path, encoding="utf-8") as f:
        title = page_title(f.read())
    command = [pandoc, "--from", "gfm+east_asian_line_breaks", "--to", "html5", "--standalone",
               "--template", PAGE_TEMPLATE, "--lua-filter", LINK_FILTER, "--wrap", "none", "--eol", "lf",
               "--metadata", "lang=" + language, "--metadata", "pagetitle=" + title,
               "--output", html_path, markdown_path]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        raise RuntimeError("pandoc could not render %s:\n%s" % (markdown_path, result.stdout.decode("utf-8", "replace")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pandoc", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--into", required=True)
    args = parser.parse_args()
    if not args.pandoc or args.pandoc.endswith("NOTFOUND") or not os.path.isfile(args.pandoc):
        print("package_documents: pandoc is needed for the HTML guide (bash scripts/install-deps.sh)",
              file=sys.stderr)
        return 1
    os.makedirs(os.path.join(args.into, "guide"), exist_ok=True)
    write_readme(args.source, args.version, args.into)
    write_license(args.source, args.into)
    guides = sorted(glob.glob(os.path.join(args.source, "docs", "guide", "*.md")))
    if not guides:
        print("package_documents: no guide in docs/guide", file=sys.stderr)
        return 1
    for markdown_path in guides:
        language = os.path.splitext(os.path.basename(markdown_path))[0]
        render_guide(args.pandoc, markdown_path, os.path.join(args.into, "guide", language + ".html"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
