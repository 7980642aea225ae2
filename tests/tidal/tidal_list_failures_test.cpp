#include "test_registry.h"
#include "tidal_source_rig.h"

#include "failing_read_rows.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

// What Tidal finds for "blue": a track, an album and the playlist "Blue pa".
void seedSearch(FakeTidal &tidal)
{
    for (const char *kind : {"TRACKS", "ALBUMS"}) {
        const std::string member = QString::fromLatin1(kind).toLower().toStdString();
        tidal.setRecord(u"/v1/search?types="_s + QString::fromLatin1(kind),
            Json{{member,
                {{"items", Json::array({Json{{"id", 1}, {"title", "Blue"}}})},
                    {"totalNumberOfItems", 1}}}});
    }
    tidal.setRecord(u"/v2/playlists/pa/relationships/coverArt"_s, Json{{"data", Json::array()}});
    tidal.addPlaylist(u"pa"_s, u"Blue pa"_s, 1);
    tidal.setRecord(u"/v2/playlists?filter[id]=pa"_s,
        Json{{"data",
            Json::array({Json{
                {"id", "pa"}, {"type", "playlists"}, {"attributes", {{"name", "Blue pa"}}}}})}});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A Tidal search whose first page Tidal does not answer fails, so that its list says so with a
// retry instead of showing no results; searched again with Tidal answering, it finds. The
// view-all lists let their failures through already.
class TidalListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstSearchPageThatFailsFailsTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ReadFailure>("failure");
        const QList<std::pair<const char *, ContentItemKind>> kinds{
            {"tracks", ContentItemKind::track}, {"albums", ContentItemKind::album},
            {"playlists", ContentItemKind::playlist}};
        for (const auto &[kindName, kind] : kinds) {
            for (const auto &[name, failure] : readFailures())
                QTest::addRow("%s: %s", kindName, name) << int(kind) << failure;
        }
    }
    void aFirstSearchPageThatFailsFailsTheList()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        SourceRig s;
        QVERIFY(s.r.started);
        seedSearch(s.r.tidal);
        QVERIFY(failReads(s.r.tidal.host().server(), QString(), failure));
        QVERIFY(run(s.source.search(u"blue"_s, ContentItemKind(kind), 20, 0)).failed());

        QVERIFY(healReads(s.r.tidal.host().server(), failure));
        const auto found = run(s.source.search(u"blue"_s, ContentItemKind(kind), 20, 0));
        QVERIFY(found.value);
        QVERIFY(!found.value->items.isEmpty());
    }

    void aTabWhoseEverySectionFailsFails_data()
    {
        addTabFailureRows<TidalFeedKind>({{"home", TidalFeedKind::home},
            {"explore", TidalFeedKind::explore}, {"video", TidalFeedKind::video},
            {"hi-res", TidalFeedKind::hires}, {"my", TidalFeedKind::my}});
    }
    // A tab whose every section Tidal does not answer fails, so that it says so with a retry
    // instead of showing an empty page.
    void aTabWhoseEverySectionFailsFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        SourceRig s;
        QVERIFY(s.r.started);
        QVERIFY(failReads(s.r.tidal.host().server(), QString(), failure));
        QVERIFY(run(s.source.feed(TidalFeedKind(kind))).failed());
    }
};

} // namespace orvia::test

using orvia::test::TidalListFailuresTest;
ORVIA_TEST(TidalListFailuresTest)

#include "tidal_list_failures_test.moc"
