/*
 * Pins down how loosely typed JSON values become ids, flags, counts and the object that holds a
 * playlist list. The slots ending in _data fill a table, and Qt Test runs the slot of the same
 * name once for each row. The replies come from the reply helper, which swaps single quotes for
 * double ones before parsing and aborts the run on text that is not JSON. The id and flag rows
 * build their Json values directly, because the JSON type itself (integer, real, text) decides
 * some of the results.
 */
#include "cloud_records_support.h"
#include "data/dtos/orvia_dto.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_records;

// The class is declared in a .cpp file, so the moc output has to be included at the end of that
// file; without it the Q_OBJECT members would be undefined at link time.
class OrviaIdStringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalisesIds_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("id");

        QTest::addRow("null") << Json(nullptr) << QString();
        QTest::addRow("empty text") << Json("") << QString();
        QTest::addRow("blank text") << Json("   ") << QString();
        // The word null counts as no id after trimming and in any letter case, just like a JSON
        // null.
        QTest::addRow("null word, padded") << Json(" null ") << QString();
        QTest::addRow("null word, upper case") << Json("NULL") << QString();
        QTest::addRow("integer") << Json(7) << u"7"_s;
        QTest::addRow("negative integer") << Json(-42) << u"-42"_s;
        // This is 2^64 - 1: a detour through a signed 64-bit integer or a double would change its
        // digits.
        QTest::addRow("largest unsigned")
            << Json(std::numeric_limits<quint64>::max()) << u"18446744073709551615"_s;
        QTest::addRow("whole real") << Json(7.0) << u"7"_s;
        // The sign of a negative zero has to go, or one id would exist as both "0" and "-0".
        QTest::addRow("negative zero") << Json(-0.0) << u"0"_s;
        QTest::addRow("fractional real") << Json(7.25) << u"7.25"_s;
        // 1e20 lies beyond the 64-bit integers, yet it must be written out in full and without an
        // exponent.
        QTest::addRow("huge whole real") << Json(1e20) << u"100000000000000000000"_s;
        QTest::addRow("infinity") << Json(std::numeric_limits<double>::infinity()) << QString();
        QTest::addRow("not a number")
            << Json(std::numeric_limits<double>::quiet_NaN()) << QString();
        QTest::addRow("zero text") << Json("0") << u"0"_s;
        // Plain digits in a text keep their form, so 007 does not become 7, whereas "+5", "12.0"
        // and "1e3" below are rewritten as whole numbers.
        QTest::addRow("leading zeros kept") << Json("007") << u"007"_s;
        QTest::addRow("padded digits") << Json(" 42 ") << u"42"_s;
        QTest::addRow("plus sign") << Json("+5") << u"5"_s;
        QTest::addRow("whole real text") << Json("12.0") << u"12"_s;
        QTest::addRow("negative whole real text") << Json("-12.0") << u"-12"_s;
        QTest::addRow("exponent text") << Json("1e3") << u"1000"_s;
        QTest::addRow("fractional text") << Json("12.5") << u"12.5"_s;
        // As text, Infinity is a word like any other and is kept; the real infinity above gives an
        // empty id.
        QTest::addRow("infinite text") << Json("Infinity") << u"Infinity"_s;
        QTest::addRow("word") << Json("abc") << u"abc"_s;
        QTest::addRow("padded word") << Json("  a b  ") << u"a b"_s;
        // Twenty nines exceed the largest unsigned 64-bit value, and a double would round them to
        // 1e20, so the text has to pass through untouched.
        QTest::addRow("digits beyond 64 bits kept")
            << Json("99999999999999999999") << u"99999999999999999999"_s;
        QTest::addRow("boolean") << Json(true) << u"true"_s;
    }
    void normalisesIds()
    {
        QFETCH(Json, value);
        QFETCH(QString, id);
        QCOMPARE(OrviaDto::idString(value), id);
        // The value form and the pointer form must agree on every row; the pointer form also
        // accepts nullptr for a missing member, which gives an empty id.
        QCOMPARE(OrviaDto::idString(&value), id);
    }

    void absentIdIsEmpty() { QCOMPARE(OrviaDto::idString(nullptr), QString()); }

    void readsPlaylistFlags_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<bool>("flag");

        QTest::addRow("true") << Json(true) << true;
        QTest::addRow("false") << Json(false) << false;
        QTest::addRow("true word, padded, upper case") << Json(" TRUE ") << true;
        QTest::addRow("one text") << Json("1") << true;
        QTest::addRow("one") << Json(1) << true;
        // The number type matters: the integer 1 sets the flag, but the real 1.0 does not,
        // although the two compare equal as numbers.
        QTest::addRow("one as a real") << Json(1.0) << false;
        QTest::addRow("two") << Json(2) << false;
        QTest::addRow("false word") << Json("false") << false;
        QTest::addRow("other word") << Json("yes") << false;
        QTest::addRow("null") << Json(nullptr) << false;
    }
    void readsPlaylistFlags()
    {
        QFETCH(Json, value);
        QFETCH(bool, flag);
        QCOMPARE(playlistIsOrviaFlag(&value), flag);
    }

    void absentPlaylistFlagIsFalse() { QCOMPARE(playlistIsOrviaFlag(nullptr), false); }

    void countsTotals_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<qint64>("count"); // -99: no count

        // An own count of zero, here even as text, gives way to the count of 5 under data.
        QTest::addRow("zero text falls back to the data count")
            << reply("{'total':'0','data':{'totalCount':5}}") << qint64(5);
        QTest::addRow("zero beside an empty playlist list")
            << reply("{'totalCount':0,'playlists':[]}") << qint64(0);
        QTest::addRow("own count wins")
            << reply("{'totalCount':2,'data':{'totalCount':9}}") << qint64(2);
        // A real loses its fraction, so 12.9 gives 12, while the text '2.5' further down gives no
        // count at all.
        QTest::addRow("real is cut") << reply("{'totalCount':12.9}") << qint64(12);
        QTest::addRow("total when totalCount is null")
            << reply("{'totalCount':null,'total':4}") << qint64(4);
        QTest::addRow("only the data count") << reply("{'data':{'total':3}}") << qint64(3);
        // A zero under data does not replace the reply's own count, even when that count is -1.
        QTest::addRow("data count of zero keeps the own count")
            << reply("{'totalCount':-1,'data':{'totalCount':0}}") << qint64(-1);
        QTest::addRow("padded text") << reply("{'total':' 17 '}") << qint64(17);
        QTest::addRow("unreadable text") << reply("{'total':'many'}") << qint64(-99);
        QTest::addRow("fractional text") << reply("{'total':'2.5'}") << qint64(-99);
        QTest::addRow("none") << reply("{'playlists':[]}") << qint64(-99);
        QTest::addRow("data that is not an object") << reply("{'data':[1,2]}") << qint64(-99);
    }
    void countsTotals()
    {
        QFETCH(Json, reply);
        QFETCH(qint64, count);
        QCOMPARE(OrviaDto::totalCountOf(reply).value_or(-99), count);
    }

    void findsPlaylistRoot_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<Json>("root");

        // The outer list is empty and the inner one is not, yet the outer object is expected:
        // having the list matters, not what it holds.
        const Json atTop = reply("{'playlists':[],'data':{'playlists':[{'id':1}]}}");
        const Json recommends = reply("{'recommends':[],'data':{'x':1}}");
        const Json wrapped = reply("{'code':200,'data':{'playlists':[{'id':1}],'totalCount':1}}");
        // Here data is text and cannot be a root, so the whole reply is expected back.
        const Json bare = reply("{'code':200,'data':'none'}");
        QTest::addRow("list at the top") << atTop << atTop;
        QTest::addRow("recommends at the top") << recommends << recommends;
        QTest::addRow("data object") << wrapped << wrapped["data"];
        QTest::addRow("no data object") << bare << bare;
    }
    void findsPlaylistRoot()
    {
        QFETCH(Json, reply);
        QFETCH(Json, root);
        const Json found = OrviaDto::playlistRoot(reply);
        // The dump shows the root that was actually found when the comparison fails.
        QVERIFY2(found == root, found.dump().c_str());
    }
};

ORVIA_TEST(OrviaIdStringTest)

} // namespace orvia::test

#include "orvia_id_string_test.moc"
