/*
 * Checks how amplifier records are read from JSON, written back and sent, and how network data is
 * enciphered and opened. The link and state tests are tables of a reply and the record expected
 * from it. The cipher tests run the openssl command on the same key and IV and compare in both
 * directions, so a mistake shared by our two directions would still show. They therefore need that
 * command on the machine that runs them.
 */
#include "models/discovered_device.h"
#include "services/records/amp_all_data.h"
#include "services/records/amp_connect_data.h"
#include "services/records/amp_network_crypto.h"
#include "test_registry.h"

#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Stands at global scope with the full type name because the macro specialises a Qt template; the
// full state table carries this type in a column.
Q_DECLARE_METATYPE(orvia::AmpAllData)

namespace orvia::test {

namespace amp_records_test_detail {

// A key made up for the tests; the real one is the maker's and only reaches builds.
const QByteArray TestKey = "orvia-test-key-1";

// An empty optional becomes the word "nothing", so accepted and refused records share one text
// column.
QString connectText(const std::optional<AmpConnectData> &data)
{
    return data ? toJsonText(data->toJson()) : u"nothing"_s;
}

// AES-128-CTR of `plain` by the openssl command line tool: an implementation other than ours.
QByteArray opensslCtr(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    // Key and IV go in as hex arguments, the text through standard input. Counter mode combines
    // the text with a key stream, so the same operation would also turn cipher text back into
    // plain text.
    QProcess openssl;
    openssl.start(u"openssl"_s,
        {u"enc"_s, u"-aes-128-ctr"_s, u"-nosalt"_s, u"-K"_s, QString::fromLatin1(key.toHex()),
            u"-iv"_s, QString::fromLatin1(iv.toHex())});
    // Without the command there is nothing to compare against, so the run stops rather than
    // reporting a cipher mismatch.
    if (!openssl.waitForStarted())
        qFatal("the tests need the openssl command");
    openssl.write(plain);
    // Closing the input tells openssl that the text is complete; otherwise it would keep reading
    // and the wait below would run into its timeout.
    openssl.closeWriteChannel();
    openssl.waitForFinished();
    return openssl.readAllStandardOutput();
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace amp_records_test_detail

using namespace amp_records_test_detail;

class AmpRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The written column is the exact JSON text, so the order of the keys is tested along with
    // their values.
    void readsTheLinkedAmplifier_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("written");

        // The model check ignores letter case but the text keeps it. Missing fields are written
        // with their defaults, except mac, which is left out.
        QTest::addRow("a lower-case model holding tb, defaults for the rest")
            << R"({"ip":"192.168.0.40","model":"tb190-x"})"_ba
            << uR"({"ip":"192.168.0.40","model":"tb190-x","name":"","max_output_value":0,"isPowerLink":false,"input":0})"_s;
        // The texts "2" and "7" become numbers, the unknown fw disappears, and mac moves from
        // first in the input to last in the output.
        QTest::addRow("the streamer's record, MAC last")
            << R"({"mac":"00:1A:2B:3C:4D:5E","input":"2","isPowerLink":true,"name":"Living room",
                  "max_output_value":"7","model":"TB290","ip":"192.168.0.41","fw":"1.2"})"_ba
            << uR"({"ip":"192.168.0.41","model":"TB290","name":"Living room","max_output_value":7,"isPowerLink":true,"input":2,"mac":"00:1A:2B:3C:4D:5E"})"_s;
        // An empty address refuses the record even though the model is a good one.
        QTest::addRow("no address") << R"({"ip":"","model":"TB190"})"_ba << u"nothing"_s;
        QTest::addRow("a model without TB")
            << R"({"ip":"192.168.0.40","model":"AMP"})"_ba << u"nothing"_s;
        QTest::addRow("no model") << R"({"ip":"192.168.0.40"})"_ba << u"nothing"_s;
        // A null counts as missing, so the search goes on to maxOutputValue and finds 12.
        QTest::addRow("the older key when the first is null")
            << R"({"ip":"10.0.0.9","model":"TB190","max_output_value":null,"maxOutputValue":12})"_ba
            << uR"({"ip":"10.0.0.9","model":"TB190","name":"","max_output_value":12,"isPowerLink":false,"input":0})"_s;
        QTest::addRow("the oldest key")
            << R"({"ip":"10.0.0.9","model":"TB190","max_output":5})"_ba
            << uR"({"ip":"10.0.0.9","model":"TB190","name":"","max_output_value":5,"isPowerLink":false,"input":0})"_s;
        // 7.5 becomes 8 and -1.5 becomes -2; plain truncation would give 7 and -1.
        QTest::addRow("a real maximum rounds half away from zero")
            << R"({"ip":"10.0.0.9","model":"TB190","max_output_value":7.5,"input":-1.5})"_ba
            << uR"({"ip":"10.0.0.9","model":"TB190","name":"","max_output_value":8,"isPowerLink":false,"input":-2})"_s;
        // Unreadable numbers fall back to 0 and do not refuse the record. The text "true" is not
        // the JSON value true, so the power link stays off.
        QTest::addRow("unreadable numbers are 0, power link only as true")
            << R"({"ip":"10.0.0.9","model":"TB190","max_output_value":"abc","input":"x","isPowerLink":"true"})"_ba
            << uR"({"ip":"10.0.0.9","model":"TB190","name":"","max_output_value":0,"isPowerLink":false,"input":0})"_s;
        // The number 1 does not switch the power link on either, while the hexadecimal text "0x3"
        // is read as 3.
        QTest::addRow("power link as the number 1")
            << R"({"ip":"10.0.0.9","model":"TB190","isPowerLink":1,"input":"0x3"})"_ba
            << uR"({"ip":"10.0.0.9","model":"TB190","name":"","max_output_value":0,"isPowerLink":false,"input":3})"_s;
        QTest::addRow("a list is no record")
            << R"([{"ip":"10.0.0.9","model":"TB190"}])"_ba << u"nothing"_s;
    }

    void readsTheLinkedAmplifier()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, written);
        const std::optional<AmpConnectData> data = AmpConnectData::fromJson(*parseJson(json));
        QCOMPARE(connectText(data), written);
        // Rows that expect "nothing" end here, as there is no record to look into.
        if (data) {
            QVERIFY(data->isTbAmp());
            // What toJson writes must read back as an equal record, so the defaults filled in on
            // the first reading survive a second one.
            QCOMPARE(AmpConnectData::fromJson(data->toJson()), data);
        }
    }

    void readsTheLinkReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("model");

        // The fields lie inside the data object, and the code beside it plays no part in the
        // result.
        QTest::addRow("wrapped in data")
            << R"({"code":"200","data":{"ip":"10.0.0.9","model":"TB190"}})"_ba << u"TB190"_s;
        // The wrapper is opened when data is an object; here it is text, so the fields are looked
        // for in the reply itself.
        QTest::addRow("data that is text leaves the reply itself")
            << R"({"data":"none","ip":"10.0.0.9","model":"TB290"})"_ba << u"TB290"_s;
        // Here data is an object and is used, but its empty address and model describe no
        // amplifier.
        QTest::addRow("nothing linked") << R"({"data":{"ip":"","model":""}})"_ba << u"nothing"_s;
        // Valid JSON that is no object, here null and below a bare text, gives no record instead
        // of an error.
        QTest::addRow("null") << "null"_ba << u"nothing"_s;
        QTest::addRow("text") << R"("TB190")"_ba << u"nothing"_s;
    }

    void readsTheLinkReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, model);
        const std::optional<AmpConnectData> data = AmpConnectData::fromResponse(*parseJson(reply));
        QCOMPARE(data ? data->model : u"nothing"_s, model);
    }

    void linksADiscoveredAmplifier_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("deviceVersion");
        QTest::addColumn<QString>("model");
        QTest::addColumn<qint64>("maxOutputValue");
        QTest::addColumn<bool>("isTbAmp");

        // A discovery answer brings no maximum, so it follows from the model: 32 for TB190, and 0
        // for the TB290 in the next row.
        QTest::addRow("TB190") << u"AMP"_s << u"TB190"_s << u"TB190"_s << qint64(32) << true;
        QTest::addRow("TB290") << u"AMP"_s << u"TB290"_s << u"TB290"_s << qint64(0) << true;
        // With an empty version the device type stands in as the model, and "AMP" does not pass as
        // a TB amplifier.
        QTest::addRow("no version") << u"AMP"_s << QString() << u"AMP"_s << qint64(0) << false;
    }

    void linksADiscoveredAmplifier()
    {
        QFETCH(QString, deviceType);
        QFETCH(QString, deviceVersion);
        QFETCH(QString, model);
        QFETCH(qint64, maxOutputValue);
        QFETCH(bool, isTbAmp);
        const DiscoveredDevice device{.ip = u"192.168.0.50"_s,
            .name = u"Amp"_s,
            .deviceType = deviceType,
            .deviceVersion = deviceVersion};
        // Unlike fromJson, this returns a record for other models too, so whoever calls it has to
        // ask isTbAmp.
        const AmpConnectData data = AmpConnectData::fromDiscoveredDevice(device);
        const AmpConnectData expected{.ip = u"192.168.0.50"_s,
            .model = model,
            .name = u"Amp"_s,
            .maxOutputValue = maxOutputValue};
        // Power link, input and mac are not named in the expected record, so the comparison also
        // holds them to their defaults.
        QCOMPARE(data, expected);
        QCOMPARE(data.isTbAmp(), isTbAmp);
    }

    void writesTheLinkBody()
    {
        const AmpConnectData data{.ip = u"10.0.0.9"_s,
            .model = u"TB190"_s,
            .name = u"Den"_s,
            .maxOutputValue = 32,
            .isPowerLink = true,
            .input = 1};
        // The request body wraps the record in data, the same shape that fromResponse opens, and
        // leaves out the mac that was not set.
        QCOMPARE(toJsonText(data.toRequestBody()),
            uR"({"data":{"ip":"10.0.0.9","model":"TB190","name":"Den","max_output_value":32,"isPowerLink":true,"input":1}})"_s);
        // The fields named in the change replace the old ones and the others carry over; mac goes
        // from unset to set.
        const AmpConnectData moved
            = data.copyWith({.ip = u"10.0.0.10"_s, .input = 3, .mac = u"aa:bb"_s});
        QCOMPARE(moved,
            (AmpConnectData{.ip = u"10.0.0.10"_s,
                .model = u"TB190"_s,
                .name = u"Den"_s,
                .maxOutputValue = 32,
                .isPowerLink = true,
                .input = 3,
                .mac = u"aa:bb"_s}));
    }

    void readsTheFullState_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<AmpAllData>("state");

        // Numbers may come as text and texts as numbers: volume 35.4 rounds to 35, dimmer "0x3" is
        // 3, sdk_version 4 becomes "4" and 1.0 keeps its decimal. A mute of false is no number and
        // reads as null. The field errno_ has its underscore because errno is a macro in C and
        // C++.
        QTest::addRow("every key, some as text")
            << R"({"state":1,"powermode":"2","errno":0,"volume":35.4,"volmin":0,"volmax":"99",
                  "mute":false,"input":3,"fw_version":"1.0.7","sdk_version":4,"chip_cores":"2",
                  "chip_revision":"B1","main_mcu_version":"0.9","front_mcu_version":1.0,
                  "addr":"192.168.0.50","ssid":"Studio","rssi":-48,"mac":"00:1A:2B:3C:4D:5E",
                  "network_data":"bm8=","iv":"aXY=","volspeed":1,"purelock":0,"apoperiod":30,
                  "funcmode":2,"preamp":1,"tweeter":0,"phono":1,"phono_base":-2,"phono_treble":3,
                  "mmmc":1,"pure":0,"btl":0,"speaker":2,"dimmer":"0x3","subsonic":1,
                  "attenuator":0,"unknown":"kept out"})"_ba
            << AmpAllData{.state = 1,
                   .powermode = 2,
                   .errno_ = 0,
                   .volume = 35,
                   .volmin = 0,
                   .volmax = 99,
                   .mute = std::nullopt,
                   .input = 3,
                   .fw_version = u"1.0.7"_s,
                   .sdk_version = u"4"_s,
                   .chip_cores = u"2"_s,
                   .chip_revision = u"B1"_s,
                   .main_mcu_version = u"0.9"_s,
                   .front_mcu_version = u"1.0"_s,
                   .addr = u"192.168.0.50"_s,
                   .ssid = u"Studio"_s,
                   .rssi = u"-48"_s,
                   .mac = u"00:1A:2B:3C:4D:5E"_s,
                   .network_data = u"bm8="_s,
                   .iv = u"aXY="_s,
                   .volspeed = 1,
                   .purelock = 0,
                   .apoperiod = 30,
                   .funcmode = 2,
                   .preamp = 1,
                   .tweeter = 0,
                   .phono = 1,
                   .phono_base = -2,
                   .phono_treble = 3,
                   .mmmc = 1,
                   .pure = 0,
                   .btl = 0,
                   .speaker = 2,
                   .dimmer = 3,
                   .subsonic = 1,
                   .attenuator = 0};
        // The reply has no state fields of its own, so the object under data is read in its place.
        QTest::addRow("only data") << R"({"data":{"state":1}})"_ba << AmpAllData{.state = 1};
        // A null state does not count as a value of its own, so data is still used, and its "12"
        // becomes 12.
        QTest::addRow("a null state of its own reads data")
            << R"({"state":null,"data":{"state":1,"volume":"12"}})"_ba
            << AmpAllData{.state = 1, .volume = 12};
        // One real value at the top is enough to settle on the reply itself: volume is 10, and the
        // state inside data is not merged in.
        QTest::addRow("its own volume beside data reads itself")
            << R"({"volume":10,"data":{"state":1}})"_ba << AmpAllData{.volume = 10};
        // The power state is also found under powerstate, while the null ssid stays unset.
        QTest::addRow("the power state under its other key")
            << R"({"powerstate":"1","ssid":null})"_ba << AmpAllData{.state = 1};
        // Here unreadable numbers become null, where the linked amplifier's record would say 0, so
        // "not known" stays apart from a real 0.
        QTest::addRow("unreadable values are null")
            << R"({"state":"on","volume":[1],"fw_version":null})"_ba << AmpAllData{};
    }

    void readsTheFullState()
    {
        QFETCH(QByteArray, reply);
        QFETCH(AmpAllData, state);
        // An empty optional would not equal a record without values, so the last row proves that a
        // record was returned.
        QCOMPARE(AmpAllData::fromResponse(*parseJson(reply)), state);
    }

    void fullStateNeedsAnObject()
    {
        // Null and a list are refused as a whole, unlike an object whose values cannot be read.
        QCOMPARE(AmpAllData::fromResponse(Json()), std::nullopt);
        QCOMPARE(AmpAllData::fromResponse(Json::array({1})), std::nullopt);
    }

    void opensWhatOpensslEnciphered_data()
    {
        QTest::addColumn<QByteArray>("iv");
        QTest::addColumn<QByteArray>("plain");

        QTest::addRow("one block")
            << QByteArray::fromHex("8f3c1a55e0d27b9460aa13c7d2e9b401") << R"({"ssid":"Studio"})"_ba;
        // The low 64 bits of the counter run over after the first block: the whole 128 bits
        // count, as the standard says.
        QTest::addRow("several blocks with a carry past 64 bits")
            << QByteArray::fromHex("0001020304050607ffffffffffffffff")
            << R"({"addr":"192.168.0.50","ssid":"Studio 5G – Höhe","rssi":"-48","mac":"00:1A:2B:3C:4D:5E"})"_ba;
        // Three bytes are followed by zeros up to the 16 of a block. The openssl command fills a
        // short IV the same way, so both sides must agree on which end gets the zeros.
        QTest::addRow("a short IV fills the counter from its start")
            << QByteArray::fromHex("0a0b0c") << R"({"addr":"10.0.0.9"})"_ba;
    }

    void opensWhatOpensslEnciphered()
    {
        QFETCH(QByteArray, iv);
        QFETCH(QByteArray, plain);
        const QByteArray cipher = opensslCtr(TestKey, iv, plain);
        // Counter mode adds no padding, so the lengths are equal; a difference means that openssl
        // itself delivered no proper cipher text.
        QCOMPARE(cipher.size(), plain.size());
        const AmpNetworkCrypto crypto(TestKey);
        // The cipher text comes from openssl and is opened by our code, and the parsed objects are
        // compared rather than their texts.
        QCOMPARE(crypto.decryptNetworkData(base64(cipher), base64(iv)), parseJson(plain));
    }

    void enciphersWhatOpensslOpens()
    {
        const AmpNetworkCrypto crypto(TestKey);
        // Enciphering takes any text, such as this address, although decryptNetworkData opens JSON
        // objects alone. That is why this direction is checked against openssl.
        const QString address = u"https://fw.example/tb190/1.0.8.bin?sig=ab12"_s;
        const std::optional<AmpCipherFields> fields = crypto.encryptToFields(address);
        QVERIFY(fields);
        // The IV is chosen inside encryptToFields, so openssl has to be given the one that was
        // returned to arrive at the same bytes.
        const QByteArray iv = QByteArray::fromBase64(fields->ivB64.toLatin1());
        QCOMPARE(iv.size(), 16);
        QCOMPARE(QByteArray::fromBase64(fields->cipherB64.toLatin1()),
            opensslCtr(TestKey, iv, address.toUtf8()));
    }

    void roundTripsWithAFreshIvEachTime()
    {
        const AmpNetworkCrypto crypto(TestKey);
        const QString text = uR"({"addr":"192.168.0.50","ssid":"Studio"})"_s;
        const std::optional<AmpCipherFields> first = crypto.encryptToFields(text);
        const std::optional<AmpCipherFields> second = crypto.encryptToFields(text);
        QVERIFY(first && second);
        // In counter mode the same key and IV give the same key stream, and two texts under one
        // stream reveal how they differ. Enciphering one text twice must therefore give a new IV
        // and new cipher text.
        QVERIFY(first->ivB64 != second->ivB64);
        QVERIFY(first->cipherB64 != second->cipherB64);
        QCOMPARE(crypto.decryptNetworkData(first->cipherB64, first->ivB64), parseJson(text));
    }

    void refusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<std::optional<QString>>("networkData");
        QTest::addColumn<std::optional<QString>>("iv");

        const AmpNetworkCrypto crypto(TestKey);
        const QByteArray iv16 = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // Enciphers with the right key and IV, so rows built with it are refused for their plain
        // text and not because deciphering went wrong.
        const auto sealed = [&](const QByteArray &plain) {
            return std::optional<QString>(base64(opensslCtr(TestKey, iv16, plain)));
        };
        const std::optional<QString> iv = base64(iv16);
        // Together with TestKey and the IV above this is a valid message; each row that uses it
        // spoils one other part.
        const std::optional<QString> object = sealed(R"({"ssid":"x"})"_ba);
        QTest::addRow("no cipher text") << TestKey << std::optional<QString>() << iv;
        // An empty text and a missing one are separate rows because the argument is an optional
        // and both forms can arrive.
        QTest::addRow("an empty cipher text") << TestKey << std::optional<QString>(u""_s) << iv;
        QTest::addRow("no IV") << TestKey << object << std::optional<QString>();
        QTest::addRow("cipher text that is no Base64")
            << TestKey << std::optional<QString>(u"not base64!"_s) << iv;
        // A short IV is filled up, but one byte more than a block is refused instead of being cut.
        QTest::addRow("an IV of 17 bytes")
            << TestKey << object << std::optional<QString>(base64(iv16 + '\x01'));
        // This deciphers and parses well, yet network data has to be an object.
        QTest::addRow("plain text that is a JSON list") << TestKey << sealed(R"([1,2])"_ba) << iv;
        QTest::addRow("plain text that is no JSON") << TestKey << sealed("ssid=x"_ba) << iv;
        // The bytes FF and FE never occur in UTF-8, so the text is refused rather than read with
        // replacement characters.
        QTest::addRow("plain bytes that are no UTF-8")
            << TestKey << sealed("{\"ssid\":\"\xff\xfe\"}"_ba) << iv;
        // Counter mode carries no check value, so a wrong key of the right length still yields
        // bytes; they are refused because they form no JSON object.
        QTest::addRow("another key") << "orvia-test-key-2"_ba << object << iv;
        QTest::addRow("a key of 15 characters") << "orvia-test-key"_ba << object << iv;
        // An empty key gives no result instead of ending the program, so an object without a key
        // can still be made and asked.
        QTest::addRow("no key configured") << QByteArray() << object << iv;
    }

    void refusesWhatItCannotOpen()
    {
        QFETCH(QByteArray, key);
        QFETCH(std::optional<QString>, networkData);
        QFETCH(std::optional<QString>, iv);
        QCOMPARE(AmpNetworkCrypto(key).decryptNetworkData(networkData, iv), std::nullopt);
    }

    void enciphersNothingWithoutTextOrKey()
    {
        // Without text there are no fields at all, not an IV with an empty cipher text.
        QCOMPARE(AmpNetworkCrypto(TestKey).encryptToFields(QString()), std::nullopt);
        QCOMPARE(AmpNetworkCrypto(QByteArray()).encryptToFields(u"x"_s), std::nullopt);
        // This key has the full 16 bytes, but the last one is a control character, and that alone
        // makes it unusable.
        QCOMPARE(AmpNetworkCrypto("orvia-test-key-\x01"_ba).encryptToFields(u"x"_s), std::nullopt);
    }
};

ORVIA_TEST(AmpRecordsTest)

} // namespace orvia::test

#include "amp_records_test.moc"
