#include "accessibility_walk.h"
#include "core/env.h"
#include "desktop_session.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "member_cloud_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "playing_main_window.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "required_tool.h"
#include "test_registry.h"

#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The main window as the desktop's screen reader meets it: over the accessibility bus, from a
// separate process, not through Qt's tree inside the app. The test makes a desktop of its own
// (a display, a session bus, at-spi2's accessibility bus and registry) and runs the app in it:
// this same program, started again with HostVariable set, runs the whole app against the
// fake streamer on that display until its input closes.
class MainWindowDesktopAccessibilityTest : public QObject
{
    Q_OBJECT

    static constexpr const char *HostVariable = "ORVIA_DESKTOP_ACCESSIBILITY_HOST";
    static constexpr const char *ShownLine = "main window shown";
    // Before the shown line, one line per control the home page's content shows in the app's
    // own tree: the prefix, then its name.
    static constexpr const char *HomeControlLine = "home control: ";

    // The roles a screen reader offers to act on: it reads each by its name.
    static bool isControl(const QString &role)
    {
        static const QSet<QString> controls{u"push button"_s, u"toggle button"_s, u"slider"_s,
            u"check box"_s, u"radio button"_s, u"page tab"_s, u"menu item"_s, u"combo box"_s,
            u"spin button"_s, u"link"_s, u"text"_s, u"entry"_s};
        return controls.contains(role);
    }

    // The roles of what a screen reader reads out as text.
    static bool isText(const QString &role) { return role == u"label"_s || role == u"static"_s; }

    static QString describe(const DesktopAccessibleNode &node)
    {
        return u"%1 \"%2\" (%3)"_s.arg(node.role, node.name, node.path);
    }

