/*
 * Checks that a settings page's questions lead to a signal only through the answer given in a
 * dialog. The controller puts a dialog into the DialogService or a message into the ToastBloc, the
 * test answers the top dialog, and a QSignalSpy counts what the controller emits. Each question
 * and each answer is followed by clock.settle() before its effects are checked, so keep that order
 * when adding a step.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/service_setting_controller.h"
#include "ui_kit/toast_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class ServiceSettingControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void syncModeChangeIsRefusedWhileSyncing_data()
    {
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<bool>("streamerSyncing");
        QTest::addColumn<bool>("asks");
        QTest::addRow("idle: asks") << false << false << true;
        QTest::addRow("started here") << true << false << false;
        QTest::addRow("running on the streamer") << false << true << false;
    }

    void syncModeChangeIsRefusedWhileSyncing()
    {
        QFETCH(bool, syncing);
        QFETCH(bool, streamerSyncing);
        QFETCH(bool, asks);
        FakeClock clock;
        DialogService dialogs;
        ToastBloc toasts(clock);
        ServiceSettingController controller;
        controller.setDialogs(&dialogs);
        controller.setToasts(&toasts);
        // The spy has to exist before the question is asked, since it records only signals emitted
        // after its construction.
        QSignalSpy confirmed(&controller, &ServiceSettingController::syncModeConfirmed);

        controller.askSyncModeChange(true, syncing, streamerSyncing);
        clock.settle();
        QCOMPARE(dialogs.openCount(), asks ? 1 : 0);
        // Dialog and toast exclude each other: the toast is empty exactly when the dialog opened.
        // With syncing true, openCount() is 0 and a message is expected.
        QCOMPARE(toasts.message().isEmpty(), asks);
        if (asks) {
            dialogs.topDialog()->confirm();
            clock.settle();
            QCOMPARE(confirmed.count(), 1);
            // The new mode is the inverse of the shown one.
            QCOMPARE(confirmed.first().first().toBool(), false);
        }
    }

    void logoutRunsOnlyOnConfirm_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addRow("confirmed") << true;
        QTest::addRow("cancelled") << false;
    }

    void logoutRunsOnlyOnConfirm()
    {
        QFETCH(bool, confirm);
        FakeClock clock;
        DialogService dialogs;
        ServiceSettingController controller;
        controller.setDialogs(&dialogs);
        QSignalSpy confirmed(&controller, &ServiceSettingController::logoutConfirmed);
        // The key passed in comes back unchanged as the dialog's message. No ToastBloc is set
        // here, so the logout question has to work without one.
        controller.askLogout(u"tidal_logout_confirm"_s);
        clock.settle();
        QCOMPARE(dialogs.openCount(), 1);
        QCOMPARE(dialogs.topDialog()->message(), u"tidal_logout_confirm"_s);
        confirm ? dialogs.topDialog()->confirm() : dialogs.topDialog()->cancel();
        clock.settle();
        QCOMPARE(confirmed.count(), confirm ? 1 : 0);
    }

    // The controller is destroyed while its question is still open. The dialog survives because
    // the local DialogService holds it, so confirming it must still close it, with no controller
    // left to hear the answer.
    void answerAfterThePageWentIsDropped()
    {
        FakeClock clock;
        DialogService dialogs;
        auto controller = std::make_unique<ServiceSettingController>();
        controller->setDialogs(&dialogs);
        controller->askLogout(u"qobuz_logout_confirm"_s);
        clock.settle();
        controller.reset();
        dialogs.topDialog()->confirm();
        clock.settle();
        QCOMPARE(dialogs.openCount(), 0);
    }
};

ORVIA_TEST(ServiceSettingControllerTest)

} // namespace orvia::test

#include "service_setting_controller_test.moc"
