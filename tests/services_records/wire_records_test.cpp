#include "services/records/device_health_response.h"
#include "services/records/json_plugin.h"
#include "services/records/lenient_string_plugin.h"
#include "services/records/mute_response.h"
#include "services/records/player_state_response.h"
#include "services/records/queue_checksum_response.h"
#include "services/records/queue_position_response.h"
#include "services/records/serializer_registries.h"
#include "services/records/volume_response.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Small records that exercise what the registered ones do not: nesting, lists of records and a
// list of required text.
struct WireTestInner
{
    std::optional<QString> name;
    std::optional<qint64> count;

    static constexpr std::string_view WireName = "WireTestInner";
    static constexpr auto fields()
    {
        return std::tuple{
            wireField("name", &WireTestInner::name), wireField("count", &WireTestInner::count)};
    }
    friend bool operator==(const WireTestInner &, const WireTestInner &) = default;
};

struct WireTestOuter
{
    std::optional<WireTestInner> user;
    std::optional<QList<WireTestInner>> items;
    std::optional<QList<QString>> tags;

    static constexpr std::string_view WireName = "WireTestOuter";
    static constexpr auto fields()
    {
        return std::tuple{wireField("user", &WireTestOuter::user),
            wireField("items", &WireTestOuter::items), wireField("tags", &WireTestOuter::tags)};
    }
    friend bool operator==(const WireTestOuter &, const WireTestOuter &) = default;
};

struct WireTestUnlisted
{
    std::optional<QString> name;

    static constexpr std::string_view WireName = "WireTestUnlisted";
    static constexpr auto fields()
    {
        return std::tuple{wireField("name", &WireTestUnlisted::name)};
    }
};

