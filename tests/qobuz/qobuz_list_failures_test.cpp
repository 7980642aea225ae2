#include "qobuz_source_rig.h"
#include "test_registry.h"

#include "failing_read_rows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// The first page of the list a row names: "search:<kind>" a search of that kind, else the
// view-all list of that path.
QCoro::Task<ContentPage> firstPage(QobuzSource &source, const QString &list)
{
    if (list == u"search:track"_s)
        return source.search(u"blue train"_s, ContentItemKind::track, 20, 0);
    if (list == u"search:album"_s)
        return source.search(u"blue train"_s, ContentItemKind::album, 20, 0);
    return source.viewAllPage(ContentViewAll{.path = list, .type = {}}, 20, 0);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A Qobuz list whose first page Qobuz does not answer fails, so that the list says so with a
// retry instead of showing itself empty; asked again with Qobuz answering, it loads.
class QobuzListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstPageThatFailsFailsTheList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<ReadFailure>("failure");
        const QByteArray albums = sq("{'albums': {'total': 2, 'items': [{'id': 'a1'}]}}");
        const QList<std::tuple<QString, QString, QByteArray>> lists{
            {u"qobuzlabel/55"_s, u"/label/get"_s, albums},
            {u"qobuztag/jazz-night"_s, u"/playlist/getFeatured"_s,
                sq("{'playlists': {'total': 1, 'items': [{'id': 'p1'}]}}")},
            {u"qobuzmy|favorite/getUserFavorites|albums|albums|ALBUM"_s,
                u"/favorite/getUserFavorites"_s, albums},
            {u"search:track"_s, u"/track/search"_s,
                sq("{'tracks': {'total': 1, 'items': [{'id': 't1'}]}}")},
            {u"search:album"_s, u"/album/search"_s, albums}};
        for (const auto &[list, request, answer] : lists) {
            for (const auto &[name, failure] : readFailures()) {
                QTest::addRow("%s: %s", qPrintable(list), name)
                    << list << request << answer << failure;
            }
        }
    }
    void aFirstPageThatFailsFailsTheList()
    {
        QFETCH(QString, list);
        QFETCH(QString, request);
        QFETCH(QByteArray, answer);
        QFETCH(ReadFailure, failure);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.answer("GET", u"/api.json/0.2"_s + request, 200, answer);
        QVERIFY(failReads(s.r.qobuz.host().server(), QString(), failure));
        QVERIFY(run(firstPage(s.source, list)).failed());

        QVERIFY(healReads(s.r.qobuz.host().server(), failure));
        const Outcome<ContentPage> loaded = run(firstPage(s.source, list));
        QVERIFY(loaded.value);
        QVERIFY(!loaded.value->items.isEmpty());
    }

    void aTabWhoseEverySectionFailsFails_data()
    {
        addTabFailureRows<QobuzFeedKind>({{"home", QobuzFeedKind::home},
            {"explore", QobuzFeedKind::explore}, {"my", QobuzFeedKind::my}});
    }
    // A tab whose every section Qobuz does not answer fails, so that it says so with a retry
    // instead of showing an empty page.
    void aTabWhoseEverySectionFailsFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        QobuzSourceRig s;
        QVERIFY(s.r.started);
        QVERIFY(failReads(s.r.qobuz.host().server(), QString(), failure));
        QVERIFY(run(s.source.feed(QobuzFeedKind(kind), QString())).failed());
    }
};

} // namespace orvia::test

using orvia::test::QobuzListFailuresTest;
ORVIA_TEST(QobuzListFailuresTest)

#include "qobuz_list_failures_test.moc"
