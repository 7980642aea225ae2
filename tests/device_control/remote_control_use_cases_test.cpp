/*
 * Runs the remote control's commands and reads against a fake streamer and checks both sides: the
 * request that arrives and the result the caller gets. A table of commands drives two tests, one
 * with a streamer and one without. The other tests cover a missing token, refusals and the two
 * reads. Every test builds its own rig, so changed routes, state and connections do not leak into
 * the next one. The rig's busy counter shows which calls count as device sends.
 */
#include "device_control_rig.h"
#include "dio_services_rig.h"
#include "test_registry.h"
#include "usecases/remote_control_use_cases.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace remote_control_test_detail {

using Command = std::function<QCoro::Task<ResultValue<bool>>(RemoteControlUseCases &)>;

// Adds the use cases under test to the shared rig. They get the connection through a getter, so a
// test can clear or change rig.connection after construction and the next call sees it.
struct RemoteRig : DeviceControlRig
{
    // The base part of the rig is built before this member, so the busy counter and the connection
    // exist when they are handed over.
    RemoteControlUseCases remote{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
};

} // namespace remote_control_test_detail

} // namespace orvia::test

// The macro must stand at global scope and before the first data column of this type. That is why
// the test namespace is closed above and opened again below.
Q_DECLARE_METATYPE(orvia::test::remote_control_test_detail::Command)

namespace orvia::test {

using remote_control_test_detail::RemoteRig;
using RemoteCommand = remote_control_test_detail::Command;

class RemoteControlUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Orders that carry no number send -1 as their value. The timer, HDMI and restart orders put a
    // real number there, so 0 is a meaningful value and not a blank.
    void commands_data()
    {
        QTest::addColumn<RemoteCommand>("command");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");

        // Most rows go to the same path, so it is the default. The expected body is compacted to
        // match the text the fake streamer records.
        const auto row = [](const char *name, RemoteCommand command, const char *body,
                             QString path = u"/remote_bar_order"_s) {
            QTest::addRow("%s", name) << command << path << ProcessStreamerRig::compact(body);
        };
        using R = RemoteControlUseCases;
        // A pointer to a member function fits the command type directly, since std::function calls
        // it on the use cases it is given. Commands with arguments need a lambda to bind them.
        row("mute", &R::mute,
            R"({"barControl":"remote_bar_order.mute","value":-1,"orviaToken":"dev-token"})");
        row("clock", &R::clock,
            R"({"barControl":"remote_bar_order.clock","value":-1,"orviaToken":"dev-token"})");
        row("screen on or off", &R::lcdOnOff,
            R"({"barControl":"remote_bar_order.screen_onoff","value":-1,"orviaToken":"dev-token"})");
        row("home", &R::home,
            R"({"barControl":"remote_bar_order.home","value":-1,"orviaToken":"dev-token"})");
        row("back", &R::back,
            R"({"barControl":"remote_bar_order.back","value":-1,"orviaToken":"dev-token"})");
        row("power", &R::powerOff,
            R"({"barControl":"remote_bar_order.power_onoff","value":-1,"orviaToken":"dev-token"})");
        row("reboot", &R::reboot,
            R"({"barControl":"remote_bar_order.reboot","value":-1,"orviaToken":"dev-token"})");
        row("standby", &R::standby,
            R"({"barControl":"remote_bar_order_sleep_on_off","value":-1,"orviaToken":"dev-token"})");
        // The minutes go out unchanged, and the next row shows that 0 turns the timer off.
        row(
            "timer 30", [](R &r) { return r.timer(30); },
            R"({"barControl":"remote_bar_order.timer","value":30,"orviaToken":"dev-token"})");
        row(
            "timer off", [](R &r) { return r.timer(0); },
            R"({"barControl":"remote_bar_order.timer","value":0,"orviaToken":"dev-token"})");
        row(
            "hdmi resolution", [](R &r) { return r.setHdmiResolution(u"4K 60Hz"_s); },
            R"({"barControl":"remote_bar_order.hdmi","value":0,"strValue":"4K 60Hz",)"
            R"("orviaToken":"dev-token"})");
        // The switch travels as a number: false as 0 here, true as 1 in the next row.
        row(
            "airplay off", [](R &r) { return r.airplayRestart(false); },
            R"({"barControl":"remote_bar_order_airplay_restart","value":0,"orviaToken":"dev-token"})");
        row(
            "dlna on", [](R &r) { return r.dlnaRestart(true); },
            R"({"barControl":"remote_bar_order_dlna_restart","value":1,"orviaToken":"dev-token"})");
        // The VU mode is no bar order: it has its own path, and its body holds neither barControl
        // nor the token.
        row(
            "vu mode", [](R &r) { return r.setVuMode(2); }, R"({"vu_mode":2})",
            u"/vu.mode.type.set"_s);
    }

