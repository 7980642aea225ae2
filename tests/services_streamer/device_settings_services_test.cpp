/*
 * Drives the device settings services against a fake streamer and checks both directions: the
 * requests they send and the records they make of the answers. A table of requests pins method,
 * path and body, and the state tests write through a service and then read back what the fake has
 * kept. The reading tests put a canned answer on an endpoint instead, to show how odd or broken
 * JSON is turned into a record. Each test builds its own ControlRig, so nothing carries over
 * between tests, but inside a test the order of the commands matters.
 */
#include "control_test_support.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "services/streamer/orvia_in_out_setting_dio_service.h"
#include "services/streamer/orvia_source_volume_dio_service.h"
#include "services/streamer/orvia_streaming_setting_dio_service.h"
#include "services/streamer/orvia_video_setting_dio_service.h"
#include "test_registry.h"

#include <QTest>

// QTest stores table cells by meta type, and these records are used as column types below. The
// macro has to stand outside any namespace, hence the qualified names.
Q_DECLARE_METATYPE(orvia::DisplayBrightnessData)
Q_DECLARE_METATYPE(orvia::StreamingControlInfo)
Q_DECLARE_METATYPE(orvia::LocalOutputSetting)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace control_test_support;

// The display, receiver, per-source volume, video and input/output settings of the streamer.
class DeviceSettingsServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row holds a name, a callable that issues the request, and the expected method, path and
    // body. Reads pass through discard because they yield differing record types, while most
    // writes can be returned as they are. The sq helper lets the expected JSON be written with
    // single quotes.
    void requestsCarryTheirBodies_data()
    {
        // QTest needs the columns before the first row is added, so this call has to stay on top.
        addRequestColumns();
        using Rig = ControlRig;
        using D = OrviaDisplaySettingDioService;
        // A brightness given as std::nullopt leaves its key out of the body instead of sending
        // null: here there is no aodBrightness.
        addRequestRow(
            "brightness: only the screen's, no token",
            [](Rig &r) {
                return r.service<D>().setBrightness(r.base(), std::nullopt, false, 5, u""_s);
            },
            "POST", u"/display_value_set"_s, sq("{'aodValue':false,'brightness':5}"));
        // The argument order is easy to mix up: the always-on brightness, the flag, then the
        // screen's brightness. So 2, true, nullopt becomes aodBrightness 2, aodValue true and no
        // brightness key.
        addRequestRow(
            "brightness: the always-on display's, token first",
            [](Rig &r) {
                return r.service<D>().setBrightness(r.base(), 2, true, std::nullopt, u"t1"_s);
            },
            "POST", u"/display_value_set"_s,
            sq("{'orviaToken':'t1','aodValue':true,'aodBrightness':2}"));
        // The read sends aodValue false, yet one answer brings both brightness values, as
        // brightnessFollowsTheSlider shows.
        addRequestRow(
            "brightness read",
            [](Rig &r) { return discard(r.service<D>().fetchBrightness(r.base(), u"t1"_s)); },
            "POST", u"/display_value_get"_s, sq("{'orviaToken':'t1','aodValue':false}"));
        addRequestRow(
            "display information: a GET",
            [](Rig &r) { return discard(r.service<D>().fetchControlInfo(r.base())); }, "GET",
            u"/get_control_info"_s, "");
        using S = OrviaStreamingSettingDioService;
        // This is the endpoint the display service reads too. Both services ask for the same
        // answer and take their own keys from it, so a change to its format touches both.
        addRequestRow(
            "receivers: a GET",
            [](Rig &r) { return discard(r.service<S>().fetchControlInfo(r.base())); }, "GET",
            u"/get_control_info"_s, "");
        // The body is a plain JSON number with no object around it, and the same holds for the
        // Qobuz Connect switch below. Wrapping it in a key would change what is sent.
        addRequestRow(
            "Spotify switch: the bare 0",
            [](Rig &r) { return r.service<S>().restartSpotify(r.base(), 0); }, "POST",
            u"/remote_bar_order_spotify_restart"_s, "0");
        addRequestRow(
            "Qobuz Connect switch: the bare 1",
            [](Rig &r) { return r.service<S>().restartQobuzConnect(r.base(), 1); }, "POST",
            u"/remote_bar_order_qobuz_connect_restart"_s, "1");
        using V = OrviaSourceVolumeDioService;
        addRequestRow(
            "source volume read: no body",
            [](Rig &r) { return discard(r.service<V>().fetch(r.base())); }, "POST",
            u"/remote_get_source_volume_setting"_s, "");
        // The arguments are isReset, isSave, onOffValue, srcType and the volumes, which is not the
        // order of the keys in the body. The two 1s look alike in this row;
        // sourceVolumesAreStoredAndReset tells them apart by setting one of them to 0 at a time.
        addRequestRow(
            "source volume: keys in order",
            [](Rig &r) {
                return r.service<V>().set(r.base(), 0, 1, 1, -1, {18, 20, 22});
            },
            "POST", u"/remote_set_source_volume_setting"_s,
            sq("{'onOffValue':1,'isReset':0,'srcVol':[18,20,22],'srcType':-1,'isSave':1}"));
        using Vi = OrviaVideoSettingDioService;
        addRequestRow(
            "video settings read",
            [](Rig &r) { return discard(r.service<Vi>().fetchVideoSetting(r.base())); }, "POST",
            u"/get_video_setting_value"_s, "");
        // The service adds no key of its own. The expected text also keeps the caller's order,
        // settingType before isVLC, which alphabetical sorting would turn round.
        addRequestRow(
            "video setting: the caller's map",
            [](Rig &r) {
                return r.service<Vi>().setVideoSetting(
                    r.base(), Json{{"settingType", "VIDEO_VLC_USE"}, {"isVLC", true}});
            },
            "POST", u"/set_video_setting_value"_s,
            sq("{'settingType':'VIDEO_VLC_USE','isVLC':true}"));
        addRequestRow(
            "subtitle option read",
            [](Rig &r) { return discard(r.service<Vi>().fetchVlcSubOption(r.base())); }, "POST",
            u"/get_vlc_sub_option"_s, "");
        addRequestRow(
            "subtitle option", [](Rig &r) { return r.service<Vi>().setVlcSubOption(r.base(), 2); },
            "POST", u"/set_vlc_sub_option"_s, sq("{'position':2}"));
        addRequestRow(
            "delay read",
            [](Rig &r) { return discard(r.service<Vi>().fetchDelay(r.base(), false)); }, "POST",
            u"/get_delay_track"_s, sq("{'isAudioDelay':false}"));
        // The first flag picks the delay and the second the direction. No amount is sent: the
        // resulting delay comes back in the answer, which is why this setter goes through discard
        // like a read.
        addRequestRow(
            "delay step",
            [](Rig &r) { return discard(r.service<Vi>().setDelay(r.base(), true, true)); }, "POST",
            u"/set_delay_track"_s, sq("{'isAudioDelay':true,'isPlus':true}"));
        // The path has to match letter by letter, so "trak" must not be tidied up to "track",
        // neither here nor in the service.
        addRequestRow(
            "audio tracks, the streamer's spelling",
            [](Rig &r) { return discard(r.service<Vi>().fetchAudioTracks(r.base())); }, "POST",
            u"/get_audio_trak_list"_s, "");
        addRequestRow(
            "audio track", [](Rig &r) { return r.service<Vi>().setAudioTrack(r.base(), 1); },
            "POST", u"/set_audio_track"_s, sq("{'position':1}"));
        addRequestRow(
            "subtitle tracks",
            [](Rig &r) { return discard(r.service<Vi>().fetchSubtitleTracks(r.base())); }, "POST",
            u"/get_subtext_track_list"_s, "");
        // The setter's path ends in "_list" although it sends a single position, unlike the audio
        // setter's path above.
        addRequestRow(
            "subtitle track", [](Rig &r) { return r.service<Vi>().setSubtitleTrack(r.base(), 1); },
            "POST", u"/set_subtext_track_list"_s, sq("{'position':1}"));
        using I = OrviaInOutSettingDioService;
        // Reads without arguments in this service expect an empty object as body, whereas the
        // volume and video reads above expect no body at all.
        addRequestRow(
            "in/out mode", [](Rig &r) { return discard(r.service<I>().fetchInOutMode(r.base())); },
            "POST", u"/in.out.mode.get"_s, "{}");
        addRequestRow(
            "output setting read",
            [](Rig &r) { return discard(r.service<I>().fetchOutputSetting(r.base(), 3)); }, "POST",
            u"/output.setting.get"_s, sq("{'outputMode':3}"));
        addRequestRow(
            "input setting read",
            [](Rig &r) { return discard(r.service<I>().fetchInputSetting(r.base())); }, "POST",
            u"/input.setting.get"_s, "{}");
        // A default record is sent, so this row pins the defaults along with the key names:
        // eARCPowerInfo starts at 1 and the rest at 0 or false. Mind the spelling, with a small p
        // in isAnalogBypass but a capital one in isLineInByPass.
        addRequestRow(
            "input setting: the whole record under data",
            [](Rig &r) { return r.service<I>().setInputSetting(r.base(), LocalInputSetting{}); },
            "POST", u"/input.setting.set"_s,
            sq("{'data':{'eARCPowerInfo':1,'eARCConnected':0,'rateDetect':false,"
               "'isAnalogBypass':false,'isLineInByPass':false}}"));
        addRequestRow(
            "output mode", [](Rig &r) { return r.service<I>().setOutputMode(r.base(), 4); }, "POST",
            u"/output.mode.set"_s, sq("{'outputMode':4}"));
        // The input mode travels as funcMode, the name under which fetchInOutMode also returns it.
        addRequestRow(
            "input mode", [](Rig &r) { return r.service<I>().setInputMode(r.base(), 6); }, "POST",
            u"/input.mode.set"_s, sq("{'funcMode':6}"));
        addRequestRow(
            "internal mode",
            [](Rig &r) { return r.service<I>().setInternalMode(r.base(), u"1,2"_s); }, "POST",
            u"/internal.set"_s, sq("{'internalMode':'1,2'}"));
        // The request is still posted, with an empty object, so the call does not turn into a
        // no-op on the client's side.
        addRequestRow(
            "internal mode empty: the client drops it",
            [](Rig &r) { return r.service<I>().setInternalMode(r.base(), u""_s); }, "POST",
            u"/internal.set"_s, "{}");
        addRequestRow(
            "clock mode", [](Rig &r) { return r.service<I>().setClockMode(r.base(), 2); }, "POST",
            u"/clock.mode.set"_s, sq("{'clockMode':2}"));
        // The key is javsMode, not a name built from I2S; the value is read back as
        // InOutModeData::javsMode.
        addRequestRow(
            "I2S mode", [](Rig &r) { return r.service<I>().setI2sMode(r.base(), 1); }, "POST",
            u"/i2s.mode.set"_s, sq("{'javsMode':1}"));
        addRequestRow(
            "USB DACs", [](Rig &r) { return discard(r.service<I>().fetchUsbDac(r.base())); },
            "POST", u"/usb.dac.get"_s, "{}");
        addRequestRow(
            "SFP DACs", [](Rig &r) { return discard(r.service<I>().fetchSfpDac(r.base())); },
            "POST", u"/sfp.dac.get"_s, "{}");
        // There is no separate path for SFP devices in this table. The mIsSfp flag inside the item
        // is what tells the two kinds apart, so it has to travel with the rest of the record.
        addRequestRow(
            "an SFP DAC goes to the one DAC setter",
            [](Rig &r) {
                return r.service<I>().setUsbDac(r.base(),
                    UsbDacItem{.mIsSfp = true,
                        .mProductId = 7,
                        .mVendorId = 9,
                        .mProductName = u"Fibre"_s});
            },
            "POST", u"/usb.dac.set"_s,
            sq("{'usbDacItem':{'mIsSfp':true,'mProductId':7,'mVendorId':9,'mProductName':'Fibre'}"
               "}"));
        addRequestRow(
            "XLR headphone", [](Rig &r) { return discard(r.service<I>().fetchXlrHp(r.base())); },
            "POST", u"/xlr.hp.get"_s, "{}");
    }
    void requestsCarryTheirBodies() { checkRequestRow(); }

    // The two writes touch different values. The second passes std::nullopt for the screen's
    // brightness and must leave the 9 from the first one alone, so a single read afterwards gives
    // 9 and 1.
    void brightnessFollowsTheSlider()
    {
        ControlRig rig;
        // QVERIFY returns from the test function on failure, so nothing below runs against a fake
        // that did not start. The other tests open with the same check for the same reason.
        QVERIFY(rig.rig.started);
        auto &display = rig.service<OrviaDisplaySettingDioService>();
        QVERIFY(!run(display.setBrightness(rig.base(), std::nullopt, false, 9, u"t"_s)).failed());
        QVERIFY(!run(display.setBrightness(rig.base(), 1, true, std::nullopt, u"t"_s)).failed());
        // The fake answers the screen's brightness as text, as some firmware does.
        QCOMPARE(*run(display.fetchBrightness(rig.base(), u"t"_s)).value,
            (DisplayBrightnessData{.brightness = 9, .aodBrightness = 1}));
        QCOMPARE(run(display.fetchControlInfo(rig.base())).value->displayInfo, u"1080p"_s);
    }

    // One answer per row serves three readers: brightness, display information and receivers. Each
    // has to pick out its own keys and ignore the others.
    void settingRecordsRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<DisplayBrightnessData>("brightness");
        QTest::addColumn<QString>("displayInfo");
        QTest::addColumn<StreamingControlInfo>("receivers");
        // The text '7' gives 7, the real 3.5 rounds to 4 and the number 12 becomes the text "12".
        // For the flags, 'ON' and 'yes' count as true, 0 and 'off' as false.
        QTest::addRow("text, reals rounded, words")
            << sq("{'brightness':'7','aodBrightness':3.5,'displayInfo':12,'dlnaInfo':'ON',"
                  "'airplayInfo':0,'qobuzConnectInfo':'yes','spotifyInfo':'off'}")
            << DisplayBrightnessData{7, 4} << u"12"_s
            << StreamingControlInfo{true, false, true, false};
        // A null display text reads as an empty string, not as the word "null". The number 2
        // switches spotifyInfo on, so a flag need not be exactly 1, and keys that are absent keep
        // their defaults.
        QTest::addRow("null display text")
            << sq("{'displayInfo':null,'spotifyInfo':2}") << DisplayBrightnessData{} << QString()
            << StreamingControlInfo{false, false, false, true};
        // A list is valid JSON without any keys, so the reads give default records instead of
        // failing.
        QTest::addRow("a list") << sq("[1,2]") << DisplayBrightnessData{} << QString()
                                << StreamingControlInfo{};
    }
    void settingRecordsRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(DisplayBrightnessData, brightness);
        QFETCH(QString, displayInfo);
        QFETCH(StreamingControlInfo, receivers);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // The canned answer goes on both endpoints, with the method each one is called by: POST
        // for the brightness, GET for the control information.
        rig.rig.fake.route(streamer_port::Control, "POST", u"/display_value_get"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        rig.rig.fake.route(streamer_port::Control, "GET", u"/get_control_info"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        auto &display = rig.service<OrviaDisplaySettingDioService>();
        QCOMPARE(*run(display.fetchBrightness(rig.base(), u""_s)).value, brightness);
        QCOMPARE(run(display.fetchControlInfo(rig.base())).value->displayInfo, displayInfo);
        QCOMPARE(
            *run(rig.service<OrviaStreamingSettingDioService>().fetchControlInfo(rig.base())).value,
            receivers);
    }

    // The Spotify switch goes over https even from a plain base; the Qobuz Connect one keeps
    // the base as given.
    void receiverSwitchSchemes()
    {
        // The control port of this rig speaks TLS, since the option is switched off explicitly for
        // the second rig below. A plain http request could not succeed here, so the switch getting
        // through from plainForm shows that the scheme was replaced.
        ControlRig secure;
        QVERIFY(secure.rig.started);
        const QString plainForm = u"http://"_s + secure.rig.fake.host() + u":9283"_s;
        auto &streaming = secure.service<OrviaStreamingSettingDioService>();
        const auto spotify = run(streaming.restartSpotify(plainForm, 0));
        QVERIFY2(!spotify.failed(), qPrintable(errorText(spotify)));
        // The result is checked twice, in the fake's state and through the service's own read over
        // the secure base.
        QVERIFY(!secure.state().spotifyOn);
        QVERIFY(!(*run(streaming.fetchControlInfo(secure.base())).value).spotifyInfo);

        // Here the proof runs the other way round: with TLS off, a request rewritten to https
        // would fail, so success shows that the base was left as it was.
        ControlRig plain(FakeStreamer::Options{.controlTls = false});
        QVERIFY(plain.rig.started);
        const auto qobuz = run(
            plain.service<OrviaStreamingSettingDioService>().restartQobuzConnect(plain.base(), 1));
        QVERIFY2(!qobuz.failed(), qPrintable(errorText(qobuz)));
        QVERIFY(plain.state().qobuzConnectOn);
        // Text that already starts with https comes back unchanged, and so does an address without
        // a scheme: toHttps swaps an http prefix but adds none.
        QCOMPARE(OrviaStreamingSettingDioService::toHttps(u"https://a:1"_s), u"https://a:1"_s);
        QCOMPARE(OrviaStreamingSettingDioService::toHttps(u"10.0.0.2"_s), u"10.0.0.2"_s);
    }

    void sourceVolumesAreStoredAndReset()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &volumes = rig.service<OrviaSourceVolumeDioService>();
        // In argument order this is no reset, save, switched on, srcType -1, then the three
        // volumes.
        QVERIFY(!run(volumes.set(rig.base(), 0, 1, 1, -1, {10, 20, 30})).failed());
        SourceVolumeSettingData read = *run(volumes.fetch(rig.base())).value;
        QCOMPARE(read.sourceVolumeItem, (QList<int>{10, 20, 30}));
        QVERIFY(read.mSrcVolSetting);
        // A preview is heard, not stored.
        QVERIFY(!run(volumes.set(rig.base(), 0, 0, 1, 1, {10, 5, 30})).failed());
        // The preview sent isSave 0 with 5 in the middle, so this read must still show the stored
        // 20 there.
        QCOMPARE(run(volumes.fetch(rig.base())).value->sourceVolumeItem, (QList<int>{10, 20, 30}));
        // With isReset set, the list may be empty: the fake puts 20 into all three volumes. The
        // third argument is 0 here, which is what turns mSrcVolSetting off.
        QVERIFY(!run(volumes.set(rig.base(), 1, 1, 0, -1, {})).failed());
        read = *run(volumes.fetch(rig.base())).value;
        QCOMPARE(read.sourceVolumeItem, (QList<int>{20, 20, 20}));
        QVERIFY(!read.mSrcVolSetting);
    }

    void videoSettingsFollowTheCommands()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &video = rig.service<OrviaVideoSettingDioService>();
        // The map's settingType names the setting being changed and curDisplaySize carries its
        // value. The read below returns the same field without being told which setting is meant.
        QVERIFY(!run(video.setVideoSetting(
                         rig.base(), Json{{"settingType", "VIDEO_DISPLAY"}, {"curDisplaySize", 2}}))
                     .failed());
        QCOMPARE(run(video.fetchVideoSetting(rig.base())).value->curDisplaySize, 2);
        QVERIFY(!run(video.setVlcSubOption(rig.base(), 1)).failed());
        QCOMPARE(run(video.fetchVlcSubOption(rig.base())).value->position, 1);
        // One step is 50, and both delays start from 0: a step up on the audio delay gives 50, a
        // step down on the other gives -50. The read that follows still finds 50 for audio, so the
        // two are counted separately.
        QCOMPARE(run(video.setDelay(rig.base(), true, true)).value->delay, 50);
        QCOMPARE(run(video.setDelay(rig.base(), false, false)).value->delay, -50);
        QCOMPARE(run(video.fetchDelay(rig.base(), true)).value->delay, 50);
        QVERIFY(!run(video.setAudioTrack(rig.base(), 1)).failed());
        QCOMPARE(run(video.fetchAudioTracks(rig.base())).value->curPosition, 1);
        QVERIFY(!run(video.setSubtitleTrack(rig.base(), 1)).failed());
        const auto subtitles = run(video.fetchSubtitleTracks(rig.base()));
        QCOMPARE(subtitles.value->curPosition, 1);
        // The list is compared with the fake's own tracks, so the test does not depend on their
        // names.
        QCOMPARE(subtitles.value->data, rig.state().subtitleTracks);
    }

    // Expected records start from the defaults and name just the fields that the answer changes,
    // so a row also checks that the remaining fields stay untouched.
    void outputSettingReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<LocalOutputSetting>("expected");
        // The text '2' is read as a number, and 'ON ' counts as true in spite of its capitals and
        // trailing space. The word 'left' is no number, so balanceValue keeps its default instead
        // of becoming 0.
        QTest::addRow("inside data, text and words")
            << sq("{'data':{'dsdMode':'2','balanceValue':'left','isHdmiPassThrough':'ON '}}")
            << LocalOutputSetting{}.copyWith({.dsdMode = 2, .isHdmiPassThrough = true});
        // The reader looks inside data when that is an object. Here it is the number 5, so the
        // keys next to it are used and dsdMode becomes 1.
        QTest::addRow("data that is no object: the top level")
            << sq("{'data':5,'dsdMode':1}") << LocalOutputSetting{}.copyWith({.dsdMode = 1});
        // 30.5 rounds to 31 and '12' and '-3' are parsed. The number 2 turns isClearLowerBit on,
        // but the text '2' is no flag, so isUsbResetBoost stays at its default. The initialisers
        // in copyWith have to follow the order in which the fields are declared, as C++ requires.
        QTest::addRow("reals rounded, numeric text, flags")
            << sq("{'balanceValue':30.5,'volumeMaxLevel':'12','isClearLowerBit':2,"
                  "'isUsbResetBoost':'2','DsdUpSamplingMode':'x2','codecTrim':'-3'}")
            << LocalOutputSetting{}.copyWith({.codecTrim = -3,
                   .dsdUpSamplingMode = u"x2"_s,
                   .balanceValue = 31,
                   .volumeMaxLevel = 12,
                   .isClearLowerBit = true});
        QTest::addRow("a list: defaults") << sq("[1]") << LocalOutputSetting{};
        QTest::addRow("a text: defaults") << QByteArray("\"x\"") << LocalOutputSetting{};
    }
    void outputSettingReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(LocalOutputSetting, expected);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::Control, "POST", u"/output.setting.get"_s,
            TestHttpServer::reply(200, answer, "application/json"));
        const auto read
            = run(rig.service<OrviaInOutSettingDioService>().fetchOutputSetting(rig.base(), 0));
        // This check has to come before the dereference below: a failed read ends the test here,
        // with the error text in the log.
        QVERIFY2(!read.failed(), qPrintable(errorText(read)));
        QCOMPARE(*read.value, expected);
    }

    // A 200 with an empty body is not a failure; it reads as a record of defaults.
    void outputSettingDefaultsAndEmptyAnswer()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(
            streamer_port::Control, "POST", u"/output.setting.get"_s, TestHttpServer::reply(200));
        const LocalOutputSetting read
            = *run(rig.service<OrviaInOutSettingDioService>().fetchOutputSetting(rig.base(), 0))
                   .value;
        QCOMPARE(read, LocalOutputSetting{});
        // Comparing with LocalOutputSetting{} alone would pass whatever the defaults were, so
        // these literals pin three of them. The qint64 casts match the type of the fields.
        QCOMPARE(read.balanceValue, qint64(25));
        QCOMPARE(read.volumeMinLevel, qint64(10));
        QCOMPARE(read.volumeMaxLevel, qint64(10));
    }

    // The record travels back whole: every key under "data", first, numbers as numbers.
    void outputSettingRoundTrip()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &inOut = rig.service<OrviaInOutSettingDioService>();
        // The text "3" is turned into a number on reading, which is what lets the test check below
        // that it is sent as 3 and not as "3".
        const LocalOutputSetting edited
            = LocalOutputSetting::fromJson(Json{{"dsdMode", "3"}}).copyWith({.phaseInvert = 1});
        QVERIFY(!run(inOut.setOutputSetting(rig.base(), edited, 2)).failed());
        const Json sent = rig.rig.receivedJson(u"/output.setting.set"_s);
        QVERIFY(sent.begin().key() == "data");
        // Both sides are compared as written JSON, so the text "2" would not pass for the number
        // 2.
        QCOMPARE(toJsonBytes(sent["outputMode"]), toJsonBytes(Json(2)));
        // The count covers the whole record, including fields left at their defaults. A field
        // added to or removed from the JSON form has to be reflected here.
        QCOMPARE(sent["data"].size(), size_t(26));
        QCOMPARE(toJsonBytes(sent["data"]["dsdMode"]), toJsonBytes(Json(3)));
        QCOMPARE(toJsonBytes(sent["data"]["DsdUpSamplingMode"]), toJsonBytes(Json("")));
        // Settings are kept per output mode: mode 2 returns the edited record, while mode 1 still
        // has the defaults.
        QCOMPARE(*run(inOut.fetchOutputSetting(rig.base(), 2)).value, edited);
        QCOMPARE(*run(inOut.fetchOutputSetting(rig.base(), 1)).value, LocalOutputSetting{});
    }

    void inputSettingReading()
    {
        // The first two checks call fromJson directly and need no streamer. An empty object gives
        // the defaults, and values inside data are converted: the text "1" to 1 and "yes" to true.
        QCOMPARE(LocalInputSetting::fromJson(Json::object()),
            (LocalInputSetting{.earcPowerInfo = 1, .earcConnected = 0}));
        QCOMPARE(LocalInputSetting::fromJson(
                     Json{{"data", {{"eARCConnected", "1"}, {"rateDetect", "yes"}}}}),
            LocalInputSetting{}.copyWith({.earcConnected = 1, .rateDetect = true}));

        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &inOut = rig.service<OrviaInOutSettingDioService>();
        const LocalInputSetting edited = LocalInputSetting{}.copyWith({.isAnalogBypass = true});
        QVERIFY(!run(inOut.setInputSetting(rig.base(), edited)).failed());
        QCOMPARE(*run(inOut.fetchInputSetting(rig.base())).value, edited);
    }

    void modesAndDacsFollowTheCommands()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        auto &inOut = rig.service<OrviaInOutSettingDioService>();
        const UsbDacItem dac{
            .mIsSfp = false, .mProductId = 3, .mVendorId = 4, .mProductName = u"Cube"_s};
        // The 7 is put in as an entry that is no object. The read below turns it into a default
        // UsbDacItem instead of dropping it, so the list keeps its length and positions.
        rig.state().usbDacs = {dac.toJson(), Json(7)};
        QVERIFY(!run(inOut.setInputMode(rig.base(), 5)).failed());
        QVERIFY(!run(inOut.setOutputMode(rig.base(), 2)).failed());
        QVERIFY(!run(inOut.setClockMode(rig.base(), 1)).failed());
        QVERIFY(!run(inOut.setI2sMode(rig.base(), 3)).failed());
        QVERIFY(!run(inOut.setUsbDac(rig.base(), dac)).failed());
        // One read returns the results of all five writes above. clockMode and javsMode are
        // optional fields, hence the comparison with std::optional, while funcMode and outputMode
        // are plain numbers.
        const InOutModeData mode = *run(inOut.fetchInOutMode(rig.base())).value;
        QCOMPARE(mode.funcMode, 5);
        QCOMPARE(mode.outputMode, 2);
        QCOMPARE(mode.clockMode, std::optional(1));
        QCOMPARE(mode.javsMode, std::optional(3));
        QCOMPARE(mode.usbDacItem, dac);
        const UsbDacListData dacs = *run(inOut.fetchUsbDac(rig.base())).value;
        QCOMPARE(dacs.arr, (QList<UsbDacItem>{dac, UsbDacItem{}}));
        QCOMPARE(dacs.currentName, u"Cube"_s);
        // The SFP list is separate: the devices put into usbDacs do not show up in it.
        QCOMPARE(run(inOut.fetchSfpDac(rig.base())).value->arr, QList<UsbDacItem>{});
    }

    void dacAndHeadphoneReading_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("dacs");
        QTest::addColumn<bool>("isNotHeadPhone");
        // Unlike the flags in the setting records, isNotHeadPhone takes no words or numbers: the
        // boolean false is the one value here that gives false. The text 'false', a 0 and an
        // absent key all leave it true.
        QTest::addRow("the text false is not false")
            << sq("{'isNotHeadPhone':'false'}") << 0 << true;
        QTest::addRow("the boolean false")
            << sq("{'isNotHeadPhone':false,'arr':[{}]}") << 1 << false;
        QTest::addRow("no key") << sq("{'hpValue':3}") << 0 << true;
        QTest::addRow("zero") << sq("{'isNotHeadPhone':0}") << 0 << true;
        // These two readers do not look inside data, in contrast to the output setting, so both
        // keys go unseen and the defaults remain.
        QTest::addRow("DAC list inside data is not read")
            << sq("{'data':{'arr':[{}],'isNotHeadPhone':false}}") << 0 << true;
        // An object under arr is not treated as a list of one; it gives no devices.
        QTest::addRow("arr an object") << sq("{'arr':{'a':1}}") << 0 << true;
    }
    void dacAndHeadphoneReading()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, dacs);
        QFETCH(bool, isNotHeadPhone);
        ControlRig rig;
        QVERIFY(rig.rig.started);
        // One answer is put on both endpoints, so a row can check the device list and the
        // headphone flag together.
        for (const QString &path : {u"/usb.dac.get"_s, u"/xlr.hp.get"_s})
            rig.rig.fake.route(streamer_port::Control, "POST", path,
                TestHttpServer::reply(200, answer, "application/json"));
        auto &inOut = rig.service<OrviaInOutSettingDioService>();
        QCOMPARE(run(inOut.fetchUsbDac(rig.base())).value->arr.size(), dacs);
        QCOMPARE(run(inOut.fetchXlrHp(rig.base())).value->isNotHeadPhone, isNotHeadPhone);
    }

    // An HTTP error has to surface as a failed result. Odd JSON with status 200 falls back to
    // defaults, and if a 500 did the same, a caller could not tell it from a real answer.
    void settingReadsPropagateFailures()
    {
        ControlRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(
            streamer_port::Control, "POST", u"/xlr.hp.get"_s, TestHttpServer::reply(500));
        QVERIFY(run(rig.service<OrviaInOutSettingDioService>().fetchXlrHp(rig.base())).failed());
    }
};

} // namespace orvia::test

using orvia::test::DeviceSettingsServicesTest;
ORVIA_TEST(DeviceSettingsServicesTest)
#include "device_settings_services_test.moc"
