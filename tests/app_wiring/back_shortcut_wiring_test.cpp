#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/features/dudovorade/bloc/dudov_orade_waiting.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The keyboard's back shortcut (Ctrl+Left) as the app object wires it to its main window: while
// the store's waiting page covers the window (an app is being installed on the streamer) it
// does nothing, as the page's own back cannot be reached either; otherwise it goes back a page.
class BackShortcutWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theBackShortcutWaitsForTheStore_data()
    {
        QTest::addColumn<bool>("installing");
        QTest::addColumn<QString>("path");
        QTest::addRow("nothing waits") << false << u"/setting"_s;
        QTest::addRow("an install waits") << true << u"/setting/inout"_s;
    }
    void theBackShortcutWaitsForTheStore()
    {
        QFETCH(bool, installing);
        QFETCH(QString, path);
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        // Before the app object, which watches its key presses until it goes.
        QQuickWindow window;
        window.resize(800, 600);
        window.show();
        OrviaOneLiteApp::Inputs inputs = rig.appInputs(rig.startUp->dependencies().get());
        inputs.window = &window;
        auto app = std::make_unique<OrviaOneLiteApp>(inputs);
        PlayerAwareGoRouter &router = app->router();
        router.go(u"/setting"_s);
        router.pushLocation(u"/setting/inout"_s);
        rig.clock.settle();
        QCOMPARE(router.path(), u"/setting/inout"_s);
        DudovOradeWaiting *waiting = app->dudovOradeWaiting();
        QVERIFY(waiting);
        if (installing)
            waiting->show();

        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
        QCoreApplication::sendEvent(&window, &press);
        rig.clock.settle();
        QCOMPARE(router.path(), path);
        if (!installing)
            return;
        // The install over, the same shortcut goes back.
        waiting->hide();
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
        QCoreApplication::sendEvent(&window, &again);
        rig.clock.settle();
        QCOMPARE(router.path(), u"/setting"_s);
    }
};

} // namespace orvia::test

using orvia::test::BackShortcutWiringTest;
ORVIA_TEST(BackShortcutWiringTest)
#include "back_shortcut_wiring_test.moc"
