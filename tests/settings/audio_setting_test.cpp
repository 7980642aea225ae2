#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/settings/bloc/audio_setting_view.h"
#include "orvia_one/features/settings/bloc/music_play_type_bloc.h"
#include "pane_rig.h"
#include "test_metatypes.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace device_panes;

namespace audio_setting_test_detail {

struct AudioRig : PaneRig
{
    AudioSettingView *view = nullptr;

    // The pane of a streamer of `model`, its play type read.
    QQuickItem *opened(const QString &model = u"TK720"_s)
    {
        connection.type = model;
        QQuickItem *page = open(u"AudioSettingScreen"_s);
        view = page ? page->property("view").value<AudioSettingView *>() : nullptr;
        if (view)
            settleUntil([this] { return !view->bloc().state().isLoading; });
        return page;
    }
    [[nodiscard]] int current() const { return view->bloc().state().current; }
    bool set(int code) { return await(view->blocToSetType(code)); }
};

} // namespace audio_setting_test_detail

using namespace audio_setting_test_detail;

class AudioSettingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row follows the streamer: its code when read, what it reports back after a change,
    // and the old code when the change fails.
    void playTypeFollowsTheStreamer()
    {
        AudioRig rig;
        QVERIFY(rig.started);
        rig.streamer.state().musicPlayType = 13;
        QVERIFY(rig.opened());
        QCOMPARE(rig.current(), 13);
        QCOMPARE(rig.view->playTypeKey(), u"a_song_music_play_queue_last_add"_s);

        QVERIFY(rig.set(17));
        QCOMPARE(rig.receivedJson(u"/set.music.play.type"_s).value("musicPlaytype", 0), 17);
        QCOMPARE(rig.playType.currentType(), 17);

        // The streamer settles on another code than the one picked: taps and the row use it.
        rig.streamer.route(streamer_port::Control, "POST", u"/set.music.play.type"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, Json{{"data", {{"musicPlayType", "16"}}}});
            });
        QVERIFY(rig.set(13));
        QCOMPARE(rig.playType.currentType(), 16);
        QCOMPARE(rig.current(), 16);

        rig.connection = {};
        QVERIFY(!rig.set(12));
        QCOMPARE(rig.current(), 16);
        QCOMPARE(rig.playType.currentType(), 16);
    }

    // Confirming the picker on the code already chosen sends nothing; another code is sent.
    void pickerSendsOnlyAChange()
    {
        AudioRig rig;
        QVERIFY(rig.started);
        rig.streamer.state().musicPlayType = 15;
        QVERIFY(rig.opened());
        rig.click(rig.shown(u"musicPlayTypeRow"_s));
        QVERIFY(rig.answerDialog(true));
        rig.settle();
        QCOMPARE(rig.countTo(u"/set.music.play.type"_s), 0);

        rig.click(rig.shown(u"musicPlayTypeRow"_s));
        OrviaDialogRequest *picker = rig.dialogs.topDialog();
        QVERIFY(picker);
        QCOMPARE(picker->optionLabels().size(), 7);
        QCOMPARE(picker->selectedIndex(), 2);
        picker->select(3);
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/set.music.play.type"_s) == 1; }));
        QVERIFY(rig.settleUntil([&] { return rig.playType.currentType() == 16; }));
    }

    // A code none of the seven shows no label; a notice of a change reloads the row.
    void unknownCodeAndNotices()
    {
        AudioRig rig;
        QVERIFY(rig.started);
        rig.streamer.state().musicPlayType = 99;
        QVERIFY(rig.opened());
        QCOMPARE(rig.current(), 99);
        QVERIFY(rig.view->playTypeKey().isEmpty());

        rig.streamer.state().musicPlayType = 18;
        const int reads = rig.countTo(u"/get.music.play.type"_s);
        rig.events.publish(DeviceNotiEvent{.messageType = u"music_play_type_change"_s});
        QVERIFY(rig.settleUntil(
            [&] { return rig.current() == 18 && !rig.view->bloc().state().isLoading; }));
        QCOMPARE(rig.countTo(u"/get.music.play.type"_s), reads + 1);
        rig.events.publish(DeviceNotiEvent{.messageType = u"other_change"_s});
        rig.settle();
        QCOMPARE(rig.countTo(u"/get.music.play.type"_s), reads + 1);
    }

    // The rows each model offers.
    void rowsFollowTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<bool>("equalizer");
        QTest::addColumn<bool>("sourceVolume");
        QTest::addRow("tk721a") << u"TK721A"_s << true << false << false;
        QTest::addRow("tk330") << u"TK330"_s << false << false << true;
        QTest::addRow("tk310") << u"TK310"_s << false << false << false;
        QTest::addRow("tk720") << u"TK720"_s << false << true << true;
    }

    void rowsFollowTheModel()
    {
        QFETCH(QString, model);
        QFETCH(bool, hardware);
        QFETCH(bool, equalizer);
        QFETCH(bool, sourceVolume);
        AudioRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.opened(model));
        QmlScreenFixture::settle();
        QVERIFY(rig.shown(u"musicPlayTypeRow"_s));
        QCOMPARE(rig.shown(u"hwEqualizerRow"_s) != nullptr, hardware);
        QCOMPARE(rig.shown(u"hwEqualizerDspRow"_s) != nullptr, hardware);
        QCOMPARE(rig.shown(u"equalizerRow"_s) != nullptr, equalizer);
        QCOMPARE(rig.shown(u"sourceVolumeRow"_s) != nullptr, sourceVolume);
        rig.grab(u"audio_"_s + model.toLower());
    }

    // A refusal without a reason (or with only blanks), in any of the forms streamers send,
    // still says why the equaliser does not open.
    void anEqualizerRefusedWithoutAReasonSaysSo_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addRow("no message") << Json{{"isVisible", false}};
        QTest::addRow("blank message") << Json{{"isVisible", "no"}, {"msg", "  "}};
        QTest::addRow("a word, no message") << Json{{"isVisible", "no"}};
    }
    void anEqualizerRefusedWithoutAReasonSaysSo()
    {
        QFETCH(Json, answer);
        AudioRig rig;
        QVERIFY(rig.started);
        rig.control.state().eqVisibilityAnswer = answer;
        QVERIFY(rig.opened(u"TK720"_s));
        QCoro::waitFor(rig.view->equalizerFlow());
        rig.settle();
        QCOMPARE(rig.toasts.state().message, qtTrId("equalizer_unavailable"));
    }

    // An equaliser the streamer does not offer now shows its reason and opens nothing.
    void equalizerRowAsksFirst()
    {
        AudioRig rig;
        QVERIFY(rig.started);
        rig.control.state().eqVisible = false;
        QVERIFY(rig.opened(u"TK720"_s));
        QCoro::waitFor(rig.view->equalizerFlow());
        rig.settle();
        QCOMPARE(rig.toasts.state().message, u"Not while DSD plays"_s);
    }
};

} // namespace orvia::test

using orvia::test::AudioSettingTest;
ORVIA_TEST(AudioSettingTest)
#include "audio_setting_test.moc"
