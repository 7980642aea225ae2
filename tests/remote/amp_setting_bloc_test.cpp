/*
 * Drives the amplifier settings bloc against a fake amplifier and a fake firmware server.
 * `SettingRig` sets up both and the bloc; a test shapes the amplifier's answers, calls `fetch` to
 * load the state, then sends a change or a firmware update and looks at the result, the state and
 * the requests that came in. What the amplifier should report has to be set before `fetch`, since
 * the bloc works on what it read.
 */
#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"
#include "remote_amp_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The settings of the rig's amplifier, with the firmware server offering `latest`.
struct SettingRig : RemoteAmpRig
{
    // The same model goes to the fake amplifier and to the bloc, so the two cannot disagree.
    explicit SettingRig(const QString &model = u"TB190"_s, const QString &latest = u"9.9"_s)
        : RemoteAmpRig(model)
    {
        // `latest` is pasted into the JSON without escaping, so it must not hold quotes or
        // backslashes. The address and checksum come back in the firmware update tests.
        firmware.route("GET", u"/v1/firmware"_s,
            TestHttpServer::reply(200,
                QByteArray(R"({"version":")") + latest.toUtf8()
                    + R"(","url":"http://fw.invalid/amp.bin","checksum":"c0ffee"})",
                "application/json"));
        // The bloc points to `amp` and `crypto` of the base class, which is destroyed after this
        // struct's own members.
        settings = std::make_unique<AmpSettingBloc>(AmpSettingBloc::Inputs{
            .amp = &amp, .crypto = &crypto, .ampIp = ampIp(), .model = model});
        // Counts from construction on, the first load included, so tests compare with a size noted
        // earlier.
        spy = std::make_unique<QSignalSpy>(settings.get(), &BlocBase::stateChanged);
    }

    // True says only that loading ended, not how; callers check the status themselves.
    [[nodiscard]] bool fetch()
    {
        settings->blocToFetch();
        return untilAdvancing(
            [this] { return settings->state().status != AmpSettingStatus::loading; });
    }

    std::unique_ptr<AmpSettingBloc> settings;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AmpSettingBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutAnAmplifierNothingIsAsked()
    {
        SettingRig rig;
        QVERIFY(rig.started);
        // A second bloc without an address. The rig's own bloc is never asked to fetch, so the
        // request counts below belong to this one.
        AmpSettingBloc settings({.amp = &rig.amp, .crypto = &rig.crypto});
        settings.blocToFetch();
        QVERIFY(rig.until(
            [&settings] { return settings.state().status != AmpSettingStatus::loading; }));
        // Waits before counting, so a request sent late would still be noticed.
        QVERIFY(rig.settled());
        rig.drain();
        // Compares the whole state, so every field but the status must still have its default.
        QCOMPARE(settings.state(), AmpSettingState{.status = AmpSettingStatus::disconnected});
        QCOMPARE(rig.amplifier.server().requests().size(), 0);
        QCOMPARE(rig.firmware.requests().size(), 0);
    }

    // An amplifier that does not answer is no error: loaded, without its state.
    void anUnansweringAmplifierIsLoadedEmpty()
    {
        SettingRig rig;
        QVERIFY(rig.started);
        rig.amplifier.stopAnswering();
        QVERIFY(rig.fetch());
        QCOMPARE(rig.settings->state().status, AmpSettingStatus::loaded);
        QVERIFY(!rig.settings->state().ampAll);
        // The version comes from the firmware server, so a silent amplifier does not take it away.
        QCOMPARE(rig.settings->state().latestFirmwareVersion, std::optional(u"9.9"_s));
    }

    // The network comes from the enciphered block under the amplifier key, else in clear.
    void readsTheNetwork_data()
    {
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("ssid");
        QTest::addRow("enciphered") << true << u"Home"_s;
        QTest::addRow("in clear") << false << QString();
    }

    void readsTheNetwork()
    {
        QFETCH(bool, enciphered);
        QFETCH(QString, ssid);
        SettingRig rig;
        QVERIFY(rig.started);
        if (enciphered) {
            const auto fields = rig.crypto.encryptToFields(
                uR"({"ssid":"Home","rssi":-51,"addr":"10.1.1.4","mac":"aa:bb"})"_s);
            QVERIFY(fields);
            // Cipher text and IV must come from the same encryption, or the block cannot be read.
            rig.amplifier.state().networkData = fields->cipherB64;
            rig.amplifier.state().networkIv = fields->ivB64;
        }
        QVERIFY(rig.fetch());
        const AmpSettingState &state = rig.settings->state();
        QCOMPARE(state.status, AmpSettingStatus::loaded);
        QVERIFY(state.ampAll);
        // A missing name and an empty one are equal here, so the row in clear accepts either.
        QCOMPARE(state.resolvedSsid.value_or(QString()), ssid);
        QCOMPARE(
            state.resolvedMac, std::optional(enciphered ? u"aa:bb"_s : rig.amplifier.state().mac));
        // The block holds the number -51; the state gives it as text.
        if (enciphered)
            QCOMPARE(state.resolvedRssi, std::optional(u"-51"_s));
    }

    // A refused change completes empty and changes nothing; a taken one re-reads once.
    void changesWaitForTheAmplifier_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("taken") << 200;
        QTest::addRow("refused") << 500;
    }

    void changesWaitForTheAmplifier()
    {
        QFETCH(int, status);
        SettingRig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.fetch());
        // Set after the first fetch, so that load succeeds and only the change meets the status.
        rig.amplifier.state().settingStatus = status;
        const qsizetype emits = rig.spy->size();
        const int reads = rig.ampRequests(u"all"_s);
        const ResultValue<bool> answer
            = QCoro::waitFor(rig.settings->request(AmpSettingAutoShutdownChanged{.value = 4}));
        // A taken change is read back, and shown once that answer is in.
        if (status == 200) {
            // The request reaches the amplifier before its answer changes the state, so waiting
            // for the read alone could end too early.
            QVERIFY(waitUntil(
                [&] { return rig.ampRequests(u"all"_s) > reads && rig.spy->size() > emits; }));
        }
        // Lets a surplus read or emission arrive before the exact counts are checked.
        QVERIFY(rig.settled());
        rig.drain();
        if (status == 200) {
            QCOMPARE(answer.data, std::optional(true));
            QCOMPARE(rig.ampRequests(u"all"_s), reads + 1);
            QCOMPARE(rig.spy->size(), emits + 1);
            QCOMPARE(rig.settings->state().ampAll->apoperiod, std::optional<qint64>(4));
        } else {
            // A refusal gives a default result with no data, which differs from an answer of
            // false.
            QCOMPARE(answer, ResultValue<bool>{});
            QCOMPARE(rig.ampRequests(u"all"_s), reads);
            QCOMPARE(rig.spy->size(), emits);
        }
    }

    // Old TB190 and TB290 firmware takes the address in clear, every other one enciphered.
    void firmwareUpdateForm_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("legacy");
        // The leading "v" is ignored when comparing: v1.82 counts as 1.82, the last version of
        // this model in clear.
        QTest::addRow("TB190 v1.82") << u"TB190"_s << u"v1.82"_s << true;
        QTest::addRow("TB190 1.83") << u"TB190"_s << u"1.83"_s << false;
        QTest::addRow("TB290 2.52") << u"TB290"_s << u"2.52"_s << true;
        QTest::addRow("TB290 2.53") << u"TB290"_s << u"2.53"_s << false;
        QTest::addRow("another model, old") << u"TB100"_s << u"0.1"_s << false;
        // A version that cannot be read as a number gets the enciphered form, not the old one.
        QTest::addRow("no number") << u"TB190"_s << u"beta"_s << false;
    }

    void firmwareUpdateForm()
    {
        QFETCH(QString, model);
        QFETCH(QString, version);
        QFETCH(bool, legacy);
        SettingRig rig(model);
        QVERIFY(rig.started);
        rig.amplifier.state().fwVersion = version;
        QVERIFY(rig.fetch());
        const ResultValue<bool> answer
            = QCoro::waitFor(rig.settings->request(AmpSettingFirmwareUpdateEvent{}));
        QCOMPARE(answer.data, std::optional(true));
        const Json body = rig.amplifier.state().ota;
        QCOMPARE(body.value("checksum", std::string()), std::string("c0ffee"));
        // The IV goes along only with an enciphered address, so its presence tells the two forms
        // apart.
        QCOMPARE(body.contains("iv"), !legacy);
        // Checked in both directions: the plain address must appear in the old form and must not
        // in the new one.
        QCOMPARE(body.value("url", std::string()) == "http://fw.invalid/amp.bin", legacy);
    }

    void aRefusedFirmwareUpdateAnswersEmpty()
    {
        SettingRig rig;
        QVERIFY(rig.started);
        rig.amplifier.state().otaStatus = 403;
        QVERIFY(rig.fetch());
        QCOMPARE(QCoro::waitFor(rig.settings->request(AmpSettingFirmwareUpdateEvent{})),
            ResultValue<bool>{});
    }

    void firmwareUpdateIsOffered_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("offered");
        QTest::addRow("v1.9 below 2.0") << u"v1.9"_s << u"2.0"_s << true;
        // The "v" is accepted on the amplifier's version but not on the offered one: 2.0 would be
        // an update to v1.9, v2.0 is not.
        QTest::addRow("latest written v2.0") << u"v1.9"_s << u"v2.0"_s << false;
        QTest::addRow("equal") << u"2.0"_s << u"2.0"_s << false;
        QTest::addRow("newer than offered") << u"2.1"_s << u"2.0"_s << false;
    }

    void firmwareUpdateIsOffered()
    {
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QFETCH(bool, offered);
        // Built by hand, since the comparison needs just the two versions and no server.
        AmpSettingState state{
            .ampAll = AmpAllData{.fw_version = current}, .latestFirmwareVersion = latest};
        QCOMPARE(state.hasFirmwareUpdate(), offered);
    }
};

} // namespace orvia::test

using orvia::test::AmpSettingBlocTest;
ORVIA_TEST(AmpSettingBlocTest)
#include "amp_setting_bloc_test.moc"
