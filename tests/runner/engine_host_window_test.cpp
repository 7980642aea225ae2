/*
 * Runs the runner's main window around a test app library, from creation and first frame to the
 * placement it leaves behind. Tests talk to the app over "test/app": "calls" returns what the
 * runner sent it, and "callRunner" makes it call one of the runner's channels. The two kinds of
 * waiting differ: frames and the shown signal come in real time, within scaled limits, while
 * placement saves run on a FakeClock the tests advance by hand. Each test gets a new store on a
 * file in a temporary folder, and that file is deleted afterwards, so no placement leaks into the
 * next test.
 */
#include "engine/channel_test_support.h"
#include "engine/engine_host.h"
#include "fake_clock.h"
#include "runner/engine_host_window.h"
#include "runner/help_window.h"
#include "runner/local_network_channel.h"
#include "runner/platform/placement_store.h"
#include "runner/plugins.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::MethodReply;
using runner::EngineHostWindow;
using runner::PlacementStore;
using runner::WindowPlacement;

// The main window around the engine tests' stand-in app, which records what the runner sends
// it ("test/app" "calls").
class EngineHostWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Times the placement's saves.
    FakeClock m_clock;
    // The window is built from the store and the clock, so both are declared before it and are
    // destroyed after it.
    std::unique_ptr<PlacementStore> m_store;
    std::unique_ptr<EngineHostWindow> m_window;

    static engine::EngineProject project(QList<QByteArray> arguments)
    {
        engine::EngineProject project;
        project.appLibraryPath = QString::fromUtf8(ORVIA_TEST_APP_LIBRARY);
        project.entrypointArguments = std::move(arguments);
        return project;
    }

    // A created main window, shown after its first frame.
    bool createShown(
        QList<QByteArray> arguments = {}, const WindowPlacement &placement = {30, 40, 1000, 820})
    {
        // The new window is built before the old one is released, so a test that opens a second
        // window calls destroy() on the first beforehand.
        m_window
            = std::make_unique<EngineHostWindow>(project(std::move(arguments)), *m_store, &m_clock);
        if (!m_window->create(u"Orvia One"_s, QPoint(placement.x, placement.y),
                QSize(placement.width, placement.height)))
            return false;
        // Set between create and the first frame, so that the window already opens maximised.
        m_window->setShowMaximised(placement.maximized);
        // A spy misses what was sent before it existed. Making it here is early enough, since
        // create returns with the window still hidden.
        QSignalSpy shown(m_window.get(), &EngineHostWindow::shown);
        return shown.wait(scaledMs(20000));
    }

    // Returns the recorded calls in the order they arrived, as maps of the form call() builds, so
    // a test can compare the two directly.
    QVariantList appCalls() const
    {
        return callAndWait(m_window->engineHost()->messenger(), u"test/app"_s, u"calls"_s)
            .value.toList();
    }

    // Serves in both directions: as the request handed to "callRunner" and as the record expected
    // from appCalls(). Empty braces for the arguments give an invalid QVariant.
    static QVariant call(const QString &channel, const QString &method, const QVariant &arguments)
    {
        return QVariantMap{
            {u"channel"_s, channel}, {u"method"_s, method}, {u"arguments"_s, arguments}};
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<PlacementStore>(m_folder.filePath(u"OrviaOne.conf"_s));
    }

    void cleanup()
    {
        // The window goes before the store it was built on, and the file is deleted last, when
        // nothing is left that could write it again.
        m_window.reset();
        m_store.reset();
        QFile::remove(m_folder.filePath(u"OrviaOne.conf"_s));
    }

    void staysHiddenUntilTheFirstFrameThenShowsMaximised()
    {
        m_window = std::make_unique<EngineHostWindow>(project({}), *m_store, &m_clock);
        QVERIFY(m_window->create(u"Orvia One"_s, QPoint(30, 40), QSize(1000, 820)));
        m_window->setShowMaximised(true);
        QQuickWindow *window = m_window->window();
        QCOMPARE(window->title(), u"Orvia One"_s);
        QCOMPARE(window->minimumSize(), QSize(900, 800));
        QCOMPARE(window->size(), QSize(1000, 820));
        QCOMPARE(runner::mainWindow(), window);
        // create makes the window with its title and sizes but does not show it;
        // runner::mainWindow() already returns it at this point.
        QVERIFY(!window->isVisible());
        QVERIFY(!m_window->isShown());

        QSignalSpy shown(m_window.get(), &EngineHostWindow::shown);
        QVERIFY(shown.wait(scaledMs(20000)));
        QVERIFY(window->isVisible());
        QCOMPARE(window->opacity(), 1.0);
        QVERIFY(window->windowStates() & Qt::WindowMaximized);

        m_window->destroy();
        // destroy() clears the runner-wide main window along with the object's own pointer, so
        // neither is left dangling.
        QCOMPARE(m_window->window(), nullptr);
        QCOMPARE(runner::mainWindow(), nullptr);
    }

    // The window that stands in for the main one until its first frame is there until the
    // main window shows, and gone when it does.
    void closesTheLaunchSplashWhenTheFirstFrameIsShown()
    {
        auto splash = std::make_unique<QRasterWindow>();
        splash->resize(1000, 820);
        splash->show();
        // Ownership moves to the main window below. The QPointer lets the test go on watching the
        // splash, as it turns null when the splash is deleted.
        const QPointer<QWindow> splashWindow(splash.get());
        m_window = std::make_unique<EngineHostWindow>(project({}), *m_store, &m_clock);
        m_window->setLaunchSplash(std::move(splash));
        QVERIFY(m_window->create(u"Orvia One"_s, QPoint(30, 40), QSize(1000, 820)));
        QVERIFY(splashWindow && splashWindow->isVisible());

        // Starts as true so that the test fails if the slot never runs. The slot looks at the
        // moment of the signal; after the wait it would be too late to tell whether the splash
        // went before or after it.
        bool splashAtShow = true;
        connect(m_window.get(), &EngineHostWindow::shown, this,
            [&splashAtShow, &splashWindow] { splashAtShow = !splashWindow.isNull(); });
        QSignalSpy shown(m_window.get(), &EngineHostWindow::shown);
        QVERIFY(shown.wait(scaledMs(20000)));
        QVERIFY(m_window->window()->isVisible());
        QVERIFY(!splashAtShow);
        QVERIFY(splashWindow.isNull());
    }

    // An app that holds the window keeps it hidden past its first frame, under the splash,
    // until it says its first page is drawn whole.
    void staysHiddenUntilTheAppsFirstPageWhenHeld()
    {
        auto splash = std::make_unique<QRasterWindow>();
        splash->resize(1000, 820);
        splash->show();
        const QPointer<QWindow> splashWindow(splash.get());
        m_window = std::make_unique<EngineHostWindow>(
            project({"--hold-first-page"_ba}), *m_store, &m_clock);
        m_window->setLaunchSplash(std::move(splash));
        QVERIFY(m_window->create(u"Orvia One"_s, QPoint(30, 40), QSize(1000, 820)));
        QSignalSpy swapped(m_window->window(), &QQuickWindow::frameSwapped);
        // Frames are drawn while the window still counts as not shown, so a swapped frame alone
        // must not end the hold.
        QVERIFY(swapped.wait(scaledMs(20000)));
        // Gives a show that wrongly follows the first frame the time to happen before the check.
        QTest::qWait(100);
        QVERIFY(!m_window->isShown());
        QVERIFY(splashWindow);

        QSignalSpy shown(m_window.get(), &EngineHostWindow::shown);
        const MethodReply reply = callAndWait(m_window->engineHost()->messenger(), u"test/app"_s,
            u"callRunner"_s, call(u"orvia/window"_s, u"firstPageDrawn"_s, {}));
        QVERIFY(reply.isSuccess());
        // The shown signal may already arrive while callAndWait is waiting for the reply. In that
        // case another wait would run out, so the count is looked at first.
        QVERIFY(shown.count() == 1 || shown.wait(scaledMs(20000)));
        QVERIFY(m_window->window()->isVisible());
        QCOMPARE(m_window->window()->opacity(), 1.0);
        QVERIFY(splashWindow.isNull());
    }

    // Held, the window and the app are made but nothing is put on screen until the first
    // frame is begun (the launch splash's first picture comes first).
    void drawsNoFrameUntilTheFirstFrameIsBegun()
    {
        m_window = std::make_unique<EngineHostWindow>(project({}), *m_store, &m_clock);
        // The hold has to be set before create, so that no frame can slip out in between.
        m_window->setFirstFrameHeld(true);
        QVERIFY(m_window->create(u"Orvia One"_s, QPoint(30, 40), QSize(1000, 820)));
        QSignalSpy swapped(m_window->window(), &QQuickWindow::frameSwapped);
        // This wait is meant to run out: the test spends 300 ms of real time to see that no frame
        // comes.
        QVERIFY(!swapped.wait(300));
        QVERIFY(!m_window->window()->isVisible());

        QSignalSpy shown(m_window.get(), &EngineHostWindow::shown);
        m_window->beginFirstFrame();
        QVERIFY(shown.wait(scaledMs(20000)));
        QVERIFY(m_window->window()->isVisible());
    }

    void failsWhenTheAppCannotStart()
    {
        m_window
            = std::make_unique<EngineHostWindow>(project({"--fail-start"_ba}), *m_store, &m_clock);
        // A failed start is reported by the return value, and it leaves neither a window nor a
        // runner-wide main window behind.
        QVERIFY(!m_window->create(u"Orvia One"_s, QPoint(30, 40), QSize(1000, 820)));
        QCOMPARE(m_window->window(), nullptr);
        QCOMPARE(runner::mainWindow(), nullptr);
    }

    void registersThePluginsInOrder()
    {
        QVERIFY(createShown());
        // Comparing the lists also compares their order. The fixed count below makes adding or
        // removing a plugin a change that must be made here too.
        QCOMPARE(m_window->engineHost()->pluginNames(), runner::pluginRegistrationNames());
        QCOMPARE(runner::pluginRegistrationNames().size(), 10);
    }

    void givesTheAppTheLinkItStartedWith_data()
    {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QVariant>("link");
        // The first argument is the link; the second one does not show up in the answer.
        QTest::addRow("started by a link") << QList<QByteArray>{"orviaone://open?id=1"_ba, "x"_ba}
                                           << QVariant(u"orviaone://open?id=1"_s);
        // Without a link the reply is still a success, holding an invalid QVariant, not an error.
        QTest::addRow("no arguments") << QList<QByteArray>{} << QVariant();
    }

    void givesTheAppTheLinkItStartedWith()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QVariant, link);
        QVERIFY(createShown(arguments));
        const QVariant request = call(u"orvia/deep_link"_s, u"getInitialLink"_s, {});
        QCOMPARE(callAndWait(
                     m_window->engineHost()->messenger(), u"test/app"_s, u"callRunner"_s, request),
            MethodReply::success(link));
    }

    // The app asks the runner for this computer's addresses when its own list gives none.
    void answersTheAppsCallForTheLocalAddresses()
    {
        QVERIFY(createShown());
        const QVariant request = call(u"orvia/local_network"_s, u"listLocalIpv4"_s, {});
        // The addresses differ from one computer to another, so the expected list is made by the
        // channel's own functions, and the test checks that it reaches the app unchanged.
        const QVariantList addresses = runner::LocalNetworkChannel::entriesOf(
            runner::LocalNetworkChannel::systemAddresses());
        QCOMPARE(callAndWait(
                     m_window->engineHost()->messenger(), u"test/app"_s, u"callRunner"_s, request),
            MethodReply::success(addresses));
    }

    void takesAHandOffToTheFront()
    {
        QVERIFY(createShown());
        QQuickWindow *window = m_window->window();
        window->setWindowStates(Qt::WindowMinimized);

        m_window->takeHandOff("orviaone://play?id=2"_ba);
        // An empty hand-off carries no link. It adds no call, which is why the list below holds a
        // single onLink.
        m_window->takeHandOff(QByteArray());
        QVERIFY(!(window->windowStates() & Qt::WindowMinimized));
        QCOMPARE(appCalls(),
            QVariantList{call(u"orvia/deep_link"_s, u"onLink"_s, u"orviaone://play?id=2"_s)});
    }

    void passesDroppedLinksToTheApp()
    {
        QVERIFY(createShown());
        QMimeData data;
        // The type carries a charset and the text has a title line above the link; what reaches
        // the app is the link alone.
        data.setData(u"text/plain;charset=utf-8"_s, "Album\nhttps://a.example/album/1"_ba);
        const Qt::DropActions actions = Qt::CopyAction;
        QDragEnterEvent enter(QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window->window(), &enter);
        QDropEvent drop(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window->window(), &drop);
        QVERIFY(drop.isAccepted());

        // The drop ends the drag for the app first: linkDragExited comes before linkDrop, although
        // no leave event was sent.
        const QVariantList expected{call(u"orvia/window"_s, u"linkDragEntered"_s, {}),
            call(u"orvia/window"_s, u"linkDragExited"_s, {}),
            call(u"orvia/window"_s, u"linkDrop"_s, u"https://a.example/album/1"_s)};
        QCOMPARE(appCalls(), expected);
    }

    void titlesAndOwnsTheAppsHelpWindow()
    {
        QVERIFY(createShown());
        QCOMPARE(
            callAndWait(m_window->engineHost()->messenger(), u"test/app"_s, u"openHelpWindow"_s),
            MethodReply::success());
        QWindow *help = runner::findHelpWindow();
        QVERIFY(help);
        // The app opens this window itself; the runner then finds it and ties it to the main
        // window as its transient child.
        QCOMPARE(help->transientParent(), m_window->window());
    }

    void keepsThePlacementButNotWhenMinimised()
    {
        QVERIFY(createShown());
        QQuickWindow *window = m_window->window();
        window->resize(1200, 900);
        // Delivers any resize event still queued, so that the save delay is running by the time
        // the clock moves.
        QCoreApplication::processEvents();
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        // The frame, decorations included.
        const QRect frame = window->frameGeometry();
        // Stored sizes are those of the frame. With decorations of 2 pixels on every side, a
        // window of 1200 by 900 is stored as 1204 by 904.
        QCOMPARE(frame.size(), QSize(1200, 900).grownBy(window->frameMargins()));
        QCOMPARE(m_store->read().width, std::optional<quint32>(frame.width()));
        QCOMPARE(m_store->read().height, std::optional<quint32>(frame.height()));
        QCOMPARE(m_store->read().maximized, std::optional<quint32>(0));

        window->setWindowStates(Qt::WindowMinimized);
        window->resize(1300, 950);
        QCoreApplication::processEvents();
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        // The resize while minimised is followed by the same full delay, yet the width from before
        // stays in the store.
        QCOMPARE(m_store->read().width, std::optional<quint32>(frame.width()));
    }

    // A drag saves once, a moment after it stops; the session's end (flushPlacement) puts what
    // is not saved yet on the disk at once.
    void savesOnceADragHasSettledAndAtOnceOnFlush()
    {
        QVERIFY(createShown());
        // Lets a save caused by opening happen first, so that the width read below is a settled
        // starting point.
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        QQuickWindow *window = m_window->window();
        const QString file = m_folder.filePath(u"OrviaOne.conf"_s);
        const auto widthOnDisk
            = [&] { return QSettings(file, QSettings::IniFormat).value(u"WindowWidth"_s).toInt(); };
        const int opened = m_store->read().width.value_or(0);
        for (int step = 1; step <= 5; ++step) {
            window->resize(1000 + 20 * step, 850);
            QCoreApplication::processEvents();
            // Five steps of a fifth add up to a whole delay, but each resize starts the wait
            // again, so nothing is saved during the drag. A delay that ran on from the first
            // resize would save by the last step.
            m_clock.advance(EngineHostWindow::PlacementSaveDelay / 5);
            QCOMPARE(int(m_store->read().width.value_or(0)), opened);
        }
        // Now a whole delay passes with no resize, and the last width is stored: 1100 plus 2
        // pixels on both sides gives 1104.
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        const int dragged = window->frameGeometry().width();
        QCOMPARE(int(m_store->read().width.value_or(0)), dragged);
        // Puts the dragged width in the file, as the next check expects to find it there.
        m_store->sync();

        window->resize(1300, 900);
        QCoreApplication::processEvents();
        // The resize alone writes nothing; the file changes at the flush, without the clock
        // moving.
        QCOMPARE(widthOnDisk(), dragged);
        m_window->flushPlacement();
        QCOMPARE(widthOnDisk(), window->frameGeometry().width());
        // Nothing is left waiting.
        window->resize(1200, 900);
        m_window->flushPlacement();
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        // The delay that passed after the flush must not bring back an older size over the flushed
        // one.
        QCOMPARE(widthOnDisk(), window->frameGeometry().width());
    }

    void keepsThePlacementWhenClosed()
    {
        QVERIFY(createShown());
        QQuickWindow *window = m_window->window();
        QSignalSpy closed(m_window.get(), &EngineHostWindow::closed);
        // The test application has to go on running for the tests that follow, so closing this
        // window must not end it.
        m_window->setQuitOnClose(false);
        window->resize(1100, 850);
        const QSize frame = QSize(1100, 850).grownBy(window->frameMargins());
        window->close();
        QCOMPARE(closed.count(), 1);
        // Closing saves at once: the clock was not moved after the resize, so the usual delay
        // cannot have done it.
        QCOMPARE(m_store->read().width, std::optional<quint32>(frame.width()));
        QCOMPARE(m_store->read().height, std::optional<quint32>(frame.height()));
    }

    // Start after start, the window opens with the frame it ended with: its own size leaves
    // room for the decorations (the test platform draws 2 pixels all round), and the frame
    // neither creeps by them nor grows.
    void reopensWithTheFrameItEndedWith()
    {
        const WindowPlacement first{200, 150, 1000, 820, false};
        m_store->write(first, true);
        for (int start = 1; start <= 3; ++start) {
            const WindowPlacement placement = m_store->load();
            // Each round loads what the one before left behind. A window that took the frame for
            // its own geometry would drift or grow, and the second round would no longer match.
            QCOMPARE(placement, first);
            QVERIFY(createShown({}, placement));
            QQuickWindow *window = m_window->window();
            QVERIFY(!window->frameMargins().isNull());
            QCOMPARE(window->frameGeometry(), first.frame());
            // With 2 pixels all round, the frame at 200, 150 of 1000 by 820 leaves the window
            // itself at 202, 152 with 996 by 816.
            QCOMPARE(window->geometry(), first.frame().marginsRemoved(window->frameMargins()));
            m_window->destroy();
        }
    }

    // Maximised, the store keeps the frame the window had before, which it takes again when
    // restored; the next start opens maximised.
    void keepsTheNormalFrameWhileMaximised()
    {
        const WindowPlacement normal{200, 150, 1000, 820, false};
        QVERIFY(createShown({}, normal));
        QQuickWindow *window = m_window->window();
        window->showMaximized();
        QCoreApplication::processEvents();
        m_clock.advance(EngineHostWindow::PlacementSaveDelay);
        QVERIFY(window->windowStates() & Qt::WindowMaximized);
        // The frame now fills the available screen. That size must not reach the store, which
        // keeps the normal rectangle and just sets the maximised flag.
        QCOMPARE(window->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
        const WindowPlacement maximised{200, 150, 1000, 820, true};
        QCOMPARE(m_store->load(), maximised);

        window->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(window->frameGeometry(), normal.frame());
        window->showMaximized();
        QCoreApplication::processEvents();
        // The clock has not moved since the window was restored, so destroy() is called with the
        // latest changes still inside the save delay.
        m_window->destroy();

        QCOMPARE(m_store->load(), maximised);
        QVERIFY(createShown({}, m_store->load()));
        QVERIFY(m_window->window()->windowStates() & Qt::WindowMaximized);
    }

    // On a screen lower than the minimum height (the test platform's third, 1366 by 768 below
    // the primary one) the whole window fits, and so does its minimum size.
    void fitsASmallScreen()
    {
        m_store->write({100, 1080, 1134, 800, false}, true);
        const WindowPlacement placement = m_store->load();
        // Loading fits the placement to its screen: 800 is cut to the screen's 768, while the
        // width stays, as 100 plus 1134 is 1234, within 1366.
        QCOMPARE(placement, (WindowPlacement{100, 1080, 1134, 768, false}));
        QVERIFY(createShown({}, placement));
        QQuickWindow *window = m_window->window();
        const QRect screen(0, 1080, 1366, 768);
        QCOMPARE(window->frameGeometry(), placement.frame());
        QVERIFY(screen.contains(window->frameGeometry()));
        // The usual minimum height of 800 would push the window past the screen's edge, so it
        // drops to 768 less the decorations: 896 by 764 with 2 pixels all round.
        QCOMPARE(window->minimumSize(), QSize(900, 768).shrunkBy(window->frameMargins()));
    }
};

} // namespace orvia::test

using orvia::test::EngineHostWindowTest;
// As the class is declared in this .cpp file, the moc output with its slots has to be included
// below it.
ORVIA_TEST(EngineHostWindowTest)
#include "engine_host_window_test.moc"
