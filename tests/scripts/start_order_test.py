#!/usr/bin/env python3
"""scripts/start-order's reading of the call counter's output: which functions it takes as run."""

import importlib.machinery
import importlib.util
import pathlib
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "start-order"


def load_script():
    loader = importlib.machinery.SourceFileLoader("start_order", str(SCRIPT))
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


# The counter names an object or a function in full the first time, by its number after; a
# call's lines name the callee's object and function (cob=, cfn=) without making them current.
COUNTS = textwrap.dedent('''\
    events: Ir
    ob=(1) /build/bin/data/libapp.so
    fl=(1) ???
    fn=(1) _ZN5orvia5startEv
    3 4
    cob=(2) /usr/lib/libQt6Core.so.6
    cfn=(2) _ZN7QString6appendEv
    calls=1 0
    3 10
    cob=(1)
    cfn=(3) _ZN5orvia4lateEv
    calls=1 0
    3 2
    fn=(4) 0x00000000012e5c10
    1 1
    ob=(2)
    fn=(2)
    1 7
    fn=(5) _ZN7QObject5eventEv
    1 1
    ob=(3) /build/bin/data/libapp.so.old
    fn=(6) _ZN5orvia3oldEv
    1 1
    ob=(1)
    fn=(3)
    1 2
''')


class StartOrderTest(unittest.TestCase):
    def test_takes_the_librarys_functions_that_ran_by_their_names(self):
        script = load_script()
        with tempfile.NamedTemporaryFile("w", suffix=".counts") as counts:
            counts.write(COUNTS)
            counts.flush()
            ran = script.functions_run(counts.name, "libapp.so")
        # A function first named in a call's line counts once its own lines come; no other
        # library's function, none known by its address alone, none of a file of a like name.
        self.assertEqual(ran, {"_ZN5orvia5startEv", "_ZN5orvia4lateEv"})


if __name__ == "__main__":
    unittest.main()