namespace {
namespace ORVIA_UNIT {

const Serializers &nestedTestSerializers()
{
    static const Serializers registry = [] {
        Serializers built;
        built.addRecord<WireTestOuter>();
        built.addRecord<WireTestInner>();
        built.addListOf<WireTestInner>();
        built.addListOf<QString>();
        return converterReadingSerializers(built);
    }();
    return registry;
}

// A plugin that changes lists: where a record is expected, a list gains a member "count" of 7.
class CountingListPlugin final : public SerializerPlugin
{
public:
    [[nodiscard]] std::optional<Json> beforeRead(
        const Json &value, const FullType &specifiedType) const override
    {
        if (!value.is_array() || specifiedType.type != std::type_index(typeid(WireTestInner)))
            return std::nullopt;
        Json counted = value;
        counted.push_back("count");
        counted.push_back(7);
        return counted;
    }
};

template<class T>
std::optional<QString> readAsText(const Serializers &registry, const Json &body)
{
    try {
        const std::optional<T> record = registry.read<T>(body);
        return record ? toDebugText(*record) : u"absent"_s;
    } catch (const DeserializationError &) {
        return std::nullopt;
    }
}

std::optional<QString> readByName(
    const QString &type, const Serializers &registry, const Json &body)
{
    if (type == u"PlayerStateResponse")
        return readAsText<PlayerStateResponse>(registry, body);
    if (type == u"MuteResponse")
        return readAsText<MuteResponse>(registry, body);
    if (type == u"VolumeResponse")
        return readAsText<VolumeResponse>(registry, body);
    if (type == u"QueueChecksumResponse")
        return readAsText<QueueChecksumResponse>(registry, body);
    if (type == u"QueuePositionResponse")
        return readAsText<QueuePositionResponse>(registry, body);
    if (type == u"DeviceHealthResponse")
        return readAsText<DeviceHealthResponse>(registry, body);
    if (type == u"WireTestOuter")
        return readAsText<WireTestOuter>(nestedTestSerializers(), body);
    qFatal("unknown type in table");
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class WireRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QByteArray>("body");
        // The record's diagnostic text, or empty when the whole answer must be unreadable.
        QTest::addColumn<QString>("expected");

        const QString state = u"PlayerStateResponse"_s;
        QTest::addRow("text as it stands")
            << state << u"strict"_s << R"({"titleName":"Song","playType":"MUSIC"})"_ba
            << u"PlayerStateResponse {titleName=Song, playType=MUSIC}"_s;
        QTest::addRow("fields in declaration order, not answer order")
            << state << u"lenient"_s << R"({"playType":"TIDAL","titleName":"A"})"_ba
            << u"PlayerStateResponse {titleName=A, playType=TIDAL}"_s;
        QTest::addRow("number as text: strict fails")
            << state << u"strict"_s << R"({"titleName":123})"_ba << QString();
        QTest::addRow("number as text: lenient reads digits")
            << state << u"lenient"_s << R"({"titleName":123})"_ba
            << u"PlayerStateResponse {titleName=123}"_s;
        QTest::addRow("whole real keeps its point")
            << state << u"lenient"_s << R"({"titleName":1.0,"albumName":0.5})"_ba
            << u"PlayerStateResponse {titleName=1.0, albumName=0.5}"_s;
        QTest::addRow("exponent forms")
            << state << u"lenient"_s << R"({"titleName":1e21,"albumName":1e-7,"path":0.000001})"_ba
            << u"PlayerStateResponse {titleName=1e+21, albumName=1e-7, path=0.000001}"_s;
        QTest::addRow("boolean as text")
            << state << u"lenient"_s << R"({"playType":true,"path":false})"_ba
            << u"PlayerStateResponse {playType=true, path=false}"_s;
        QTest::addRow("object where text is expected")
            << state << u"lenient"_s << R"({"titleName":{"a":1}})"_ba << QString();
        QTest::addRow("list where text is expected")
            << state << u"lenient"_s << R"({"titleName":["a"]})"_ba << QString();
        QTest::addRow("boolean field from text")
            << state << u"lenient"_s << R"({"isPlaying":"true"})"_ba << QString();
        QTest::addRow("boolean field from number")
            << state << u"lenient"_s << R"({"isPlaying":1})"_ba << QString();
        QTest::addRow("integer field from real 2.0")
            << state << u"lenient"_s << R"({"ui_state":2.0})"_ba << QString();
        QTest::addRow("integer field from text")
            << state << u"lenient"_s << R"({"ui_state":"2"})"_ba << QString();
        QTest::addRow("integer field under its wire key")
            << state << u"lenient"_s << R"({"ui_state":2,"uiState":"x"})"_ba
            << u"PlayerStateResponse {uiState=2}"_s;
        QTest::addRow("null member is absent")
            << state << u"strict"_s << R"({"titleName":null,"isPlaying":false})"_ba
            << u"PlayerStateResponse {isPlaying=false}"_s;
        QTest::addRow("unknown and case-differing keys are ignored, whatever they hold")
            << state << u"strict"_s
            << R"({"TitleName":{"x":[1]},"extra":[{"y":null}],"isplaying":"no"})"_ba
            << u"PlayerStateResponse {}"_s;
        QTest::addRow("thumbnail keeps null entries")
            << state << u"lenient"_s
            << R"({"thumbnail":[null,"http://art/1.jpg","isHires:true",7]})"_ba
            << u"PlayerStateResponse {thumbnail=[null, http://art/1.jpg, isHires:true, 7]}"_s;
        QTest::addRow("thumbnail as one text")
            << state << u"lenient"_s << R"({"thumbnail":"http://art/1.jpg"})"_ba << QString();
        QTest::addRow("thumbnail entry that is an object")
            << state << u"lenient"_s << R"({"thumbnail":[{"u":"x"}]})"_ba << QString();
        QTest::addRow("thumbnail object reads as keys and values, nulls left out")
            << state << u"lenient"_s << R"({"tempArr":{"a":"1","b":null,"c":2}})"_ba
            << u"PlayerStateResponse {tempArr=[a, 1, c, 2]}"_s;
        QTest::addRow("body that is text")
            << state << u"lenient"_s << R"("playing")"_ba << QString();
        QTest::addRow("body that is a number") << state << u"lenient"_s << "42"_ba << QString();
        QTest::addRow("null body is absent") << state << u"lenient"_s << "null"_ba << u"absent"_s;
        QTest::addRow("flat key/value list reads as a record")
            << state << u"lenient"_s << R"(["titleName","A","isPlaying",true])"_ba
            << u"PlayerStateResponse {titleName=A, isPlaying=true}"_s;
        QTest::addRow("flat list whose key is not text")
            << state << u"lenient"_s << R"([1,"A"])"_ba << QString();
        QTest::addRow("without the JSON plugin an object is not a record")
            << state << u"base"_s << R"({"titleName":"A"})"_ba << QString();

        const QString mute = u"MuteResponse"_s;
        QTest::addRow("mute 2") << mute << u"lenient"_s << R"({"mute":2})"_ba
                                << u"MuteResponse {mute=2}"_s;
        QTest::addRow("mute as text") << mute << u"lenient"_s << R"({"mute":"1"})"_ba << QString();
        QTest::addRow("mute empty object")
            << mute << u"lenient"_s << "{}"_ba << u"MuteResponse {}"_s;
        QTest::addRow("volume from number")
            << u"VolumeResponse"_s << u"lenient"_s << R"({"volumeValue":35})"_ba
            << u"VolumeResponse {volumeValue=35}"_s;
        QTest::addRow("checksum") << u"QueueChecksumResponse"_s << u"lenient"_s
                                  << R"({"checkSum":"ab12"})"_ba
                                  << u"QueueChecksumResponse {checkSum=ab12}"_s;
        QTest::addRow("position as number reads as text")
            << u"QueuePositionResponse"_s << u"lenient"_s
            << R"({"position":3,"playType":"MUSIC"})"_ba
            << u"QueuePositionResponse {position=3, playType=MUSIC}"_s;
        QTest::addRow("health flag as text") << u"DeviceHealthResponse"_s << u"lenient"_s
                                             << R"({"code":"ok","isSleep":"true"})"_ba << QString();
        QTest::addRow("health") << u"DeviceHealthResponse"_s << u"lenient"_s
                                << R"({"code":"SLEEP","isSleep":true})"_ba
                                << u"DeviceHealthResponse {code=SLEEP, isSleep=true}"_s;

        const QString outer = u"WireTestOuter"_s;
        QTest::addRow("nested record with its own keys")
            << outer << u"lenient"_s
            << R"({"user":{"name":"kim","count":3,"user":"ignored"},"tags":["a"]})"_ba
            << u"WireTestOuter {user=WireTestInner {name=kim, count=3}, tags=[a]}"_s;
        QTest::addRow("nested record failing fails the outer")
            << outer << u"lenient"_s << R"({"user":{"count":"3"}})"_ba << QString();
        QTest::addRow("list of records")
            << outer << u"lenient"_s << R"({"items":[{"name":"a"},{"count":1}]})"_ba
            << u"WireTestOuter {items=[WireTestInner {name=a}, WireTestInner {count=1}]}"_s;
        QTest::addRow("null in a list of required elements")
            << outer << u"lenient"_s << R"({"tags":["a",null]})"_ba << QString();
        QTest::addRow("object where a list of text is declared")
            << outer << u"lenient"_s << R"({"tags":{"k":"v","n":null}})"_ba
            << u"WireTestOuter {tags=[k, v]}"_s;
    }

