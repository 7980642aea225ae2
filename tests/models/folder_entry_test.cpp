/*
 * Checks that RecordText gives back the JSON it was made from, through nesting, escapes and large
 * sizes. Each table row is parsed, stored and read back, then compared by value and as dumped
 * text; the other tests cover the empty record and a very long string.
 */
#include "models/folder_entry.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// A share's record kept as text reads back as the record it was, members in their order and
// every value of its kind.
class FolderEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsARecordAsItWas_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("share") << QByteArray(
            "{\"name\":\"//10.0.0.1\",\"path\":\"S1/\","
            "\"ip\":\"10.0.0.1\",\"isServer\":true,\"id\":\"me\"}");
        // A JSON type that sorts its members would return a, m, z and fail here.
        QTest::newRow("members out of order") << QByteArray("{\"z\":1,\"a\":2,\"m\":3}");
        QTest::newRow("escapes and UTF-8") << QByteArray(
            "{\"name\":\"caf\\u00e9 \\\"q\\\" \\\\ \\t \xF0\x9F\x8E\xB5\",\"path\":\"a\\/b\"}");
        // 18446744073709551615 is the largest unsigned 64-bit number; kept as a double it would
        // lose its last digits.
        QTest::newRow("numbers") << QByteArray(
            "{\"a\":-1,\"b\":18446744073709551615,\"c\":1.5,\"d\":1e300,\"e\":0}");
        QTest::newRow("nested") << QByteArray("{\"a\":{\"b\":[1,{\"c\":null},[]],\"d\":{}}}");
        QTest::newRow("list") << QByteArray("[1,\"x\"]");
        QTest::newRow("text") << QByteArray("\"only a text\"");
    }

    void keepsARecordAsItWas()
    {
        QFETCH(QByteArray, record);
        // Dereferenced unchecked, so each row must hold valid JSON.
        const Json value = *parseJson(record);
        const RecordText kept(value);
        QVERIFY(kept.json() == value);
        // Member order counts.
        QCOMPARE(kept.json().dump(), value.dump());
        QVERIFY(!kept.isEmpty());
        QCOMPARE(RecordText(kept.json()), kept);
    }

    void anEmptyRecordIsAnEmptyObject()
    {
        QVERIFY(RecordText().json() == Json::object());
        QVERIFY(RecordText(Json::object()).isEmpty());
        QCOMPARE(RecordText(Json::object()), RecordText());
        QVERIFY(RecordText(Json{{"id", "a"}}) != RecordText(Json{{"id", "b"}}));
    }

    void aLongNameIsKeptWhole()
    {
        Json share{{"name", std::string(1 << 20, 'W')}, {"path", "S/"}};
        const RecordText kept(share);
        QCOMPARE(kept.json()["name"].get_ref<const std::string &>().size(), size_t(1 << 20));
    }
};

// Registered inside the namespace here, so no using declaration is needed.
ORVIA_TEST(FolderEntryTest)

} // namespace orvia::test

#include "folder_entry_test.moc"
