/*
 * Tests the settings of a playing video against a fake streamer: the VLC state, the dialogs for
 * tracks and picture ratio, and the stepper for the delay. The panel's calls are coroutines that
 * read from the streamer, open a dialog and go on once the test has answered it, so the returned
 * task is kept while the dialog is in use. What was sent is checked through the fake's request
 * counts, recorded bodies and state. Repeats run on the rig's clock, which moves when a test
 * advances it.
 */
#include "player_panels_rig.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class VideoSettingsTest : public QObject
{
    Q_OBJECT

    static inline const QString SettingPath = u"/get_video_setting_value"_s;

private Q_SLOTS:
    void vlcStateIsReadOncePerStretchOfLocalVideo()
    {
        VideoPanelRig rig;
        // Set before the first sync, because the read it starts takes the value from the fake's
        // state.
        rig.control.state().isVlc = true;
        rig.vlc.syncForPlayType(u"video"_s);
        QVERIFY(waitUntil([&] { return rig.vlc.isLoaded(); }));
        QVERIFY(rig.vlc.isVlc());

        // A new video track of the same stretch: the settings stand.
        rig.vlc.syncForPlayType(u"VIDEO"_s);
        // Gives an unwanted second read time to reach the fake before the count is taken.
        rig.settle();
        QCOMPARE(rig.requests(SettingPath), 1);

        // Created after the settings have loaded, so the change made by loading is not counted.
        QSignalSpy changes(&rig.vlc, &PlayingVideoVlcCubit::stateChanged);
        rig.vlc.syncForPlayType(u"MUSIC"_s);
        // Compared without waiting: leaving local video puts the default state back before the
        // call returns.
        QCOMPARE(rig.vlc.state(), PlayingVideoVlcState{});
        rig.vlc.syncForPlayType(u"TIDAL"_s);
        QCOMPARE(changes.count(), 1); // the off state is not sent twice

        rig.vlc.syncForPlayType(u"VIDEO"_s);
        // The reset turned VLC off, so seeing it on again shows that the second answer has been
        // taken in.
        QVERIFY(waitUntil([&] { return rig.vlc.isVlc(); }));
        QCOMPARE(rig.requests(SettingPath), 2);
    }

    void aFailedReadTurnsVlcOff()
    {
        VideoPanelRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", SettingPath,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        rig.vlc.syncForPlayType(u"VIDEO"_s);
        QVERIFY(rig.waitForRequests(SettingPath, 1));
        // A failed read counts as loaded too. The missing settings, checked below, are what tell
        // it from a successful one.
        QVERIFY(waitUntil([&] { return rig.vlc.isLoaded(); }));
        QVERIFY(!rig.vlc.isVlc());
        QCOMPARE(rig.vlc.state().settings, std::nullopt);
    }

    void trackPickerPreselectsTheClampedPositionAndSendsTheChoice_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("readPath");
        QTest::addColumn<QString>("setPath");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("selected");

        // The list has three entries, so valid positions run from 0 to 2: 7 is brought down to 2,
        // and -2 in the next row is brought up to 0.
        QTest::addRow("subtitles, position past the end")
            << u"subtext_track_select"_s << u"/get_subtext_track_list"_s
            << u"/set_subtext_track_list"_s << 7 << 2;
        QTest::addRow("audio, position below zero")
            << u"audio_track_select"_s << u"/get_audio_trak_list"_s << u"/set_audio_track"_s << -2
            << 0;
    }

    void trackPickerPreselectsTheClampedPositionAndSendsTheChoice()
    {
        QFETCH(QString, row);
        QFETCH(QString, readPath);
        QFETCH(QString, setPath);
        QFETCH(int, position);
        QFETCH(int, selected);

        VideoPanelRig rig;
        // The position is captured by value and sent as it is, out of range, which leaves the
        // clamping to the code under test.
        rig.streamer.fake.route(streamer_port::Control, "POST", readPath,
            [position](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(
                    200, Json{{"data", {"One", "Two", "Three"}}, {"curPosition", position}});
            });
        QCoro::Task<> menu = rig.panel.showPlayingVideoSubtitleMenu();
        QVERIFY(rig.waitForDialog(OrviaDialogRequest::Kind::Standard));
        rig.panel.chooseMenuRow(row);
        OrviaDialogRequest *picker = rig.waitForDialog(OrviaDialogRequest::Kind::Picker);
        // Stops the test here if no picker came up, before the pointer is used.
        QVERIFY(picker);
        QCOMPARE(picker->optionLabels(), (QStringList{u"One"_s, u"Two"_s, u"Three"_s}));
        QCOMPARE(picker->selectedIndex(), selected);
        // Row 1 differs from both preselected rows, 2 and 0, so the position sent must come from
        // this choice.
        picker->select(1);
        picker->confirm();
        QVERIFY(rig.waitForRequests(setPath, 1));
        // The zero-based index is sent, not the label "Two".
        const QStringList sent{ProcessStreamerRig::compact(R"({"position":1})")};
        QCOMPARE(rig.streamer.bodiesTo(setPath), sent);
    }

    void anEmptyListShowsItsToastAndNoPicker_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("readPath");
        QTest::addColumn<QString>("toast");

        QTest::addRow("subtitles")
            << u"subtext_track_select"_s << u"/get_subtext_track_list"_s << u"no_subtext_file"_s;
        QTest::addRow("encoding") << u"vlc_subtitle_encoding"_s << u"/get_vlc_sub_option"_s
                                  << u"no_vlc_sub_option"_s;
    }

    void anEmptyListShowsItsToastAndNoPicker()
    {
        QFETCH(QString, row);
        QFETCH(QString, readPath);
        QFETCH(QString, toast);

        VideoPanelRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", readPath,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                // Both keys are present and empty, so one handler serves both rows of the table,
                // whichever key the list is read from.
                exchange->respondJson(200, Json{{"data", Json::array()}, {"arr", Json::array()}});
            });
        QCoro::Task<> menu = rig.panel.showPlayingVideoSubtitleMenu();
        QVERIFY(rig.waitForDialog(OrviaDialogRequest::Kind::Standard));
        rig.panel.chooseMenuRow(row);
        QVERIFY(rig.waitForRequests(readPath, 1));
        // The menu's task ends by itself when there is nothing to choose; by then the toast is set
        // and no dialog is left open.
        QVERIFY(waitUntil([&] { return menu.isReady(); }));
        QCOMPARE(rig.toasts.state().message, toast); // untranslated in tests: the key
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    void ratioDialogOffersTheSizesWithTheCurrentOne_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");

        const QStringList defaults{u"Best Fit"_s, u"16:9"_s, u"4:3"_s, u"Center"_s};
        // Without a list the four default names are offered, and 9 is brought down to the last
        // index, 3.
        QTest::addRow("index past the end") << R"({"curDisplaySize":9})"_ba << defaults << 3;
        // An empty list is treated like a missing one. Index 1 is valid among the defaults and
        // stays, preselecting "16:9".
        QTest::addRow("empty list")
            << R"({"curDisplaySize":1,"displaySizeArr":[]})"_ba << defaults << 1;
        // Names sent by the streamer replace the defaults entirely.
        QTest::addRow("own names") << R"({"curDisplaySize":0,"displaySizeArr":["Wide","Tall"]})"_ba
                                   << QStringList{u"Wide"_s, u"Tall"_s} << 0;
    }

    void ratioDialogOffersTheSizesWithTheCurrentOne()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, names);
        QFETCH(int, selected);

        VideoPanelRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", SettingPath,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json::parse(answer.toStdString()));
            });
        QCoro::Task<> dialog = rig.panel.showPlayingVideoRatioDialog();
        OrviaDialogRequest *picker = rig.waitForDialog(OrviaDialogRequest::Kind::Picker);
        QVERIFY(picker);
        QCOMPARE(picker->optionLabels(), names);
        QCOMPARE(picker->selectedIndex(), selected);

        // The same name is sent again, and the settings are read afresh.
        picker->confirm();
        QVERIFY(rig.waitForRequests(u"/set_video_setting_value"_s, 1));
        // Nothing was selected by hand, so the preselected index goes out. In the first row that
        // is the clamped 3, not the 9 that was read.
        const QString sent
            = u"{\"settingType\":\"VIDEO_DISPLAY\",\"curDisplaySize\":%1}"_s.arg(selected);
        QCOMPARE(rig.streamer.bodiesTo(u"/set_video_setting_value"_s),
            QStringList{ProcessStreamerRig::compact(qPrintable(sent))});
        // The first read filled the dialog; the second follows the change.
        QVERIFY(rig.waitForRequests(SettingPath, 2));
    }

    void aHeldDelayButtonStepsEvery200msAndCancelKeepsTheSteps()
    {
        VideoPanelRig rig;
        rig.control.state().audioDelay = 100;
        QCoro::Task<> menu = rig.panel.showPlayingVideoSubtitleMenu();
        QVERIFY(rig.waitForDialog(OrviaDialogRequest::Kind::Standard));
        rig.panel.chooseMenuRow(u"audio_delay"_s);
        // The menu is a Standard dialog as well. Waiting for the delay to be requested shows that
        // the chosen row was acted on before the next dialog is looked up.
        QVERIFY(rig.waitForRequests(u"/get_delay_track"_s, 1));
        OrviaDialogRequest *dialog = rig.waitForDialog(OrviaDialogRequest::Kind::Standard);
        QVERIFY(dialog);
        auto *stepper
            = dialog->contentProperties().value(u"stepper"_s).value<VideoDelayStepper *>();
        // The property gives a null pointer when it is missing or holds another type.
        QVERIFY(stepper);
        QCOMPARE(stepper->delayText(), u"100 ms"_s);

        stepper->startRepeat(true);
        // 1000 ms hold five periods of 200 ms and give five steps, so the press itself sends none.
        // With 50 ms a step the delay goes from 100 to 100 + 5 × 50 = 350.
        rig.clock.advance(1000);
        QVERIFY(rig.waitForRequests(u"/set_delay_track"_s, 5));
        QCOMPARE(rig.control.state().audioDelay, 350);
        // The steps overlap; whichever answer arrives last is shown.
        QVERIFY(waitUntil([&] { return stepper->delayMs() > 100; }));
        stepper->stopRepeat();
        // A repeat still running would send five more steps in this time.
        rig.clock.advance(1000);
        rig.settle();
        QCOMPARE(rig.requests(u"/set_delay_track"_s), 5);

        // Starts a repeat downwards and cancels before the clock moves, so no step is due yet. A
        // repeat that outlived the dialog would raise the count and lower the 350. Cancelling does
        // not take back the steps already sent.
        stepper->startRepeat(false);
        dialog->cancel();
        QVERIFY(waitUntil([&] { return menu.isReady(); }));
        rig.clock.advance(1000);
        rig.settle();
        QCOMPARE(rig.requests(u"/set_delay_track"_s), 5); // closing stops the repeat
        QCOMPARE(rig.control.state().audioDelay, 350);
    }

    void aFailedStepKeepsTheShownDelay()
    {
        VideoPanelRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/set_delay_track"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) { exchange->respond(500); });
        // Built directly, without the dialog, and starting from a delay of 40 ms.
        VideoDelayStepper stepper(rig.settings, rig.clock, false, 40);
        stepper.nudge(true);
        QVERIFY(rig.waitForRequests(u"/set_delay_track"_s, 1));
        // The fake has the request, but its refusal still has to travel back. Without settling,
        // the 40 would be compared before the failure could have changed it.
        rig.settle();
        QCOMPARE(stepper.delayMs(), 40);
    }
};

} // namespace orvia::test

using orvia::test::VideoSettingsTest;
ORVIA_TEST(VideoSettingsTest)
#include "video_settings_test.moc"
