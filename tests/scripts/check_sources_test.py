#!/usr/bin/env python3
"""scripts/check-sources over small trees: what it reports, and what --fix writes."""

import contextlib
import io
import pathlib
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-sources"
SCRIPT_CODE = compile(SCRIPT.read_text(), str(SCRIPT), "exec")

QOBJECT_HEADER = "#pragma once\n#include <QObject>\nclass A : public QObject\n{\n    Q_OBJECT\n};\n"


def fresh_script():
    """The script as a module of its own, made anew: no cache of an earlier tree's files and no
    root of an earlier run reaches it."""
    module = types.ModuleType("check_sources")
    module.__file__ = str(SCRIPT)
    path = list(sys.path)
    exec(SCRIPT_CODE, module.__dict__)
    sys.path[:] = path  # the script puts its own folder first, once for each run
    return module


def run(root, *args):
    """The script over `root`: its exit code and what it wrote on standard error. Its main runs
    in this process, in a fresh module: an interpreter started for each of the hundred-odd
    runs took four fifths of the area's time. run_program starts it as the program."""
    err = io.StringIO()
    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
        code = fresh_script().main([str(SCRIPT), "--root", str(root), *args])
    return code, err.getvalue()


def run_program(root, *args):
    done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), *args],
                          capture_output=True, text=True)
    return done.returncode, done.stderr


