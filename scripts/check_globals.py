#!/usr/bin/env python3
"""Finds the app's process-wide look-ups used below the composition root.

The composition root (app/orvia_one/app/) builds every object and hands it its dependencies;
app/core/ defines the look-ups themselves. Anywhere else in app/, reading the service locator,
the build's environment, the clock or the preference store from a global hides a dependency
that the root should hand in. The QML boundary, where an engine-made object has no
constructor to take it, is the one other place that may read them; its files are listed below.

    python3 scripts/check_globals.py [repository root]

prints one line per use ("path:line: text") and exits 1 when there is any.
"""

import os
import re
import sys

# The look-ups, as they are called.
GLOBALS = (
    "locator()",
    "Env::current()",
    "Clock::instance()",
    "OrviaPreferences::shared()",
)

# Where they may be used: the root and the definitions.
ALLOWED_FOLDERS = (
    "app/orvia_one/app/",
    "app/core/",
)

# QML boundary files: objects the engine makes, which read what the root registered.
QML_BOUNDARY = {
    # A QML-made element: it finds the app's overlay suppression when the engine completes it.
    "app/orvia_one/core/overlay/hidden_while_suppressed.cpp",
    # The fast-scroll thumb's image deferral is being reworked on another branch; its
    # default clock stays until that lands.
    "app/ui_kit/fast_scroll_thumb_controller.cpp",
}

SOURCE_SUFFIXES = (".cpp", ".h")

_BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
_STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def _code_lines(text):
    """The lines of `text` with comments and string literals blanked, numbered from 1."""
    text = _BLOCK_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    for number, line in enumerate(text.split("\n"), start=1):
        line = _STRING.sub('""', line)
        cut = line.find("//")
        if cut >= 0:
            line = line[:cut]
        yield number, line


def _uses(line):
    for name in GLOBALS:
        start = 0
        while True:
            at = line.find(name, start)
            if at < 0:
                break
            start = at + len(name)
            # "locator()" must be the free function, not a member such as "m_parts.locator()"
            # or a declaration like "ServiceLocator &locator()".
            before = line[:at].rstrip()
            if name == "locator()" and (before.endswith((".", "->", "&", "::"))
                                        or re.search(r"\w$", before)):
                continue
            yield name


def check_globals(root):
    """The uses of the process-wide look-ups outside the root, the definitions and the QML
    boundary, as "path:line: text" lines (paths relative to `root`)."""
    breaches = []
    app = os.path.join(root, "app")
    for folder, _dirs, files in os.walk(app):
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file_name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative.startswith(ALLOWED_FOLDERS) or relative in QML_BOUNDARY:
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for number, line in _code_lines(text):
                for _name in _uses(line):
                    breaches.append(f"{relative}:{number}: {line.strip()}")
    return sorted(breaches)


if __name__ == "__main__":
    found = check_globals(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    for breach in found:
        print(breach)
    if found:
        print(f"check_globals: {len(found)} use(s) of a global look-up below the root",
              file=sys.stderr)
    sys.exit(1 if found else 0)
