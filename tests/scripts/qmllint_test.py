#!/usr/bin/env python3
"""scripts/qmllint over small trees, with a stand-in for qmllint: what it counts and fails."""

import json
import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "qmllint"

# Answers as qmllint --json does: a line "// says: <message>" of a file becomes a warning at that
# line; a file with a line "// unchecked" is left out of the report.
FAKE_QMLLINT = textwrap.dedent('''\
    import json, sys
    files = [a for a in sys.argv[1:] if a.endswith(".qml")]
    report = []
    for name in files:
        lines = open(name).read().splitlines()
        if "// unchecked" in lines:
            continue
        warnings = [{"type": "warning", "line": n, "column": 1, "message": line[len("// says: "):]}
                    for n, line in enumerate(lines, 1) if line.startswith("// says: ")]
        report.append({"filename": name, "success": not warnings, "warnings": warnings})
    print(json.dumps({"files": report, "revision": 3}))
    sys.exit(1 if any(f["warnings"] for f in report) else 0)
''')

BOUND = "pragma ComponentBehavior: Bound\n\nimport QtQuick\n"
UNBOUND = "import QtQuick\n\n// Unbound: its Loader makes its components.\n"


class QmllintTest(unittest.TestCase):
    def run_on(self, files):
        """Runs the script over a tree of `files` (path: text) listed as one module; gives the
        exit code, what it printed and what it reported."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text + "Item {}\n")
        (root / "fake_qmllint.py").write_text(FAKE_QMLLINT)
        fake = root / "fake_qmllint"
        fake.write_text(f"#!/bin/sh\nexec {sys.executable} {root / 'fake_qmllint.py'} \"$@\"\n")
        fake.chmod(0o755)
        (root / "build" / "qmllint").mkdir(parents=True)
        (root / "build" / "qmllint" / "module.txt").write_text(
            f"I {root / 'build' / 'qml'}\n" + "".join(f"F {root / name}\n" for name in files))
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "build"],
                              capture_output=True, text=True,
                              env=dict(os.environ, ORVIA_QMLLINT=str(fake), ORVIA_JOBS="2"))
        return done.returncode, done.stdout, done.stderr

    def test_what_fails(self):
        cases = [
            ("a bound file without messages", {"app/A.qml": BOUND}, 0, []),
            ("unqualified access in a bound file", {"app/A.qml": BOUND + "// says: Unqualified access\n"},
             1, ["app/A.qml:4:1: Unqualified access"]),
            ("unqualified access in a file that says why it is unbound",
             {"app/A.qml": UNBOUND + "// says: Unqualified access\n"}, 0, []),
            ("a file without the pragma that does not say why",
             {"app/A.qml": "import QtQuick\n"}, 1, ["app/A.qml: no `pragma ComponentBehavior: Bound`"]),
            ("another kind of message", {"app/A.qml": BOUND + '// says: Property "x" not found\n'}, 0, []),
            ("a property of a type no module registers, in a bound file",
             {"app/A.qml": BOUND + '// says: Type "orvia::Model" of property "model" not found.'
                           ' This is likely due to a missing dependency entry\n'},
             1, ['app/A.qml:4:1: Type "orvia::Model" of property "model" not found']),
            ("the same in a file kept unbound",
             {"app/A.qml": UNBOUND + '// says: Type "Screen" of property "screen" not found.\n'},
             1, ['app/A.qml:4:1: Type "Screen" of property "screen" not found']),
            ("a property whose type is unknown",
             {"app/A.qml": BOUND + '// says: No type found for property "screen". This may be'
                           ' due to a missing import statement\n'},
             1, ['app/A.qml:4:1: No type found for property "screen"']),
            ("a type no import gives",
             {"app/A.qml": BOUND + "// says: RemoteScreen was not found. Did you add all import"
                           " paths?\n"},
             1, ["app/A.qml:4:1: RemoteScreen was not found"]),
            ("a type name two types share",
             {"app/A.qml": BOUND + "// says: Ambiguous type detected. Screen 1.0 is defined"
                           " multiple times.\n"},
             1, ["app/A.qml:4:1: Ambiguous type detected"]),
            ("a file qmllint did not check", {"app/A.qml": BOUND + "// unchecked\n"},
             1, ["app/A.qml: qmllint did not check it"]),
        ]
        for name, files, code, reported in cases:
            with self.subTest(name):
                got_code, _, err = self.run_on(files)
                self.assertEqual(got_code, code, err)
                for text in reported:
                    self.assertIn(text, err)
                if not reported:
                    self.assertEqual(err, "")

    def test_counts_messages_by_kind(self):
        _, out, _ = self.run_on({
            "app/A.qml": BOUND + '// says: Type "orvia::A" of property "a" not found. Likely so.\n'
                         + '// says: Type "orvia::B" of property "b" not found. Likely so.\n',
            "app/B.qml": UNBOUND + "// says: Unqualified access\n",
        })
        self.assertIn('     2  warning Type "…" of property "…" not found\n', out)
        self.assertIn("     1  warning Unqualified access\n", out)
        self.assertIn("     3  in all\n", out)
        self.assertIn("1 files kept unbound (// Unbound:), with 1 Unqualified access", out)


if __name__ == "__main__":
    unittest.main()
