#include "kugou_source_rig.h"
#include "test_registry.h"

#include "failing_read_rows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace kugou_test_support;

namespace {
namespace ORVIA_UNIT {

using kugou_source_rig::ContentRig;

// The first page of the list a row names: "search:track" the song search, "album:<id>" an
// album's songs, else the view-all list of that path.
QCoro::Task<ContentPage> firstPage(KugouSource &source, const QString &list)
{
    if (list == u"search:track"_s)
        return source.search(u"blue"_s, ContentItemKind::track, 20, 0);
    if (list.startsWith(u"album:"_s)) {
        return source.detailItemsPage(
            ContentItem{.kind = ContentItemKind::album, .id = list.mid(6)}, 20, 0);
    }
    return source.viewAllPage(ContentViewAll{.path = list, .type = {}}, 20, 0);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A Kugou list whose first page Kugou does not answer fails, so that the list says so with a
// retry instead of showing itself empty; asked again with Kugou answering, it loads.
class KugouListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstPageThatFailsFailsTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("request");
        QTest::addColumn<ReadFailure>("failure");
        const QList<std::pair<QString, QString>> lists{
            {u"kugou|artist|albums|123"_s, u"/singer/albums"_s},
            {u"kugou|category|songs|12"_s, u"/category/songs"_s},
            {u"kugou|perfection|albums"_s, u"/perfection_album/search"_s},
            {u"search:track"_s, u"/search/song"_s}, {u"album:77"_s, u"/album/songs"_s}};
        for (const auto &[list, request] : lists) {
            for (const auto &[name, failure] : readFailures())
                QTest::addRow("%s: %s", qPrintable(list), name) << list << request << failure;
        }
    }
    void aFirstPageThatFailsFailsTheList()
    {
        QFETCH(QString, list);
        QFETCH(QString, request);
        QFETCH(ReadFailure, failure);
        ContentRig s;
        QVERIFY(s.r.started);
        s.r.answer(request,
            "{'status':1,'data':{'total':2,'songs':[{'song_id':'1'}],'albums':[{'album_id':'2'}]}"
            "}");
        QVERIFY(failReads(s.r.kugou.host().server(), QString(), failure));
        QVERIFY(run(firstPage(s.content, list)).failed());

        QVERIFY(healReads(s.r.kugou.host().server(), failure));
        const Outcome<ContentPage> loaded = run(firstPage(s.content, list));
        QVERIFY(loaded.value);
        QVERIFY(!loaded.value->items.isEmpty());
    }

    void aTabWhoseEverySectionFailsFails_data()
    {
        addTabFailureRows<KugouFeedKind>({{"home", KugouFeedKind::home},
            {"explore", KugouFeedKind::explore}, {"my", KugouFeedKind::my}});
    }
    // A tab whose every section Kugou does not answer fails, so that it says so with a retry
    // instead of showing an empty page.
    void aTabWhoseEverySectionFailsFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        ContentRig s;
        QVERIFY(s.r.started);
        QVERIFY(failReads(s.r.kugou.host().server(), QString(), failure));
        QVERIFY(run(s.content.feed(KugouFeedKind(kind))).failed());
    }
    // The collection page keeps its sections, empty, when Kugou answers none of them.
    void theCollectionKeepsItsSectionsWhenEveryOneFails()
    {
        ContentRig s;
        QVERIFY(s.r.started);
        QVERIFY(failReads(s.r.kugou.host().server(), QString(), ReadFailure::serverError));
        const Outcome<QList<ContentModule>> loaded = run(s.content.myCollectionModules());
        QVERIFY(loaded.value);
        QCOMPARE(loaded.value->size(), 5);
    }
};

} // namespace orvia::test

using orvia::test::KugouListFailuresTest;
ORVIA_TEST(KugouListFailuresTest)

#include "kugou_list_failures_test.moc"
