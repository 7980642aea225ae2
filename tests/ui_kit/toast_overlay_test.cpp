/*
 * Checks how device notifications, reconnections and suppression turn into toasts, dialogs and
 * notices, first on the controllers alone and at the end on a drawn QML scene. A Fixture joins the
 * overlay controller to a fake clock and to hooks that count their calls. A notification enters
 * through handleDeviceNoti(), and its effect is read from the toast sequence, the open dialogs or
 * those counters. Coroutine work moves when the clock is advanced or settled, so a check on its
 * result has to come after that.
 */
#include "captured_log.h"
#include "fake_clock.h"
#include "qml_fixture.h"
#include "test_registry.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace toast_overlay_test_detail {

// The payload may be an object with a "message" or a bare text; the tests send both forms through
// here.
Json toastNoti(const Json &dataObj)
{
    return Json{{"dataObj", dataObj}};
}

// The count rises before the first suspension, so a stop counts as soon as it starts. The task
// then stays open for 300 ms of fake time. It keeps raw pointers across that wait, so the clock
// must outlive it.
QCoro::Task<> stopAfter(Clock *clock, int *stops, bool fail)
{
    ++*stops;
    co_await clock->delay(std::chrono::milliseconds(300));
    if (fail)
        throw std::runtime_error("stream busy");
}

QCoro::Task<> countLogout(int *logouts)
{
    ++*logouts;
    co_return;
}

// The overlay with recording hooks.
struct Fixture
{
    // Members are built from top to bottom and destroyed in reverse. The overlay is handed the
    // ones above it, so it has to stay last.
    FakeClock clock;
    ToastBloc toasts{clock};
    DialogService dialogs;
    int presented = 0;
    int dismissed = 0;
    int stops = 0;
    int logouts = 0;
    bool stopFails = false;
    // "CD_PLAYING" is the refusal; the notice's calls are counted.
    class Cd final : public CdPlayNotice
    {
    public:
        explicit Cd(Fixture &f) : m_f(f) { }
        [[nodiscard]] bool isCdPlayBlockMessage(const QString &text) const override
        {
            return text == u"CD_PLAYING"_s;
        }
        void presentCdNotice() override { ++m_f.presented; }
        void dismissCdNotice() override { ++m_f.dismissed; }
        QCoro::Task<> stopCdPlayback() override
        {
            // stopFails is read when the stop starts; changing it later does not affect a stop
            // already running.
            return stopAfter(&m_f.clock, &m_f.stops, m_f.stopFails);
        }

    private:
        Fixture &m_f;
    };
    Cd cd{*this};
    // The logout hook captures this, and cd holds a reference to the Fixture, so a Fixture must
    // stay where it was built and not be copied or moved.
    ToastOverlayController overlay{
        &toasts, &dialogs, cd, clock, [this] { return countLogout(&logouts); }};

    void noti(const Json &dataObj)
    {
        overlay.handleDeviceNoti(u"show_toast_noti"_s, toastNoti(dataObj));
    }
};

} // namespace toast_overlay_test_detail

using namespace toast_overlay_test_detail;

class ToastOverlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeatedStreamerToastShowsOnceWithinTheWindow()
    {
        Fixture f;
        f.noti(Json{{"message", "Volume is fixed"}});
        f.clock.advance(1000);
        f.noti(Json{{"message", "Volume is fixed"}});
        f.clock.advance(1000);
        // The same text as a bare string counts as a repeat of the object form.
        f.noti("Volume is fixed");
        QCOMPARE(f.toasts.sequence(), 1);
        // Now at 2500 ms. The repeats at 1000 and 2000 were dropped without extending the window;
        // had the one at 2000 restarted it, the next call would be dropped too.
        f.clock.advance(500);
        f.noti("Volume is fixed");
        QCOMPARE(f.toasts.sequence(), 2);
        // A different text is not held back, even directly after another toast.
        f.noti("Another text");
        QCOMPARE(f.toasts.sequence(), 3);
        QCOMPARE(f.toasts.message(), u"Another text"_s);
        QCOMPARE(f.toasts.position(), ToastPosition::Bottom);
        QCOMPARE(f.toasts.state().durationMs, 2000);
    }

    void malformedNotificationsShowNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("map without message") << u"show_toast_noti"_s << R"({"dataObj":{"x":1}})"_ba;
        QTest::addRow("null message")
            << u"show_toast_noti"_s << R"({"dataObj":{"message":null}})"_ba;
        QTest::addRow("number") << u"show_toast_noti"_s << R"({"dataObj":5})"_ba;
        QTest::addRow("empty text") << u"show_toast_noti"_s << R"({"dataObj":""})"_ba;
        QTest::addRow("no dataObj") << u"show_toast_noti"_s << R"({"message":"x"})"_ba;
        // Here the body is fine and the code alone makes the overlay ignore it.
        QTest::addRow("other code") << u"show_custom_noti"_s << R"({"dataObj":"x"})"_ba;
    }

    void malformedNotificationsShowNothing()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, body);
        Fixture f;
        // The parse result is dereferenced unchecked, so each row's body must be valid JSON;
        // "malformed" refers to its shape.
        f.overlay.handleDeviceNoti(code, *parseJson(body));
        QCOMPARE(f.toasts.sequence(), 0);
        QCOMPARE(f.dialogs.openCount(), 0);
    }

    void numericMessageIsShownAsText()
    {
        Fixture f;
        // A number is accepted inside "message", while a bare number as dataObj shows nothing (the
        // "number" row above).
        f.noti(Json{{"message", 42}});
        QCOMPARE(f.toasts.message(), u"42"_s);
    }

    void appleMusicExpiryOpensOneDialogAndLogsOutOnConfirm()
    {
        Fixture f;
        const std::string expiry = "AccessToken 갱신 실패";
        f.noti(expiry);
        // 3000 ms is past the repeat window, so the window alone would not hold back the second
        // notification; the dialog that is still open does.
        f.clock.advance(3000);
        f.noti(expiry);
        QCOMPARE(f.dialogs.openCount(), 1);
        QCOMPARE(f.toasts.sequence(), 0);
        f.dialogs.topDialog()->cancel();
        // Lets the work waiting for the dialog's answer run. Without it, zero logouts could just
        // mean that the answer had not been handled yet.
        f.clock.settle();
        QCOMPARE(f.logouts, 0);

        f.clock.advance(3000);
        // Once the first dialog is closed, the same text opens a new one.
        f.noti(expiry);
        QCOMPARE(f.dialogs.openCount(), 1);
        QCOMPARE(f.dialogs.topDialog()->confirmText(), u"confirm"_s);
        QVERIFY(f.dialogs.topDialog()->cancelText().isEmpty());
        f.dialogs.topDialog()->confirm();
        f.clock.settle();
        QCOMPARE(f.logouts, 1);
    }

    void reconnectionToast()
    {
        Fixture f;
        f.overlay.handleDeviceReconnected(u"   "_s);
        QCOMPARE(f.toasts.sequence(), 0);
        f.overlay.handleDeviceReconnected(u" Living room "_s);
        // The name is trimmed before it is joined to the text, and a name made of blanks gives no
        // toast at all.
        QCOMPARE(f.toasts.message(), u"Living room device_connect_sucess"_s);
        QCOMPARE(f.toasts.position(), ToastPosition::DeviceConnectBottom);
    }

    void deviceErrorScreenHidesOnlyOrdinaryToasts()
    {
        Fixture f;
        // Suppression stays on for the whole test, so the position decides: Bottom is hidden,
        // while DeviceConnectBottom and BackToExit come through.
        f.overlay.setHiddenBySuppression(true);
        f.toasts.show(u"Saved"_s);
        QVERIFY(!f.overlay.isToastVisible());
        f.overlay.handleDeviceReconnected(u"Den"_s);
        QVERIFY(f.overlay.isToastVisible());
        f.toasts.show(u"back_to_exit"_s, ToastPosition::BackToExit);
        QVERIFY(f.overlay.isToastVisible());
        QCOMPARE(f.overlay.toastText(), u"back_to_exit"_s);
    }

    void cdRefusalPresentsTheNoticeAndConfirmStopsOnce()
    {
        Fixture f;
        f.noti("CD_PLAYING");
        QCOMPARE(f.presented, 1);
        QCOMPARE(f.toasts.sequence(), 0);
        // The hook merely counts, so the test itself has to report that the notice is now on
        // screen.
        f.overlay.setCdNoticeShown(true);
        f.overlay.confirmCdNotice();
        f.overlay.confirmCdNotice();
        f.overlay.cancelCdNotice(); // ignored while the stop runs
        QCOMPARE(f.stops, 1);
        // The one dismissal comes from the confirm and happens before the stop has ended; the
        // cancel added none.
        QCOMPARE(f.dismissed, 1);
        QVERIFY(f.overlay.isCdStopInProgress());
        f.clock.advance(300);
        QVERIFY(!f.overlay.isCdStopInProgress());
        // With the stop finished at 300 ms, cancel works again and dismisses a second time.
        f.overlay.cancelCdNotice();
        QCOMPARE(f.dismissed, 2);
    }

    void failingCdStopClearsTheMark()
    {
        Fixture f;
        f.stopFails = true;
        {
            // The inner block limits the capture to the first failure. The error must end up as
            // one log line and not escape to the caller.
            CapturedLog log;
            f.overlay.confirmCdNotice();
            f.clock.advance(300);
            QCOMPARE(log.lines().size(), 1);
            QVERIFY(log.lines().first().contains(u"[caught] toast.stopCdPlayback"_s));
            QVERIFY(log.lines().first().contains(u"stream busy"_s));
        }
        QVERIFY(!f.overlay.isCdStopInProgress());
        // A second stop starts only if the failure has cleared the in-progress mark; otherwise
        // this call would be ignored and stops would stay at 1.
        f.overlay.confirmCdNotice();
        QCOMPARE(f.stops, 2);
        // Ends the second stop while the Fixture it points into is still alive.
        f.clock.advance(300);
    }

    void customNoticeWaitsOutTheDeviceErrorScreen()
    {
        CustomNotiOverlayController notices;
        notices.handleDeviceNoti(u"show_toast_noti"_s, toastNoti("x"));
        QVERIFY(!notices.isNoticeVisible());
        notices.handleDeviceNoti(u"show_custom_noti"_s, Json{{"other", 1}});
        QVERIFY(!notices.isNoticeVisible());
        notices.handleDeviceNoti(u"show_custom_noti"_s, toastNoti("Update at 3 am"));
        QVERIFY(notices.isNoticeVisible());
        notices.setHiddenBySuppression(true);
        // A notice that arrives during suppression is kept, not dropped, and replaces the one
        // before it. It appears as soon as suppression ends.
        notices.handleDeviceNoti(u"show_custom_noti"_s, toastNoti("Update at 4 am"));
        QVERIFY(!notices.isNoticeVisible());
        notices.setHiddenBySuppression(false);
        QCOMPARE(notices.noticeText(), u"Update at 4 am"_s);
        notices.confirm();
        QVERIFY(!notices.isNoticeVisible());
        QVERIFY(notices.pendingNotice().isEmpty());
    }

    void overlaysDrawBubbleAndNotices()
    {
        Fixture f;
        CustomNotiOverlayController notices;
        // Declared after both controllers, so the scene that refers to them is destroyed first.
        QmlFixture fixture;
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property ToastOverlayController toasts
    required property CustomNotiOverlayController notices
    property int clicks: 0
    Rectangle { anchors.fill: parent; color: Theme.divider }
    MouseArea { anchors.fill: parent; onClicked: scene.clicks++ }
    ToastOverlay { anchors.fill: parent; controller: scene.toasts }
    CustomNotiOverlay { controller: scene.notices }
}
)",
            {800, 600},
            {{u"toasts"_s, QVariant::fromValue(&f.overlay)},
                {u"notices"_s, QVariant::fromValue(&notices)}});
        QVERIFY2(root, qPrintable(fixture.errors()));
        f.toasts.show(u"Added to the play queue. <i>plain</i>"_s);
        fixture.settle();
        QQuickItem *bubble = fixture.find(u"toastBubble"_s);
        QVERIFY(bubble->isVisible());
        // In the 600 high window the bubble's lower edge sits 100 above the bottom.
        QCOMPARE(bubble->y() + bubble->height(), 500.0);
        QTest::mouseClick(
            &fixture.window(), Qt::LeftButton, {}, bubble->mapToScene({10, 10}).toPoint());
        // The click on the bubble reached the MouseArea beneath it, so the toast does not take
        // mouse input.
        QCOMPARE(root->property("clicks").toInt(), 1);
        fixture.grab(u"toast"_s);

        f.toasts.show(u"A long notice from the streamer that wraps over more than one line "
                      "because it is far wider than eighty percent of the window allows."_s,
            ToastPosition::Top);
        fixture.settle();
        QCOMPARE(bubble->y(), 100.0);
        // Eighty percent of the 800 wide window is 640.
        QVERIFY(bubble->width() <= 640.0);
        fixture.grab(u"toast_top"_s);

        f.overlay.setCdNoticeShown(true);
        fixture.settle();
        // The grab comes before the fade-in has run; show the scrim's end state.
        fixture.find(u"cdNotice"_s)->setOpacity(1);
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, {10, 10});
        // Still 1: the CD notice covers the scene and keeps this click from the MouseArea.
        QCOMPARE(root->property("clicks").toInt(), 1);
        fixture.grab(u"cd_notice"_s);
        f.overlay.setCdNoticeShown(false);

        notices.handleDeviceNoti(
            u"show_custom_noti"_s, toastNoti("The streamer restarts at 3 am."));
        fixture.settle();
        QVERIFY(fixture.find(u"customNotice"_s)->isVisible());
        // The opacity is set on the grandparent of customNotice, so another nesting level in the
        // overlay's QML would need a change here.
        fixture.find(u"customNotice"_s)->parentItem()->parentItem()->setOpacity(1);
        fixture.grab(u"custom_notice"_s);
        // Lets the running toast time out before the scene and the controllers are destroyed.
        f.clock.advance(5000);
    }
};

ORVIA_TEST(ToastOverlayTest)

} // namespace orvia::test

#include "toast_overlay_test.moc"
