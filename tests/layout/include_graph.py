#!/usr/bin/env python3
"""The product's directories form layers: reads every #include "..." line of the product's
sources, builds the graph of which directory includes which, and of which file includes which,
and fails on any circle between directories or between files, naming the circle and the lines
that make it. With --print it prints the graph of the directories.

Usage: include_graph.py SOURCE_ROOT [--print]
"""
import os
import re
import sys

PRODUCT_DIRECTORIES = ["app", "barycentric", "curve", "document", "editor", "explore", "history", "numeric", "overlays", "platform",
                       "render", "scene"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def directory_of(root, path):
    relative = os.path.relpath(path, root)
    return relative.split(os.sep)[0]


def include_edges(root, by_file=False):
    """(from directory, to directory) -> the lines that make the edge; with by_file, between
    the files themselves."""
    edges = {}
    for directory in PRODUCT_DIRECTORIES:
        for here, _, files in os.walk(os.path.join(root, directory)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(here, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = os.path.normpath(os.path.join(here, match.group(1)))
                        where = f"{os.path.relpath(path, root)}:{number}: {line.strip()}"
                        if by_file:
                            if directory_of(root, target) in PRODUCT_DIRECTORIES:
                                key = (os.path.relpath(path, root), os.path.relpath(target, root))
                                edges.setdefault(key, []).append(where)
                            continue
                        to = directory_of(root, target)
                        source_directory = directory_of(root, path)
                        if to != source_directory and to in PRODUCT_DIRECTORIES:
                            edges.setdefault((source_directory, to), []).append(where)
    return edges


def find_circle(edges):
    """A list of directories that closes on itself, or None."""
    graph = {}
    for (a, b) in edges:
        graph.setdefault(a, []).append(b)
    state = {}  # 1 on the path being walked, 2 done

    def walk(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, [])):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if state.get(nxt) is None:
                found = walk(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if state.get(node) is None:
            found = walk(node, [])
            if found:
                return found
    return None


def main():
    root = sys.argv[1]
    edges = include_edges(root)
    if "--print" in sys.argv:
        for (a, b) in sorted(edges):
            print(f"{a} -> {b}")
    failed = False
    for what, graph in (("directories", edges), ("files", include_edges(root, by_file=True))):
        circle = find_circle(graph)
        if circle:
            failed = True
            print(f"FAIL: the {what} include each other in a circle: " + " -> ".join(circle))
            for a, b in zip(circle, circle[1:]):
                print(f"  {a} -> {b}:")
                for where in graph[(a, b)]:
                    print(f"    {where}")
        else:
            print(f"no circle among the {what} ({len(graph)} edges)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