    void readsAnswers()
    {
        QFETCH(QString, type);
        QFETCH(QString, registry);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        const Serializers lenient = converterReadingSerializers(responseMergedSerializers());
        const Serializers &chosen = registry == u"strict" ? responseSerializers()
            : registry == u"base"                         ? baseResponseSerializers()
                                                          : lenient;
        const std::optional<Json> json = parseJson(body);
        QVERIFY(json);
        const std::optional<QString> read = readByName(type, chosen, *json);
        if (expected.isEmpty()) {
            QVERIFY2(!read, qPrintable(read.value_or(QString())));
        } else {
            QVERIFY(read);
            QCOMPARE(*read, expected);
        }
    }

    void readingErrorNamesTheTypeAndTheCause()
    {
        const Serializers lenient = converterReadingSerializers(responseMergedSerializers());
        try {
            (void)lenient.read<PlayerStateResponse>(Json::parse(R"({"ui_state":2.5})"));
            QFAIL("read a real number into an integer");
        } catch (const DeserializationError &error) {
            QVERIFY2(error.message().contains(u"PlayerStateResponse"), qPrintable(error.message()));
            QVERIFY2(error.message().contains(u"ui_state"), qPrintable(error.message()));
        }
    }

    void registriesHoldTheRecords()
    {
        const QList<const Serializers *> all{
            &baseResponseSerializers(), &responseSerializers(), &responseMergedSerializers()};
        for (const Serializers *registry : all) {
            QVERIFY(registry->readerFor<PlayerStateResponse>());
            QVERIFY(registry->readerFor<MuteResponse>());
            QVERIFY(registry->readerFor<VolumeResponse>());
            QVERIFY(registry->readerFor<QueueChecksumResponse>());
            QVERIFY(registry->readerFor<QueuePositionResponse>());
            QVERIFY(registry->readerFor<DeviceHealthResponse>());
            QVERIFY(!registry->readerFor<WireTestUnlisted>());
        }
        QCOMPARE(responseMergedSerializers().readerForWireName(u"PlayerStateResponse"_s),
            responseSerializers().readerFor<PlayerStateResponse>());
        QVERIFY(responseMergedSerializers().plugins().isEmpty());
        QCOMPARE(responseSerializers().plugins(), QList{JsonPlugin::instance()});
        const Serializers reading = converterReadingSerializers(responseMergedSerializers());
        QCOMPARE(
            reading.plugins(), (QList{JsonPlugin::instance(), LenientStringPlugin::instance()}));
    }

