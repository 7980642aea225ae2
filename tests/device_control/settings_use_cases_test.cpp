/*
 * Runs the settings use cases for inputs and outputs, display, streaming, source volume and video
 * against a fake streamer. One table of writes feeds three tests: accepted, refused and without a
 * streamer. Writes answer a plain true or false, while reads answer a value or nothing, so errors
 * carry no detail here. Further tests cover the delay step, the confirm request with its two
 * possible sends, and the device model derived from the connection. Each test starts from a fresh
 * rig.
 */
#include "device_control_rig.h"
#include "dio_services_rig.h"
#include "test_registry.h"
#include "usecases/in_out_setting_use_cases.h"
#include "usecases/setting_use_cases.h"
#include "usecases/video_setting_use_cases.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace settings_test_detail {

// All five use cases share one busy counter and one connection getter. The peak therefore covers
// whichever of them a test calls, and a changed rig.connection reaches them all.
struct SettingsRig : DeviceControlRig
{
    InOutSettingUseCases inOut{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    DisplaySettingUseCases display{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    StreamingSettingUseCases streaming{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    SourceVolumeUseCases sourceVolume{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
    VideoSettingUseCases video{
        {.services = appDioServices(), .busy = busy, .connection = connectionGetter()}};
};

using SettingWrite = std::function<QCoro::Task<bool>(SettingsRig &)>;

} // namespace settings_test_detail

} // namespace orvia::test

// Needed before the first data column of this type, and only valid at global scope, so the test
// namespace is interrupted for it.
Q_DECLARE_METATYPE(orvia::test::settings_test_detail::SettingWrite)

namespace orvia::test {

using namespace settings_test_detail;

class SettingsUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows serve three tests. The busy column matters only for accepted writes and tells
    // whether the overlay is expected.
    void writes_data()
    {
        QTest::addColumn<SettingWrite>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("busy");
        // Most writes raise the overlay, so busy defaults to true; the preview and revert rows
        // turn it off.
        const auto row = [](const char *name, SettingWrite write, const char *path,
                             const char *body, bool busy = true) {
            QTest::addRow("%s", name)
                << write << QString::fromLatin1(path) << ProcessStreamerRig::compact(body) << busy;
        };
        row(
            "output mode", [](SettingsRig &r) { return r.inOut.setOutputMode(4); },
            "/output.mode.set", R"({"outputMode":4})");
        row(
            "internal flags", [](SettingsRig &r) { return r.inOut.setInternalMode(u"1,1,0,0"_s); },
            "/internal.set", R"({"internalMode":"1,1,0,0"})");
        // The keys on the wire do not follow the method names: the I2S mode goes as javsMode, and
        // the input in the next row as funcMode.
        row(
            "i2s mode", [](SettingsRig &r) { return r.inOut.setI2sMode(2); }, "/i2s.mode.set",
            R"({"javsMode":2})");
        row(
            "input", [](SettingsRig &r) { return r.inOut.setInputMode(3); }, "/input.mode.set",
            R"({"funcMode":3})");
        row(
            "clock", [](SettingsRig &r) { return r.inOut.setClockMode(1); }, "/clock.mode.set",
            R"({"clockMode":1})");
        row(
            "dac",
            [](SettingsRig &r) {
                // Only the product name is set. The other fields still go out with their defaults,
                // -1 for the ids and false for the flag.
                return r.inOut.setUsbDac(UsbDacItem{.mProductName = u"Dragonfly"_s});
            },
            "/usb.dac.set",
            R"({"usbDacItem":{"mIsSfp":false,"mProductId":-1,"mVendorId":-1,)"
            R"("mProductName":"Dragonfly"}})");
        // An untouched setting shows the defaults as sent, wrapped in a "data" object.
        row(
            "input setting",
            [](SettingsRig &r) { return r.inOut.setInputSetting(LocalInputSetting{}); },
            "/input.setting.set",
            R"({"data":{"eARCPowerInfo":1,"eARCConnected":0,"rateDetect":false,)"
            R"("isAnalogBypass":false,"isLineInByPass":false}})");
        // The first argument picks the key. With false the third argument goes out as brightness;
        // with true, in the next row, the second goes out as aodBrightness. The other key is left
        // out.
        row(
            "screen brightness",
            [](SettingsRig &r) { return r.display.setBrightness(false, std::nullopt, 5); },
            "/display_value_set", R"({"orviaToken":"dev-token","aodValue":false,"brightness":5})");
        row(
            "always-on brightness", [](SettingsRig &r) { return r.display.setBrightness(true, 2); },
            "/display_value_set",
            R"({"orviaToken":"dev-token","aodValue":true,"aodBrightness":2})");
        // The body is the bare number 1, not a JSON object.
        row(
            "qobuz connect on",
            [](SettingsRig &r) { return r.streaming.restartQobuzConnect(true); },
            "/remote_bar_order_qobuz_connect_restart", "1");
        // The display size and the VLC switch share one path, and settingType tells them apart.
        row(
            "display size", [](SettingsRig &r) { return r.video.setDisplaySize(2); },
            "/set_video_setting_value", R"({"settingType":"VIDEO_DISPLAY","curDisplaySize":2})");
        row(
            "vlc player", [](SettingsRig &r) { return r.video.setVlcUse(true); },
            "/set_video_setting_value", R"({"settingType":"VIDEO_VLC_USE","isVLC":true})");
        row(
            "audio track", [](SettingsRig &r) { return r.video.setAudioTrack(1); },
            "/set_audio_track", R"({"position":1})");
        row(
            "subtitle track", [](SettingsRig &r) { return r.video.setSubtitleTrack(1); },
            "/set_subtext_track_list", R"({"position":1})");
        row(
            "vlc subtitle option", [](SettingsRig &r) { return r.video.setVlcSubOption(2); },
            "/set_vlc_sub_option", R"({"position":2})");
        // The four source volume calls use the same path and differ only in their flags. Apply
        // sends the switch as 1, no reset, -1 as the source type, and saves.
        row(
            "source volume apply",
            [](SettingsRig &r) {
                return r.sourceVolume.apply(true, {18, 20, 22});
            },
            "/remote_set_source_volume_setting",
            R"({"onOffValue":1,"isReset":0,"srcVol":[18,20,22],"srcType":-1,"isSave":1})");
        // A reset sends the switch as 0 and isReset as 1, and still carries the levels it was
        // given.
        row(
            "source volume reset",
            [](SettingsRig &r) {
                return r.sourceVolume.reset({18, 20, 22});
            },
            "/remote_set_source_volume_setting",
            R"({"onOffValue":0,"isReset":1,"srcVol":[18,20,22],"srcType":-1,"isSave":1})");
        // A preview names the one source being changed, here 1, and sends isSave 0. It raises no
        // overlay.
        row(
            "source volume preview",
            [](SettingsRig &r) {
                return r.sourceVolume.preview(false, {18, 20, 22}, 1);
            },
            "/remote_set_source_volume_setting",
            R"({"onOffValue":0,"isReset":0,"srcVol":[18,20,22],"srcType":1,"isSave":0})", false);
        // A revert sends the levels it is given with isSave 0. Unlike a preview it names no single
        // source, so srcType is -1.
        row(
            "source volume revert",
            [](SettingsRig &r) {
                return r.sourceVolume.revert(true, {20, 20, 20});
            },
            "/remote_set_source_volume_setting",
            R"({"onOffValue":1,"isReset":0,"srcVol":[20,20,20],"srcType":-1,"isSave":0})", false);
    }

    // The recorded bodies must be exactly the one expected, so a second or a differently formed
    // request fails the row.
    void writes()
    {
        QFETCH(SettingWrite, write);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(bool, busy);
        SettingsRig rig;
        QVERIFY(rig.streamer.started);
        QCOMPARE(*run(write(rig)).value, true);
        QCOMPARE(rig.streamer.bodiesTo(path), QStringList{body});
        QCOMPARE(rig.peakBusy, busy ? 1 : 0);
    }

    void refusedWrites_data() { writes_data(); }

    // Makes the fake streamer refuse the row's own path. The write must then answer false, and the
    // overlay must be down again.
    void refusedWrites()
    {
        QFETCH(SettingWrite, write);
        QFETCH(QString, path);
        SettingsRig rig;
        rig.streamer.fake.route(
            streamer_port::Control, "POST", path, TestHttpServer::json(500, Json::object()));
        QCOMPARE(*run(write(rig)).value, false);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void writesWithoutStreamer_data() { writes_data(); }

    void writesWithoutStreamer()
    {
        QFETCH(SettingWrite, write);
        QFETCH(QString, path);
        SettingsRig rig;
        // Only the connection is cleared, while the fake streamer keeps running, so any request
        // sent by mistake would still be counted below.
        rig.connection = {};
        QCOMPARE(*run(write(rig)).value, false);
        QCOMPARE(rig.requestCount(), 0);
        // The source-volume writes look for the streamer before raising the overlay.
        if (path == u"/remote_set_source_volume_setting"_s)
            QCOMPARE(rig.peakBusy, 0);
    }

    // The step answers the new delay; a failed step is nothing, also after the overlay.
    void delayStepAnswersTheNewDelay()
    {
        SettingsRig rig;
        rig.state().audioDelay = 100;
        // With false as its second argument one step lowers the delay by 50, from 100 to 50.
        const auto stepped = *run(rig.video.setDelay(true, false)).value;
        QVERIFY(stepped);
        QCOMPARE(stepped->delay, 50);
        QCOMPARE(rig.peakBusy, 1);
        // Reading the delay back shows that the step changed the streamer's state and not just the
        // answer.
        QCOMPARE(run(rig.video.fetchDelay(true)).value->value().delay, 50);
        rig.streamer.fake.route(streamer_port::Control, "POST", u"/set_delay_track"_s,
            TestHttpServer::json(500, Json::object()));
        QVERIFY(!*run(rig.video.setDelay(true, true)).value);
        // The refusing route above is still in place; without a connection the step gives nothing
        // for a different reason, as there is no streamer to ask.
        rig.connection = {};
        QVERIFY(!*run(rig.video.setDelay(true, true)).value);
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    void outputSettingGoesWithItsOutput()
    {
        SettingsRig rig;
        LocalOutputSetting setting;
        setting.balanceValue = 30;
        QCOMPARE(*run(rig.inOut.setOutputSetting(setting, 2)).value, true);
        const Json sent = rig.receivedJson(u"/output.setting.set"_s);
        // The fallback of 0 differs from the expected 2, so a missing key fails the comparison
        // instead of passing unnoticed. The same holds for the balance of 30 below.
        QCOMPARE(sent.value("outputMode", 0), 2);
        QCOMPARE(sent.at("data").value("balanceValue", 0), 30);
        QCOMPARE(rig.peakBusy, 1);
        // The fake streamer keeps what was written, so the balance of 30 must come back for the
        // same output.
        const auto read = *run(rig.inOut.fetchOutputSetting(2)).value;
        QVERIFY(read);
        QCOMPARE(read->balanceValue, 30);
        QCOMPARE(rig.receivedJson(u"/output.setting.get"_s).value("outputMode", 0), 2);
    }

    void readsGiveTheStreamersValues()
    {
        SettingsRig rig;
        // Irregular on purpose: the blank before the 0 is ignored, and the x, which is no number,
        // becomes 0. This gives 1, 0, 0.
        rig.state().internalMode = u"1, 0,x"_s;
        rig.state().outputMode = 3;
        rig.state().headphoneOnXlr = true;
        const auto mode = *run(rig.inOut.fetchInOutMode()).value;
        QVERIFY(mode);
        QCOMPARE(mode->outputMode, 3);
        // The extra parentheses keep the commas in the list from being read as macro arguments.
        QCOMPARE(mode->internalMode, (QList<int>{1, 0, 0}));
        // The flag is the reverse of the streamer's state: headphones on XLR give false.
        QCOMPARE(run(rig.inOut.fetchXlrHp()).value->value().isNotHeadPhone, false);
        QCOMPARE(run(rig.display.fetchBrightness()).value->value().brightness, 7);
        QCOMPARE(run(rig.streaming.fetchControlInfo()).value->value().spotifyInfo, true);
        QCOMPARE(run(rig.sourceVolume.fetch()).value->value().sourceVolumeItem,
            (QList<int>{20, 20, 20}));
        // Checked once at the end, since a single read that raised the overlay would leave the
        // peak at 1.
        QCOMPARE(rig.peakBusy, 0);
    }

    // A missing streamer and a refused read look the same to the caller: both give an empty value.
    void readsWithoutStreamerOrFailedAreNothing()
    {
        SettingsRig rig;
        rig.connection = {};
        QVERIFY(!*run(rig.inOut.fetchOutputSetting(2)).value);
        QVERIFY(!*run(rig.sourceVolume.fetch()).value);
        // The count must be taken before the connection is restored, because the reads after that
        // do reach the fake streamer.
        QCOMPARE(rig.requestCount(), 0);
        rig.connection = rig.streamer.connection();
        for (const char *path : {"/in.out.mode.get", "/remote_get_source_volume_setting"})
            rig.streamer.fake.route(streamer_port::Control, "POST", QString::fromLatin1(path),
                TestHttpServer::json(500, Json::object()));
        QVERIFY(!*run(rig.inOut.fetchInOutMode()).value);
        QVERIFY(!*run(rig.sourceVolume.fetch()).value);
    }

    // The sent column lists the paths in order: the output mode goes first, then the internal
    // flags.
    void confirmRequest_data()
    {
        QTest::addColumn<std::optional<int>>("outputMode");
        QTest::addColumn<std::optional<QString>>("internalMode");
        QTest::addColumn<int>("failing"); // 0 none, 1 the switch, 2 the flags
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("sent");
        const std::optional<int> four = 4;
        const std::optional<QString> flags = u"1,1,0,0"_s;
        const QStringList both{u"/output.mode.set"_s, u"/internal.set"_s};
        QTest::addRow("both") << four << flags << 0 << true << both;
        // A refused switch does not stop the flags from being sent, but the overall answer is
        // false.
        QTest::addRow("switch fails, flags still sent") << four << flags << 1 << false << both;
        QTest::addRow("flags fail") << four << flags << 2 << false << both;
        QTest::addRow("flags only")
            << std::optional<int>() << flags << 0 << true << QStringList{u"/internal.set"_s};
        QTest::addRow("switch only")
            << four << std::optional<QString>() << 0 << true << QStringList{u"/output.mode.set"_s};
        // With nothing to change there is nothing that can fail, so the answer is true and no
        // request goes out.
        QTest::addRow("neither") << std::optional<int>() << std::optional<QString>() << 0 << true
                                 << QStringList{};
    }

    void confirmRequest()
    {
        QFETCH(std::optional<int>, outputMode);
        QFETCH(std::optional<QString>, internalMode);
        QFETCH(int, failing);
        QFETCH(bool, answer);
        QFETCH(QStringList, sent);
        SettingsRig rig;
        // Only the chosen path is made to fail; with 0 both keep their normal answers.
        if (failing)
            rig.streamer.fake.route(streamer_port::Control, "POST",
                failing == 1 ? u"/output.mode.set"_s : u"/internal.set"_s,
                TestHttpServer::json(500, Json::object()));
        const OutputModeConfirmRequest request{
            .outputMode = outputMode, .internalMode = internalMode};
        // The answer is true only if every part that was sent succeeded.
        QCOMPARE(*run(rig.inOut.applyConfirmRequest(request)).value, answer);
        QStringList paths;
        for (const FakeStreamerRequest &received : rig.streamer.fake.requests())
            paths.append(received.request.path);
        // The paths of all received requests are compared, so a wrong order, a missing send or an
        // additional one is caught.
        QCOMPARE(paths, sent);
    }

    void confirmWithoutStreamerIsFalse()
    {
        SettingsRig rig;
        rig.connection = {};
        // A request with something to send fails without a streamer, whereas the empty one below
        // still answers true because it needs none.
        QCOMPARE(*run(rig.inOut.applyConfirmRequest({.outputMode = 4})).value, false);
        QCOMPARE(*run(rig.inOut.applyConfirmRequest({})).value, true);
        QCOMPARE(rig.requestCount(), 0);
    }

    void modelFollowsTheConnection_data()
    {
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<bool>("known");
        // Blanks around the type and its letter case do not matter, so " tk721 " is still
        // recognised.
        QTest::addRow("tk721 in lower case") << std::optional<QString>(u" tk721 "_s) << true;
        QTest::addRow("TG7400") << std::optional<QString>(u"TG7400"_s) << true;
        QTest::addRow("unknown") << std::optional<QString>(u"ZX100"_s) << false;
        QTest::addRow("none") << std::optional<QString>() << false;
    }

    // The strategy and the icon grid exist exactly when the model is known, so callers must expect
    // null pointers for an unknown or absent type.
    void modelFollowsTheConnection()
    {
        QFETCH(std::optional<QString>, type);
        QFETCH(bool, known);
        SettingsRig rig;
        // Set after the rig is built, so the model has to be worked out from the connection as it
        // is at the time of the call.
        rig.connection.type = type;
        QCOMPARE(rig.inOut.currentDeviceModel().has_value(), known);
        QCOMPARE(rig.inOut.currentStrategy() != nullptr, known);
        QCOMPARE(rig.inOut.currentIconGrid() != nullptr, known);
        if (known)
            QCOMPARE(rig.inOut.currentDeviceModel(), orviaDeviceModelFromConnectionType(type));
    }
};

} // namespace orvia::test

using orvia::test::SettingsUseCasesTest;
// The class is declared with Q_OBJECT in a source file, so the .moc include must follow it.
ORVIA_TEST(SettingsUseCasesTest)
#include "settings_use_cases_test.moc"
