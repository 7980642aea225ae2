/*
 * Pins down how loosely typed JSON values turn into text, integers, flags and payloads, by running
 * small literals through the readers and comparing with expected results. In the table tests a
 * slot ending in _data fills the rows, and the slot of the same name runs once per row, fetching
 * the columns by name. Related readers get the same value, so the columns show where their rules
 * part. Readers that take a pointer accept null as "no value", which lets the result of a member
 * lookup go straight into them. The tests share no state, so each can run alone.
 */
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json lenientTestJson(const char *text)
{
    return Json::parse(text);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// -1 in the tables stands for "no integer".
class LenientJsonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForm_data()
    {
        // The column names and types have to match the QFETCH calls in textForm(), since Qt Test
        // looks the values up by name at run time.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");

        // The blanks at both ends survive: this form never trims, unlike
        // firstNonBlankMemberText(), which does.
        QTest::addRow("text unchanged") << R"(" a b ")"_ba << u" a b "_s;
        QTest::addRow("integer") << "12"_ba << u"12"_s;
        QTest::addRow("negative integer") << "-7"_ba << u"-7"_s;
        // This is 2^64 - 1, which no qint64 can hold, so the conversion has to keep unsigned
        // numbers unsigned; a detour through qint64 would lose the value.
        QTest::addRow("largest unsigned") << "18446744073709551615"_ba << u"18446744073709551615"_s;
        QTest::addRow("whole real keeps its point") << "2.0"_ba << u"2.0"_s;
        QTest::addRow("real") << "0.5"_ba << u"0.5"_s;
        // All 17 significant digits are needed here: with fewer, the text would read back as 0.3,
        // a different double.
        QTest::addRow("shortest round trip")
            << "0.30000000000000004"_ba << u"0.30000000000000004"_s;
        // This row and the next fix the upper switch of notation: 1e20 is still written out in
        // full with a trailing ".0", while 1e21 takes an exponent with a plus sign.
        QTest::addRow("large real in fixed form") << "1e20"_ba << u"100000000000000000000.0"_s;
        QTest::addRow("exponent from 1e21") << "1e21"_ba << u"1e+21"_s;
        // The lower switch lies between this row and the one after it: 0.000001 stays fixed,
        // 1.5e-7 takes an exponent, and that exponent is not padded to two digits.
        QTest::addRow("small real in exponent form") << "1.5e-7"_ba << u"1.5e-7"_s;
        QTest::addRow("1e-6 still fixed") << "0.000001"_ba << u"0.000001"_s;
        QTest::addRow("true") << "true"_ba << u"true"_s;
        // A bare null gives the word "null" here, whereas memberText() gives an empty string for a
        // member that is null.
        QTest::addRow("null") << "null"_ba << u"null"_s;
        QTest::addRow("object as JSON") << R"({"a":1})"_ba << uR"({"a":1})"_s;
    }

    void textForm()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(lenientTextForm(lenientTestJson(value.constData())), text);
    }

    void integerReaders_data()
    {
        // One column per reader, in the order integerReaders() calls them. As -1 means "no
        // integer", a row whose true result were -1 could not be told from a refusal, so the rows
        // avoid that value.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("exactOrText");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<qint64>("truncated");
        QTest::addColumn<qint64>("truncatedOrAnyText");

        QTest::addRow("integer") << "12"_ba << qint64(12) << qint64(12) << qint64(12) << qint64(12);
        QTest::addRow("digits in text")
            << R"("42")"_ba << qint64(42) << qint64(42) << qint64(42) << qint64(42);
        // Blanks around the digits and a sign do not stop any of the four readers, although the
        // text form above keeps blanks as they are.
        QTest::addRow("text with blanks and sign")
            << R"(" -42 ")"_ba << qint64(-42) << qint64(-42) << qint64(-42) << qint64(-42);
        QTest::addRow("plus sign in text")
            << R"("+19")"_ba << qint64(19) << qint64(19) << qint64(19) << qint64(19);
        // The one point where the two cutting readers differ: 0x1F is 1 * 16 + 15 = 31 for those
        // that take any integer text, while the decimal one refuses it.
        QTest::addRow("hexadecimal text")
            << R"("0x1F")"_ba << qint64(31) << qint64(31) << qint64(-1) << qint64(31);
        QTest::addRow("negative hexadecimal text")
            << R"(" -0x10")"_ba << qint64(-16) << qint64(-16) << qint64(-1) << qint64(-16);
        // The exact reader refuses a real even when nothing would be lost: 12.0 gives no integer
        // there, but 12 in the other three.
        QTest::addRow("whole real")
            << "12.0"_ba << qint64(-1) << qint64(12) << qint64(12) << qint64(12);
        QTest::addRow("real below a half")
            << "13.4"_ba << qint64(-1) << qint64(13) << qint64(13) << qint64(13);
        QTest::addRow("real above a half")
            << "13.9"_ba << qint64(-1) << qint64(14) << qint64(13) << qint64(13);
        // A negative half tells the methods apart: rounding goes away from zero to -3, cutting
        // goes toward zero to -2, and a floor would have given -3 in the cutting columns as well.
        QTest::addRow("half rounds away from zero, cut toward it")
            << "-2.5"_ba << qint64(-1) << qint64(-3) << qint64(-2) << qint64(-2);
        // Only a JSON number may have a fraction. The same digits as text are refused by all four,
        // including the readers that would round or cut 12.5.
        QTest::addRow("real in text is not an integer")
            << R"("12.5")"_ba << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::addRow("word") << R"("abc")"_ba << qint64(-1) << qint64(-1) << qint64(-1)
                              << qint64(-1);
        QTest::addRow("empty text")
            << R"("")"_ba << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::addRow("boolean") << "true"_ba << qint64(-1) << qint64(-1) << qint64(-1)
                                 << qint64(-1);
        QTest::addRow("null") << "null"_ba << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
        // 2^63 is one more than the largest qint64. It must be refused, not wrapped round to the
        // smallest one.
        QTest::addRow("beyond 64 bits")
            << "9223372036854775808"_ba << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
        // A real needs its own range check before the cast, since 1e19 lies above 2^63, about
        // 9.22e18, and casting it to qint64 would be undefined.
        QTest::addRow("real beyond 64 bits")
            << "1e19"_ba << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
        // The lower limit is still valid. Reading the digits as a positive number first and
        // negating afterwards would fail, because 9223372036854775808 alone does not fit.
        QTest::addRow("smallest 64-bit text")
            << R"("-9223372036854775808")"_ba << std::numeric_limits<qint64>::min()
            << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::min()
            << std::numeric_limits<qint64>::min();
    }

    void integerReaders()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, exactOrText);
        QFETCH(qint64, rounded);
        QFETCH(qint64, truncated);
        QFETCH(qint64, truncatedOrAnyText);
        // A named value, because the readers take its address and it has to outlive the four
        // calls.
        const Json json = lenientTestJson(value.constData());
        QCOMPARE(integerOrIntegerText(&json).value_or(-1), exactOrText);
        QCOMPARE(roundedInteger(&json).value_or(-1), rounded);
        QCOMPARE(integerPartOrDecimalText(&json).value_or(-1), truncated);
        QCOMPARE(integerPartOrIntegerText(&json).value_or(-1), truncatedOrAnyText);
    }

    // Every JSON number, however large, becomes an integer within range: a plain cast of
    // 1e103 is undefined (and showed as -9223372036854775808 in a release build).
    void clampedConversions_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<int>("narrow");
        // The limits are taken from the types, so the expected values are the exact ends of each
        // range: numbers beyond them stop there and are not refused, in contrast to the integer
        // readers above.
        const qint64 most = std::numeric_limits<qint64>::max();
        const qint64 least = std::numeric_limits<qint64>::min();
        const int mostInt = std::numeric_limits<int>::max();
        const int leastInt = std::numeric_limits<int>::min();
        QTest::addRow("an integer") << "42"_ba << qint64(42) << 42;
        QTest::addRow("a real, cut toward zero") << "-13.9"_ba << qint64(-13) << -13;
        QTest::addRow("1e103") << "1e103"_ba << most << mostInt;
        QTest::addRow("-1e103") << "-1e103"_ba << least << leastInt;
        // The edge case for a range check in doubles: 2^63 - 1 has no exact double and becomes
        // 2^63 when converted, so a test for "greater than the maximum" would let this value
        // through to an undefined cast.
        QTest::addRow("2^63 as a real") << "9223372036854775808.0"_ba << most << mostInt;
        QTest::addRow("past qint64, unsigned") << "18446744073709551615"_ba << most << mostInt;
        // 2^32 fits qint64 but not int. Keeping only the low 32 bits would give 0, so the
        // narrowing step must clamp too.
        QTest::addRow("past int") << "4294967296"_ba << qint64(4294967296) << mostInt;
        QTest::addRow("below int") << "-4294967296"_ba << qint64(-4294967296) << leastInt;
        // Text is not read as a number here, even if it holds digits: "12" gives 0, whereas the
        // integer readers above would give 12.
        QTest::addRow("no number") << "\"12\""_ba << qint64(0) << 0;
    }

    void clampedConversions()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, integer);
        QFETCH(int, narrow);
        const Json json = lenientTestJson(value.constData());
        QCOMPARE(clampedInteger(json), integer);
        // The narrow result is reached in two steps, first clamped to qint64 and then to int; the
        // direct way from a double is checked below and must agree with it.
        QCOMPARE(clampedInt(clampedInteger(json)), narrow);
        // Only rows that parse as reals go through the overloads for double, such as -13.9 and
        // 1e103.
        if (json.is_number_float()) {
            QCOMPARE(clampedInteger(json.get<double>()), integer);
            QCOMPARE(clampedInt(json.get<double>()), narrow);
        }
    }

    void clampedConversionsOfNaN()
    {
        // NaN compares false with every bound, so range checks alone would let it reach the cast;
        // it has to be caught separately and gives 0. Infinity does compare and is clamped like
        // any large number.
        QCOMPARE(clampedInteger(std::numeric_limits<double>::quiet_NaN()), qint64(0));
        QCOMPARE(clampedInt(std::numeric_limits<double>::quiet_NaN()), 0);
        QCOMPARE(
            clampedInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    }

    void numberLabels_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("label");
        // A whole number loses its point in a label, 96.0 becoming "96", while lenientTextForm()
        // keeps it, 2.0 staying "2.0".
        QTest::addRow("whole") << 96.0 << u"96"_s;
        QTest::addRow("a fraction") << 44.1 << u"44.1"_s;
        // A label for a huge number stays short through its exponent; written out in full it would
        // have 104 digits.
        QTest::addRow("1e103") << 1e103 << u"1e+103"_s;
        QTest::addRow("-1e103") << -1e103 << u"-1e+103"_s;
    }

    void numberLabels()
    {
        QFETCH(double, number);
        QFETCH(QString, label);
        QCOMPARE(numberLabel(number), label);
    }

    // One reply read member by member; "absent" in the present column stands for
    // std::nullopt.
    void memberReaders_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("has");

        QTest::addRow("text") << "s"_ba << u" a "_s << u" a "_s << true;
        // A null QString equals an empty one in Qt, so the text column cannot tell empty from
        // missing; only the present column does, by giving "" here and "absent" for a missing
        // member.
        QTest::addRow("empty text is present") << "e"_ba << QString() << u""_s << true;
        QTest::addRow("integer") << "i"_ba << u"12"_s << u"12"_s << true;
        QTest::addRow("flag") << "b"_ba << u"false"_s << u"false"_s << true;
        // The three notions part on null: the member exists, its text is empty, and the "present"
        // readers treat it as if it were missing.
        QTest::addRow("null is a member, but not present")
            << "n"_ba << QString() << u"absent"_s << true;
        QTest::addRow("missing") << "x"_ba << QString() << u"absent"_s << false;
    }

    void memberReaders()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, text);
        QFETCH(QString, present);
        QFETCH(bool, has);
        const Json reply = lenientTestJson(R"({"s":" a ","e":"","i":12,"b":false,"n":null})");
        // The view only points into the fetched key, which lives to the end of the method. The
        // size is passed explicitly, so no terminating zero is relied on.
        const std::string_view name(key.constData(), size_t(key.size()));
        // Looking the member up first and reading it afterwards must give the same as the one-step
        // memberText(); the present pair below is held to the same rule.
        QCOMPARE(valueText(member(reply, name)), text);
        QCOMPARE(memberText(reply, name), text);
        QCOMPARE(presentText(member(reply, name)).value_or(u"absent"_s), present);
        QCOMPARE(presentMemberText(reply, name).value_or(u"absent"_s), present);
        QCOMPARE(hasMember(reply, name), has);
    }

    void missingValuesReadAsAbsent()
    {
        const Json reply = lenientTestJson(R"({"n":null,"t":"x"})");
        // The failed lookup feeds straight into the reader, so a caller need not test for a
        // missing member in between.
        QCOMPARE(integerOrIntegerText(member(reply, "missing")), std::nullopt);
        QCOMPARE(roundedInteger(nullptr), std::nullopt);
        QCOMPARE(integerPartOrDecimalText(nullptr), std::nullopt);
        QCOMPARE(integerPartOrIntegerText(nullptr), std::nullopt);
        QCOMPARE(valueText(nullptr), QString());
        QCOMPARE(presentText(nullptr), std::nullopt);
        // A list has no named members; asking it for one gives "no" and does not fail, so a reply
        // of an unexpected shape can be queried without checking it first.
        QVERIFY(!hasMember(lenientTestJson("[1]"), "t"));
        QVERIFY(!presentMember(reply, "n"));
        QCOMPARE(memberText(reply, "n"), QString());
        QCOMPARE(memberText(lenientTestJson("[1]"), "t"), QString());
        // The names are tried in order: "n" is null and "missing" is not there, so the search goes
        // on to "t" and gives "x".
        QCOMPARE(firstPresentMemberText(reply, {"n", "missing", "t"}), u"x"_s);
    }

    void objectMembersAreObjectsOnly()
    {
        const Json reply = lenientTestJson(R"({"m":{"a":1},"l":[{}],"t":"x","n":null})");
        QVERIFY(presentObjectMember(reply, "m"));
        QCOMPARE(memberText(*presentObjectMember(reply, "m"), "a"), u"1"_s);
        // A list holding an object, a text, a null and a missing member all give nothing, so a
        // result that tests true can be used as an object.
        for (const char *key : {"l", "t", "n", "missing"})
            QVERIFY(!presentObjectMember(reply, key));
        QVERIFY(!presentObjectMember(lenientTestJson("[1]"), "m"));
    }

    void firstNonBlankSkipsBlankTexts()
    {
        // The two blanks under the first name count as nothing, so the second is used and comes
        // back trimmed: " a.png " gives "a.png". If no name has visible text, the result is empty.
        const Json member = lenientTestJson(R"({"profileImage":"  ","image":" a.png "})");
        QCOMPARE(firstNonBlankMemberText(member, {"profileImage", "image"}), u"a.png"_s);
        QCOMPARE(firstNonBlankMemberText(member, {"profileImage"}), QString());
    }

    // wordFlag takes numbers and the words "true" and "1"; isTrue takes the boolean true only.
    void flagReadersKeepTheirOwnRules_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("boolean");

        QTest::addRow("true") << "true"_ba << true << true;
        QTest::addRow("false") << "false"_ba << false << false;
        QTest::addRow("non-zero number") << "2"_ba << true << false;
        QTest::addRow("one") << "1"_ba << true << false;
        // A number counts as set when it is not zero. Cutting it to an integer first would turn
        // 0.5 into 0 and the flag into false.
        QTest::addRow("fraction") << "0.5"_ba << true << false;
        QTest::addRow("zero") << "0"_ba << false << false;
        // The word is trimmed and compared without regard to case, but only by wordFlag();
        // isTrue() refuses every text, even "true".
        QTest::addRow("word, any case, spaced") << "\" TRUE \""_ba << true << false;
        QTest::addRow("word true") << "\"true\""_ba << true << false;
        QTest::addRow("digit one as text") << "\"1\""_ba << true << false;
        QTest::addRow("other word") << "\"yes\""_ba << false << false;
        QTest::addRow("null") << "null"_ba << false << false;
        // A container is never a flag: neither its being non-empty nor a true inside it counts.
        QTest::addRow("list holding true") << "[true]"_ba << false << false;
        QTest::addRow("object") << R"({"on":true})"_ba << false << false;
    }
    void flagReadersKeepTheirOwnRules()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, flag);
        QFETCH(bool, boolean);
        const Json json = Json::parse(value.constData());
        QCOMPARE(wordFlag(&json), flag);
        QCOMPARE(isTrue(&json), boolean);
        QCOMPARE(wordFlag(nullptr), false);
        QCOMPARE(isTrue(nullptr), false);
    }

    void isTrueMemberReadsOnlyABooleanMember()
    {
        const Json record
            = lenientTestJson(R"({"on":true,"off":false,"word":"true","one":1,"none":null})");
        QCOMPARE(isTrueMember(record, "on"), true);
        // Each of these would pass or come close under a looser rule, the text "true" and the
        // number 1 above all. The key is given as the failure message, so a failing run names the
        // member.
        for (const char *key : {"off", "word", "one", "none", "missing"})
            QVERIFY2(!isTrueMember(record, key), key);
        // The list does hold a true, but no member called "on", so the answer is false and no
        // element is looked at instead.
        QCOMPARE(isTrueMember(Json::array({true}), "on"), false);
    }

    // The library's spelling, not the lenient text form: a real number differs from it.
    void stringOrJsonTextKeepsTheLibrarySpelling_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");

        QTest::addRow("string unchanged") << "\" a \""_ba << u" a "_s;
        QTest::addRow("integer") << "42"_ba << u"42"_s;
        // The row that tells the two spellings apart: the library pads the exponent to two digits,
        // 1.5e-07, where lenientTextForm() gives 1.5e-7.
        QTest::addRow("small real") << "1.5e-7"_ba << u"1.5e-07"_s;
        QTest::addRow("boolean") << "true"_ba << u"true"_s;
        QTest::addRow("null") << "null"_ba << u"null"_s;
        QTest::addRow("object") << R"({"a":1})"_ba << uR"({"a":1})"_s;
    }
    void stringOrJsonTextKeepsTheLibrarySpelling()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const Json json = Json::parse(value.constData());
        QCOMPARE(stringOrJsonText(json), text);
        // The two differ only for null: stringOrJsonText() spells it "null", while the present
        // variant gives an empty string, as it does for a null pointer.
        QCOMPARE(presentStringOrJsonText(&json), json.is_null() ? QString() : text);
        QCOMPARE(presentStringOrJsonText(nullptr), QString());
    }

    void dataPayloadUnwrapsOnlyObjects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("payload");

        QTest::addRow("wrapped") << R"({"code":"200","data":{"a":1}})"_ba
                                 << R"({"a":1})"_ba;
        // If "data" is not an object, the whole reply is the payload, so members beside "data"
        // stay within reach.
        QTest::addRow("data is text") << R"({"data":"x"})"_ba
                                      << R"({"data":"x"})"_ba;
        QTest::addRow("flat") << R"({"a":1})"_ba
                              << R"({"a":1})"_ba;
        QTest::addRow("not an object") << "[1]"_ba
                                       << "[1]"_ba;
    }

    void dataPayloadUnwrapsOnlyObjects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, payload);
        const Json json = lenientTestJson(reply.constData());
        // Both sides are written out by the same function, so spacing in the literals plays no
        // part in the comparison.
        QCOMPARE(toJsonText(dataPayload(json)), toJsonText(lenientTestJson(payload.constData())));
    }
};

} // namespace orvia::test

using orvia::test::LenientJsonTest;
ORVIA_TEST(LenientJsonTest)
#include "lenient_json_test.moc"
