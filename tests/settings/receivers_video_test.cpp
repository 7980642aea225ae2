#include "orvia_one/features/settings/bloc/streaming_setting_bloc.h"
#include "orvia_one/features/settings/bloc/video_setting_bloc.h"
#include "pane_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace device_panes;

class ReceiversVideoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The receivers' flags as the streamer words them.
    void receiverFlagsAsWorded_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("spotify");
        QTest::addRow("ON") << R"({"spotifyInfo": "ON"})"_ba << true;
        QTest::addRow("2") << R"({"spotifyInfo": 2})"_ba << true;
        QTest::addRow("off") << R"({"spotifyInfo": "off"})"_ba << false;
        QTest::addRow("missing") << R"({"dlnaInfo": true})"_ba << false;
        QTest::addRow("not a map") << R"([1])"_ba << false;
    }

    void receiverFlagsAsWorded()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, spotify);
        PaneRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(streamer_port::Control, "GET", u"/get_control_info"_s,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        auto *view = rig.viewOf<StreamingSettingView>(rig.open(u"StreamingSettingScreen"_s));
        QVERIFY(view);
        QCOMPARE(view->spotifyOn(), spotify);
        QVERIFY(rig.shown(u"spotifyLinkRow"_s));
    }

    // Confirming the DLNA switch while on sends the stop, then after 1 s reads the states
    // back and shows what the streamer says.
    void dlnaSwitchReadsBack()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().dlnaOn = true;
        auto *view = rig.viewOf<StreamingSettingView>(rig.open(u"StreamingSettingScreen"_s));
        QVERIFY(view);
        QVERIFY(view->dlnaOn());
        rig.grab(u"streaming_setting"_s);
        const int reads = rig.countTo(u"/get_control_info"_s);
        rig.click(rig.shown(u"dlnaRow"_s));
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/remote_bar_order"_s) == 1; }));
        const Json sent = rig.receivedJson(u"/remote_bar_order"_s);
        QCOMPARE(sent.value("barControl", std::string()), "remote_bar_order_dlna_restart");
        QCOMPARE(sent.value("value", -1), 0);
        QTest::qWait(50);
        rig.settle();
        QCOMPARE(rig.countTo(u"/get_control_info"_s), reads);
        rig.clock.advance(1s);
        QVERIFY(rig.settleUntil([&] { return !view->dlnaOn(); }));
        QCOMPARE(rig.countTo(u"/get_control_info"_s), reads + 1);
    }

    // Against a plain-HTTP streamer Qobuz Connect's restart stays on HTTP and arrives, its
    // whole body the bare 1.
    void qobuzConnectStaysOnHttp()
    {
        PaneRig rig(FakeStreamer::Options{.controlTls = false});
        QVERIFY(rig.started);
        QVERIFY(rig.streamer.controlBase().startsWith(u"http:"_s));
        QVERIFY(rig.await(rig.streamingSetting.restartQobuzConnect(true)));
        QVERIFY(rig.receivedJson(u"/remote_bar_order_qobuz_connect_restart"_s) == Json(1));
        QVERIFY(rig.control.state().qobuzConnectOn);
    }

    // The Spotify Connect page opens Spotify's own page outside.
    void spotifyLinkOpensOutside()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open(u"SpotifyLinkScreen"_s));
        rig.click(rig.shown(u"spotifyMoreButton"_s));
        QCOMPARE(rig.opened, QList<QUrl>{QUrl(u"https://www.spotify.com/connect"_s)});
        rig.grab(u"spotify_link"_s);
    }

    // Each community row opens its page outside; an address that is not web opens nothing.
    void communityRowsOpenTheirPages()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.open(u"CommunityScreen"_s));
        const QList<QQuickItem *> rows = rig.all(u"communityRow"_s);
        QCOMPARE(rows.size(), 5);
        for (QQuickItem *row : rows)
            rig.click(row);
        QCOMPARE(rig.opened,
            (QList<QUrl>{QUrl(u"https://cafe.example/"_s), QUrl(u"https://facebook.example/"_s),
                QUrl(u"https://instagram.example/"_s), QUrl(u"https://video.example/"_s)}));
        rig.grab(u"community"_s);
    }

    // A setting that could not be read is no switch at all: the pane says so with a retry,
    // which shows the streamer's setting once it answers.
    void aFailedVideoReadSaysSoAndItsRetryReads()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().isVlc = true;
        rig.control.state().vlcInstalled = true;
        TestHttpServer &control = rig.streamer.server(streamer_port::Control);
        control.failRequests(u"/get_video_setting_value"_s, TestHttpServer::reply(404));
        auto *view = rig.viewOf<VideoSettingView>(rig.open(u"VideoSettingScreen"_s));
        QVERIFY(view);
        QVERIFY(rig.settleUntil([&] { return !view->loading(); }));
        QmlScreenFixture::settle();
        QVERIFY(view->failed());
        QCOMPARE(rig.shown(u"vlcRow"_s), nullptr);
        QVERIFY(rig.shown(u"loadFailedRetry"_s));
        rig.grab(u"video_setting_failed"_s);
        control.clearFailures();
        rig.click(rig.shown(u"loadFailedRetry"_s));
        QVERIFY(rig.settleUntil([&] { return view->vlcOn(); }));
        QmlScreenFixture::settle();
        QVERIFY(rig.shown(u"vlcRow"_s));
        QCOMPARE(rig.shown(u"loadFailedRetry"_s), nullptr);
    }

    // VLC not installed: the switch shows off whatever "isVLC" says and a tap only toasts;
    // installed: the change is asked and sent, and a refusal moves the switch back.
    void vlcSwitch()
    {
        PaneRig rig;
        QVERIFY(rig.started);
        rig.control.state().isVlc = true;
        rig.control.state().vlcInstalled = false;
        auto *view = rig.viewOf<VideoSettingView>(rig.open(u"VideoSettingScreen"_s));
        QVERIFY(view);
        QVERIFY(!view->vlcOn());
        rig.click(rig.shown(u"vlcRow"_s));
        QCOMPARE(rig.toasts.state().message, qtTrId("vlc_not_install_error"));
        QCOMPARE(rig.dialogs.openCount(), 0);
        QCOMPARE(rig.countTo(u"/set_video_setting_value"_s), 0);

        rig.control.state().vlcInstalled = true;
        view->bloc().add(VideoSettingLoadEvent{});
        QVERIFY(rig.settleUntil([&] { return view->vlcOn(); }));
        rig.grab(u"video_setting"_s);
        rig.click(rig.shown(u"vlcRow"_s));
        QVERIFY(rig.answerDialog(true));
        QVERIFY(rig.settleUntil([&] { return rig.countTo(u"/set_video_setting_value"_s) == 1; }));
        const Json sent = rig.receivedJson(u"/set_video_setting_value"_s);
        QCOMPARE(sent.value("settingType", std::string()), "VIDEO_VLC_USE");
        QVERIFY(sent.at("isVLC").is_boolean() && !sent.at("isVLC").get<bool>());

        rig.connection = {};
        QVERIFY(!rig.await(view->blocToSetVlc(false)));
        QVERIFY(view->bloc().state().isVLC == false);
        QVERIFY(!rig.await(view->blocToSetVlc(true)));
        QVERIFY(!view->bloc().state().isVLC);
    }
};

} // namespace orvia::test

using orvia::test::ReceiversVideoTest;
ORVIA_TEST(ReceiversVideoTest)
#include "receivers_video_test.moc"
