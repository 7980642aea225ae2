/*
 * Checks how menu entries and events are decoded from JSON replies into DeviceMenuItem and
 * OrviaEventItem. Raw reply bytes go through parseJson, listFromJson or fromJson builds the
 * records, and their accessors are compared with the expected values. The records keep the JSON
 * they came from, so keys without an accessor survive being written back. Replies of the wrong
 * shape are expected to give empty lists or fall-back values. The result of parseJson is
 * dereferenced unchecked, so the literals here must be valid JSON.
 */
#include "services/records/device_menu_records.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace device_menu_test_detail {

// Reduces the records to their menu texts, so that one comparison covers the number of entries as
// well as their order.
QStringList menusOf(const QList<DeviceMenuItem> &items)
{
    QStringList menus;
    for (const auto &item : items)
        menus.append(item.menu());
    return menus;
}

} // namespace device_menu_test_detail

using device_menu_test_detail::menusOf;

// Qt Test runs the private slots as tests and first calls the slot with the same name plus _data
// to fill the table, so the two names must change together.
class DeviceMenuRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsTheMenuList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("menus");

        const QStringList menuArr{u"TIDAL"_s, u"QOBUZ"_s};
        // With both lists present only the entries of menuArr are expected; data is the fall-back
        // for a menuArr that is not a list, as the next row shows.
        QTest::addRow("menuArr before data")
            << R"({"menuArr":[{"menu":"TIDAL"},{"menu":"QOBUZ"}],"data":[{"menu":"USB"}]})"_ba
            << menuArr;
        QTest::addRow("data when menuArr is no list")
            << R"({"menuArr":"none","data":[{"menu":"USB"}]})"_ba << QStringList{u"USB"_s};
        QTest::addRow("a bare list") << R"([{"menu":"TIDAL"},{"menu":"QOBUZ"}])"_ba << menuArr;
        QTest::addRow("an object without a list") << R"({"menu":"TIDAL"})"_ba << QStringList();
        // Three entries in must give three items out: the bare 7 becomes an item with an empty
        // menu, and the number 12 is read as text.
        QTest::addRow("entries that are no objects keep their place")
            << R"([{"menu":"TIDAL"},7,{"menu":12}])"_ba
            << QStringList{u"TIDAL"_s, QString(), u"12"_s};
    }

    void findsTheMenuList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, menus);
        const Json decoded = *parseJson(reply);
        QCOMPARE(menusOf(DeviceMenuItem::listFromJson(decoded)), menus);
        // The menu-change notification carries the same reply as JSON text.
        QCOMPARE(menusOf(DeviceMenuItem::listFromJson(Json(reply.toStdString()))), menus);
    }

    void unreadableMenusAreEmpty()
    {
        // This is a JSON string whose text is not JSON itself, so the second decoding has to fail
        // quietly. Json() below is a null value.
        QVERIFY(DeviceMenuItem::listFromJson(Json("abc")).isEmpty());
        QVERIFY(DeviceMenuItem::listFromJson(Json("")).isEmpty());
        QVERIFY(DeviceMenuItem::listFromJson(Json()).isEmpty());
    }

    void readsTheStatus_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("status");

        QTest::addRow("1") << R"({"status":1})"_ba << 1;
        // Numeric text and whole reals count as the number, while a missing key, a null or a word
        // gives 0.
        QTest::addRow("the text 1") << R"({"status":"1"})"_ba << 1;
        QTest::addRow("the number 1.0") << R"({"status":1.0})"_ba << 1;
        QTest::addRow("absent") << R"({})"_ba << 0;
        QTest::addRow("null") << R"({"status":null})"_ba << 0;
        QTest::addRow("the word on") << R"({"status":"on"})"_ba << 0;
        QTest::addRow("no object") << R"("status")"_ba << 0;
    }

    void readsTheStatus()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, status);
        QCOMPARE(DeviceMenuItem::fromJson(*parseJson(entry)).status(), status);
    }

    void writesBackEveryKey()
    {
        const QByteArray reply
            = R"({"menuArr":[{"order":3,"menu":"TIDAL","status":0,"icon":"t.png","sub":{"a":[1,null]}}]})"_ba;
        const QList<DeviceMenuItem> items = DeviceMenuItem::listFromJson(*parseJson(reply));
        QCOMPARE(items.size(), 1);
        // The edit is made on a copy of the raw JSON. Assigning to an existing key keeps its
        // place, so order stays first in the expected text although status is set before it.
        Json changed = items.first().json;
        changed["status"] = 1;
        changed["order"] = 0;
        const DeviceMenuItem enabled = DeviceMenuItem::fromJson(changed);
        QCOMPARE(enabled.status(), 1);
        QCOMPARE(toJsonText(enabled.json),
            uR"({"order":0,"menu":"TIDAL","status":1,"icon":"t.png","sub":{"a":[1,null]}})"_s);
    }

    void readsEvents()
    {
        // The raw literal leaves each \/ for the JSON parser, which turns it into a plain slash.
        const QByteArray reply = R"({"events":[
            {"eventKey":"EV-2024-03","contentAlias":"spring","eventUrl":"https:\/\/events.example/spring",
             "listFile":"https:\/\/cdn.example/e/list.jpg","detailFile":["https:\/\/cdn.example/e/1.jpg",2,null],
             "coupon":{"code":"X"}},
            {"eventKey":12,"detailFile":"https:\/\/cdn.example/e/only.jpg"}]})"_ba;
        const QList<OrviaEventItem> events = OrviaEventItem::listFromJson(*parseJson(reply));
        QCOMPARE(events.size(), 2);
        const OrviaEventItem &spring = events.at(0);
        QCOMPARE(spring.eventKey(), u"EV-2024-03"_s);
        QCOMPARE(spring.contentAlias(), u"spring"_s);
        QCOMPARE(spring.eventUrl(), u"https://events.example/spring"_s);
        QCOMPARE(spring.listFile(), u"https://cdn.example/e/list.jpg"_s);
        // List elements that are not text are converted instead of dropped, so 2 and null arrive
        // as the words "2" and "null".
        QCOMPARE(spring.detailFile(),
            (QStringList{u"https://cdn.example/e/1.jpg"_s, u"2"_s, u"null"_s}));
        QCOMPARE(toJsonText(spring.json.at("coupon")), uR"({"code":"X"})"_s);
        QCOMPARE(events.at(1).eventKey(), u"12"_s);
        // A detailFile given as a single text is not wrapped into a list of one.
        QVERIFY(events.at(1).detailFile().isEmpty());
        QVERIFY(events.at(1).contentAlias().isEmpty());
    }

    void unreadableEventsAreEmpty_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");

        QTest::addRow("no events key") << R"({"data":[{}]})"_ba << 0;
        QTest::addRow("events that are no list") << R"({"events":{"eventKey":"a"}})"_ba << 0;
        // Unlike a menu list, an event list packed into a JSON string is not decoded a second
        // time.
        QTest::addRow("the reply as text") << "\"[{\\\"eventKey\\\":\\\"a\\\"}]\""_ba << 0;
        QTest::addRow("null") << "null"_ba << 0;
        // The one row with a count above 0 shows that a list is also accepted without the events
        // key around it.
        QTest::addRow("a bare list") << R"([{"eventKey":"a"},{"eventKey":"b"}])"_ba << 2;
    }

    void unreadableEventsAreEmpty()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QCOMPARE(OrviaEventItem::listFromJson(*parseJson(reply)).size(), count);
    }
};

ORVIA_TEST(DeviceMenuRecordsTest)

} // namespace orvia::test

#include "device_menu_records_test.moc"
