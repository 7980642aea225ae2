#include "apple_music_rig.h"
#include "failing_read_rows.h"
#include "test_registry.h"

#include "sources/apple_music/apple_music_explore_constants.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace ORVIA_UNIT {

QList<std::pair<const char *, AppleMusicFeedKind>> feedTabs()
{
    return {{"home", AppleMusicFeedKind::home}, {"explore", AppleMusicFeedKind::explore},
        {"my", AppleMusicFeedKind::my}};
}

} // namespace ORVIA_UNIT

// An Apple Music search whose first page Apple Music does not answer fails, so that its list
// says so with a retry instead of showing no results; searched again, it finds.
class AppleMusicListFailuresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFirstSearchPageThatFailsFailsTheList_data() { addReadFailureRows(); }
    void aFirstSearchPageThatFailsFailsTheList()
    {
        QFETCH(ReadFailure, failure);
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addSearchResults(u"songs"_s, 3);
        QVERIFY(failReads(r.apple.host().server(), QString(), failure));
        QVERIFY(run(r.source.search(u"ann"_s, ContentItemKind::track, 20, 0)).failed());

        QVERIFY(healReads(r.apple.host().server(), failure));
        const auto found = run(r.source.search(u"ann"_s, ContentItemKind::track, 20, 0));
        QVERIFY(found.value);
        QCOMPARE(found.value->items.size(), 3);
    }

    void aTabWhoseEverySectionFailsFails_data()
    {
        addTabFailureRows(ORVIA_UNIT::feedTabs(), readFailures());
    }
    // A tab whose every section Apple Music does not answer fails, so that it says so with a
    // retry instead of showing an empty page.
    void aTabWhoseEverySectionFailsFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        QVERIFY(!run(r.session.ensureShazamToken()).value.value_or(QString()).isEmpty());
        QVERIFY(failReads(r.apple.host().server(), QString(), failure));
        QVERIFY(run(r.source.feed(AppleMusicFeedKind(kind))).failed());
    }
    // A tab whose developer token the cloud does not give fails, as one Apple Music does not
    // answer does, instead of showing an empty page.
    void aTabWithoutTheCloudsTokenFails_data()
    {
        addTabFailureRows(ORVIA_UNIT::feedTabs(), readFailures());
    }
    void aTabWithoutTheCloudsTokenFails()
    {
        QFETCH(int, kind);
        QFETCH(ReadFailure, failure);
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        QVERIFY(failReads(r.cloud.server(), QString(), failure));
        QVERIFY(run(r.source.feed(AppleMusicFeedKind(kind))).failed());
    }
    // An explore tab whose charts fail shows the chart playlists that loaded.
    void anExploreTabShowsTheChartsThatLoaded()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        r.apple.addPlaylist(apple_music_explore::cityChartPlaylistIds().front());
        QVERIFY(failReads(
            r.apple.host().server(), u"/v1/catalog/kr/charts"_s, ReadFailure::serverError));
        const auto explore = run(r.source.feed(AppleMusicFeedKind::explore));
        QVERIFY(explore.value);
        QCOMPARE(explore.value->size(), 2);
        QCOMPARE(explore.value->at(1).title, u"apple_music_sec_city_charts"_s);
    }
};

} // namespace orvia::test

using orvia::test::AppleMusicListFailuresTest;
ORVIA_TEST(AppleMusicListFailuresTest)

#include "apple_music_list_failures_test.moc"
