#!/usr/bin/env python3
"""Finds the app's process-wide look-ups used below the composition root.

The composition root (app/orvia_one/app/) builds every object and hands it its dependencies;
app/core/ defines the look-ups themselves. Anywhere else in app/, reading the service locator,
the build's environment, the clock or the preference store from a global hides a dependency
that the root should hand in. The service locator is read only at the QML boundary (and named
once by the root, which hands it on); those files are listed below.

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
    "OrviaHttpDio::instance()",
    "NetworkLog::instance()",
    "ShellBranchNavTick::instance()",
)

# Where they may be used: the root and the definitions.
ALLOWED_FOLDERS = (
    "app/orvia_one/app/",
    "app/core/",
)

# The service locator is read only at the QML boundary, where an engine-made object has no
# constructor to take what it needs; the root keeps typed references to what it registered. A
# file named here may name it as often as given.
LOCATOR_ALLOWED = {
    # A QML-made element: it finds the app's overlay suppression when the engine completes it.
    "app/orvia_one/core/overlay/hidden_while_suppressed.cpp": 1,
    # The root names the process's registry once, where a run of the app starts, and hands it
    # to the start-up and the composition root.
    "app/orvia_one/app/app_entry.cpp": 1,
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


# What may stand before a look-up's name without making it a use: a declaration or definition
# ("ServiceLocator &locator()", "Clock &Clock::instance()", "NetworkLog instance()").
_DECLARED = re.compile(r"\w\s*[&*]\s*$|\b(?!(?:return|co_return|co_yield|throw|else|case)\b)"
                       r"[A-Za-z_]\w*\s*$")


def _uses(line):
    for name in GLOBALS:
        start = 0
        while True:
            at = line.find(name, start)
            if at < 0:
                break
            start = at + len(name)
            before = line[:at].rstrip()
            # "locator()" must be the free function, not a member such as "m_parts.locator()".
            if name == "locator()" and before.endswith((".", "->", "::")):
                continue
            if _DECLARED.search(line[:at]):
                continue
            yield name


def check_globals(root):
    """The uses of the process-wide look-ups outside the root and the definitions, and of the
    service locator outside the files allowed to read it, as "path:line: text" lines (paths
    relative to `root`)."""
    breaches = []
    app = os.path.join(root, "app")
    for folder, _dirs, files in os.walk(app):
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file_name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative.startswith("app/core/"):
                continue
            in_root = relative.startswith(ALLOWED_FOLDERS)
            locators_left = LOCATOR_ALLOWED.get(relative, 0)
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for number, line in _code_lines(text):
                for name in _uses(line):
                    if name == "locator()" and locators_left > 0:
                        locators_left -= 1
                        continue
                    if name != "locator()" and in_root:
                        continue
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