    void unlistedTypeFailsBeforeReading()
    {
        const Serializers lenient = converterReadingSerializers(responseMergedSerializers());
        try {
            (void)lenient.read<WireTestUnlisted>(Json::parse(R"({"name":"a"})"));
            QFAIL("read a type the registry does not hold");
        } catch (const DeserializationError &error) {
            QCOMPARE(error.message(), u"No serializer for type WireTestUnlisted"_s);
        }
    }

    void laterPluginSeesTheObjectsMembers()
    {
        // Records are read from an object in place only while no later plugin may change the
        // sequence the JSON plugin makes of it.
        Serializers registry;
        registry.addRecord<WireTestOuter>();
        registry.addRecord<WireTestInner>();
        registry.addListOf<WireTestInner>();
        registry.addPlugin(JsonPlugin::instance());
        registry.addPlugin(std::make_shared<CountingListPlugin>());
        registry.addPlugin(LenientStringPlugin::instance());
        const std::optional<WireTestOuter> read = registry.read<WireTestOuter>(
            Json::parse(R"({"user":{"name":"a","count":null},"items":[{"name":"b"},[]]})"));
        QVERIFY(read);
        QCOMPARE(toDebugText(*read),
            u"WireTestOuter {user=WireTestInner {name=a, count=7}, items=[WireTestInner "
            "{name=b, count=7}, WireTestInner {count=7}]}"_s);
    }

    void missingListFactoryNamesTheListType()
    {
        Serializers registry;
        registry.addRecord<WireTestOuter>();
        registry.addRecord<WireTestInner>();
        registry.addPlugin(JsonPlugin::instance());
        QVERIFY(registry.read<WireTestOuter>(Json::parse(R"({"user":{"name":"a"}})")));
        try {
            (void)registry.read<WireTestOuter>(Json::parse(R"({"items":[]})"));
            QFAIL("read a list without a factory");
        } catch (const DeserializationError &error) {
            QVERIFY2(
                error.message().contains(u"BuiltList<WireTestInner>"), qPrintable(error.message()));
        }
    }

