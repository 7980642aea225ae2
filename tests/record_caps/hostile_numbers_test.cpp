/*
 * Feeds hostile JSON numbers to the code that turns outside values into integers, and compares
 * what comes out as text. A table of small lambdas wraps the number in the record its reader
 * expects, calls the reader, and renders the result as digits, "none" or "refused". The data
 * function adds rows of a table key, a number and the expected text; the test then looks the key
 * up and calls the lambda. That key is the one link between table and rows, so it must be spelled
 * alike in both. A separate test covers a count sent as text.
 */
#include "core/equalizer_local_store.h"
#include "data/noti/device_noti_message.h"
#include "data/stores/feed_module_codec.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/cloud/orvia_social_feed_dio_service.h"
#include "services/http/http_response.h"
#include "services/interceptors/token_refresh_interceptor.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "services/streamer/orvia_music_dio_service.h"
#include "services/streamer/orvia_remote_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/bugs/bugs_login.h"
#include "sources/library_folder/library_folder.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "usecases/social_feed_use_cases.h"

#include <QHash>
#include <QTest>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// What a reader keeps of one number: its value as text, "none", or "refused" when the reader
// turns the record down.
using Reader = std::function<QString(const Json &number)>;

// Works for int and 64-bit readers alike: QString::number picks the overload for the type held, so
// nothing is narrowed on its way to the comparison.
template<class Number>
QString kept(const std::optional<Number> &number)
{
    // A held 0 prints as "0", so the rows can tell "no number" from "zero".
    return number ? QString::number(*number) : u"none"_s;
}

// Each reader of an outside number that reaches an integer, by family, fed the number where
// its record carries it.
const QHash<QString, Reader> &readers()
{
    // Built on the first call and shared by later ones; returning a reference spares a copy for
    // each row.
    static const QHash<QString, Reader> all{
        // Service answers.
        {u"bugs page total"_s,
            [](const Json &n) {
                return kept(BugsContentDioService::pagerTotal(
                    Json{{"pager", {{"total_count", n}}}}, 10, Json::object()));
            }},
        {u"video site page total"_s,
            [](const Json &n) {
                return kept(NewpipeDioService::playlistPageOf(
                    Json{{"data", Json::array()}, {"totalCount", n}}, 1, 20)
                                .total);
            }},
        {u"feed new posts"_s,
            [](const Json &n) {
                return QString::number(OrviaSocialFeedDioService::readNewCount(Json{{"count", n}}));
            }},
        {u"feed picture id"_s,
            [](const Json &n) {
                // The id stays JSON, so dump() shows its kind as well as its value: text keeps its
                // quotes, a number prints bare digits.
                const std::optional<Json> id = SocialFeedUseCases::imageIdOf(&n);
                return id ? fromStd(id->dump()) : u"none"_s;
            }},
        {u"Tidal total"_s,
            [](const Json &n) {
                return kept(TidalContentDioService::totalCount(Json{{"totalNumberOfItems", n}}));
            }},
        {u"Tidal sub-status"_s,
            [](const Json &n) {
                return QString::number(
                    tidalSubStatus(ResponseBody::fromJson(Json{{"subStatus", n}})));
            }},
        {u"Bugs number"_s, [](const Json &n) { return QString::number(BugsLogin::toInt(&n)); }},
        // The streamer's answers and notifications.
        {u"sleep timer"_s,
            [](const Json &n) {
                return QString::number(OrviaRemoteDioService::readSleepTimer(Json{{"timer", n}}));
            }},
        {u"music play type"_s,
            [](const Json &n) {
                return kept(OrviaMusicDioService::parseMusicPlayType(Json{{"musicPlaytype", n}}));
            }},
        {u"notified volume"_s,
            [](const Json &n) {
                return kept(DeviceNotiMessage{.payload = Json{{"volume", n}}}.volume());
            }},
        {u"notified mute position"_s,
            [](const Json &n) {
                return kept(DeviceNotiMessage{.payload = Json{{"position", n}}}.position());
            }},
        // Files this app keeps.
        {u"equaliser mode"_s,
            [](const Json &n) {
                return QString::number(
                    EqualizerLocalSnapshot::fromJson(Json{{"eqMode", n}})->eqMode);
            }},
        {u"equaliser gain"_s,
            [](const Json &n) {
                // The list is copied out of the temporary snapshot because it is looked at twice,
                // once for emptiness and once for its first value.
                const QList<int> gains = EqualizerLocalSnapshot::fromJson(
                    Json{{"gainValue",
                        Json::array({n})}})->gainValue;
                // A gain that reads as no number is dropped from the list instead of becoming 0,
                // so the text row finds an empty list here.
                return gains.isEmpty() ? u"none"_s : QString::number(gains.first());
            }},
        {u"feed row chip rows"_s,
            [](const Json &n) {
                // The decoder turns a row down by throwing. Title and items are the same for the
                // four numbers, so a throw in one row alone comes from chipRows.
                try {
                    return QString::number(feed_module_codec::decodeModules(
                        Json::array({{{"title", "t"}, {"items", Json::array()}, {"chipRows", n}}}))
                                               .first()
                                               .chipRows);
                } catch (const std::exception &) {
                    return u"refused"_s;
                }
            }},
        // The maker's cloud's library folders.
        {u"library folder id"_s,
            [](const Json &n) {
                try {
                    return QString::number(
                        LibraryFolder::fromJson(Json{{"id", n}, {"name", "f"}}).id);
                } catch (const std::exception &) {
                    return u"refused"_s;
                }
            }},
        {u"library folder picture"_s,
            [](const Json &n) {
                // This record carries no id, yet three of its rows expect a number, so decoding
                // has to work without one.
                try {
                    return QString::number(LibraryFolder::fromJson(
                        Json{{"thumbnailIndex", n},
                            {"name", "f"}}).thumbnailIndex);
                } catch (const std::exception &) {
                    return u"refused"_s;
                }
            }},
    };
    return all;
}

