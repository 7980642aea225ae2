#!/usr/bin/env python3
"""tests/support/run_area.sh over stand-in areas: which ending runs the area again, and which fails it."""

import os
import pathlib
import subprocess
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[1] / "support" / "run_area.sh"

TRACER_CRASH = textwrap.dedent('''\
    Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 12ms
    Tracer caught signal 11: addr=0x16870 pc=0x558ad267fbfa sp=0x7f19c9efed40
    ==12611==LeakSanitizer has encountered a fatal error.
''')


class RunAreaTest(unittest.TestCase):
    def run_area(self, first, later="Totals: 3 passed\n", first_status=1, later_status=0):
        """Runs the wrapper over an area that prints `first` and ends with `first_status` on its
        first run, `later` and `later_status` after; gives the wrapper's status, its output and
        how many times the area ran."""
        with tempfile.TemporaryDirectory() as folder:
            runs = pathlib.Path(folder) / "runs"
            area = pathlib.Path(folder) / "area.sh"
            (pathlib.Path(folder) / "first").write_text(first)
            (pathlib.Path(folder) / "later").write_text(later)
            area.write_text(textwrap.dedent(f'''\
                #!/usr/bin/env bash
                echo run >> {runs}
                if [ "$(wc -l < {runs})" = 1 ]; then
                  cat {folder}/first; exit {first_status}
                fi
                cat {folder}/later; exit {later_status}
            '''))
            area.chmod(0o755)
            done = subprocess.run([str(SCRIPT), str(area)], capture_output=True, text=True,
                                  timeout=60)
            return done.returncode, done.stdout, len(runs.read_text().splitlines())

    def test_a_tracer_crash_after_passing_tests_runs_the_area_again(self):
        status, output, runs = self.run_area(TRACER_CRASH)
        self.assertEqual((status, runs), (0, 2))
        self.assertIn("running the area once more", output)
        self.assertIn("Tracer caught signal 11", output)

    def test_the_second_run_decides(self):
        status, _, runs = self.run_area(TRACER_CRASH, later=TRACER_CRASH, later_status=1)
        self.assertEqual((status, runs), (1, 2))

    def test_other_endings_fail_at_once(self):
        cases = {
            "a failed test": "FAIL!  : SomeTest::aCase() 'shown()' returned FALSE.\n" + TRACER_CRASH,
            "a leak report": "==1==ERROR: LeakSanitizer: detected memory leaks\n" + TRACER_CRASH,
            "an address fault": "==1==ERROR: AddressSanitizer: heap-use-after-free\n" + TRACER_CRASH,
            "undefined behaviour": "a.cpp:9:3: runtime error: member call\n" + TRACER_CRASH,
            "another crash": "Totals: 3 passed\nSegmentation fault\n",
        }
        for name, first in cases.items():
            with self.subTest(name):
                status, output, runs = self.run_area(first)
                self.assertEqual((status, runs), (1, 1))
                self.assertNotIn("once more", output)

    def test_a_passing_run_runs_once(self):
        self.assertEqual(self.run_area("Totals: 3 passed\n", first_status=0)[::2], (0, 1))


if __name__ == "__main__":
    unittest.main()
