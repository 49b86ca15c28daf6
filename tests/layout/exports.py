#!/usr/bin/env python3
"""The functions a page may call are marked where they are defined (PAGE_CALLABLE, or the
browser toolkit's EMSCRIPTEN_KEEPALIVE), which is what exports them from the browser build:
there is no list of them to keep in step. This check fails on a C function for a page that is
defined unmarked (the page could not call it), on a name the page's script calls that no marked
function defines, and on a list of exports in CMakeLists.txt beyond the C library's own.

Usage: exports.py SOURCE_ROOT
"""
import os
import re
import sys

PRODUCT = ["app", "document", "editor", "explore", "render", "scene", "platform"]
MARKED = re.compile(r'(?:PAGE_CALLABLE|EMSCRIPTEN_KEEPALIVE)[^;{(]*\b(spline_\w+)\s*\([^;]*?\)\s*\{', re.S)
UNMARKED = re.compile(r'^extern "C"[^;{(]*\b(spline_\w+)\s*\([^;]*?\)\s*\{', re.S | re.M)
CALLED = re.compile(r'(?:ccall\(\s*"|Module\._)(spline_\w+)')
SCRIPTS = ["platform/web/page.js", "platform/web/index.html", "platform/web/library_spline.js"]
ALWAYS = {"main", "malloc", "free"}  # the C library's, for the page's calls


def sources(root):
    for directory in PRODUCT:
        for here, _, files in os.walk(os.path.join(root, directory)):
            for name in files:
                if name.endswith(".cpp"):
                    path = os.path.join(here, name)
                    with open(path, encoding="utf-8") as f:
                        yield os.path.relpath(path, root), f.read()


def main():
    root = sys.argv[1]
    marked, failures = set(), []
    for path, text in sources(root):
        marked.update(MARKED.findall(text))
        failures += ["%s defines %s for a page without PAGE_CALLABLE" % (path, n) for n in UNMARKED.findall(text)]
    called = set()
    for script in SCRIPTS:
        path = os.path.join(root, script)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                called.update(CALLED.findall(f.read()))
    failures += ["the page calls %s, which no function marked for a page defines" % n for n in sorted(called - marked)]
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"-sEXPORTED_FUNCTIONS=(\S+)", f.read())
    listed = {name.lstrip("_") for name in found.group(1).split(",")} if found else set()
    failures += ["CMakeLists.txt lists %s for export; mark it PAGE_CALLABLE where it is defined" % n
                 for n in sorted(listed - ALWAYS)]
    for line in failures:
        print("FAIL: " + line)
    if not failures:
        print("the %d functions for a page are marked where they are defined; the page calls %d of them"
              % (len(marked), len(called)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