class CheckSourcesTest(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return root

    def check_files(self, cases, reported):
        """Each case (name, path, text, breach) is a tree of the one file: clean when `breach`
        is None, else it fails with every text of reported(path, breach) on its report."""
        for name, path, text, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({path: text}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    for expected in reported(path, breach):
                        self.assertIn(expected, err)

    def check_cases_beside(self, files, cases):
        """Each (name, path, body, breach) case as `files` with one file more, whose body follows
        a comment line: clean when breach is None, else failing with `path + breach` reported
        once for that file."""
        for name, path, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({**files, path: "// a\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(path + breach, err)
                    self.assertEqual(err.count(path + ":"), 1)

    def assert_one_file_cases(self, cases, breach_text=""):
        """Each (name, path, body, breach) case as a tree of one file whose body follows a
        comment line: clean when breach is None, else failing with `path + breach` and
        `breach_text` reported."""
        self.check_files([(name, path, "// a\n" + body + "\n", breach)
                          for name, path, body, breach in cases],
                         lambda path, breach: [path + breach, breach_text])

    def test_include_arrows(self):
        cases = [
            ("down the layers", "app/services/a.cpp", '#include "core/json.h"\n', None),
            ("own layer", "app/usecases/a.cpp", '#include "usecases/b.h"\n', None),
            ("app to engine", "app/orvia_one/a.cpp", '#include "engine/host.h"\n', None),
            ("services up to data", "app/services/a.cpp", '#include "data/x.h"\n',
             "services may not reach data"),
            ("core up to services", "app/core/a.h", '#include "services/http/dio.h"\n',
             "core may not reach services"),
            ("ui kit to use cases", "app/ui_kit/a.cpp", '#include "usecases/p.h"\n',
             "ui_kit may not reach usecases"),
            ("data to engine", "app/data/a.cpp", '#include "engine/host.h"\n',
             "data may not reach engine"),
            ("feature to its own files", "app/orvia_one/features/cd/bloc/a.cpp",
             '#include "orvia_one/features/cd/guard/g.h"\n', None),
            ("feature to shared, app core and router", "app/orvia_one/features/cd/a.cpp",
             '#include "orvia_one/shared/cd/cd_state.h"\n#include "orvia_one/app_state/util/t.h"\n'
             '#include "orvia_one/router/url_router.h"\n#include "usecases/p.h"\n', None),
            ("root to a feature", "app/orvia_one/app/a.cpp",
             '#include "orvia_one/features/queue/bloc/q.h"\n', None),
            ("main beside the root", "app/orvia_one/main.cpp",
             '#include "orvia_one/app/app_entry.h"\n', None),
            ("feature to another", "app/orvia_one/features/cd/bloc/a.h",
             '#include "orvia_one/features/queue/bloc/q.h"\n',
             "orvia_one/features/cd may not reach orvia_one/features/queue"),
            ("feature up to the root", "app/orvia_one/features/shell/a.cpp",
             '#include "orvia_one/app/app_dependencies.h"\n',
             "orvia_one/features/shell may not reach orvia_one/app"),
            ("shared up to a feature", "app/orvia_one/shared/player/a.h",
             '#include "orvia_one/features/now_playing/bloc/player_bloc.h"\n',
             "orvia_one/shared may not reach orvia_one/features/now_playing"),
            ("app core up to shared", "app/orvia_one/app_state/events/a.cpp",
             '#include "orvia_one/shared/queue/q.h"\n',
             "orvia_one/app_state may not reach orvia_one/shared"),
            ("router up to app core", "app/orvia_one/router/a.cpp",
             '#include "orvia_one/app_state/events/e.h"\n',
             "orvia_one/router may not reach orvia_one/app_state"),
            ("use cases up to the router", "app/usecases/a.cpp",
             '#include "orvia_one/router/url_router.h"\n',
             "usecases may not reach orvia_one/router"),
            ("engine to its own files", "engine/a.cpp", '#include "engine/method_channel.h"\n',
             None),
            ("program to the engine and the foundation", "runner/platform/a.cpp",
             '#include "engine/engine_host.h"\n#include "app/core/clock.h"\n'
             '#include "app/models/member.h"\n#include "runner/smb_channel.h"\n', None),
            ("engine up to the app", "engine/a.h", '#include "app/orvia_one/app/app_entry.h"\n',
             "engine may not reach orvia_one/app"),
            ("engine up to the program", "engine/a.cpp", '#include "runner/start_up.h"\n',
             "engine may not reach runner"),
            ("program to the services", "runner/a.cpp", '#include "app/services/http/dio.h"\n',
             "runner may not reach services"),
            ("program to the composition root", "runner/a.cpp",
             '#include "app/orvia_one/app/app_entry.h"\n', "runner may not reach orvia_one/app"),
            ("foundation up to the program", "app/core/a.cpp", '#include "runner/smb_channel.h"\n',
             "core may not reach runner"),
            ("root up to the program", "app/orvia_one/app/a.cpp",
             '#include "runner/start_up.h"\n', "orvia_one/app may not reach runner"),
        ]
        self.check_files(cases, lambda path, breach: [f"{path}: includes", breach])

    def test_qml_module_arrows(self):
        cases = [
            ("feature to its own module, shared and the kit",
             "app/orvia_one/features/cd/screens/CdScreen.qml",
             "import QtQuick\nimport Orvia.Features.Cd\nimport Orvia.Shared\nimport Ui.Kit\n",
             None),
            ("feature to the router and app core", "app/orvia_one/features/home/screens/P.qml",
             "import Orvia.App.Router 1.0\nimport Orvia.App.State as AppCore\n", None),
            ("root to every feature", "app/orvia_one/qml/Main.qml",
             "import Orvia.App\nimport Orvia.Features.NowPlaying\nimport Orvia.Features.Cd\n",
             None),
            ("web view feature to its web engine",
             "app/orvia_one/features/web_view/screens/W.qml", "import Orvia.WebView\n", None),
            ("Qt's modules and a folder", "app/ui_kit/qml/K.qml",
             'import QtQuick.Controls.Basic\nimport Qt5Compat.GraphicalEffects\nimport "x"\n',
             None),
            ("import in a comment", "app/orvia_one/features/cd/screens/C.qml",
             "// import Orvia.Features.Queue\n", None),
            ("feature to another", "app/orvia_one/features/now_playing/screens/PcPlayerView.qml",
             "import QtQuick\nimport Orvia.Features.Queue\n",
             ":2: imports Orvia.Features.Queue: orvia_one/features/now_playing may not reach"
             " orvia_one/features/queue"),
            ("feature to a two-word feature", "app/orvia_one/features/shell/screens/S.qml",
             "import Orvia.Features.NowPlaying 1.0\n",
             ":1: imports Orvia.Features.NowPlaying: orvia_one/features/shell may not reach"
             " orvia_one/features/now_playing"),
            ("feature to the root", "app/orvia_one/features/home/screens/H.qml",
             "import Orvia.App\n",
             ":1: imports Orvia.App: orvia_one/features/home may not reach orvia_one/app"),
            ("shared up to a feature", "app/orvia_one/shared/queue/qml/T.qml",
             "import Orvia.Features.Queue\n",
             ":1: imports Orvia.Features.Queue: orvia_one/shared may not reach"
             " orvia_one/features/queue"),
            ("app core up to shared", "app/orvia_one/app_state/update/qml/U.qml",
             "import Orvia.Shared\n",
             ":1: imports Orvia.Shared: orvia_one/app_state may not reach orvia_one/shared"),
            ("router up to app core", "app/orvia_one/router/qml/R.qml",
             "import QtQuick\n\nimport Orvia.App.State\n",
             ":3: imports Orvia.App.State: orvia_one/router may not reach orvia_one/app_state"),
            ("kit up to the router", "app/ui_kit/qml/K.qml", "import Orvia.App.Router\n",
             ":1: imports Orvia.App.Router: ui_kit may not reach orvia_one/router"),
            ("feature's QML names another's file", "app/orvia_one/features/shell/screens/S.qml",
             'Loader {\n    source: "qrc:/Orvia/Features/NowPlaying/PcMiniPlayer.qml"\n}\n',
             ":2: names a file of Orvia.Features.NowPlaying: orvia_one/features/shell may not"
             " reach orvia_one/features/now_playing"),
            ("feature's C++ names another's file", "app/orvia_one/features/cd/bloc/a.cpp",
             'const auto page = u"qrc:/Orvia/Features/Queue/QueueTab.qml"_s;\n',
             ":1: names a file of Orvia.Features.Queue: orvia_one/features/cd may not reach"
             " orvia_one/features/queue"),
            ("feature's C++ names its own file", "app/orvia_one/features/shell/bloc/a.cpp",
             'const auto page = u"qrc:/Orvia/Features/Shell/MainShell.qml"_s;\n', None),
            ("root names a feature's file", "app/orvia_one/app/a.cpp",
             'const auto page = u"qrc:/Orvia/Features/Cd/CdRootPage.qml"_s;\n', None),
        ]
        self.check_files(cases, lambda path, breach: [path + breach])

    def test_arrow_table_points_one_way(self):
        module = fresh_script()
        self.assertEqual(module.cycles(), [])
        module.ARROWS["orvia_one/shared"] = module.ARROWS["orvia_one/shared"] | {module.FEATURE}
        self.assertIn("the table lets orvia_one/shared reach itself", module.cycles())

    def test_moc_includes(self):
        cases = [
            ("header without meta-object", {"app/core/a.h": "struct A {};\n",
                                            "app/core/a.cpp": '#include "core/a.h"\n'}, None),
            ("header alone", {"app/core/a.h": QOBJECT_HEADER}, None),
            ("moc included last", {"app/core/a.h": QOBJECT_HEADER,
                                   "app/core/a.cpp": '#include "core/a.h"\n\n#include "moc_a.cpp"\n'},
             None),
            ("moc missing", {"app/core/a.h": QOBJECT_HEADER,
                             "app/core/a.cpp": '#include "core/a.h"\n'},
             'app/core/a.cpp: ends without #include "moc_a.cpp"'),
            ("moc not last", {"runner/a.h": QOBJECT_HEADER.replace("Q_OBJECT", "Q_GADGET"),
                              "runner/a.cpp": '#include "moc_a.cpp"\nint x;\n'},
             "runner/a.cpp: #include \"moc_a.cpp\" must be the file's last line"),
        ]
        for name, files, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree(files))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(breach, err)

    def test_awaited_calls_take_no_temporaries(self):
        cases = [
            ("locals first", "auto task = f(Options{1});\nco_await std::move(task);", None),
            ("plain arguments", "co_await f(a, std::move(b), u\"x{\"_s);", None),
            ("an awaiter of its own", "co_await Awaiter{this};", None),
            ("brace in a comment", "co_await f(a); // f(Options{})", None),
            ("braced temporary", "co_await f(Options{.a = 1});", ":2: a braced"),
            ("empty braces", "x = co_await g(a,\n    {}, b);", ":2: a braced"),
            ("lambda", "co_await run([this] { return 1; });", ":2: a braced"),
            ("lambda with parameters", "x = co_await f(a,\n    [](int s) { return s; });",
             ":2: a braced"),
            ("an if around it", "if (co_await f(a)) {\n    g([](int s) { return s; });\n}", None),
            ("awaited into locals", "auto a = co_await f();\nx = ok ? a : b;", None),
            ("a range-for", "for (auto x : co_await f()) { }", None),
            ("a case label", "switch (k) {\ncase 1: co_await f(); }", None),
            ("then-operand", "x = ok ? co_await f() : b;", ":2: a co_await inside ?:"),
            ("else-operand", "x = ok\n    ? b\n    : co_await f();", ":4: a co_await inside ?:"),
        ]
        for name, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({"app/core/a.cpp": "// a\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn("app/core/a.cpp" + breach, err)

    def test_returns_leave_members_whole(self):
        cases = [
            ("a local", "auto items = f();\nco_return items;", None),
            ("a dereferenced local", "co_return *found;", None),
            ("a call on a member", "co_return m_items.size();", None),
            ("a copy of a member", "co_return QList<int>(m_items);", None),
            ("a member moved on purpose", "co_return std::move(run->items);", None),
            ("a member", "co_return m_cache;", ":2: a co_return of m_cache moves it out"),
            ("a dereferenced member", "co_return *m_items;", ":2: a co_return of m_items"),
            ("through this", "co_return this->cache;", ":2: a co_return of this->cache"),
            ("through a pointer", "if (ok)\n    co_return *state->list;",
             ":3: a co_return of state->list"),
        ]
        for name, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({"app/core/a.cpp": "// a\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn("app/core/a.cpp" + breach, err)

    def test_no_downcast_to_a_concrete_source(self):
        source = ("#pragma once\nclass TidalSource final : public ContentRepository,\n"
                  "    public ItemsQueueable\n{\n};\n")
        cases = [
            ("a capability", "app/orvia_one/shared/a.cpp",
             "auto *q = r.as<ItemsQueueable>();", None),
            ("in the composition root", "app/orvia_one/app/a.cpp",
             "auto *t = r.as<TidalSource>();", None),
            ("in a comment", "app/orvia_one/shared/a.cpp",
             "// not r.as<TidalSource>()", None),
            ("a feature's as<>", "app/orvia_one/features/detail/a.cpp",
             "auto *t = r.as<TidalSource>();",
             ":2: a downcast to the concrete source TidalSource"),
            ("a const as<>", "app/orvia_one/shared/a.cpp",
             "const auto *t = r.as<const TidalSource>();",
             ":2: a downcast to the concrete source TidalSource"),
            ("a dynamic_cast", "app/usecases/b.cpp",
             "auto *t = dynamic_cast<TidalSource *>(&r);",
             ":2: a downcast to the concrete source TidalSource"),
        ]
        for name, path, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({"app/sources/tidal/t.h": source,
                                           path: "// a\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(path + breach, err)


    def test_concrete_sources_named_only_in_sources_and_the_root(self):
        # The sources are read from app/sources/ itself: a direct one, one through another,
        # and a capability (not a source); a class of the same shape elsewhere is no source.
        sources = {
            "app/sources/tidal/t.h": "#pragma once\nclass TidalSource final"
                                     " : public ContentRepository,\n    public ItemsQueueable\n{\n};\n",
            "app/sources/tube/b.h": "#pragma once\nclass TubeBase : public ContentRepository\n{\n};\n"
                                    "class TubeClassic final : public TubeBase\n{\n};\n",
            "app/usecases/u.h": "#pragma once\nclass LookAlike : public ContentRepository\n{\n};\n",
        }
        cases = [
            ("a capability", "app/orvia_one/features/feed/a.h",
             "ServiceFeedTabs<TidalFeedKind> *tidal = nullptr;", None),
            ("a source naming another", "app/sources/tidal/x.cpp",
             "TidalSource *other = nullptr;", None),
            ("the composition root", "app/orvia_one/app/w.cpp",
             "auto t = std::make_unique<TidalSource>();", None),
            ("main beside the root", "app/orvia_one/main.cpp", "TubeClassic *c = nullptr;", None),
            ("a comment", "app/orvia_one/features/feed/a.h",
             "// the Tidal source (TidalSource)", None),
            ("a class outside app/sources/", "app/orvia_one/features/feed/a.h",
             "LookAlike *l = nullptr;", None),
            ("a feature's member", "app/orvia_one/features/feed/a.h",
             "TidalSource *tidal = nullptr;",
             ":2: names the concrete source TidalSource"),
            ("a forward declaration in shared", "app/orvia_one/shared/a.h",
             "class TidalSource;", ":2: names the concrete source TidalSource"),
            ("a static call", "app/orvia_one/features/detail/a.cpp",
             "return TidalSource::isVideoFavorite(item);",
             ":2: names the concrete source TidalSource"),
            ("a source through another", "app/orvia_one/features/tube/a.h",
             "TubeClassic &tube;", ":2: names the concrete source TubeClassic"),
            ("a use case", "app/usecases/q.cpp", "void f(TubeBase &tube);",
             ":2: names the concrete source TubeBase"),
        ]
        self.check_cases_beside(sources, cases)
    def test_no_http_service_named_below_the_root(self):
        # The services are read from app/services/ itself: the base, one deriving from it, one
        # through another; a class of the same shape elsewhere is no service.
        services = {
            "app/services/http/d.h": "#pragma once\nclass DioService\n{\n};\n",
            "app/services/cd/c.h": "#pragma once\nclass StreamerDioService : public DioService\n"
                                   "{\n};\nclass OrviaCdDioService final"
                                   " : public StreamerDioService\n{\n};\n",
            "app/data/l.h": "#pragma once\nclass LookAlike : public DioService\n{\n};\n",
        }
        cases = [
            ("a use case", "app/usecases/cd.cpp", "OrviaCdDioService *service = nullptr;", None),
            ("a source", "app/sources/cloud/r.h", "void f(StreamerDioService &s);", None),
            ("the composition root", "app/orvia_one/app/w.cpp",
             "CdDrive drive(services.orviaCd); OrviaCdDioService *s = nullptr;", None),
            ("a comment", "app/orvia_one/features/cd/a.h",
             "// the drive's calls (OrviaCdDioService)", None),
            ("a class outside app/services/", "app/orvia_one/features/cd/a.h",
             "LookAlike *l = nullptr;", None),
            ("a bundle's name", "app/orvia_one/app_state/a.h", "DioServices &services;", None),
            ("a feature's member", "app/orvia_one/features/cd/a.h",
             "OrviaCdDioService &service;", ":2: names the HTTP service OrviaCdDioService"),
            ("a forward declaration in shared", "app/orvia_one/shared/a.h",
             "class StreamerDioService;", ":2: names the HTTP service StreamerDioService"),
            ("a nested record", "app/orvia_one/features/now_playing/a.cpp",
             "std::optional<OrviaCdDioService::Track> t;",
             ":2: names the HTTP service OrviaCdDioService"),
            ("a static call in the app core", "app/orvia_one/app_state/health/a.cpp",
             "auto r = OrviaCdDioService::request(base);",
             ":2: names the HTTP service OrviaCdDioService"),
            ("the base in the router", "app/orvia_one/router/a.h", "DioService *d = nullptr;",
             ":2: names the HTTP service DioService"),
        ]
        self.check_cases_beside(services, cases)

    def test_qml_colours_come_from_the_theme(self):
        cases = [
            ("theme colour", "color: Theme.brand", None),
            ("named colour", 'color: "transparent"', None),
            ("hex in a comment", "// was \"#1c1c1e\"\ncolor: Theme.brand", None),
            ("hex-like text", 'text: "#1 hit"', None),
            ("asset path", 'path: "assets/images/png/a.png#fff"', None),
            ("rgb", 'color: "#fff"', ':2: the colour "#fff"'),
            ("rrggbb", "color: '#1C1C1E'", ":2: the colour '#1C1C1E'"),
            ("aarrggbb", 'color: "#cc000000"', ':2: the colour "#cc000000"'),
            ("inside a binding", 'color: on ? Theme.brand : "#333333"',
             ':2: the colour "#333333"'),
        ]
        for name, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({"app/ui_kit/A.qml": "import QtQuick\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn("app/ui_kit/A.qml" + breach, err)

    def test_qml_sizes_come_from_the_theme(self):
        kit = "app/ui_kit/A.qml"
        cases = [
            ("theme metric", kit, "width: Theme.card.radius", None),
            ("zero and one", kit, "width: 0\nheight: 1\nborder.width: 1\nanchors.topMargin: -1",
             None),
            ("halves and factors", kit,
             "x: (parent.width - width) / 2\nwidth: 2 * Theme.grid.padding", None),
            ("stacking order", kit, "z: 2", None),
            ("in a comment", kit, "// was width: 24\nwidth: Theme.menu.width", None),
            ("in a string", kit, 'text: "height: 24"', None),
            ("no geometry", kit, "maximumLineCount: 2\nopacity: 0.5", None),
            ("a feature screen", "app/orvia_one/features/a/A.qml", "width: 24", ":2: width gives the size 24"),
            ("bare size", kit, "width: 24", ":2: width gives the size 24"),
            ("negative offset", kit, "x: -5", ":2: x gives the size -5"),
            ("added", kit, "height: label.implicitHeight + 26", ":2: height gives the size 26"),
            ("subtracted", kit, "width: parent.width - 32", ":2: width gives the size 32"),
            ("leading summand", kit, "implicitHeight: 56 + Theme.card.lineGap",
             ":2: implicitHeight gives the size 56"),
            ("summand after a factor", kit, "width: 2 * Theme.grid.padding + 8",
             ":2: width gives the size 8"),
            ("margin", kit, "anchors.leftMargin: 11", ":2: anchors.leftMargin gives the size 11"),
            ("padding", kit, "topPadding: 12", ":2: topPadding gives the size 12"),
            ("pixel size", kit, "font.pixelSize: 14", ":2: font.pixelSize gives the size 14"),
            ("layout size", kit, "Layout.preferredWidth: 36",
             ":2: Layout.preferredWidth gives the size 36"),
            ("centre offset", kit, "anchors.verticalCenterOffset: 4",
             ":2: anchors.verticalCenterOffset gives the size 4"),
            ("grid cell", kit, "cellWidth: 120", ":2: cellWidth gives the size 120"),
            ("border", kit, "border.width: 4", ":2: border.width gives the size 4"),
            ("inline object", kit, "Item { width: 1; height: 8 }", ":2: height gives the size 8"),
            ("declared default", kit, "property real radius: 6", ":2: radius gives the size 6"),
            ("grouped", kit, "anchors { margins: 7 }", ":2: margins gives the size 7"),
        ]
        for name, path, body, breach in cases:
            with self.subTest(name):
                code, err = run(self.tree({path: "import QtQuick\n" + body + "\n"}))
                if breach is None:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(path + breach, err)

    def test_every_qml_file_is_listed(self):
        qml = "pragma ComponentBehavior: Bound\nimport QtQuick\nItem {}\n"
        module = "add_subdirectory(f)\n"
        cases = [
            ("each named by its module's list or a CMakeLists",
             {"app/f/qml_files.cmake": "# A.qml, said in a comment\nset(qml_files\n"
                                       "    screens/A.qml widgets/B.qml)\n",
              "app/f/CMakeLists.txt": "qt_add_qml_module(f QML_FILES Root.qml)\n",
              "app/f/screens/A.qml": qml, "app/f/widgets/B.qml": qml, "app/f/Root.qml": qml},
             []),
            ("a file no list names",
             {"app/f/qml_files.cmake": "set(qml_files screens/A.qml)\n",
              "app/f/screens/A.qml": qml, "app/f/screens/Forgotten.qml": qml},
             ["app/f/screens/Forgotten.qml: no CMake list names it"]),
            ("named only in a comment",
             {"app/f/qml_files.cmake": "set(qml_files) # screens/A.qml\n",
              "app/f/screens/A.qml": qml},
             ["app/f/screens/A.qml: no CMake list names it"]),
            ("a name with no file",
             {"app/f/qml_files.cmake": "set(qml_files\n    screens/Gone.qml)\n"},
             ["app/f/qml_files.cmake:2: names screens/Gone.qml, which is not there"]),
            ("a glob",
             {"app/f/CMakeLists.txt": "file(GLOB_RECURSE found CONFIGURE_DEPENDS\n"
                                      "    ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)\n",
              "app/f/A.qml": qml},
             ["app/f/CMakeLists.txt:1: picks QML files up by a glob",
              "app/f/A.qml: no CMake list names it"]),
        ]
        for name, files, reported in cases:
            with self.subTest(name):
                code, err = run(self.tree({"app/CMakeLists.txt": module, **files}))
                self.assertEqual(code, 1 if reported else 0, err)
                for text in reported:
                    self.assertIn(text, err)
        with self.subTest("a tree without app/CMakeLists.txt has no such rule"):
            self.assertEqual(run(self.tree({"app/f/A.qml": qml})), (0, ""))

    def test_global_lookups(self):
        root_dir = "app/orvia_one/app/"
        boundary = "app/orvia_one/app/app_entry.cpp"
        overlay = "app/orvia_one/app_state/overlay/hidden_while_suppressed.cpp"
        cases = [
            ("clock in a kit control", "app/ui_kit/a.cpp", "Clock &c = Clock::instance();",
             ":2: Clock &c = Clock::instance();"),
            ("clock qualified", "app/ui_kit/a.cpp", "f(orvia::Clock::instance());", ":2:"),
            ("clock's address", "app/ui_kit/a.cpp", "x.clock = &Clock::instance();", ":2:"),
            ("environment in a service", "app/services/a.cpp",
             "const Env &env = Env::current();", ":2:"),
            ("preferences in a header", "app/services/http/a.h",
             "return OrviaPreferences::shared().getAppLanguage();", ":2:"),
            ("HTTP client in a use case", "app/usecases/a.cpp",
             "auto &http = OrviaHttpDio::instance();", ":2:"),
            ("network log in a repository", "app/repositories/a.cpp",
             "NetworkLog::instance().clear();", ":2:"),
            ("branch tick in the router", "app/orvia_one/router/a.h",
             "ShellBranchNavTick::instance().increment();", ":2:"),
            ("locator in a feature", "app/orvia_one/features/x/a.cpp",
             "return locator().get<EventController>();", ":2:"),
            ("root reads the clock", root_dir + "a.cpp", "use(Clock::instance());", None),
            ("root reads the locator back", root_dir + "a.cpp",
             "auto &e = locator().get<EventController>();", ":2:"),
            ("the definitions", "app/core/clock.cpp", "return s ? *s : Clock::instance();", None),
            ("a definition elsewhere", "app/services/http/dio.cpp",
             "OrviaHttpDio &OrviaHttpDio::instance()", None),
            ("a member named locator", "app/orvia_one/features/x/a.cpp",
             "m_parts.locator()->reset(); r->locator().x();", None),
            ("in a comment or a text", "app/ui_kit/a.cpp",
             "f(\"Clock::instance()\"); // Env::current()", None),
            ("the run's start once", boundary, "if (!locator().isRegistered<R>())", None),
            ("the run's start twice", boundary,
             "if (!locator().isRegistered<R>())\n    locator().get<R>();", ":3:"),
            ("an overlay element's fallback", overlay,
             "if (!locator().isRegistered<R>())", ":2:"),
        ]
        self.assert_one_file_cases(cases, "a global look-up below the composition root")

    def test_function_local_statics(self):
        kept = "app/core/logging.cpp"
        cases = [
            ("a counter", "app/ui_kit/a.cpp",
             "int next()\n{\n    static int n = 0;\n    return ++n;\n}", ":4: n:"),
            ("a cache behind a reference", "app/data/a.cpp",
             "State &state()\n{\n    static State s;\n    return s;\n}", ":4: s:"),
            ("in a member function of a class", "app/services/a.h",
             "struct A\n{\n    static A &make()\n    {\n        static A a;\n        return a;\n"
             "    }\n};", ":6: a:"),
            ("in a lambda", "runner/a.cpp",
             "const auto f = [] {\n    static QList<int> seen;\n};", ":3: seen:"),
            ("in a template", "engine/a.h",
             "template <class T>\nT &one()\n{\n    static T t;\n    return t;\n}", ":5: t:"),
            ("per thread", "app/core/a.cpp", "void f()\n{\n    thread_local QString last;\n}",
             ":4: last:"),
            ("a pointer to const, reassigned", "app/core/a.cpp",
             "void f()\n{\n    static const char *last = nullptr;\n}", ":4: last:"),
            ("a const pointer to a changing object", "app/core/a.cpp",
             "Foo &f()\n{\n    static Foo *const one = new Foo;\n    return *one;\n}",
             ":4: one:"),
            ("const", "app/core/a.cpp",
             "QStringList names()\n{\n    static const QStringList n{u\"a\"_s};\n    return n;\n}",
             None),
            ("constexpr", "app/core/a.cpp", "int f()\n{\n    static constexpr int n = 3;\n}",
             None),
            ("a const table of const texts", "app/core/a.cpp",
             "void f()\n{\n    static const char *const keys[] = {\"a\"};\n}", None),
            ("a const table of pointers", "app/core/a.cpp",
             "void f()\n{\n    static const std::array<const Key *, 2> keys{&a, &b};\n}", None),
            ("a function declared in a body", "app/core/a.cpp",
             "void f()\n{\n    static void g(int, QString name);\n}", None),
            ("static member functions", "app/data/a.cpp",
             "class A : public ORVIA_BLOC(S)\n{\n    static QCoro::Task<> run(Task<int> t);\n"
             "    static int g() { return 1; }\n};", None),
            ("a local class's member function", "app/core/a.cpp",
             "void f()\n{\n    struct L { static int g() { return 1; } };\n}", None),
            ("a file's own static", "app/core/a.cpp", "static int counter = 0;", None),
            ("casts and assertions", "app/core/a.cpp",
             "void f()\n{\n    auto x = static_cast<int>(y);\n    static_assert(true);\n}", None),
            ("in a comment or a text", "app/core/a.cpp",
             "void f()\n{\n    // static int n;\n    g(\"static int n;\");\n}", None),
            ("a kept one", kept, "Output &output()\n{\n    static Output instance;\n}", None),
            ("another in a file with a kept one", kept,
             "Output &output()\n{\n    static Output other;\n}", ":4: other:"),
        ]
        self.assert_one_file_cases(cases, "a function-local mutable static is a global")

    def test_a_file_of_the_app_stays_under_its_length(self):
        def lines(count):
            return "".join(f"int a{n};\n" for n in range(count))
        cases = [
            ("at the length", "app/core/a.cpp", lines(600), None),
            ("one line past it", "app/core/a.cpp", lines(601), ": 601 lines, past the 600"),
            ("a script past it", "app/f/A.js", lines(700), ": 700 lines, past the 600"),
            ("a test past it", "tests/core/a_test.cpp", lines(900), None),
        ]
        self.check_files(cases, lambda path, breach: [path + breach])

    def test_listed_statics_that_are_gone(self):
        sys.path.insert(0, str(SCRIPT.parent))
        import check_globals
        root = self.tree({"app/core/logging.cpp": "// a\nOutput &output();\n"})
        found = check_globals.check_statics(str(root))
        self.assertIn("app/core/logging.cpp: instance: listed, but no longer there: drop it from"
                      " KEPT_STATICS", found)
        self.assertNotIn("app/core/logging.cpp: instance",
                         "\n".join(check_globals.check_statics(str(root), stale=False)))

    def test_capturing_lambdas_are_no_coroutines(self):
        cases = [
            ("plain lambda calling a coroutine", "app/core/a.cpp",
             "auto f = [this, x] { return run(x); };", None),
            ("coroutine lambda without captures", "app/core/a.cpp",
             "auto f = [](int x) -> Task<> { co_await run(x); };", None),
            ("coroutine inside a plain capturing lambda", "app/core/a.cpp",
             "auto f = [x] { return x ? run(x) : []() -> Task<> { co_return; }(); };", None),
            ("bindings and subscripts", "app/core/a.cpp",
             "Task<> g() {\n    auto [a, b] = co_await f();\n    v[i] = co_await f(); }", None),
            ("keyword in a comment", "app/core/a.cpp",
             "auto f = [x] { return run(x); /* co_await */ };", None),
            ("a test's rig", "tests/x/a.cpp",
             "auto f = [this]() -> Task<> { co_await run(); };", ":2: a capturing lambda"),
            ("awaits", "app/core/a.cpp",
             "auto f = [this]() -> Task<> {\n    co_await run();\n};", ":2: a capturing lambda"),
            ("returns only", "runner/a.cpp",
             "x.y = [queue]() -> Task<> {\n    queue->drop();\n    co_return;\n};",
             ":2: a capturing lambda"),
            ("init capture, mutable", "engine/a.cpp",
             "f([self = QPointer(this)](int a) mutable -> Task<int> { co_return a; });",
             ":2: a capturing lambda"),
            ("returned", "app/core/a.cpp",
             "auto g() {\n    return [&] { co_await h(); };\n}", ":3: a capturing lambda"),
            ("nested in a plain one", "app/core/a.cpp",
             "auto f = [] {\n    return [x]() -> Task<> { co_await run(x); };\n};",
             ":3: a capturing lambda"),
        ]
        self.assert_one_file_cases(cases)

    def test_owner_coroutines_check_their_owner_after_each_wait(self):
        bloc = "app/orvia_one/features/x/bloc/a_bloc.cpp"
        cases = [
            ("emitter asked", bloc,
             "QCoro::Task<> A::onLoad(E e, Emitter emitter)\n{\n    co_await m_in.load();\n"
             "    if (emitter.isDone())\n        co_return;\n    m_count += 1;\n}", None),
            ("QPointer", bloc,
             "QCoro::Task<> A::load()\n{\n    QPointer self(this);\n    co_await m_in.load();\n"
             "    if (!self)\n        co_return;\n    m_count += 1;\n}", None),
            ("Lifetime guard that throws", "app/data/stores/a.cpp",
             "QCoro::Task<int> A::read()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    const int n = co_await m_in.read();\n    alive.check();\n    co_return m_n + n;\n}",
             None),
            ("only locals after the wait", bloc,
             "QCoro::Task<> A::load()\n{\n    const QString key = m_key;\n"
             "    co_await m_in.load(key);\n    log(key);\n}", None),
            ("a wait in the return", bloc,
             "QCoro::Task<int> A::load(bool now)\n{\n    if (now)\n        co_return co_await run();\n"
             "    co_return int(m_n);\n}", None),
            ("an else branch that did not wait", bloc,
             "QCoro::Task<> A::load(bool a)\n{\n    if (a) {\n        co_await run();\n    } else {\n"
             "        m_n = 1;\n    }\n}", None),
            ("a switch left by break", bloc,
             "QCoro::Task<> A::load(int a)\n{\n    switch (a) {\n    case 1:\n        co_await run();\n"
             "        break;\n    case 2:\n        m_n = 1;\n        break;\n    }\n}", None),
            ("outside the guarded places", "app/repositories/a.cpp",
             "QCoro::Task<> A::load()\n{\n    co_await run();\n    m_n = 1;\n}", None),
            ("a use case's Lifetime guard", "app/usecases/a.cpp",
             "QCoro::Task<> A::load()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    co_await run();\n    if (!alive)\n        co_return;\n    m_n = 1;\n}", None),
            ("a use case's member after the wait", "app/usecases/a.cpp",
             "QCoro::Task<> A::load()\n{\n    co_await run();\n    m_n = 1;\n}",
             ":1: A::load touches its object"),
            ("a content source's member after the wait", "app/sources/x/a.cpp",
             "QCoro::Task<int> A::load()\n{\n    const int n = co_await run();\n"
             "    co_return m_n + n;\n}", ":1: A::load touches its object"),
            ("a holder's static check", bloc,
             "QCoro::Task<> A::onLoad(E e, Emitter emitter)\n{\n    co_await run();\n"
             "    if (!A::isLive(emitter, e.load))\n        co_return;\n    m_n = 1;\n}", None),
            ("its QPointer before its own check", "app/orvia_one/shared/amp/a.cpp",
             "QCoro::Task<> A::onLoad(E e, Emitter emitter)\n{\n    QPointer self(this);\n"
             "    co_await run();\n    if (!self || isStale(emitter, 1))\n        co_return;\n"
             "    m_n = 1;\n}\nbool A::isStale(const Emitter &emitter, int g) const\n{\n"
             "    return emitter.isDone() || m_g != g;\n}", None),
            ("its own member check alone", "app/orvia_one/shared/amp/a.cpp",
             "QCoro::Task<> A::onLoad(E e, Emitter emitter)\n{\n    co_await run();\n"
             "    if (isStale(emitter, 1))\n        co_return;\n}\n"
             "bool A::isStale(const Emitter &emitter, int g) const\n{\n"
             "    return emitter.isDone() || m_g != g;\n}", ":1: A::onLoad touches its object"),
            ("a member past a return in a branch", "app/usecases/a.cpp",
             "QCoro::Task<int> A::load()\n{\n    const int n = co_await run();\n    if (n < 0)\n"
             "        co_return 0;\n    co_return m_n + n;\n}", ":1: A::load touches its object"),
            ("a member past a braced return", "app/sources/x/a.cpp",
             "QCoro::Task<int> A::load()\n{\n    const int n = co_await run();\n    if (n < 0) {\n"
             "        co_return 0;\n    }\n    co_return m_n + n;\n}",
             ":1: A::load touches its object"),
            ("a catch of a wait that swallows the end", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    try {\n        co_await run();\n        alive.check();\n    } catch (const std::exception &) {\n"
             "        m_n = 0;\n    }\n}", ":1: A::load touches its object"),
            ("a later catch of a wait", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    try {\n        co_await run();\n        alive.check();\n    } catch (const E &) {\n"
             "        throw;\n    } catch (...) {\n    }\n    m_n = 0;\n}",
             ":1: A::load touches its object"),
            ("a catch that checks first", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    try {\n        co_await run();\n        alive.check();\n        m_n = 1;\n"
             "    } catch (const std::exception &) {\n        alive.check();\n        m_n = 0;\n    }\n"
             "    m_n += 1;\n}", None),
            ("a catch of a try that does not wait", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    try {\n        parse();\n    } catch (...) {\n"
             "        m_n = 0;\n    }\n    co_await run();\n}", None),
            ("a member read again in the loop's next round", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    for (int n = 0; n < 3; ++n) {\n"
             "        const int k = m_k;\n        co_await run(k);\n    }\n}",
             ":1: A::load touches its object"),
            ("a member in the loop's condition", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    int n = 0;\n    while (n < m_k) {\n"
             "        n = co_await run(n);\n    }\n}", ":1: A::load touches its object"),
            ("a loop that checks after its wait", "app/sources/x/a.cpp",
             "QCoro::Task<> A::load()\n{\n    const Lifetime::Guard alive = m_lifetime.guard();\n"
             "    for (int n = m_k; n < 3; ++n) {\n        co_await run(n);\n"
             "        alive.check();\n        m_n = n;\n    }\n}", None),
            ("a member read after the wait", bloc,
             "QCoro::Task<> A::load()\n{\n    co_await m_in.load();\n    m_count += 1;\n}",
             ":1: A::load touches its object after a co_await"),
            ("the state read before the check", bloc,
             "QCoro::Task<> A::onLoad(E e, Emitter emitter)\n{\n    co_await run();\n"
             "    State next = state();\n    if (emitter.isDone())\n        co_return;\n}",
             ":1: A::onLoad touches its object"),
            ("a member called in the next wait", "app/orvia_one/app_state/a.cpp",
             "QCoro::Task<> A::load()\n{\n    QPointer self(this);\n    co_await run();\n"
             "    if (!self)\n        co_return;\n    co_await run();\n    co_await next();\n}\n"
             "QCoro::Task<> A::next()\n{\n    co_return;\n}",
             ":1: A::load touches its object"),
        ]
        self.check_files([(name, path, text + "\n", breach) for name, path, text, breach in cases],
                         lambda path, breach: [path + breach])

    def test_a_pointer_to_the_owner_in_a_struct_beside_guards_it(self):
        header = ("struct Parts\n{\n    QPointer<A> view;\n    QPointer<B> other;\n};\n"
                  "class A\n{\n    int m_n = 0;\n};\n")
        body = ("QCoro::Task<> A::load(Parts p)\n{{\n    co_await run();\n    if (!p.{})\n"
                "        co_return;\n    p.view->m_n = 1;\n}}\n")
        place = "app/orvia_one/features/x/bloc/a_view"
        for name, field, clean in [("its own", "view", True), ("another's", "other", False)]:
            with self.subTest(name):
                code, err = run(self.tree({place + ".h": header,
                                           place + ".cpp": body.format(field)}))
                if clean:
                    self.assertEqual((code, err), (0, ""))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(place + ".cpp:1: A::load touches its object", err)

    def test_helpers_sit_in_the_unit_namespace(self):
        cases = [
            ("unit namespace", "app/core/a.cpp",
             "namespace {\nnamespace ORVIA_UNIT {\nint x;\n}\n}", None),
            ("on one line", "tests/x/a.cpp", "namespace { namespace ORVIA_UNIT { int x; } }", None),
            ("named namespaces", "runner/a.cpp", "namespace orvia {\nnamespace detail {\n}\n}", None),
            ("in a comment", "app/core/a.cpp", "// namespace {\nint x;", None),
            ("plain", "app/core/a.cpp", "namespace {\nint x;\n}", ":2: an anonymous namespace"),
            ("braces on one line", "engine/a.h", "namespace orvia { namespace {\nint x; } }",
             ":2: an anonymous namespace"),
            ("unit namespace after other helpers", "tests/x/a.cpp",
             "namespace {\nint x;\nnamespace ORVIA_UNIT {\n}\n}", ":2: an anonymous namespace"),
        ]
        self.assert_one_file_cases(cases)

    def test_one_logging_style(self):
        cases = [
            ("through the logger", "app/core/a.cpp", 'Logging::d(LogArea::Share, u"x"_s);', None),
            ("a word in a text", "app/core/a.cpp", 'Logging::w(u"qDebug() failed"_s);', None),
            ("a comment", "engine/a.cpp", "// qWarning() is not used here", None),
            ("the tests' own lines", "tests/x/a.cpp", 'qDebug() << "x";', None),
            ("the areas' place", "app/core/logging.cpp",
             'Q_LOGGING_CATEGORY(lcShare, "orvia.share", QtWarningMsg)', None),
            ("the program's place", "runner/platform/smb_browse.cpp",
             'Q_LOGGING_CATEGORY(lcSmb, "orvia.runner.smb")\nqCWarning(lcSmb) << "x";', None),
            ("bare debug", "app/core/a.cpp", 'qDebug().noquote() << "x";',
             ":2: a bare Qt log call"),
            ("bare warning with a format", "runner/a.cpp", 'qWarning("%s", "x");',
             ":2: a bare Qt log call"),
            ("bare info", "engine/a.h", "qInfo() << 1;", ":2: a bare Qt log call"),
            ("bare critical", "app/core/a.cpp", "qCritical () << 1;", ":2: a bare Qt log call"),
            ("category call in the app", "app/services/a.cpp", "qCDebug(lcX) << 1;",
             ":2: a category log call"),
            ("stray category", "app/usecases/a.cpp",
             'Q_LOGGING_CATEGORY(lcX, "app.x")', ":2: a logging category outside"),
            ("stray category in the program", "runner/a.cpp",
             'Q_LOGGING_CATEGORY(lcX, "x")', ":2: a logging category outside"),
        ]
        self.assert_one_file_cases(cases)

    def test_fix_appends_the_missing_include_once(self):
        root = self.tree({"tests/x/a.h": QOBJECT_HEADER, "tests/x/a.cpp": "int x;\n\n\n"})
        self.assertEqual(run(root, "--fix"), (0, ""))
        self.assertEqual((root / "tests/x/a.cpp").read_text(), 'int x;\n\n#include "moc_a.cpp"\n')
        self.assertEqual(run(root, "--fix"), (0, ""))
        self.assertEqual(run(root), (0, ""))

    def test_the_program_reports_as_its_main_does(self):
        """Run as a program, the script answers as its main does in this process: 0 and nothing
        over a clean tree, 1 and its report over a breaching one."""
        clean = self.tree({"tests/x/a.cpp": "int x;\n"})
        self.assertEqual(run_program(clean), (0, ""))
        breaching = self.tree({"tests/x/a.h": QOBJECT_HEADER, "tests/x/a.cpp": "int x;\n"})
        code, err = run_program(breaching)
        self.assertEqual((code, err), run(breaching))
        self.assertEqual(code, 1)
        self.assertIn("tests/x/a.cpp", err)

    @unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
    def test_cpp_files_follow_the_tree_format(self):
        style = (SCRIPT.parents[1] / ".clang-format").read_text()
        formatted = "int f()\n{\n    return 1;\n}\n"
        loose = "int  f( ){return 1;}\n"
        with self.subTest("a tree without a style has no rule"):
            self.assertEqual(run(self.tree({"app/x/a.cpp": loose})), (0, ""))
        root = self.tree({".clang-format": style, "app/x/a.cpp": formatted,
                          "tests/y/b.h": loose, "docs/c.cpp": loose})
        if "formatting not checked" in run(root)[1]:
            self.skipTest("another clang-format version")
        with self.subTest("each file off the style is named, files outside the code are not"):
            code, err = run(root)
            self.assertEqual(code, 1)
            self.assertIn("tests/y/b.h: not formatted", err)
            self.assertNotIn("app/x/a.cpp", err)
            self.assertNotIn("docs/c.cpp", err)
        with self.subTest("--fix formats it"):
            self.assertEqual(run(root, "--fix"), (0, ""))
            self.assertEqual((root / "tests/y/b.h").read_text(), formatted)
            self.assertEqual(run(root), (0, ""))


if __name__ == "__main__":
    unittest.main()
