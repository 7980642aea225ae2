/*
 * Sends method calls through a ChannelHub to a WindowChannel and compares the replies, then checks
 * where the help window is placed. Calls go from appEnd() to the channel on runnerEnd(), and in
 * one test the other way, from the channel to a handler on the app end. Placement is tested first
 * as a calculation on rectangles and then on real windows. The runner's main window pointer is
 * shared by the tests, so it is reset after each of them.
 */
#include "engine/channel_hub.h"
#include "engine/channel_test_support.h"
#include "runner/help_window.h"
#include "runner/window_channel.h"
#include "test_registry.h"

#include <QQuickWindow>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using engine::MethodReply;

class WindowChannelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and data row. Two tests give the runner the
    // address of a window on their own stack, which must not stay set for the next test.
    void cleanup() { runner::setMainWindow(nullptr); }

    // No row sets up a main or help window, yet the known methods answer success. Names are
    // matched exactly, so ToggleMaximize is as unknown as a name that does not exist.
    void answersTheAppsCalls_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<MethodReply>("expected");

        QTest::addRow("place the help window")
            << u"positionHelpBesideMain"_s << MethodReply::success();
        QTest::addRow("window drag") << u"startWindowDrag"_s << MethodReply::success();
        QTest::addRow("maximise") << u"toggleMaximize"_s << MethodReply::success();
        QTest::addRow("hold until the first page")
            << u"holdUntilFirstPage"_s << MethodReply::success();
        QTest::addRow("first page drawn") << u"firstPageDrawn"_s << MethodReply::success();
        QTest::addRow("names are case-sensitive")
            << u"ToggleMaximize"_s << MethodReply::notImplemented();
        QTest::addRow("unknown") << u"getSmb2"_s << MethodReply::notImplemented();
    }

    void answersTheAppsCalls()
    {
        QFETCH(QString, method);
        QFETCH(MethodReply, expected);

        engine::ChannelHub hub;
        runner::WindowChannel channel(hub.runnerEnd());
        const QVariantMap ignored{{u"x"_s, 1}};
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/window"_s, method, ignored), expected);
    }

    void handsTheFirstPageCallsOn()
    {
        engine::ChannelHub hub;
        QStringList heard;
        // Both callbacks write to one list, so the comparison covers their order as well as the
        // number of times each ran.
        runner::WindowChannel channel(hub.runnerEnd(),
            {.hold = [&heard] { heard.append(u"hold"_s); },
                .drawn = [&heard] { heard.append(u"drawn"_s); }});
        QVERIFY(
            callAndWait(hub.appEnd(), u"orvia/window"_s, u"holdUntilFirstPage"_s, {}).isSuccess());
        QVERIFY(callAndWait(hub.appEnd(), u"orvia/window"_s, u"firstPageDrawn"_s, {}).isSuccess());
        QCOMPARE(heard, (QStringList{u"hold"_s, u"drawn"_s}));
    }

    void tellsTheAppAboutDraggedLinks()
    {
        engine::ChannelHub hub;
        QVariantList received;
        hub.appEnd().setMethodCallHandler(u"orvia/window"_s,
            [&received](const engine::MethodCall &call, const engine::MethodResponder &) {
                received.append(QVariant(QVariantList{call.method, call.arguments}));
            });
        {
            // The channel is destroyed before posted events are drained, so a call still queued by
            // then has to arrive without it.
            runner::WindowChannel channel(hub.runnerEnd());
            channel.linkDragEntered();
            channel.linkDragExited();
            // The bytes c3 a4 are the UTF-8 form of ä; the app must receive decoded text.
            channel.linkDrop("https://a.example/\xc3\xa4"_ba);
        }
        drainPostedEvents();
        const QVariantList expected{QVariantList{u"linkDragEntered"_s, QVariant()},
            QVariantList{u"linkDragExited"_s, QVariant()},
            QVariantList{u"linkDrop"_s, u"https://a.example/ä"_s}};
        QCOMPARE(received, expected);
    }

    void removesItsHandlerWhenGone()
    {
        engine::ChannelHub hub;
        {
            // The hub outlives the channel, so a handler left behind would be called for a channel
            // that no longer exists.
            runner::WindowChannel channel(hub.runnerEnd());
        }
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/window"_s, u"toggleMaximize"_s),
            MethodReply::notImplemented());
    }

    void placesTheHelpWindow_data()
    {
        QTest::addColumn<std::optional<QRect>>("mainFrame");
        QTest::addColumn<std::optional<QRect>>("workArea");
        QTest::addColumn<QPoint>("position");

        // The expected positions follow from a help window of 600 by 800 and a gap of 12. For a
        // main window at x 100, 800 wide, x is 100 + 800 + 12 = 912. At 1100 the right side would
        // need 2512 pixels, so x is 1100 - 12 - 600 = 488.
        const QRect screen(0, 0, 1920, 1040);
        QTest::addRow("no main window")
            << std::optional<QRect>() << std::optional<QRect>(screen) << QPoint(80, 80);
        QTest::addRow("room on the right") << std::optional<QRect>(QRect(100, 100, 800, 600))
                                           << std::optional<QRect>(screen) << QPoint(912, 100);
        QTest::addRow("right edge reached: to the left")
            << std::optional<QRect>(QRect(1100, 100, 800, 600)) << std::optional<QRect>(screen)
            << QPoint(488, 100);
        QTest::addRow("exactly fits on the right")
            << std::optional<QRect>(QRect(100, 100, 1208, 600)) << std::optional<QRect>(screen)
            << QPoint(1320, 100);
        // The left side would give 400 - 612 = -212, so the help window overlaps the main one, 12
        // pixels from the edge.
        QTest::addRow("no room on either side: inside the left edge") << std::optional<QRect>(
            QRect(400, 0, 1500, 600)) << std::optional<QRect>(screen) << QPoint(12, 0);
        QTest::addRow("near the bottom: moved up")
            << std::optional<QRect>(QRect(100, 600, 800, 400)) << std::optional<QRect>(screen)
            << QPoint(912, 240);
        // Fitting the bottom would give y = 730 - 800 = -70; the top edge at 30 takes precedence.
        QTest::addRow("work area lower than the window: at its top")
            << std::optional<QRect>(QRect(100, 100, 800, 600))
            << std::optional<QRect>(QRect(0, 30, 1920, 700)) << QPoint(912, 30);
        QTest::addRow("no work area known") << std::optional<QRect>(QRect(1500, 900, 800, 600))
                                            << std::optional<QRect>() << QPoint(2312, 900);
        QTest::addRow("monitor left of the primary")
            << std::optional<QRect>(QRect(-1000, 100, 800, 600))
            << std::optional<QRect>(QRect(-1920, 0, 1920, 1040)) << QPoint(-1612, 100);
    }

    void placesTheHelpWindow()
    {
        QFETCH(std::optional<QRect>, mainFrame);
        QFETCH(std::optional<QRect>, workArea);
        QFETCH(QPoint, position);
        QCOMPARE(runner::helpWindowGeometry(mainFrame, workArea), QRect(position, QSize(600, 800)));
    }

    void placesTheOpenHelpWindowWhenAsked()
    {
        QWindow main;
        main.setGeometry(20, 10, 300, 200);
        runner::setMainWindow(&main);
        QWindow help;
        help.setTitle(u"Orvia One - Help"_s);
        help.setGeometry(0, 0, 10, 10);
        QWindow other;
        // One character more than the help window's title: the title must match as a whole, or
        // this window would be moved too.
        other.setTitle(u"Orvia One - Help?"_s);
        other.setGeometry(0, 0, 10, 10);

        engine::ChannelHub hub;
        runner::WindowChannel channel(hub.runnerEnd());
        QCOMPARE(callAndWait(hub.appEnd(), u"orvia/window"_s, u"positionHelpBesideMain"_s),
            MethodReply::success());

        const QRect expected
            = runner::helpWindowGeometry(main.frameGeometry(), main.screen()->availableGeometry());
        // The position applies to the frame and the size to the client area, so the two are read
        // separately.
        QCOMPARE(QRect(help.framePosition(), help.size()), expected);
        QCOMPARE(other.geometry(), QRect(0, 0, 10, 10));
    }

    void titlesOwnsAndPlacesSecondaryWindows()
    {
        QWindow main;
        main.setGeometry(20, 10, 300, 200);
        runner::setMainWindow(&main);
        QQuickWindow help;

        runner::secondaryWindowCreated(&help);
        QCOMPARE(help.title(), u"Orvia One - Help"_s);
        QCOMPARE(help.transientParent(), &main);
        QCOMPARE(help.size(), QSize(600, 800));
        QCOMPARE(runner::findHelpWindow(), &help);
    }
};

} // namespace orvia::test

using orvia::test::WindowChannelTest;
// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
ORVIA_TEST(WindowChannelTest)
#include "window_channel_test.moc"
