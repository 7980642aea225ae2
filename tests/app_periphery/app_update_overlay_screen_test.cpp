#include "fake_app_update_sources.h"
#include "fake_clock.h"
#include "orvia_one/app_state/update/app_update_overlay_state.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/app_state/update/pc_app_update_installer.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)

namespace orvia::test {

class AppUpdateOverlayScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An offered update whose page did not open: the versions, the failure, the notes and the
    // install button, which tries again.
    void showsAnOfferedUpdate()
    {
        FakeClock clock;
        PcAppUpdateInstaller installer({.downloadPage = QUrl(u"https://127.0.0.1:1/download"_s),
            .openUrl = [](const QUrl &) { return false; }});
        AppUpdateStatusController controller(installer);
        FakeAppUpdateSources sources;
        AppUpdateOverlayState state({.controller = controller, .clock = clock, .sources = sources});
        controller.offerDesktopUpdate(
            u"2.1.3"_s, u"Faster search\n\n  Fixes for <b>tags</b>  \n"_s, u"2.1.4.1"_s);
        QTest::ignoreMessage(
            QtWarningMsg, R"(pc app update install failed "Download page could not be opened")");
        QCoro::waitFor(controller.install());
        QVERIFY(state.isShown());

        QmlScreenFixture screen(u"app_update_"_s);
        QVERIFY(screen.load(u"qrc:/Orvia/App/State/AppUpdateOverlay.qml"_s,
            {{u"overlayState"_s, QVariant::fromValue<QObject *>(&state)}}));
        screen.settle();
        QQuickItem *dialog = screen.find(u"appUpdateDialog"_s);
        QVERIFY(dialog && dialog->isVisible());
        QQuickItem *error = screen.find(u"appUpdateError"_s);
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->property("text").toString(), u"Download page could not be opened"_s);
        QQuickItem *notes = screen.find(u"appUpdateNotes"_s);
        QVERIFY(notes);
        QCOMPARE(notes->property("count").toInt(), 2);
        screen.grab(u"page_not_opened"_s);

        state.blocToCancel();
        screen.settle();
        QVERIFY(!state.isShown());
    }
};

ORVIA_TEST(AppUpdateOverlayScreenTest)

} // namespace orvia::test

#include "app_update_overlay_screen_test.moc"
