#!/usr/bin/env python3
"""No two source files call each other in a circle. Reads every product .cpp file, notes the
functions each one defines at file level (a signature line followed by a line holding only
"{", the project's style) and the calls each one makes to functions another file defines, and
fails on any circle of files, naming it and a call that makes each step. With --print it
prints the graph.

Usage: call_graph.py SOURCE_ROOT [--print]
"""
import os
import re
import sys

from include_graph import PRODUCT_DIRECTORIES, find_circle

DEFINITION = re.compile(r"^(?:[A-Za-z_][\w:<>,*& ]*?[\s*&])?(\w+)\s*\([^;]*\)\s*(?:const\s*)?$")
CALL = re.compile(r"\b(\w+)\s*\(")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "catch", "static_cast", "reinterpret_cast",
            "const_cast", "defined", "main"}


def product_sources(root):
    for directory in PRODUCT_DIRECTORIES:
        for here, _, files in os.walk(os.path.join(root, directory)):
            for name in sorted(files):
                if name.endswith(".cpp"):
                    yield os.path.join(here, name)


def code_lines(path):
    """The file's lines with comments and string literals blanked."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    lines = []
    for line in text.split("\n"):
        line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
        lines.append(line.split("//")[0].rstrip())
    return lines


def definitions(lines):
    names = set()
    for i, line in enumerate(lines[:-1]):
        if line and not line.startswith((" ", "#", "\t")) and lines[i + 1] == "{":
            match = DEFINITION.match(line)
            if match and match.group(1) not in KEYWORDS:
                names.add(match.group(1))
    return names


def call_edges(root):
    """(from file, to file) -> a line that calls across."""
    files = {os.path.relpath(p, root): code_lines(p) for p in product_sources(root)}
    defined = {}
    for name, lines in files.items():
        for function in definitions(lines):
            defined.setdefault(function, set()).add(name)
    edges = {}
    for name, lines in files.items():
        own = definitions(lines)
        for number, line in enumerate(lines, 1):
            for match in CALL.finditer(line):
                function = match.group(1)
                if function in own:
                    continue  # a file's own function, or one of the same name kept private
                for target in defined.get(function, ()):
                    if target != name:
                        edges.setdefault((name, target), f"{name}:{number}: {line.strip()}")
    return edges


def main():
    root = sys.argv[1]
    edges = call_edges(root)
    if "--print" in sys.argv:
        for (a, b) in sorted(edges):
            print(f"{a} -> {b}    {edges[(a, b)]}")
    circle = find_circle(edges)
    if circle:
        print("FAIL: these files call each other in a circle: " + " -> ".join(circle))
        for a, b in zip(circle, circle[1:]):
            print(f"  {edges[(a, b)]}")
        return 1
    files = len({a for a, _ in edges} | {b for _, b in edges})
    print(f"no circle of calls among {files} files ({len(edges)} edges)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
