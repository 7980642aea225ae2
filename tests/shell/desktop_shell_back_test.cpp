#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_shell_support.h"
#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The keyboard's back shortcut (Ctrl+Left) as the shell wires it: it goes back a page unless
// the shell is told that back is refused now (the app store's waiting overlay covers the
// window, so its on-screen back cannot be reached either).
class DesktopShellBackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBackShortcutGoesBackUnlessRefused_data()
    {
        QTest::addColumn<bool>("hooked");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("path");
        QTest::addRow("no refusal hook") << false << false << u"/setting"_s;
        QTest::addRow("nothing waits") << true << false << u"/setting"_s;
        QTest::addRow("a window-wide wait") << true << true << u"/setting/inout"_s;
    }
    void theBackShortcutGoesBackUnlessRefused()
    {
        QFETCH(bool, hooked);
        QFETCH(bool, refused);
        QFETCH(QString, path);
        FakeClock clock;
        TempPreferences preferences;
        EventController events;
        const std::unique_ptr<PlayerAwareGoRouter> router
            = createAppRouter(u"/setting"_s, {}, clock);
        FakeShellLeaveGuards guards;
        guards.refusing = refused;
        DesktopShell shell(DesktopShell::Inputs{.router = router.get(),
            .preferences = &*preferences,
            .events = &events,
            .clock = &clock,
            .leaveGuards = hooked ? &guards : nullptr});
        router->pushLocation(u"/setting/inout"_s);
        clock.settle();
        QCOMPARE(router->path(), u"/setting/inout"_s);

        QVERIFY(
            shell.keyboard().handleKeyPress(ShortcutKey{.key = Qt::Key_Left, .ctrl = true}, false));
        clock.settle();
        QCOMPARE(router->path(), path);
        if (!refused)
            return;
        // Once the wait is over the same shortcut goes back.
        guards.refusing = false;
        QVERIFY(
            shell.keyboard().handleKeyPress(ShortcutKey{.key = Qt::Key_Left, .ctrl = true}, false));
        clock.settle();
        QCOMPARE(router->path(), u"/setting"_s);
    }

    // Escape that no control takes closes the page on top of everything: a page above the
    // shell before a page of the shown branch; a page that guards its leaving is asked and
    // stays; a branch's first page stays, where the back shortcut would go home.
    void escapeClosesThePageOnTopOfEverything()
    {
        FakeClock clock;
        TempPreferences preferences;
        EventController events;
        const std::unique_ptr<PlayerAwareGoRouter> router
            = createAppRouter(u"/setting"_s, {}, clock);
        QQuickWindow window;
        DesktopShell shell(DesktopShell::Inputs{.router = router.get(),
            .preferences = &*preferences,
            .events = &events,
            .clock = &clock,
            .window = &window});
        const auto escape = [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QVERIFY(static_cast<QObject *>(&shell.keyboard())->eventFilter(&window, &press));
            clock.settle();
        };
        escape();
        QCOMPARE(router->location(), u"/setting"_s);

        router->pushLocation(u"/setting/equalizer"_s);
        router->pushLocation(u"/search/amp"_s);
        clock.settle();
        QVERIFY(!router->isShellShown());
        escape();
        QVERIFY(router->isShellShown());
        QCOMPARE(router->path(), u"/setting/equalizer"_s);

        PageStackNavigator *branch = router->branchNavigator(router->currentBranch());
        QSignalSpy refused(branch, &PageStackNavigator::popRefused);
        router->setPopBlocked(router->currentPage().key, true);
        escape();
        QCOMPARE(refused.count(), 1);
        QCOMPARE(router->path(), u"/setting/equalizer"_s);
        router->setPopBlocked(router->currentPage().key, false);
        escape();
        QCOMPARE(router->path(), u"/setting"_s);
        escape();
        QCOMPARE(router->path(), u"/setting"_s);
    }
};

} // namespace orvia::test

using orvia::test::DesktopShellBackTest;
ORVIA_TEST(DesktopShellBackTest)
#include "desktop_shell_back_test.moc"