// The limits 2^63 - 1 and 2^31 - 1, written as text because results are compared as text.
const QString Int64Max = u"9223372036854775807"_s;
const QString IntMax = u"2147483647"_s;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Hostile numbers where the readers expect a whole number: far past any integer (1e103), a
// negative one, text that reads as no number, and 2^63 (one past qint64 as an unsigned JSON
// number). Each reader keeps a number in its integer's range, or none, or turns the record
// down; never a wrapped or undefined value.
class HostileNumbersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with the test of the same name without "_data". Sixteen readers with four
    // numbers each make 64 rows.
    void eachReaderKeepsANumberInRange_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<Json>("number");
        QTest::addColumn<QString>("keeps");
        const Json huge = 1e103;
        const Json minusOne = -1;
        // A JSON string, not a floating-point NaN.
        const Json nanText = "NaN";
        // Read as signed 64-bit, these bits are -9223372036854775808, and cut to 32 bits they are
        // 0; a plain cast would give one of those.
        const Json twoTo63 = std::uint64_t(9223372036854775808u);
        const auto rows = [&](const QString &reader, const QStringList &keeps) {
            // The order matters: the texts passed to each rows() call below are matched to these
            // four numbers by position.
            const QList<std::pair<const char *, Json>> numbers{
                {"1e103", huge}, {"-1", minusOne}, {"NaN text", nanText}, {"2^63", twoTo63}};
            for (qsizetype i = 0; i < numbers.size(); ++i) {
                QTest::addRow("%s, %s", qPrintable(reader), numbers.at(i).first)
                    << reader << numbers.at(i).second << keeps.at(i);
            }
        };
        rows(u"bugs page total"_s, {Int64Max, u"-1"_s, u"none"_s, Int64Max});
        // A negative total and a text both become a held 0 here, not "none".
        rows(u"video site page total"_s, {Int64Max, u"0"_s, u"0"_s, Int64Max});
        rows(u"feed new posts"_s, {IntMax, u"-1"_s, u"0"_s, IntMax});
        // 1e103 is held to the 64-bit limit, but 2^63 passes through unchanged, one past that
        // limit, since the id is kept as JSON and not as a qint64.
        rows(u"feed picture id"_s, {Int64Max, u"-1"_s, u"\"NaN\""_s, u"9223372036854775808"_s});
        // The two numbers past the range part ways: 1e103 gives no total, while 2^63 is held to
        // the limit.
        rows(u"Tidal total"_s, {u"none"_s, u"-1"_s, u"none"_s, Int64Max});
        // -1 is also the answer for a value that can't be read, so the "-1" row can't tell a kept
        // number from that fallback.
        rows(u"Tidal sub-status"_s, {u"-1"_s, u"-1"_s, u"-1"_s, IntMax});
        // 1e103 is held to the limit, while the unsigned 2^63 falls back to 0.
        rows(u"Bugs number"_s, {Int64Max, u"-1"_s, u"0"_s, u"0"_s});
        rows(u"sleep timer"_s, {u"0"_s, u"-1"_s, u"0"_s, u"0"_s});
        rows(u"music play type"_s, {u"none"_s, u"-1"_s, u"none"_s, u"none"_s});
        rows(u"notified volume"_s, {u"none"_s, u"-1"_s, u"none"_s, u"none"_s});
        rows(u"notified mute position"_s, {u"none"_s, u"-1"_s, u"none"_s, u"none"_s});
        rows(u"equaliser mode"_s, {IntMax, u"-1"_s, u"0"_s, IntMax});
        // Text gives no gain at all, unlike the mode above, where it gives 0.
        rows(u"equaliser gain"_s, {IntMax, u"-1"_s, u"none"_s, IntMax});
        // From here on text turns the whole record down, while numbers past the range are still
        // held to the field's limit.
        rows(u"feed row chip rows"_s, {IntMax, u"-1"_s, u"refused"_s, IntMax});
        rows(u"library folder id"_s, {Int64Max, u"-1"_s, u"refused"_s, Int64Max});
        rows(u"library folder picture"_s, {IntMax, u"-1"_s, u"refused"_s, IntMax});
    }

    // A count sent as text past int: held to int, not wrapped.
    void aCountInTextPastIntIsHeld()
    {
        // Cut to 32 bits, 9999999999 would be 1410065407, a believable count that nobody would
        // notice as wrong.
        QCOMPARE(OrviaSocialFeedDioService::readNewCount(Json{{"count", "9999999999"}}),
            std::numeric_limits<int>::max());
    }

    void eachReaderKeepsANumberInRange()
    {
        QFETCH(QString, reader);
        QFETCH(Json, number);
        QFETCH(QString, keeps);
        // Guards against a misspelled key: value() would then give an empty function, and calling
        // that throws. QVERIFY leaves the test before it gets that far.
        QVERIFY(readers().contains(reader));
        QCOMPARE(readers().value(reader)(number), keeps);
    }
};

} // namespace orvia::test

using orvia::test::HostileNumbersTest;
ORVIA_TEST(HostileNumbersTest)
#include "hostile_numbers_test.moc"