    // Each button sends its one order as a device send and reports the streamer's yes.
    void commands()
    {
        QFETCH(RemoteCommand, command);
        QFETCH(QString, path);
        QFETCH(QString, body);
        RemoteRig rig;
        QVERIFY(rig.streamer.started);

        const auto outcome = run(command(rig.remote));
        // This checks that the task itself ran through, and must come before the value is used. A
        // refused or unsent command is reported inside the value instead.
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(outcome.value->data, std::optional<bool>(true));
        QVERIFY(!outcome.value->error);
        // Comparing the whole list also proves that the order was sent exactly once.
        QCOMPARE(rig.streamer.bodiesTo(path), QStringList{body});
        // A peak of 1 with 0 left at the end means the overlay was raised during the send and
        // lowered again afterwards.
        QCOMPARE(rig.peakBusy, 1);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void commandsWithoutStreamer_data() { commands_data(); }

    // Nothing leaves the app, and the caller gets the key to show.
    void commandsWithoutStreamer()
    {
        QFETCH(RemoteCommand, command);
        RemoteRig rig;
        // Cleared after the rig is built, so the use cases must look the connection up at the time
        // of the call.
        rig.connection = {};

        const auto outcome = run(command(rig.remote));
        QVERIFY(!outcome.failed());
        QVERIFY(!outcome.value->data);
        QVERIFY(outcome.value->error);
        QCOMPARE(outcome.value->error->message, u"no_connected_device"_s);
        // No HTTP answer was received, so there is no status to report and the code stays 0.
        QCOMPARE(outcome.value->error->statusCode, 0);
        QCOMPARE(rig.requestCount(), 0);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // A token-less connection sends no token key.
    void orderWithoutTokenLeavesItOut()
    {
        RemoteRig rig;
        rig.connection.orviaToken = QString();
        const auto outcome = run(rig.remote.home());
        QCOMPARE(outcome.value->data, std::optional<bool>(true));
        // The full body is compared, so a token key with a blank value would fail here too.
        QCOMPARE(rig.streamer.bodiesTo(u"/remote_bar_order"_s),
            QStringList{ProcessStreamerRig::compact(
                R"({"barControl":"remote_bar_order.home","value":-1})")});
    }

    // A refusal is a failure the caller sees, with the streamer's own message.
    void refusedCommandReportsTheError()
    {
        RemoteRig rig;
        // Replaces the fake streamer's normal answer for this path with an error.
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/remote_bar_order"_s,
            TestHttpServer::json(500, Json{{"message", "busy"}, {"code", "E17"}}));

        const auto outcome = run(rig.remote.mute());
        // A refusal gives false together with the error, whereas a command without a streamer
        // gives no data at all.
        QCOMPARE(outcome.value->data, std::optional<bool>(false));
        QVERIFY(outcome.value->error);
        QCOMPARE(outcome.value->error->message, u"busy"_s);
        QCOMPARE(outcome.value->error->statusCode, 500);
        QCOMPARE(outcome.value->error->code, std::optional<QString>(u"E17"_s));
        // Never retried: a key pressed once is sent once.
        QCOMPARE(rig.streamer.fake.requestsTo(u"/remote_bar_order"_s).size(), 1);
    }

    void muteTogglesTheStreamer()
    {
        RemoteRig rig;
        // The old state is remembered, so the test holds whichever way the fake streamer starts.
        const bool before = rig.streamer.fake.state().muted;
        const auto outcome = run(rig.remote.mute());
        QCOMPARE(outcome.value->data, std::optional<bool>(true));
        QCOMPARE(rig.streamer.fake.state().muted, !before);
    }

    // The sleep-timer read is no device send; the VU-mode read is.
    void readsGiveTheStreamersValues()
    {
        RemoteRig rig;
        rig.state().vuMode = 1;
        const auto timer = run(rig.remote.fetchSleepTimer());
        QCOMPARE(timer.value->data, std::optional<int>(0));
        // This has to be checked before the VU read, because the peak keeps its highest value and
        // would be 1 from then on.
        QCOMPARE(rig.peakBusy, 0);

        const auto vu = run(rig.remote.fetchVuMode());
        QVERIFY(vu.value->data);
        QCOMPARE(vu.value->data->arr, rig.state().vuModes);
        QCOMPARE(vu.value->data->vuMode, 1);
        QCOMPARE(rig.peakBusy, 1);
    }

    // Reads report a missing streamer with the same key as commands do, and they send nothing
    // either.
    void readsWithoutStreamerFail()
    {
        RemoteRig rig;
        rig.connection = {};
        const auto timer = run(rig.remote.fetchSleepTimer());
        QCOMPARE(timer.value->error->message, u"no_connected_device"_s);
        const auto vu = run(rig.remote.fetchVuMode());
        QCOMPARE(vu.value->error->message, u"no_connected_device"_s);
        QCOMPARE(rig.requestCount(), 0);
    }

    void failedReadIsAFailure()
    {
        RemoteRig rig;
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/sleep.time.get"_s,
            TestHttpServer::json(503, Json::object()));
        // A failed read carries the HTTP status but no data, so the caller cannot take it for a
        // timer of 0.
        const auto timer = run(rig.remote.fetchSleepTimer());
        QVERIFY(!timer.value->data);
        QCOMPARE(timer.value->error->statusCode, 503);
    }
};

} // namespace orvia::test

using orvia::test::RemoteControlUseCasesTest;
// The .moc include must come after the class, which is declared with Q_OBJECT in this source file.
ORVIA_TEST(RemoteControlUseCasesTest)
#include "remote_control_use_cases_test.moc"
