/*
 * Checks the dialogs raised by the streamer's notifications, and the download notice, from opening
 * to what is sent or stored afterwards. notify() publishes on the event bus,
 * RerovovePremiumDialogs opens requests in the shared DialogService, and the test plays the user
 * by confirming or cancelling the top one. Results are read from the open count, the dialog texts,
 * the dismissal store and the commands the fake streamer received. A dialogs object has to be
 * alive when a notification is published, so the tests keep hold of the one they make.
 */
#include "account_periphery/periphery_rig.h"
#include "core/event_controller.h"
#include "core/notice_dismissal_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/rerovove/bloc/rerovove_premium_dialogs.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "usecases/rerovove_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace account_periphery;

namespace rerovove_premium_dialogs_test_detail {

// The dialogs over the real use case and a fake streamer on loopback; the streamer's
// notifications arrive on the bus as the notification coordinator publishes them.
struct DialogsRig : PeripheryRig
{
    DialogsRig()
    {
        // Both close commands get an accepting answer, so a test that sends one does not run into
        // a failed request.
        for (const QString &path : {u"/dovarude_vozezav_error_dialog_close"_s,
                 u"/dovarude_vozezav_continue_dialog_close"_s})
            streamerAnswers(path, js("{'code':'G0000'}"));
    }

    // Every call builds a new object over the same bus, dialog service and dismissal store, which
    // lets a second call stand for the next run of the app. The object keeps pointers into the rig
    // and a lambda over it, so it must be destroyed first; a local declared after the rig is.
    [[nodiscard]] std::unique_ptr<RerovovePremiumDialogs> dialogs()
    {
        return std::make_unique<RerovovePremiumDialogs>(
            RerovovePremiumDialogs::Inputs{.dialogs = &shown,
                .events = &events,
                .notices = &notices,
                .rerovove = &app,
                .device = [this] { return connection; }});
    }
    // The payload travels under "dataObj", and the default is an empty object, which leaves the
    // dialog to its own texts. Settling before the return lets a test check straight away that
    // nothing more was opened.
    void notify(const QString &type, const Json &data = Json::object())
    {
        events.publish(DeviceNotiEvent{.messageType = type, .body = Json{{"dataObj", data}}});
        clock.settle();
    }
    // Gives the streamer time to receive what it should not.
    void settleNetwork()
    {
        (void)clock.followRealTime([] { return false; }, std::chrono::milliseconds(300));
    }
    // Gives up after five seconds of real time and returns false, so a missing dialog or request
    // fails the QVERIFY around the call instead of hanging the test.
    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, std::chrono::seconds(5));
    }

    RerovoveUseCases app{RerovoveUseCases::Inputs{.device = services.orviaDeviceAccount,
        .auth = services.orviaAuth,
        .store = services.dudovOrade,
        .api = services.rerovoveApi,
        .play = services.rerovovePlay,
        .busy = busy,
        .storedAccountToken = [] { return std::optional(u"stored-token"_s); },
        .storageRoots = [](QString) -> QCoro::Task<QStringList> { co_return QStringList(); }}};
    EventController events;
    DialogService shown;
    // Built on the prefs of the base class, which is constructed before this member. It outlives
    // each dialogs object, so a dismissal stored through one is seen by the next.
    NoticeDismissalStore notices{*prefs};
};

} // namespace rerovove_premium_dialogs_test_detail

using namespace rerovove_premium_dialogs_test_detail;

class RerovovePremiumDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. QFETCH looks the columns up by name and type, so both sides must change together.
    void aDialogTellsTheStreamerOnlyWhatTheUserDid_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("closedBy"); // "confirm", "cancel" or "streamer"
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("sent");
        // Compared only in the continue rows that send a command; in the other rows the value is
        // unused.
        QTest::addColumn<bool>("isContinue");

        const QString error = u"dovarude_vozezav_error_dialog"_s;
        const QString question = u"dovarude_vozezav_continue_dialog"_s;
        QTest::addRow("error closed by the user")
            << error << u"confirm"_s << u"/dovarude_vozezav_error_dialog_close"_s << 1 << false;
        QTest::addRow("error closed by the streamer")
            << error << u"streamer"_s << u"/dovarude_vozezav_error_dialog_close"_s << 0 << false;
        QTest::addRow("continue confirmed")
            << question << u"confirm"_s << u"/dovarude_vozezav_continue_dialog_close"_s << 1
            << true;
        // Cancelling is an answer too: the same command goes out as for confirm, and only
        // isContinue differs.
        QTest::addRow("continue cancelled")
            << question << u"cancel"_s << u"/dovarude_vozezav_continue_dialog_close"_s << 1
            << false;
        QTest::addRow("continue closed by the streamer")
            << question << u"streamer"_s << u"/dovarude_vozezav_continue_dialog_close"_s << 0
            << false;
    }

    // One dialog of a kind at a time; the streamer hears of a dialog the user closed, once,
    // and nothing of one it closed itself.
    void aDialogTellsTheStreamerOnlyWhatTheUserDid()
    {
        QFETCH(QString, type);
        QFETCH(QString, closedBy);
        QFETCH(QString, command);
        QFETCH(int, sent);
        QFETCH(bool, isContinue);

        DialogsRig rig;
        QVERIFY(rig.started);
        const auto dialogs = rig.dialogs();
        rig.notify(type);
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));
        rig.notify(type);
        // The repeated notification found its dialog still open and added none; a second one would
        // make the count 2.
        QCOMPARE(rig.shown.openCount(), 1);
        // The expiry check is a dialog of another kind: it shows beside the first.
        rig.notify(u"dovarude_vozezav_expire_day_check_dialog"_s);
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 2; }));
        // The expiry check opened last, so it is the top dialog. Confirming it puts the dialog
        // under test back on top for the closing step below.
        rig.shown.topDialog()->confirm();
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));

        // The streamer closes a dialog with the type plus "_close", for example
        // "dovarude_vozezav_error_dialog_close". The command sent to it has the same name behind a
        // slash.
        if (closedBy == u"streamer"_s)
            rig.notify(type + u"_close"_s);
        else if (closedBy == u"confirm"_s)
            rig.shown.topDialog()->confirm();
        else
            rig.shown.topDialog()->cancel();
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 0; }));
        if (sent > 0)
            QVERIFY(rig.waitFor([&] { return rig.sentTo(command).size() >= sent; }));
        // The wait above stops at the first command, so a duplicate could still be on its way. In
        // the rows that expect 0 there was no wait, and this pause is what gives a wrongly sent
        // command time to show up.
        rig.settleNetwork();
        QCOMPARE(rig.sentTo(command).size(), sent);
        // The fallback is the opposite of the expected value, so a missing field fails as well:
        // where true is expected, an absent isContinue reads as false.
        if (sent > 0 && type == u"dovarude_vozezav_continue_dialog"_s)
            QCOMPARE(rig.sentTo(command).first().value("isContinue", !isContinue), isContinue);
        // A close from the streamer once the dialog is gone does nothing, nor does the next
        // dialog of the kind remember the last one's close.
        rig.notify(type + u"_close"_s);
        rig.notify(type);
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));
    }

    void theDialogsShowTheStreamersTexts()
    {
        DialogsRig rig;
        QVERIFY(rig.started);
        const auto dialogs = rig.dialogs();
        rig.notify(u"dovarude_vozezav_error_dialog"_s,
            Json{{"title", "Download failed"}, {"content", "The storage is full."}});
        QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));
        OrviaDialogRequest *error = rig.shown.topDialog();
        QCOMPARE(error->title(), u"Download failed"_s);
        QCOMPARE(error->message(), u"The storage is full."_s);
        // No "apply" text was sent, so the button falls back to the key "confirm".
        QCOMPARE(error->confirmText(), u"confirm"_s);
        // The error leaves nothing to choose, hence no text for a cancel button.
        QVERIFY(error->cancelText().isEmpty());
        error->confirm();

        rig.notify(u"dovarude_vozezav_continue_dialog"_s,
            Json{{"content", "Another device plays."}, {"apply", "Play here"}});
        // The count alone could still be that of the error dialog just confirmed, so the top
        // dialog must also be a different one.
        QVERIFY(rig.waitFor(
            [&] { return rig.shown.openCount() == 1 && rig.shown.topDialog() != error; }));
        OrviaDialogRequest *question = rig.shown.topDialog();
        QCOMPARE(question->title(), u"dovarude_vozezav_continue_dialog_title"_s);
        // Unlike the error, whose content stands alone, the question puts its own line first and
        // the streamer's content after a line break.
        QCOMPARE(question->message(),
            u"dovarude_vozezav_continue_dialog_content\nAnother device plays."_s);
        QCOMPARE(question->confirmText(), u"Play here"_s);
        // Here the name is a text key for the button, though it is spelled like the streamer's
        // close notification.
        QCOMPARE(question->cancelText(), u"dovarude_vozezav_continue_dialog_close"_s);
    }

    // Once per run even when left as it was; never again once the user said so, in any run.
    void theDownloadNoticeShowsOncePerRun()
    {
        DialogsRig rig;
        QVERIFY(rig.started);
        {
            // The block ends this object's life, and with it the memory of having shown the
            // notice; the store and the dialog service stay.
            const auto dialogs = rig.dialogs();
            dialogs->showDownloadApplyPause();
            QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));
            dialogs->showDownloadApplyPause();
            rig.clock.settle();
            QCOMPARE(rig.shown.openCount(), 1);
            // Confirming closes the notice without storing a dismissal, which is why the next
            // object shows it again.
            rig.shown.topDialog()->confirm();
            QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 0; }));
            dialogs->showDownloadApplyPause();
            rig.clock.settle();
            // Nothing is open now, so it is the object's own memory that holds the third call
            // back.
            QCOMPARE(rig.shown.openCount(), 0);
        }
        {
            // The next run shows it again; this time the user wants it no more.
            const auto dialogs = rig.dialogs();
            dialogs->showDownloadApplyPause();
            QVERIFY(rig.waitFor([&] { return rig.shown.openCount() == 1; }));
            QCOMPARE(rig.shown.topDialog()->cancelText(), u"dont_show_again"_s);
            // The cancel button carries "dont_show_again", so cancelling is the choice that gets
            // stored.
            rig.shown.topDialog()->cancel();
            // Waits for the stored flag and not for the dialog to close, because the object built
            // next depends on the flag.
            QVERIFY(rig.waitFor(
                [&] { return rig.notices.rerovovePremiumDownloadApplyPauseDismissed(); }));
        }
        // A third run, with only the dialog service and the store: the notice needs neither bus,
        // use case nor device. Being new, the object has shown nothing yet, so only the stored
        // dismissal can keep the count at 0.
        RerovovePremiumDialogs later({.dialogs = &rig.shown,
            .events = nullptr,
            .notices = &rig.notices,
            .rerovove = nullptr,
            .device = {}});
        later.showDownloadApplyPause();
        rig.clock.settle();
        QCOMPARE(rig.shown.openCount(), 0);
    }
};

} // namespace orvia::test

using orvia::test::RerovovePremiumDialogsTest;
ORVIA_TEST(RerovovePremiumDialogsTest)
#include "rerovove_premium_dialogs_test.moc"
