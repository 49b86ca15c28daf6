#!/usr/bin/env python3
"""Every piece of state has one writer: no product file outside editor/ assigns the editor's
state (the drawing, the selection, the query point, the window size); no file that makes or
draws a frame (render/, scene/, overlays/) calls an operation that changes the drawing, the
view or the interaction; and the files that draw (render/ but its frame, which makes the
scene, and overlays/) keep no state of their own to write while drawing: no variable at file
level or static inside a function that is not a constant. A scene is made from the values
handed in: scene/ and overlays/, and render/ but the frame that takes the editor's values once,
read none of the editor's state (its variables, the view, the polygon). Prints each offending
line and fails when there is one.

Usage: owners.py SOURCE_ROOT
"""
import os
import re
import sys

PRODUCT_DIRECTORIES = ["app", "barycentric", "curve", "document", "explore", "history", "numeric", "overlays", "platform", "render",
                       "scene"]
OWNER = "editor"
SCALARS = r"g_mode|g_selected|g_point_count|g_triangle_count|g_query|g_window_width|g_window_height"
ARRAYS = r"g_points|g_triangle|g_hand_tangents"
ASSIGNMENT = re.compile(
    r"\b(%s)\s*(=[^=]|\+\+|--|\+=|-=)|(\+\+|--)\s*\b(%s)\b|\b(%s)\[[^]]*\](\.[a-z]+)*\s*=[^=]" % (SCALARS, SCALARS, ARRAYS))
# What the renderer may call of the editor: it reads.
CHANGES = re.compile(r"\b(editor_(?!polygon\b|drawing\b|holds\b|holding\b|click_refused\b)\w+|set_view|"
                     r"interaction_(?!drag\b)\w+|clear_control_points|clear_triangle)\s*\(")


def sources(root, directories):
    for directory in directories:
        for here, _, files in os.walk(os.path.join(root, directory)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(here, name)


# The files that make or draw a frame: they read.
READERS = ("render", "scene", "overlays")
# What a scene is made of comes in as values: only the window's frame takes them from the editor.
EDITOR_READ = re.compile(r"\b(%s|%s|g_closed)\b|\b(current_view|editor_polygon|editor_drawing)\s*\(" % (SCALARS, ARRAYS))
VALUE_TAKER = "render" + os.sep + "frame.cpp"
# The files that draw: nothing of theirs to write.
DRAWERS = ("render" + os.sep + "hermite.cpp", "overlays" + os.sep)
MUTABLE_STATIC = re.compile(r"^\s*static\s+(?!const\b|constexpr\b|inline\b|bool\s+\w+\s*\(|void\s+\w+\s*\()[\w:<>]+\s+\w+\s*[\[=;{]")
FILE_VARIABLE = re.compile(r"^(?!const\b|constexpr\b|using\b|struct\b|enum\b|namespace\b|static\b|#|\}|extern\b)"
                           r"[A-Za-z_][\w:<>]*\s+\**\w+\s*(\[[^]]*\])*\s*(=|;|\{)")


def offending(root):
    found = []
    for path in sources(root, PRODUCT_DIRECTORIES):
        relative = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                code = line.split("//")[0]
                if ASSIGNMENT.search(code):
                    found.append("%s:%d: writes the editor's state: %s" % (relative, number, line.strip()))
                if relative.startswith(tuple(d + os.sep for d in READERS)) and CHANGES.search(code):
                    found.append("%s:%d: a frame changes state: %s" % (relative, number, line.strip()))
                if (relative.startswith(tuple(d + os.sep for d in READERS)) and relative != VALUE_TAKER and
                        EDITOR_READ.search(code)):
                    found.append("%s:%d: a scene reads the editor, not its values: %s" % (relative, number, line.strip()))
                if relative.startswith(DRAWERS) and (MUTABLE_STATIC.search(code) or FILE_VARIABLE.search(code)):
                    found.append("%s:%d: drawing keeps state of its own: %s" % (relative, number, line.strip()))
    return found


def main():
    found = offending(sys.argv[1])
    for line in found:
        print("FAIL: " + line)
    if not found:
        print("only editor/ writes the editor's state; making and drawing a frame only read")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