    // The app's side: the main window on the playing streamer, in English, its member signed
    // in over the fake cloud (the home then shows its own tabs, sections and cards: a friend,
    // a friend's pick), until the test closes this program's input.
    static void hostTheApp()
    {
        TestCa ca;
        FakeCloud cloud{&ca};
        QVERIFY(cloud.start());
        const FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        const Json jun{{"id", 11}, {"name", "Jun"}, {"comment", ""}, {"profileImage", ""}};
        cloud.friendList(u"friendsList"_s).push_back(jun);
        cloud.userPicks().push_back(Json{{"member", jun}, {"playlistCount", 1},
            {"playlists",
                Json::array({Json{{"id", 701}, {"title", "Ferry home"}, {"type", "MUSIC"},
                    {"trackCount", 3}, {"tracks", Json::array()}}})}});
        const Env env(BuildType::Production, cloud.origin());
        std::unique_ptr<ShownApp> shown
            = playingMainWindow(member_cloud_rig::overCloud(cloud, env));
        QVERIFY(shown->started);
        QVERIFY(
            QCoro::waitFor(shown->root().authBloc().blocToLogin(mina.email, u"pw-Mina-1"_s)).data);
        AppTranslator *english
            = installAppTranslations(&shown->screen->engine, AppLocale(u"en"_s, u"US"_s));
        const auto keys = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QVERIFY(QTest::qWaitForWindowExposed(&shown->screen->window, scaledMs(20'000)));
        QVERIFY(runOutPageTransitions(*shown));
        // The home page's own content as the app's tree gives it, once it has come.
        QStringList homeControls;
        QVERIFY(shown->rig.settleUntil([&] {
            QmlScreenFixture::settle();
            QQuickItem *page = QmlScreenFixture::findIn(
                shown->screen->window.contentItem(), [](QQuickItem *item) {
                    return item->objectName() == u"homePage"_s && item->isVisible();
                });
            homeControls = page ? shownControlNamesIn(&shown->screen->window, page) : QStringList();
            // Signed in: the home's tabs and what the first one shows, not the sign-in prompt.
            return homeControls.size() >= 5;
        }));
        for (const QString &name : std::as_const(homeControls)) {
            std::fputs(HomeControlLine, stdout);
            std::fputs(name.toUtf8().constData(), stdout);
            std::fputs("\n", stdout);
        }
        std::fputs(ShownLine, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        QEventLoop served;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        connect(&input, &QSocketNotifier::activated, &served, [&served, &input] {
            char byte = 0;
            if (::read(STDIN_FILENO, &byte, 1) <= 0) {
                input.setEnabled(false);
                served.quit();
            }
        });
        // A test that hangs with the input still open leaves no app behind for long.
        QTimer::singleShot(scaledBudget(std::chrono::minutes(5)), &served, &QEventLoop::quit);
        served.exec();
    }

    static std::chrono::milliseconds callLimit() { return scaledBudget(std::chrono::seconds(20)); }

    // The paths of the nodes that show with `role` and `name`.
    static QStringList shownNamed(
        const QList<DesktopAccessibleNode> &nodes, const QString &role, const QString &name)
    {
        QStringList paths;
        for (const DesktopAccessibleNode &node : nodes) {
            if (node.shows && node.role == role && node.name.trimmed() == name)
                paths.append(node.path);
        }
        return paths;
    }

    // Reads the app's window into `tree` as the desktop reads it until `ready` holds for it
    // and two reads in a row show the same nodes (what was loading has come); false when that
    // does not come, with the last read in `tree`. `busName` becomes the app's name on the
    // accessibility bus.
    static bool readSteadily(const DesktopSession &desktop, QString &busName,
        const std::function<bool(const QList<DesktopAccessibleNode> &)> &ready,
        QList<DesktopAccessibleNode> &tree)
    {
        QStringList before;
        return waitForFake(
            [&] {
                const QStringList apps = desktop.registeredApps();
                if (apps.isEmpty())
                    return false;
                busName = apps.constFirst();
                tree = desktop.treeOf(busName, callLimit());
                QStringList now;
                for (const DesktopAccessibleNode &node : std::as_const(tree)) {
                    if (node.shows)
                        now.append(node.role + u' ' + node.name);
                }
                const bool same = now == before && ready(tree);
                before = now;
                return same;
            },
            scaledBudget(std::chrono::minutes(1)));
    }

    // What a screen reader's user meets wrong among the controls that show: one without a
    // name, one given twice with its role and name (a hidden copy kept in the tree beside it
    // counts), a slider without its value inside its bounds.
    static QStringList controlFaults(const QList<DesktopAccessibleNode> &tree)
    {
        const auto key = [](const DesktopAccessibleNode &node) {
            return node.role + u'/' + node.name.trimmed();
        };
        QHash<QString, int> given;
        for (const DesktopAccessibleNode &node : tree) {
            if (isControl(node.role) && !node.name.trimmed().isEmpty())
                ++given[key(node)];
        }
        QStringList faults;
        QSet<QString> told;
        for (const DesktopAccessibleNode &node : tree) {
            if (!node.shows || !isControl(node.role))
                continue;
            if (node.name.trimmed().isEmpty())
                faults.append(u"no name: "_s + describe(node));
            else if (given.value(key(node)) > 1 && !told.contains(key(node))) {
                told.insert(key(node));
                faults.append(u"given %1 times: "_s.arg(given.value(key(node))) + describe(node));
            }
            if (node.role == u"slider"_s
                && (!node.value || !(node.value->maximum > node.value->minimum)
                    || node.value->current < node.value->minimum
                    || node.value->current > node.value->maximum))
                faults.append(u"slider without bounds: "_s + describe(node));
        }
        return faults;
    }

private Q_SLOTS:
    // On home while connected and playing, a member signed in: every control a screen reader
    // lists is named, the two sliders say what they move and their bounds, no control is there
    // twice (a hidden copy of it kept in the tree, or two sections' actions read alike), the
    // home page's own tabs and sections are read as the app shows them, the track playing is
    // read out as text, and the volume panel gives its step buttons.
    void aScreenReaderReadsTheHomePage()
    {
        if (qEnvironmentVariableIsSet(HostVariable)) {
            hostTheApp();
            return;
        }
        DesktopSession desktop;
        if (!desktop.missingTool().isEmpty())
            ORVIA_REQUIRE_TOOL(desktop.missingTool());
        QVERIFY2(desktop.failure().isEmpty(), qPrintable(desktop.failure()));

        QProcess app;
        QProcessEnvironment environment
            = desktop.environmentFor(QProcessEnvironment::systemEnvironment());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        // The leaks of the app are the offscreen areas' to find: on a display, the GL driver
        // Qt loads keeps a few blocks of its own past its unloading, where no suppression can
        // name it. The sanitizers' other checks stay on (of a flag given twice, the last holds).
        environment.insert(
            u"ASAN_OPTIONS"_s, environment.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
        environment.insert(QString::fromLatin1(HostVariable), u"1"_s);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QCoreApplication::applicationFilePath(),
            {u"--class"_s, QString::fromLatin1(metaObject()->className()).section(u"::"_s, -1),
                QString::fromLatin1(QTest::currentTestFunction())});
        const auto ended = qScopeGuard([&app] {
            app.closeWriteChannel();
            if (!app.waitForFinished(scaledMs(60'000)))
                app.kill();
            app.waitForFinished(scaledMs(10'000));
        });
        QByteArray output;
        const bool shown = waitForFake(
            [&] {
                output += app.readAll();
                return output.contains(ShownLine) || app.state() == QProcess::NotRunning;
            },
            scaledBudget(std::chrono::minutes(2)));
        QVERIFY2(shown && output.contains(ShownLine), output.right(4000).constData());

        // The app joins the registry once its bridge is up; on home its shell shows.
        QString busName;
        QList<DesktopAccessibleNode> home;
        QList<DesktopAccessibleNode> panel;
        const auto dump = qScopeGuard([&] {
            if (!QTest::currentTestFailed())
                return;
            const auto shown = [](const QList<DesktopAccessibleNode> &tree) {
                QStringList read;
                for (const DesktopAccessibleNode &node : tree) {
                    if (node.shows)
                        read.append(describe(node));
                }
                return read.join(u'\n');
            };
            output += app.readAll();
            qInfo().noquote() << u"the desktop read on home:\n%1\nand with the volume panel:\n%2"
                                 u"\nthe app wrote:\n%3"_s.arg(shown(home), shown(panel),
                                     QString::fromUtf8(output.right(4000)));
        });
        const bool read = readSteadily(
            desktop, busName,
            [](const QList<DesktopAccessibleNode> &nodes) {
                return !shownNamed(nodes, u"push button"_s, u"Home"_s).isEmpty();
            },
            home);
        QVERIFY2(read, "the desktop never read the main window steadily");
        QStringList faults = controlFaults(home);
        // The home page's own content reaches the desktop: each control the app's tree shows
        // inside the page is read there, shown.
        QSet<QString> readNames;
        for (const DesktopAccessibleNode &node : std::as_const(home)) {
            if (node.shows && isControl(node.role))
                readNames.insert(node.name.trimmed());
        }
        QStringList homeControls;
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith(HomeControlLine))
                homeControls.append(
                    QString::fromUtf8(line.mid(qsizetype(qstrlen(HomeControlLine)))));
        }
        QStringList unread;
        for (const QString &name : std::as_const(homeControls)) {
            if (!readNames.contains(name.trimmed()))
                unread.append(name);
        }
        if (homeControls.isEmpty() || !unread.isEmpty())
            faults.append(u"%1 of the home page's %2 controls are not read: "_s.arg(unread.size())
                              .arg(homeControls.size())
                + unread.mid(0, 20).join(u", "));
        if (shownNamed(home, u"slider"_s, u"Position"_s).isEmpty())
            faults.append(u"no slider named \"Position\""_s);
        QStringList texts;
        for (const DesktopAccessibleNode &node : std::as_const(home)) {
            if (node.shows && isText(node.role))
                texts.append(node.name);
        }
        for (const QString &text : {u"Blue in Green"_s, u"Miles Davis"_s}) {
            if (!texts.contains(text))
                faults.append(u"\"%1\" is not read as text"_s.arg(text));
        }
        // The mini player's times: how far it is, and how long the track is.
        static const QRegularExpression time(u"^\\d{1,2}:\\d{2}$"_s);
        const auto times = std::count_if(texts.cbegin(), texts.cend(),
            [](const QString &text) { return time.match(text).hasMatch(); });
        if (times < 2 || !texts.contains(u"5:37"_s))
            faults.append(u"the times are not read as text among: "_s + texts.join(u", "));

        // The volume button opens its panel when the reader's user presses it; its slider
        // names what it moves too.
        const QStringList volume = shownNamed(home, u"push button"_s, u"Volume"_s);
        QVERIFY2(volume.size() == 1, qPrintable(faults.join(u'\n')));
        QVERIFY(desktop.pressNode(busName, volume.constFirst(), callLimit()));
        const bool opened = readSteadily(
            desktop, busName,
            [](const QList<DesktopAccessibleNode> &nodes) {
                return !shownNamed(nodes, u"slider"_s, u"Volume"_s).isEmpty();
            },
            panel);
        if (!opened)
            faults.append(u"no slider named \"Volume\" once its button is pressed"_s);
        // Its step buttons beside it, each once.
        for (const QString &step : {u"Volume up"_s, u"Volume down"_s}) {
            if (shownNamed(panel, u"push button"_s, step).size() != 1)
                faults.append(u"with the volume panel open, no push button \"%1\""_s.arg(step));
        }
        for (const QString &fault : controlFaults(panel))
            faults.append(u"with the volume panel open, "_s + fault);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The app read over the bus ends as it should once its input closes.
        app.closeWriteChannel();
        QVERIFY(app.waitForFinished(scaledMs(60'000)));
        output += app.readAll();
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
            output.right(4000).constData());
    }
};

} // namespace orvia::test

using orvia::test::MainWindowDesktopAccessibilityTest;
ORVIA_TEST(MainWindowDesktopAccessibilityTest)
#include "main_window_accessibility_desktop_test.moc"
