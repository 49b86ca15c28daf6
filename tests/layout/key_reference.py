#!/usr/bin/env python3
"""The keys as the program binds them (its key table, written into the facts file) and as the
manual (docs/MANUAL.md, the table under "Exploring with the keys") and the manual page
(packaging/spline.1, its KEYS section) name them: every key the table binds is named in both,
and neither names a key the table does not bind. And every action the page presses by name
(platform/web/page.js) is an action of the table. Prints each difference and fails when there
is one.

Usage: key_reference.py SOURCE_ROOT FACTS_JSON
"""
import json
import os
import re
import sys

# The facts' key names (X's keysyms, lower-case letters, "ctrl+" and "shift+") as the documents
# write them. A capital letter is the same key as its small one and is not named apart.
NAMED = {
    "comma": ",", "period": ".", "shift+comma": "<", "shift+period": ">", "bracketleft": "[", "minus": "-", "equal": "=",
    "shift+bracketleft": "{", "shift+bracketright": "}", "braceleft": "{", "braceright": "}", "semicolon": ";", "asterisk": "*", "shift+8": "*", "shift+slash": "?", "question": "?",
    "bracketright": "]", "space": "Space", "Left": "arrows", "Right": "arrows", "Up": "arrows",
    "Down": "arrows", "shift+Left": "arrows", "shift+Right": "arrows", "shift+Up": "arrows",
    "shift+Down": "arrows", "BackSpace": "Backspace", "Next": "Page Down", "Prior": "Page Up",
}


def documented_name(key):
    if key in NAMED:
        return NAMED[key]
    if re.fullmatch(r"shift\+[a-z]", key):
        return None  # the capital: the same key as its small letter
    parts = key.split("+")
    base = "Backspace" if parts[-1] == "BackSpace" else parts[-1]
    if len(parts) == 1:
        return base
    return "+".join([p.capitalize() for p in parts[:-1]] + [base.upper() if len(base) == 1 else base])


def bound_keys(facts):
    names = set()
    for keys in facts["keys"].values():
        for key in keys:
            name = documented_name(key)
            if name is not None:
                names.add(name)
    return names


# Every key a text names: its words between separators ("or", "and", commas, "to" ranges of
# digits or letters expanded), each of the set's names found as a whole.
def named_in(text, candidates):
    text = re.sub(r"(\w)\s+to\s+(\w)", lambda m: " ".join(chr(c) for c in range(ord(m.group(1)), ord(m.group(2)) + 1)),
                  text)
    found = set()
    for name in candidates:
        pattern = r"(?<![\w+])" + re.escape(name) + r"(?![\w+])"
        if re.search(pattern, text):
            found.add(name)
    return found


def manual_keys(root):
    with open(os.path.join(root, "docs", "MANUAL.md"), encoding="utf-8") as f:
        text = f.read()
    section = text.split("## Exploring with the keys", 1)[1].split("\n## ", 1)[0]
    cells = []
    for line in section.splitlines():
        if line.startswith("| ") and not line.startswith("| Key") and not line.startswith("|---"):
            cells.append(line.split("|")[1].replace("`", ""))
    return "\n".join(cells)


def man_page_keys(root):
    with open(os.path.join(root, "packaging", "spline.1"), encoding="utf-8") as f:
        lines = f.read().split(".SH KEYS", 1)[1].split("\n.SH ", 1)[0].splitlines()
    names = []
    for i, line in enumerate(lines):
        if line == ".TP" and i + 1 < len(lines):
            entry = re.sub(r"\\f[RBI]", "", lines[i + 1])
            entry = re.sub(r'^\.BR?\s+', "", entry).replace('"', " ").replace("\\-", "-")
            names.append(entry)
    return "\n".join(names)


def main():
    root, facts_path = sys.argv[1], sys.argv[2]
    with open(facts_path, encoding="utf-8") as f:
        bound = bound_keys(json.load(f))
    # Names a document may use for a key: every bound one, and the other keys a reader might
    # look for, so a key named that the table does not bind is found too.
    candidates = bound | {chr(c) for c in range(ord("a"), ord("z") + 1)} | {str(d) for d in range(10)} | {
        "Tab", "Enter", "Home", "End", "Insert", "F2", "F3", "F4", "F5", "F10", "F11", "F12"}
    failures = []
    for what, text in (("docs/MANUAL.md", manual_keys(root)), ("the manual page", man_page_keys(root))):
        named = named_in(text, candidates)
        for key in sorted(bound - named):
            failures.append("%s does not name the key %s the program binds" % (what, key))
        for key in sorted(named - bound):
            failures.append("%s names the key %s, which the program does not bind" % (what, key))
    with open(os.path.join(root, "platform", "web", "page.js"), encoding="utf-8") as f:
        page = f.read()
    with open(facts_path, encoding="utf-8") as f:
        actions = set(json.load(f)["keys"])
    # Every name in quotes inside a press or a look by name (a choice of two names included).
    pressed = set()
    for arguments in re.findall(r"(?:pressAction|actionOn)\(([^)]*)\)", page):
        pressed.update(re.findall(r'"([^"]+)"', arguments))
    for action in sorted(pressed - actions):
        failures.append("the page presses the action \"%s\", which the key table does not have" % action)
    for line in failures:
        print("FAIL: " + line)
    if not failures:
        print("the manual and the manual page name exactly the %d keys the program binds; the page presses "
              "%d of its actions by name" % (len(bound), len(pressed)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