    void factoryServesBothAbsenceFlags()
    {
        Serializers registry;
        registry.addListFactory(FullType::of<QList<QString>>(false),
            [] { return std::any(QList<QString>{u"first"_s}); });
        // A second registration for the same type changes nothing.
        registry.addListFactory(FullType::of<QList<QString>>(true),
            [] { return std::any(QList<QString>{u"second"_s}); });
        for (const bool nullable : {false, true}) {
            const std::any list = registry.newListBuilder(FullType::of<QList<QString>>(nullable));
            QCOMPARE(std::any_cast<QList<QString>>(list), QList<QString>{u"first"_s});
        }
    }

    void sameTextReadsEqualAndHashesAlike()
    {
        const Serializers lenient = converterReadingSerializers(responseMergedSerializers());
        const Json body = Json::parse(
            R"({"titleName":"A","thumbnail":[null,"x"],"isPlaying":true,"ui_state":1,"favCnt":2})");
        const auto first = lenient.read<PlayerStateResponse>(body);
        const auto second = lenient.read<PlayerStateResponse>(body);
        QVERIFY(first && second);
        QCOMPARE(*first, *second);
        QCOMPARE(qHash(*first), qHash(*second));

        PlayerStateResponse other = *first;
        other.thumbnail = QList<std::optional<QString>>{std::nullopt, u"y"_s};
        QVERIFY(other != *first);
        QVERIFY(qHash(other) != qHash(*first));
        // An absent entry differs from an empty one.
        PlayerStateResponse empty;
        PlayerStateResponse blank;
        blank.titleName = QString();
        QVERIFY(empty != blank);
        QVERIFY(qHash(empty) != qHash(blank));
    }

    void stateReplyIsNormalisedForTheReader_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        QTest::addRow("data wrapper, numbers and flag words")
            << R"({"code":"200","data":{"titleName":"A","isPlaying":"1","curPosition":12000,"duration":"240000"}})"_ba
            << u"PlayerStateResponse {titleName=A, isPlaying=true, curPosition=12000, duration=240000}"_s;
        QTest::addRow("blank inner position takes the top level")
            << R"({"curPosition":"5","buf":" ","data":{"curPosition":"","buf":"  "}})"_ba
            << u"PlayerStateResponse {curPosition=5, buf=  }"_s;
        QTest::addRow("missing inner duration takes the top level number")
            << R"({"duration":180,"data":{"titleName":"A"}})"_ba
            << u"PlayerStateResponse {titleName=A, duration=180}"_s;
        QTest::addRow("top level is not used without a data object")
            << R"({"data":"x","titleName":"B","volume":30,"favCnt":7})"_ba
            << u"PlayerStateResponse {titleName=B, volume=30, favCnt=7}"_s;
        QTest::addRow("flag words and numbers")
            << R"({"isPlaying":"maybe","isFavorite":0,"isHdmiOn":" TRUE "})"_ba
            << u"PlayerStateResponse {isFavorite=false, isHdmiOn=true}"_s;
        QTest::addRow("ui_state text")
            << R"({"ui_state":" 2 "})"_ba << u"PlayerStateResponse {uiState=2}"_s;
        QTest::addRow("ui_state text that is no number")
            << R"({"ui_state":"hi"})"_ba << u"PlayerStateResponse {uiState=0}"_s;
        QTest::addRow("ui_state real still fails") << R"({"ui_state":2.5})"_ba << QString();
        QTest::addRow("title object still fails") << R"({"data":{"titleName":{}}})"_ba << QString();
        QTest::addRow("reply that is not an object") << R"("busy")"_ba << QString();
    }

    void stateReplyIsNormalisedForTheReader()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        const Serializers lenient = converterReadingSerializers(responseMergedSerializers());
        const Json body = PlayerStateResponse::normaliseStateReply(Json::parse(reply));
        const std::optional<QString> read = readAsText<PlayerStateResponse>(lenient, body);
        if (expected.isEmpty()) {
            QVERIFY2(!read, qPrintable(read.value_or(QString())));
        } else {
            QVERIFY(read);
            QCOMPARE(*read, expected);
        }
    }
};

} // namespace orvia::test

using orvia::test::WireRecordsTest;
ORVIA_TEST(WireRecordsTest)
#include "wire_records_test.moc"
