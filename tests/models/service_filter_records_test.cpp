/*
 * Checks with table-driven Qt tests how tag groups are read from JSON, how picked tags are packed
 * into request arrays, how a tap changes the picked list, and how a filter is appended to a search
 * text. A slot ending in _data fills a table, and Qt Test then runs the slot of the same name once
 * per row. That slot fetches its columns by name, so names and types have to agree on both sides.
 * The tests share no state and can run in any order.
 */
#include "models/service_filter_records.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// Q_OBJECT in a .cpp file needs the generated .moc included at the end; without it the slots have
// no meta-object code and the build fails.
class ServiceFilterRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTagGroups_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("typeId"); // -1: the group is skipped
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<bool>("multipleChoice");

        QTest::addRow("the service's group")
            << R"({"tag_type":"Era","type_id":3,"multiple_choice":true,"children":[
                   {"id":12,"tag_name":"1960s"},{"id":"9","tag_name":"1970s"}]})"_ba
            << 3 << QStringList{u"12:1960s"_s, u"9:1970s"_s} << true;
        QTest::addRow("type id as text") << R"({"type_id":"5"})"_ba << 5 << QStringList() << false;
        QTest::addRow("no type id") << R"({"tag_type":"Era"})"_ba << -1 << QStringList() << false;
        QTest::addRow("type id that is no number")
            << R"({"type_id":"era"})"_ba << -1 << QStringList() << false;
        // Text "5" is taken as 5 in a row above, yet the JSON real 5.0 is refused even though its
        // value is whole.
        QTest::addRow("type id as a real")
            << R"({"type_id":5.0})"_ba << -1 << QStringList() << false;
        // Of the four children, one survives: the first has an empty id, the second has none and
        // "z" is no object. The null tag_name of id 4 reads as empty text, giving "4:". The text
        // "true" does not switch multiple choice on.
        QTest::addRow("children without ids and not objects are left out")
            << R"({"type_id":1,"multiple_choice":"true","children":[{"id":"","tag_name":"x"},
                   {"tag_name":"y"},"z",{"id":4,"tag_name":null}]})"_ba
            << 1 << QStringList{u"4:"_s} << false;
        QTest::addRow("children that are no list")
            << R"({"type_id":1,"children":{"id":1}})"_ba << 1 << QStringList() << false;
    }

    void readsTagGroups()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, typeId);
        QFETCH(QStringList, children);
        QFETCH(bool, multipleChoice);
        // parseJson's result is dereferenced here, so a row must hold JSON that parses, even when
        // its group is to be skipped.
        const std::optional<KugouPerfectionTagGroup> group
            = KugouPerfectionTagGroup::fromJson(*parseJson(json));
        // typeId doubles as the expectation that a group exists: -1 means none. The return below
        // keeps the later lines from reading an empty optional.
        QCOMPARE(group.has_value(), typeId >= 0);
        if (!group)
            return;
        QCOMPARE(group->typeId, typeId);
        QStringList read;
        for (const auto &child : group->children)
            read.append(child.id + u':' + child.tagName);
        QCOMPARE(read, children);
        QCOMPARE(group->multipleChoice, multipleChoice);
    }

    void buildsTheRequestArrays()
    {
        using S = KugouPerfectionFilterSelection;
        const QList<S> selections{
            {3, u"12"_s, u"a"_s}, {1, u"7"_s, u"b"_s}, {3, u"9"_s, u"c"_s}, {3, u"12"_s, u"a"_s}};
        // Types arrive as 3, 1, 3, 3 and leave sorted as 1, 3. Tags of one type are joined in the
        // order picked, so type 3 gives "12,9" and the second 12 is dropped. Position n of one
        // list belongs to position n of the other.
        QCOMPARE(
            S::toApiArrays(selections), (KugouPerfectionApiArrays{{u"7"_s, u"12,9"_s}, {1, 3}}));
        QCOMPARE(S::toApiArrays({}), KugouPerfectionApiArrays());
    }

    void picksTags_data()
    {
        QTest::addColumn<bool>("multipleChoice");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QStringList>("after"); // typeId:tagId

        // Already picked: type 3 tag 12, type 1 tag 7.
        QTest::addRow("another tag of a single-choice group replaces its own")
            << false << u"9"_s << QStringList{u"1:7"_s, u"3:9"_s};
        // The new tag goes to the end, behind the tag of type 1, instead of next to the other tag
        // of type 3.
        QTest::addRow("another tag of a multiple-choice group is added")
            << true << u"9"_s << QStringList{u"3:12"_s, u"1:7"_s, u"3:9"_s};
        QTest::addRow("a picked tag is taken out") << false << u"12"_s << QStringList{u"1:7"_s};
        QTest::addRow("a picked tag of a multiple-choice group is taken out")
            << true << u"12"_s << QStringList{u"1:7"_s};
    }

    void picksTags()
    {
        QFETCH(bool, multipleChoice);
        QFETCH(QString, tapped);
        QFETCH(QStringList, after);
        using S = KugouPerfectionFilterSelection;
        // The group is type 3 in all rows, so the type 1 tag must come through each tap untouched.
        const KugouPerfectionTagGroup group{
            .tagType = u"Era"_s, .typeId = 3, .multipleChoice = multipleChoice};
        const QList<S> picked{{3, u"12"_s, u"1960s"_s}, {1, u"7"_s, u"Jazz"_s}};
        QStringList read;
        for (const auto &s : S::toggled(picked, group, {tapped, u"tag"_s}))
            read.append(QString::number(s.typeId) + u':' + s.tagId);
        QCOMPARE(read, after);
    }

    void appliesTheQobuzFilter_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<std::optional<QString>>("searchIn");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("sent");

        QTest::addRow("the empty filter")
            << QStringList() << std::optional<QString>() << false << u"miles"_s;
        // An optional that holds empty text counts the same as an unset one: the filter stays
        // inactive.
        QTest::addRow("an empty search-in")
            << QStringList() << std::optional<QString>(u""_s) << false << u"miles"_s;
        QTest::addRow("only search-in") << QStringList() << std::optional<QString>(u" #InArtist"_s)
                                        << true << u"miles #InArtist"_s;
        // The parts bring their own leading space, so they are simply joined. The null text in the
        // middle adds nothing, not even a second space.
        QTest::addRow("tags in the order chosen, then search-in")
            << QStringList{u" #HiRes"_s, QString(), u" #New"_s}
            << std::optional<QString>(u" #InAlbum"_s) << true << u"miles #HiRes #New #InAlbum"_s;
    }

    void appliesTheQobuzFilter()
    {
        QFETCH(QStringList, tags);
        QFETCH(std::optional<QString>, searchIn);
        QFETCH(bool, active);
        QFETCH(QString, sent);
        const QobuzSearchFilter filter{.tags = tags, .searchIn = searchIn};
        QCOMPARE(filter.isActive(), active);
        QCOMPARE(filter.applyTo(u"miles"_s), sent);
    }
};

ORVIA_TEST(ServiceFilterRecordsTest)

} // namespace orvia::test

#include "service_filter_records_test.moc"
