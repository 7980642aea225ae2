#include "core/json.h"
#include "core/json_repair.h"
#include "core/orvia_preferences.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace json_test_detail {

// `depth` containers, each holding the next: "[[[…]]]", or {"a":{"a":…}} for objects, with a
// number in the innermost.
QByteArray nested(int depth, bool objects)
{
    const QByteArray open = objects ? "{\"a\":"_ba : "["_ba;
    const QByteArray close = objects ? "}"_ba : "]"_ba;
    return open.repeated(depth) + "1" + close.repeated(depth);
}

} // namespace json_test_detail

using namespace json_test_detail;

class JsonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesWithinTheDepthLimit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");

        for (const bool objects : {false, true}) {
            const char *kind = objects ? "objects" : "arrays";
            QTest::addRow("%s 255 deep", kind) << nested(255, objects) << true;
            QTest::addRow("%s 256 deep", kind) << nested(256, objects) << true;
            QTest::addRow("%s 257 deep", kind) << nested(257, objects) << false;
            QTest::addRow("%s 100000 deep", kind) << nested(100'000, objects) << false;
        }
        QTest::addRow("deep, then cut off") << "["_ba.repeated(100'000) << false;
        // Only nesting counts: many siblings at a shallow depth are fine.
        QTest::addRow("wide") << "[" + "[1],"_ba.repeated(10'000) + "[2]]" << true;
        QTest::addRow("brackets inside a text") << "[\"[[[[\", {\"{\": \"}}}\"}]"_ba << true;
        QTest::addRow("not JSON") << "{\"a\": tru"_ba << false;
        QTest::addRow("text after the value") << "[1] [2]"_ba << false;
        // What the library's own parse gives, value for value.
        QTest::addRow("a repeated member") << R"({"a":1,"b":2,"a":{"c":3}})"_ba << true;
        QTest::addRow("empty containers") << R"({"a":{},"b":[],"c":[{}, []]})"_ba << true;
        QTest::addRow("escapes") << "[\"\\u00e9\\n\\\"\", \"\\ud83c\\udfb5\"]"_ba << true;
        QTest::addRow("a bare value") << "  \"x\" "_ba << true;
        QTest::addRow("nothing") << ""_ba << false;
    }

    void parsesWithinTheDepthLimit()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        const std::optional<Json> value = parseJson(text);
        QCOMPARE(value.has_value(), readable);
        if (value)
            QCOMPARE(toJsonBytes(*value), toJsonBytes(Json::parse(text.begin(), text.end())));
    }

    // One bad name lost the whole page: a lone surrogate, a raw control character or broken
    // UTF-8 in one string made the answer unreadable. That string now reads with U+FFFD in
    // place of the bad part, and every other value stands.
    void badStringsAreReplacedAndTheRestKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("bad"); // the first title as read
        const QString replaced = u"a\uFFFDb"_s;
        QTest::addRow("a lone high surrogate") << R"("a\ud800b")"_ba << replaced;
        QTest::addRow("a lone low surrogate") << R"("a\udc00b")"_ba << replaced;
        QTest::addRow("a high surrogate at the end") << R"("a\ud800")"_ba << u"a\uFFFD"_s;
        QTest::addRow("a raw NUL") << QByteArray("\"a\0b\"", 5) << replaced;
        QTest::addRow("a raw line feed") << "\"a\nb\""_ba << replaced;
        QTest::addRow("broken UTF-8") << "\"a\xff"
                                         "b\""_ba
                                      << replaced;
        QTest::addRow("an encoded surrogate") << "\"a\xed\xa0\x80"
                                                 "b\""_ba
                                              << u"a\uFFFD\uFFFD\uFFFDb"_s;
        QTest::addRow("an escaped NUL is no fault") << R"("a\u0000b")"_ba << QString(u"a\0b"_s);
    }

    void badStringsAreReplacedAndTheRestKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, bad);
        const QByteArray page = R"({"albums":[{"title":)" + bytes
            + R"(},{"title":"Kind of Blue \ud83c\udfb5"}],"total":2})";
        const std::optional<Json> json = parseJsonKeepingBadStrings(page);
        QVERIFY(json);
        QCOMPARE(stringValue((*json)["albums"][0]["title"]).value_or(u"-"_s), bad);
        QCOMPARE(stringValue((*json)["albums"][1]["title"]).value_or(u"-"_s),
            u"Kind of Blue \U0001F3B5"_s);
        QCOMPARE((*json)["total"].get<int>(), 2);
    }

    void aPageBrokenOutsideItsStringsStaysUnreadable()
    {
        QVERIFY(!parseJsonKeepingBadStrings(R"({"a":"\ud800",})"_ba));
        QVERIFY(!parseJsonKeepingBadStrings("[\"\xff\", tru]"_ba));
    }

    void keepsOrderAndNumberKinds()
    {
        const std::optional<Json> value = parseJson(R"({"b":1,"a":2.0,"c":[null,true,"x"]})"_ba);
        QVERIFY(value);
        QCOMPARE(toJsonBytes(*value), R"({"b":1,"a":2.0,"c":[null,true,"x"]})"_ba);
        QVERIFY((*value)["b"].is_number_integer());
        QVERIFY((*value)["a"].is_number_float());

        const std::optional<Json> numbers
            = parseJson(R"([18446744073709551615, -9223372036854775808, 1e2, -0.5])"_ba);
        QVERIFY(numbers);
        QVERIFY(numbers->at(0).is_number_unsigned());
        QCOMPARE(numbers->at(0).get<quint64>(), std::numeric_limits<quint64>::max());
        QVERIFY(numbers->at(1).is_number_integer() && !numbers->at(1).is_number_unsigned());
        QCOMPARE(numbers->at(1).get<qint64>(), std::numeric_limits<qint64>::min());
        QVERIFY(numbers->at(2).is_number_float());
        QVERIFY(numbers->at(3).is_number_float());
    }

    // The parse is built on the library's documented interface alone: its internal namespace
    // changes between releases, and a distribution update of the library would break the build.
    void usesNoInternalPartOfTheJsonLibrary()
    {
        const QDir sources(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../app"));
        QVERIFY(sources.exists());
        QStringList users;
        QDirIterator files(
            sources.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (file.readAll().contains("nlohmann::detail"))
                users.append(sources.relativeFilePath(file.fileName()));
        }
        QCOMPARE(users, QStringList());
    }

    // The settings file is read through the same parse: nesting that deep reads as a damaged
    // file, and the app starts with defaults instead of crashing at every start.
    void aTooDeepSettingsFileReadsAsUnreadable()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        QFile file(prefs.preferenceFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"view.listMode\":true,\"x\":"_ba + nested(100'000, true) + "}");
        file.close();
        prefs.init();
        QVERIFY(!prefs->containsKey(PreferenceKeys::ViewListMode));
    }
};

} // namespace orvia::test

using orvia::test::JsonTest;
ORVIA_TEST(JsonTest)
#include "json_test.moc"
