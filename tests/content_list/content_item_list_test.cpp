/*
 * Checks that a ContentItemList gives back what was put into it, whether its items are kept packed
 * or loose, and that edits leave its order and earlier copies intact. The tests build the same
 * contents as plain items or ids and compare the two through whole-list reads and through the
 * single-field reads idxAt, keyAt and kindAt. Later tests mix packed pages with single items, then
 * drop or change the list while a copy or a ContentKeySet is still in use.
 */
#include "test_registry.h"

#include "content_list_items.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_items;

// Items unlike each other in every field the packed form writes.
QList<ContentItem> variedItems()
{
    // The third item has no number in its id or raw record, so it has no index. The last has an
    // array as its raw record, so reading its key or index has to cope with a record without named
    // members.
    return {
        ContentItem{.kind = ContentItemKind::album,
            .id = u"17"_s,
            .title = u"Ünïcödé — 東京"_s,
            .subtitle = u"Artist"_s,
            .imageUrl = u"http://127.0.0.2:9283/art/17"_s,
            .raw = *parseJson(QByteArrayLiteral(
                R"({"source":"MUSIC","#idx":"4","#trl":["1","2"],"artist":{"id":"a","name":"A"},)"
                R"("rating":4.5,"count":-3,"gone":null,"favorite":true})"))},
        // A track without an index takes its id as its place; no picture, no subtitle.
        ContentItem{.kind = ContentItemKind::track,
            .id = u"902"_s,
            .title = u"Song"_s,
            .raw = Json{{"source", "TIDAL"}}},
        // A recent-playback row is keyed by its row.
        ContentItem{.kind = ContentItemKind::playlist,
            .id = u"p"_s,
            .raw = Json{{"_recentRow", "r9"}, {"source", "QOBUZ"}}},
        ContentItem{.kind = ContentItemKind::unknown, .raw = Json::array({1, 2})},
    };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentItemListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packedItemsReadBackAsTheyWere_data()
    {
        QTest::addColumn<bool>("packed");
        QTest::addRow("packed") << true;
        QTest::addRow("loose") << false;
    }
    void packedItemsReadBackAsTheyWere()
    {
        QFETCH(bool, packed);
        const QList<ContentItem> items = variedItems();
        const ContentItemList list
            = packed ? ContentItemList::packed(items) : ContentItemList(items);
        // The size comes first because a failed QCOMPARE leaves the function: the loop below
        // counts by items.size() and would otherwise index past the end of a shorter list.
        QCOMPARE(list.size(), items.size());
        QCOMPARE(list.toList(), items);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(list.at(i), items.at(i));
            // Json equality takes an integer and an equal real as the same value, so the
            // serialized bytes are compared too: 1 and 1.0 differ there.
            QCOMPARE(toJsonBytes(list.at(i).raw), toJsonBytes(items.at(i).raw));
            QCOMPARE(list.idxAt(i), contentListIdx(items.at(i)));
            QCOMPARE(list.keyAt(i), contentSelectionKey(items.at(i)));
            QCOMPARE(list.kindAt(i), items.at(i).kind);
        }
        // The text "4" under #idx is read as the number 4. The second item has no #idx, so its id
        // 902 is used. The third has only the id p, which is no number, so its answer is empty.
        QCOMPARE(list.idxAt(0), std::optional<qint64>(4));
        QCOMPARE(list.idxAt(1), std::optional<qint64>(902));
        QVERIFY(!list.idxAt(2));
        QCOMPARE(list.keyAt(2), u"recent::r9"_s);
        // A number stays a real, a negative one signed, an absent picture absent.
        QVERIFY(list.at(0).raw.at("rating").is_number_float());
        QCOMPARE(list.at(0).raw.at("count").get<int>(), -3);
        QVERIFY(!list.at(1).imageUrl);
        QVERIFY(ContentItemList::packed(items) == ContentItemList(items));
    }

    void everyWidthOfARecordReadsBack_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("title");
        const auto text = [](std::size_t length) { return std::string(length, 'x'); };
        const auto list = [](std::size_t length) { return Json(std::vector<int>(length, 7)); };
        // Starts from an empty object, not a null Json, because get_ref throws on a value of
        // another type and members(0) has to give an empty map. emplace_back does not look for an
        // existing name; the counter in m0, m1, m2 keeps the names distinct.
        const auto members = [](int count) {
            Json record = Json::object();
            for (int i = 0; i < count; ++i)
                record.get_ref<Json::object_t &>().emplace_back("m" + std::to_string(i), i);
            return record;
        };
        // Values come in pairs at a border, the last that fits one width and the first that needs
        // the next: 127 and 128, 255 and 256, 65535 and 65536, then 4294967295 and 4294967296.
        QTest::addRow("unsigned numbers") << Json{0, 127, 128, 255, 256, 65535, 65536, 4294967295U,
            4294967296U, std::numeric_limits<std::uint64_t>::max()}
                                          << u"t"_s;
        QTest::addRow("negative numbers") << Json{-1, -32, -33, -128, -129, -32768, -32769,
            -2147483648LL, -2147483649LL, std::numeric_limits<std::int64_t>::min()}
                                          << u""_s;
        QTest::addRow("reals, flags and nothing")
            << Json{0.5, 1e300, -2.25, true, false, nullptr} << u"t"_s;
        QTest::addRow("texts of every length")
            << Json{text(0), text(31), text(32), text(255), text(256), text(65535), text(65536)}
            << QString(300, u'y');
        // Lengths have to count UTF-8 bytes, not characters: Ünï is three characters but five
        // bytes, and 東京 is two but six.
        QTest::addRow("texts beyond ASCII") << Json{"Ünï", "東京"} << u"Ünïcödé 東京"_s;
        QTest::addRow("lists of every length")
            << Json{list(0), list(15), list(16), list(65535), list(65536)} << QString(70'000, u'z');
        QTest::addRow("maps of every size")
            << Json{members(0), members(15), members(16), members(300)} << u"t"_s;
    }
    // A record is written in each MessagePack form's every width, and reads back as it was.
    void everyWidthOfARecordReadsBack()
    {
        QFETCH(Json, record);
        QFETCH(QString, title);
        // The record is placed at two depths, inside an object in the first item and as the whole
        // raw value of the second. The title also serves as picture and id, so these fields meet
        // the long texts too.
        const QList<ContentItem> items{ContentItem{.kind = ContentItemKind::album,
                                           .id = u"1"_s,
                                           .title = title,
                                           .imageUrl = title,
                                           .raw = Json{{"source", "MUSIC"}, {"all", record}}},
            ContentItem{.kind = ContentItemKind::track, .id = title, .raw = record}};
        const ContentItemList list = ContentItemList::packed(items);
        QCOMPARE(list.toList(), items);
        for (qsizetype i = 0; i < items.size(); ++i)
            QCOMPARE(toJsonBytes(list.at(i).raw), toJsonBytes(items.at(i).raw));
    }

    void editsAcrossBlocksKeepTheOrder_data()
    {
        // edit selects the case in the test's switch. ids is the result written out by hand, so it
        // also checks the plain QList that is edited alongside.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("ids");
        QTest::addRow("appended") << 0
                                  << QStringList{u"a0"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s,
                                         u"a5"_s, u"a9"_s};
        QTest::addRow("a page inserted inside a page")
            << 1
            << QStringList{u"a0"_s, u"a20"_s, u"a21"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s,
                   u"a9"_s};
        // From a0 to a5 and a9, remove(2, 3) takes a2, a3 and a4. The first is the last of one
        // page and the other two start the next, so both pages are cut.
        QTest::addRow("a stretch removed across pages")
            << 2 << QStringList{u"a0"_s, u"a1"_s, u"a5"_s, u"a9"_s};
        QTest::addRow("one replaced, the list's tail put before it")
            << 3
            << QStringList{u"a5"_s, u"a9"_s, u"a0"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"renamed"_s,
                   u"a5"_s, u"a9"_s};
        QTest::addRow("all removed, then one added") << 4 << QStringList{u"a7"_s};
    }
    void editsAcrossBlocksKeepTheOrder()
    {
        QFETCH(int, edit);
        QFETCH(QStringList, ids);
        // Two packed pages of three and one item added by itself, then the row's edit, each
        // made on the list and on a plain QList, which says what the list must hold.
        ContentItemList list;
        QList<ContentItem> expected;
        // indexedStretch includes both ends: from 0 it gives a0 to a2, from 3 it gives a3 to a5.
        for (const qint64 from : {0, 3}) {
            list.append(ContentItemList::packed(indexedStretch(from, from + 2)));
            expected.append(indexedStretch(from, from + 2));
        }
        list.append(indexedItem(9));
        expected.append(indexedItem(9));
        // Taken before the edit and read again at the end, to show that an edit does not reach an
        // earlier copy.
        const ContentItemList appended = list;
        switch (edit) {
        case 1: {
            const QList<ContentItem> inserted = indexedStretch(20, 21);
            list.insert(1, ContentItemList::packed(inserted));
            for (qsizetype i = 0; i < inserted.size(); ++i)
                expected.insert(1 + i, inserted.at(i));
            break;
        }
        case 2:
            list.remove(2, 3);
            expected.remove(2, 3);
            break;
        case 3:
            list.replace(4, indexedItem(4, u"renamed"_s));
            expected.replace(4, indexedItem(4, u"renamed"_s));
            // The inserted part comes from the list itself. mid(5) is a5 and a9, which then stand
            // both at the front and at the end, nine items in all.
            list.insert(0, list.mid(5));
            expected = expected.mid(5) + expected;
            break;
        case 4:
            list.remove(0, list.size());
            list.append(indexedItem(7));
            expected = {indexedItem(7)};
            break;
        default:
            break;
        }
        QCOMPARE(idsOf(list.toList()), ids);
        QCOMPARE(list.toList(), expected);
        QVERIFY(list == ContentItemList(expected));
        QStringList keys;
        QStringList read;
        // keyAt reads by position, while the loop after this one goes through the iterator and
        // takes the key from a whole item. Both paths must give the same keys in the same order.
        for (qsizetype i = 0; i < list.size(); ++i) {
            keys.append(list.keyAt(i));
            QCOMPARE(list.idxAt(i), contentListIdx(expected.at(i)));
        }
        for (const ContentItem &item : list)
            read.append(contentSelectionKey(item));
        QCOMPARE(keys, read);
        // The edits left the list they started from as it was.
        QCOMPARE(appended.size(), 7);
        QCOMPARE(appended.keyAt(6), u"MUSIC::a9"_s);
    }

    void aKeySetOutlivesTheListItWasMadeOf()
    {
        ContentKeySet keys;
        {
            // The inner scope destroys the list before the set is asked. Three packed items and
            // one loose item give four keys, so both kinds of storage are covered.
            ContentItemList list = ContentItemList::packed(indexedStretch(0, 2));
            list.append(indexedItem(7));
            keys = ContentKeySet::of(list);
        }
        // The packed keys are read from their block, which the set keeps.
        QVERIFY(keys.contains(u"MUSIC::a1"_s));
        QVERIFY(keys.contains(u"MUSIC::a7"_s));
        QVERIFY(!keys.contains(u"MUSIC::a3"_s));
        QCOMPARE(keys.size(), 4);
        const ContentItemList more = ContentItemList::packed(indexedStretch(3, 3));
        keys.insertKeyOf(more, 0);
        keys.insert(u"recent::r1"_s);
        QVERIFY(keys.contains(u"MUSIC::a3"_s) && keys.contains(u"recent::r1"_s));
    }

    void copiesDoNotChangeWithTheOriginal()
    {
        ContentItemList list;
        list.append(indexedItem(0));
        const ContentItemList copy = list;
        // The copy shares the loose block; the original's next item goes elsewhere.
        list.append(indexedItem(1));
        list.replace(0, indexedItem(5));
        QCOMPARE(idsOf(copy.toList()), QStringList{u"a0"_s});
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(idsOf(list.toList()), (QStringList{u"a5"_s, u"a1"_s}));
        QVERIFY(copy != list);
        QVERIFY(list.mid(1) == ContentItemList(QList<ContentItem>{indexedItem(1)}));
        QVERIFY(list.mid(2).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::ContentItemListTest;
ORVIA_TEST(ContentItemListTest)

#include "content_item_list_test.moc"
