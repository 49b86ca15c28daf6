#!/usr/bin/env python3
"""The browser build's list of the functions a page may call (EXPORTED_FUNCTIONS in
CMakeLists.txt) and the functions the product defines for a page (extern "C" spline_...
with a body) are the same: a function added for the page and not exported, or exported and
gone, fails here rather than in a page that cannot call it. The page's own functions the
program calls (platform/web/library_spline.js) and the toolkit's (EMSCRIPTEN_KEEPALIVE) are
not in the list.

Usage: exports.py SOURCE_ROOT
"""
import os
import re
import sys

PRODUCT = ["app", "document", "editor", "explore", "render", "scene", "platform"]
DEFINED = re.compile(r'extern "C"[^;{(]*\b(spline_\w+)\s*\([^;]*?\)\s*\{', re.S)
ALWAYS = {"main", "malloc", "free"}  # the C library's, for the page's calls


def defined(root):
    names = set()
    for directory in PRODUCT:
        for here, _, files in os.walk(os.path.join(root, directory)):
            for name in files:
                if name.endswith(".cpp"):
                    with open(os.path.join(here, name), encoding="utf-8") as f:
                        names.update(DEFINED.findall(f.read()))
    return names


def exported(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"-sEXPORTED_FUNCTIONS=(\S+)", f.read())
    return {name.lstrip("_") for name in found.group(1).split(",")} - ALWAYS if found else set()


def main():
    root = sys.argv[1]
    have, listed = defined(root), exported(root)
    failures = ["%s is defined for a page but not exported" % n for n in sorted(have - listed)]
    failures += ["%s is exported but not defined" % n for n in sorted(listed - have)]
    for line in failures:
        print("FAIL: " + line)
    if not failures:
        print("the %d functions for a page are exactly the ones exported" % len(have))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
