/*
 * Drives the streamer's device services over real sockets against a fake streamer and checks both
 * sides of each exchange. Slots build their own rig, so state set on the fake, such as sleep, a
 * disc or a menu, does not pass from one test or table row to the next. A typical test gets a
 * service from the rig, runs its coroutine to an outcome, then looks at the outcome, the fake's
 * state, the bytes received or the options recorded for the last request. Where the fake's own
 * answer is not wanted, a route is put in its place before the call. The slots ending in _data
 * fill the table for the slot of the same name.
 */
#include "control_test_support.h"
#include "fakes/fake_streamer_cd.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_cd_dio_service.h"
#include "services/streamer/orvia_device_menu_dio_service.h"
#include "services/streamer/orvia_device_name_dio_service.h"
#include "services/streamer/orvia_health_dio_service.h"
#include "services/streamer/orvia_media_metadata_dio_service.h"
#include "services/streamer/orvia_remote_dio_service.h"
#include "services/streamer/orvia_sync_dio_service.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace control_test_support;

// The remote bar, sleep timer, VU meter, CD drive, health, names, menu and app sync.
class DeviceControlServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected bodies are compared byte for byte, so the order of the keys is part of each
    // row. An argument that must be left out shows as a missing key, not as null or empty text.
    void requestsCarryTheirBodies_data()
    {
        // Qt Test needs the columns before the first row, and each row must stream its values in
        // the same order and with the same types.
        addRequestColumns();
        using R = OrviaRemoteDioService;
        using Rig = ControlRig;
        // The empty token and the absent text leave no orviaToken and no strValue key, while -1 is
        // still sent as the value.
        addRequestRow(
            "bar order: no text value, no token, -1 as a number",
            [](Rig &r) {
                return r.service<R>().remoteBarOrder(
                    r.base(), u"remote_bar_order.mute"_s, u""_s, std::nullopt, -1);
            },
            "POST", u"/remote_bar_order"_s,
            sq("{'barControl':'remote_bar_order.mute','value':-1}"));
        // A value of 0 is sent like any other number; it is not taken for a missing one. The token
        // comes last in the body.
        addRequestRow(
            "bar order: text value and token",
            [](Rig &r) {
                return r.service<R>().remoteBarOrder(
                    r.base(), u"remote_bar_order.hdmi"_s, u"t1"_s, u"4K"_s, 0);
            },
            "POST", u"/remote_bar_order"_s,
            sq("{'barControl':'remote_bar_order.hdmi','value':0,'strValue':'4K','orviaToken':'t1'"
               "}"));
        // The call column holds a task without a result, so calls that read something go through
        // discard to fit it. Calls that already give no result are returned as they are.
        addRequestRow(
            "sleep time", [](Rig &r) { return discard(r.service<R>().fetchSleepTimer(r.base())); },
            "POST", u"/sleep.time.get"_s, "{}");
        addRequestRow(
            "VU mode read", [](Rig &r) { return discard(r.service<R>().fetchVuMode(r.base())); },
            "POST", u"/vu.mode.type.get"_s, "{}");
        addRequestRow(
            "VU mode choice", [](Rig &r) { return r.service<R>().setVuMode(r.base(), 2); }, "POST",
            u"/vu.mode.type.set"_s, sq("{'vu_mode':2}"));
        using C = OrviaCdDioService;
        addRequestRow(
            "CD list", [](Rig &r) { return discard(r.service<C>().getList(r.base())); }, "POST",
            u"/cd.list.get"_s, "{}");
        // The position goes out exactly as given. The drive test below shows how the fake counts
        // it.
        addRequestRow(
            "CD play", [](Rig &r) { return r.service<C>().play(r.base(), 1); }, "POST",
            u"/cd.play"_s, sq("{'position':1}"));
        // No body and an empty map are different requests here: this row expects zero bytes, the
        // eject row expects {}.
        addRequestRow(
            "CD stop: no body", [](Rig &r) { return r.service<C>().playStop(r.base()); }, "POST",
            u"/cd.play.stop"_s, "");
        addRequestRow(
            "CD eject", [](Rig &r) { return r.service<C>().out(r.base()); }, "POST", u"/cd.out"_s,
            "{}");
        using H = OrviaHealthDioService;
        // The caller passes no port, yet 9001 is in the body. The empty third argument leaves no
        // key behind, and the type stays a number.
        addRequestRow(
            "health check: port 9001 always, an empty name dropped",
            [](Rig &r) {
                return discard(
                    r.service<H>().checkServer(r.base(), u"127.0.0.1"_s, u""_s, 3, u"1.0.0"_s));
            },
            "POST", u"/check_server"_s,
            sq("{'connectIP':'127.0.0.1','connectVer':'1.0.0','connectType':3,'port':9001}"));
        // Waking has no path of its own: it is a bar order with value -1 and the token, so a
        // change to the shape of bar orders touches it too.
        addRequestRow(
            "wake: the standby key",
            [](Rig &r) { return r.service<H>().wakeFromStandby(r.base(), u"t1"_s); }, "POST",
            u"/remote_bar_order"_s,
            sq("{'barControl':'remote_bar_order_sleep_on_off','value':-1,'orviaToken':'t1'}"));
        using N = OrviaDeviceNameDioService;
        addRequestRow(
            "own name", [](Rig &r) { return discard(r.service<N>().fetchOrviaName(r.base())); },
            "POST", u"/device_name"_s, "{}");
        // Unlike the own name, which is asked for with {}, this read sends nothing at all.
        addRequestRow(
            "Spotify name: no body",
            [](Rig &r) { return discard(r.service<N>().fetchSpotifyName(r.base())); }, "POST",
            u"/spotify.name.get"_s, "");
        // The last argument picks the path: true writes the own name, false the Spotify name. The
        // body has the same key in both cases, so only the path tells them apart.
        addRequestRow(
            "set the own name",
            [](Rig &r) { return r.service<N>().setDeviceName(r.base(), u"Den"_s, true); }, "POST",
            u"/orvia.name.set"_s, sq("{'deviceName':'Den'}"));
        addRequestRow(
            "set the Spotify name",
            [](Rig &r) { return r.service<N>().setDeviceName(r.base(), u"Den"_s, false); }, "POST",
            u"/spotify.name.set"_s, sq("{'deviceName':'Den'}"));
        using M = OrviaDeviceMenuDioService;
        addRequestRow(
            "menu read: a GET", [](Rig &r) { return discard(r.service<M>().fetchMenu(r.base())); },
            "GET", u"/menu_edit_get"_s, "");
        // With no token the map holds data alone. The entry keeps its status of 0, as it was read
        // from JSON.
        addRequestRow(
            "menu save without a token: only the entries",
            [](Rig &r) {
                return r.service<M>().setMenu(r.base(),
                    {DeviceMenuItem::fromJson(Json{{"menu", "radio"}, {"status", 0}})},
                    std::nullopt);
            },
            "POST", u"/menu_edit_set"_s, sq("{'data':[{'menu':'radio','status':0}]}"));
        using S = OrviaSyncDioService;
        // The health check spells the same kind of key connectIP. The two spellings are separate
        // on the wire and must not be merged.
        addRequestRow(
            "device information: the address key spelt connectIp",
            [](Rig &r) { return discard(r.service<S>().deviceInfo(r.base(), u"10.0.0.9"_s)); },
            "POST", u"/device_get_info"_s, sq("{'connectIp':'10.0.0.9','port':9001}"));
        addRequestRow(
            "sync state",
            [](Rig &r) { return discard(r.service<S>().syncState(r.base(), u"t1"_s, u"QOBUZ"_s)); },
            "POST", u"/sync_app_state_get"_s, sq("{'sync_app_type':'QOBUZ','orviaToken':'t1'}"));
        // An empty token drops the key, as it does for bar orders; the sync state row shows the
        // body with one.
        addRequestRow(
            "sync start",
            [](Rig &r) { return discard(r.service<S>().syncApp(r.base(), u""_s, u"TIDAL"_s)); },
            "POST", u"/sync_app"_s, sq("{'sync_app_type':'TIDAL'}"));
        // The mode travels as a JSON boolean, not as 0 or 1.
        addRequestRow(
            "sync mode",
            [](Rig &r) { return discard(r.service<S>().setSyncMode(r.base(), u"t1"_s, true)); },
            "POST", u"/sync_app_mode"_s, sq("{'sync_mode':true,'orviaToken':'t1'}"));
    }
    void requestsCarryTheirBodies() { checkRequestRow(); }

    // The orders run one after another on a single rig, and the fake's state is read after each.
    // Mute and sleep are kept in the streamer's state, screen and DLNA in the control fake's.
    void barOrdersChangeTheStreamer()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &remote = rig.service<OrviaRemoteDioService>();
        // QVERIFY returns from the function it stands in, so it cannot be used in a lambda that
        // gives a bool. The helper reports success and the slot does the checking.
        const auto press = [&](const QString &command, int value) {
            return !run(remote.remoteBarOrder(rig.base(), command, u"t"_s, std::nullopt, value))
                        .failed();
        };
        QVERIFY(press(u"remote_bar_order.mute"_s, -1));
        QVERIFY(rig.rig.fake.state().muted);
        QVERIFY(press(u"remote_bar_order.screen_onoff"_s, -1));
        QVERIFY(!rig.state().screenOn);
        QVERIFY(press(u"remote_bar_order_sleep_on_off"_s, -1));
        QVERIFY(rig.rig.fake.state().asleep);
        QVERIFY(press(u"remote_bar_order_dlna_restart"_s, 0));
        QVERIFY(!rig.state().dlnaOn);

        // The options the bar sends with.
        const RequestOptions &sent = rig.rig.sent->last();
        // Comparing with a filled optional also fails when no limit was set at all. The seconds
        // are converted because QCOMPARE wants the same type on both sides.
        QCOMPARE(sent.connectTimeout, std::optional(std::chrono::milliseconds(10s)));
        QCOMPARE(sent.receiveTimeout, std::optional(std::chrono::milliseconds(10s)));
        QVERIFY(sent.extra.isTrue(u"noRetry"_s));
    }

    void sleepTimerCountsDown()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &remote = rig.service<OrviaRemoteDioService>();
        // 2 is ten minutes.
        QVERIFY(!run(
            remote.remoteBarOrder(rig.base(), u"remote_bar_order.timer"_s, u""_s, std::nullopt, 2))
                     .failed());
        // The streamer answers whole minutes left, rounded up.
        QCOMPARE(run(remote.fetchSleepTimer(rig.base())).value, std::optional(10));
        // 125 seconds leave 475 of the 600, which is 7.9 minutes and reads as 8. Only the fake
        // clock moves, so the test does not wait.
        rig.clock.advance(std::chrono::milliseconds(125s));
        QCOMPARE(run(remote.fetchSleepTimer(rig.base())).value, std::optional(8));
        // Choice 1 ends the timer. Eight minutes were still left, so the 0 read next comes from
        // this order and not from time running out.
        QVERIFY(!run(
            remote.remoteBarOrder(rig.base(), u"remote_bar_order.timer"_s, u""_s, std::nullopt, 1))
                     .failed());
        QCOMPARE(run(remote.fetchSleepTimer(rig.base())).value, std::optional(0));
    }

    // An answer that holds no usable timer reads as 0 and does not fail the call, so a caller
    // cannot tell it from a timer that is off.
    void sleepTimeReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("seconds");
        // The fraction is cut, not rounded: 125.9 gives 125, not 126.
        QTest::addRow("a real: fraction dropped") << sq("{'timer':125.9}") << 125;
        QTest::addRow("numeric text") << sq("{'timer':'125'}") << 125;
        QTest::addRow("a number") << sq("{'timer':125}") << 125;
        QTest::addRow("text that is no number") << sq("{'timer':'abc'}") << 0;
        QTest::addRow("no timer") << sq("{'left':3}") << 0;
        QTest::addRow("not a map") << sq("[125]") << 0;
        // Only the top level is searched. If the wrapper were opened, this row would give 9.
        QTest::addRow("wrapped in data: not read") << sq("{'data':{'timer':9}}") << 0;
    }
    void sleepTimeReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, seconds);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // The route must be in place before the call, since it stands in for the fake's own sleep
        // timer answer. The bytes are sent as the row has them, labelled as JSON.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/sleep.time.get"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        const auto read = run(rig.service<OrviaRemoteDioService>().fetchSleepTimer(rig.base()));
        QVERIFY2(!read.failed(), qPrintable(errorText(read)));
        QCOMPARE(*read.value, seconds);
    }

    // The choice is read back together with the list of modes the fake offers, so both fields of
    // the result are covered.
    void vuModeFollowsTheChoice()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &remote = rig.service<OrviaRemoteDioService>();
        QVERIFY(!run(remote.setVuMode(rig.base(), 2)).failed());
        const auto mode = run(remote.fetchVuMode(rig.base()));
        QVERIFY(mode.value);
        QCOMPARE(mode.value->vuMode, 2);
        QCOMPARE(mode.value->arr, rig.state().vuModes);

        // A bare list is not the expected map. It gives a default VuModeData and no error. The
        // route hides the fake's own answer from here on, so the real round trip has to come
        // first.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/vu.mode.type.get"_s,
            TestHttpServer::json(200, Json::array({1, 2})));
        const auto list = run(remote.fetchVuMode(rig.base()));
        QVERIFY(list.value);
        QCOMPARE(*list.value, VuModeData{});
    }

    // The control fake stands beside the streamer's drive and must not answer for it: the CD
    // screen reads the drive's own shape ("data" with "mArr"), as the streamer answers.
    void cdDrivePlaysStopsAndEjects()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        FakeCdDrive &drive = rig.rig.fake.cd();
        auto &cd = rig.service<OrviaCdDioService>();
        const auto list = run(cd.getList(rig.base()));
        QVERIFY(list.value);
        // The defaults keep a missing key from throwing: an answer without data ends in a failed
        // comparison of sizes or titles.
        const Json disc = list.value->value("data", Json::object());
        QCOMPARE(disc.value("mArr", Json::array()).size(), size_t(drive.tracks.size()));
        QCOMPARE(disc.value("mTitle", std::string()), drive.title.toStdString());
        // The service counts tracks from one and the drive from zero, so playing 2 leaves the
        // drive at 1. After the stop it holds -1, which means no track.
        QVERIFY(!run(cd.play(rig.base(), 2)).failed());
        QCOMPARE(drive.playPosition, 1);
        QVERIFY(!run(cd.playStop(rig.base())).failed());
        QCOMPARE(drive.playPosition, -1);
        QVERIFY(!run(cd.out(rig.base())).failed());
        QVERIFY(drive.ejected);
        // With the disc out the list call still succeeds; the sign of an empty drive is that data
        // is gone from the answer.
        QVERIFY(!run(cd.getList(rig.base())).value->contains("data"));
    }

    // The stop waits eight seconds for its answer, where a bar order waits ten, and it carries a
    // flag to skip the auth step besides the one against retries.
    void cdStopOptions()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        QVERIFY(!run(rig.service<OrviaCdDioService>().playStop(rig.base())).failed());
        const RequestOptions &sent = rig.rig.sent->last();
        QCOMPARE(sent.receiveTimeout, std::optional(std::chrono::milliseconds(8s)));
        QVERIFY(sent.extra.isTrue(u"noRetry"_s));
        QVERIFY(sent.extra.isTrue(u"skipOrviaAuth"_s));
        const auto received = rig.rig.received(u"/cd.play.stop"_s);
        // A POST without a body still states a length of 0 and keeps the JSON content type.
        QCOMPARE(received.request.header("content-length"), QByteArray("0"));
        QCOMPARE(received.request.header("content-type"), QByteArray("application/json"));
    }

    // The stop is tried against several bases: only a 2xx answer means the streamer took it,
    // so a refusal or a missing route sends the caller on to its next base.
    void cdStopStatuses_data()
    {
        // The 204 row shows that success does not depend on a body or on the status being exactly
        // 200.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        QTest::addRow("204 counts as done") << 204 << false;
        QTest::addRow("401 fails") << 401 << true;
        QTest::addRow("403 fails") << 403 << true;
        QTest::addRow("404 fails") << 404 << true;
        QTest::addRow("499 fails") << 499 << true;
        QTest::addRow("503 fails") << 503 << true;
    }
    void cdStopStatuses()
    {
        QFETCH(int, status);
        QFETCH(bool, fails);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // The reply has a status and no body, so the outcome can depend on the status alone.
        rig.rig.fake.route(
            streamer_port::Control, "POST", u"/cd.play.stop"_s, TestHttpServer::reply(status));
        const auto outcome = run(rig.service<OrviaCdDioService>().playStop(rig.base()));
        QCOMPARE(outcome.failed(), fails);
        // Never re-sent by the client.
        QCOMPARE(rig.rig.fake.requestsTo(u"/cd.play.stop"_s).size(), 1);
    }

    // A plain address works for the CD and menu services: they normalise it.
    void normalisedServicesTakeAPlainAddress()
    {
        // The control port runs without TLS here, and the services get the bare host instead of
        // the base that the other tests pass.
        ControlRig rig(FakeStreamer::Options{.controlTls = false});
        QVERIFY(rig.rig.started);
        const QString address = rig.rig.fake.host();
        QVERIFY(!run(rig.service<OrviaCdDioService>().out(address)).failed());
        const auto menu = run(rig.service<OrviaDeviceMenuDioService>().fetchMenu(address));
        QVERIFY2(!menu.failed(), qPrintable(errorText(menu)));
        QCOMPARE(menu.value->size(), rig.rig.fake.state().homeMenu.size());
    }

    // The streamer is put to sleep first, so the answer has to carry both the SLEEP code and the
    // sleep flag.
    void healthAnswersAndOptions()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.state().asleep = true;
        auto &health = rig.service<OrviaHealthDioService>();
        const auto answer
            = run(health.checkServer(rig.base(), u"127.0.0.1"_s, u"Desk"_s, 3, u"1"_s));
        QVERIFY2(!answer.failed(), qPrintable(errorText(answer)));
        QCOMPARE(answer.value->data->code, std::optional(u"SLEEP"_s));
        QCOMPARE(answer.value->data->isSleep, std::optional(true));
        const RequestOptions &sent = rig.rig.sent->last();
        QCOMPARE(sent.receiveTimeout, std::optional(std::chrono::milliseconds(5s)));
        QCOMPARE(sent.connectTimeout, std::optional(std::chrono::milliseconds(5s)));
        QCOMPARE(sent.headers.value(u"Cache-Control"), std::optional(u"no-cache"_s));
        QVERIFY(sent.extra.isTrue(u"noRetry"_s));
        QVERIFY(sent.extra.isTrue(u"allowWhenDeviceOffline"_s));

        // A failing status comes back inside the response.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/check_server"_s,
            TestHttpServer::json(500, Json{{"code", "error"}}));
        // A 500 is not a failed outcome here, unlike the CD stop, where 503 is. A caller of
        // checkServer has to look at statusCode, since failed() stays false.
        const auto failing
            = run(health.checkServer(rig.base(), u"127.0.0.1"_s, u"Desk"_s, 3, u"1"_s));
        QVERIFY2(!failing.failed(), qPrintable(errorText(failing)));
        QCOMPARE(failing.value->statusCode, std::optional(500));
    }

    // The blank base comes first because the check that nothing was sent needs an empty request
    // list; after the real wake it would no longer hold.
    void wakeTrimsTheBaseAndRefusesABlankOne()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // The wake order uses the key that leaves the streamer asleep in
        // barOrdersChangeTheStreamer, so the fake must start asleep for the last state check to
        // show a change.
        rig.rig.fake.state().asleep = true;
        auto &health = rig.service<OrviaHealthDioService>();
        const auto blank = run(health.wakeFromStandby(u"   "_s, u"t"_s));
        QCOMPARE(errorText(blank), u"wakeFromStandby: empty control base"_s);
        QVERIFY(rig.rig.fake.requests().isEmpty());

        // The spaces around the base would spoil the address if they were kept, so reaching the
        // streamer proves the trimming.
        const auto woken = run(health.wakeFromStandby(u"  "_s + rig.base() + u" "_s, u"t"_s));
        QVERIFY2(!woken.failed(), qPrintable(errorText(woken)));
        QVERIFY(!rig.rig.fake.state().asleep);
        QCOMPARE(
            rig.rig.sent->last().receiveTimeout, std::optional(std::chrono::milliseconds(10s)));
    }

    void nameReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::addRow("top level, trimmed") << sq("{'deviceName':' Den '}") << u"Den"_s;
        QTest::addRow("inside data") << sq("{'data':{'deviceName':'Den'}}") << u"Den"_s;
        // Once deviceName is present at the top level, data is not consulted, even when trimming
        // leaves nothing. The result is no name, not Den.
        QTest::addRow("blank top level wins over data")
            << sq("{'deviceName':'  ','data':{'deviceName':'Den'}}") << QString();
        // A name that is not text is turned into text, so 7 gives the name 7 and is not dropped.
        QTest::addRow("a number as its text") << sq("{'deviceName':7}") << u"7"_s;
        QTest::addRow("none") << sq("{'name':'Den'}") << QString();
        QTest::addRow("not a map") << sq("['Den']") << QString();
    }
    void nameReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/device_name"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        const auto read = run(rig.service<OrviaDeviceNameDioService>().fetchOrviaName(rig.base()));
        QVERIFY2(!read.failed(), qPrintable(errorText(read)));
        // The value is an optional inside the outcome: the outer one says the call answered, the
        // inner one whether a name was found.
        QCOMPARE(read.value->value_or(QString()), name);
        // A missing name has to be an empty optional. The line above would also accept an empty
        // string, so this one rules that out.
        QCOMPARE(read.value->has_value(), !name.isEmpty());
    }

    // The two names get different texts and are read only after both writes, so a write that
    // landed on the wrong name would show.
    void namesAndMenuRoundTrip()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &names = rig.service<OrviaDeviceNameDioService>();
        QVERIFY(!run(names.setDeviceName(rig.base(), u"Study"_s, true)).failed());
        QVERIFY(!run(names.setDeviceName(rig.base(), u"Study Connect"_s, false)).failed());
        QCOMPARE(*run(names.fetchOrviaName(rig.base())).value, std::optional(u"Study"_s));
        QCOMPARE(*run(names.fetchSpotifyName(rig.base())).value, std::optional(u"Study Connect"_s));

        auto &menu = rig.service<OrviaDeviceMenuDioService>();
        QList<DeviceMenuItem> items = *run(menu.fetchMenu(rig.base())).value;
        // The swap below touches the first two entries, so the list must hold at least that many.
        QVERIFY(items.size() >= 2);
        // Changing the order makes the saved list differ from the one the fake began with, so
        // reading it back shows that the save took effect and kept the order.
        std::swap(items[0], items[1]);
        QVERIFY(!run(menu.setMenu(rig.base(), items, u"t"_s)).failed());
        QCOMPARE(*run(menu.fetchMenu(rig.base())).value, items);
    }

    void syncCallsGiveMaps()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &sync = rig.service<OrviaSyncDioService>();
        QVERIFY(!run(sync.syncApp(rig.base(), u"t"_s, u"QOBUZ"_s)).failed());
        // The fake moves on with each read: the first after a start says syncing, the second done.
        // No clock is advanced, so an extra read between the two would break the expectations.
        QCOMPARE(toJsonBytes((*run(sync.syncState(rig.base(), u"t"_s, u"QOBUZ"_s)).value)["state"]),
            toJsonBytes(Json("syncing")));
        QCOMPARE(toJsonBytes((*run(sync.syncState(rig.base(), u"t"_s, u"QOBUZ"_s)).value)["state"]),
            toJsonBytes(Json("done")));
        const auto info = run(sync.deviceInfo(rig.base(), rig.rig.fake.host()));
        QVERIFY(info.value && info.value->is_object() && !info.value->empty());

        // A list or a text gives an empty map.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/sync_app_mode"_s,
            TestHttpServer::json(200, Json::array({1})));
        QCOMPARE(toJsonBytes(*run(sync.setSyncMode(rig.base(), u"t"_s, true)).value),
            toJsonBytes(Json(Json::object())));
        // The text OK is not JSON, yet the call succeeds and gives an empty map, the same result
        // as the list above.
        rig.rig.fake.route(
            streamer_port::Control, "POST", u"/sync_app"_s, TestHttpServer::reply(200, "OK"));
        QCOMPARE(toJsonBytes(*run(sync.syncApp(rig.base(), u"t"_s, u"BUGS"_s)).value),
            toJsonBytes(Json(Json::object())));
    }

    // Nothing is sent, so the plain streamer rig is enough. Two lookups must give the same object,
    // which means the service is shared and not built anew for each caller.
    void metadataServiceIsRegistered()
    {
        StreamerRig rig;
        OrviaMediaMetadataDioService &first = rig.service<OrviaMediaMetadataDioService>();
        QCOMPARE(&rig.service<OrviaMediaMetadataDioService>(), &first);
    }
};

} // namespace orvia::test

using orvia::test::DeviceControlServicesTest;
ORVIA_TEST(DeviceControlServicesTest)
#include "device_control_services_test.moc"
