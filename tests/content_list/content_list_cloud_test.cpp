/*
 * Drives a ContentAllBloc over a fake cloud and checks both the requests it sends and the state it
 * ends in. Each slot seeds playlists, completes a first fetch, empties the request log so that
 * only later traffic counts, then sorts or deletes. A sort starts a reload in the background, so
 * the slot runs events until `refreshing` falls. The delete slot shares the fake cloud's own
 * playlist array with the deletion, so the reload that follows sees the shortened list.
 */
#include "test_registry.h"

#include "content_list_rig.h"
#include "content_list_support_fakes.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_rig;
using content_list_fakes::FakePlaylistDeletion;

// The member's playlist deletion, answering true and taking them off the fake cloud.
QCoro::Task<bool> deleteFromCloud(Json *playlists, QList<ContentItem> selected)
{
    const QStringList ids = idsOf(selected);
    Json kept = Json::array();
    for (const Json &playlist : *playlists) {
        // The cloud holds ids as numbers and the items hold them as strings, so 1002 is compared
        // as "1002"; a playlist without an id reads as "0".
        if (!ids.contains(QString::number(playlist.value("id", 0))))
            kept.push_back(playlist);
    }
    *playlists = std::move(kept);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The sorts and deletes of cloud lists against the fake cloud (real sockets, real time-outs).
class ContentListCloudTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFavoriteSortReachesTheCloud()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(30);
        ContentAllBloc bloc(
            {.repository = *cloud.home, .source = viewAllSource(u"favorite_playlist"_s)});
        QVERIFY(answerOf(bloc.fetch(true)));
        // Drops the first fetch's own request, which would otherwise add a second entry to
        // `sorts`.
        cloud.rig.cloud.clearRequests();
        bloc.changeFavoriteSort(u"TITLE_DESC"_s);
        QVERIFY(waitUntil([&] { return !bloc.state().refreshing; }));
        QStringList sorts;
        for (const TestHttpRequest &request : cloud.rig.cloud.requests()) {
            if (request.path == u"/v1/member/playlist"_s)
                sorts.append(request.query.queryItemValue(u"sortType"_s));
        }
        QCOMPARE(sorts, QStringList{u"TITLE_DESC"_s});
        QCOMPARE(bloc.state().items.size(), 30);
        QCOMPARE(bloc.state().favoriteSortSuffix, u"TITLE_DESC"_s);
    }

    void deletedLibraryPlaylistsLowerTheTotal()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(10);
        EventController events;
        // Points into the rig's storage, so the rig has to outlive the deletion that captures it.
        Json *playlists = &cloud.rig.cloud.playlists();
        FakePlaylistDeletion deletion([playlists](QList<ContentItem> selected) {
            return deleteFromCloud(playlists, std::move(selected));
        });
        // Declared last and so destroyed first, while the events, busy and deletion objects it was
        // given pointers to still exist.
        ContentAllBloc bloc({.repository = *cloud.home,
            .source = viewAllSource(u"library_my_playlist"_s),
            .events = &events,
            .busy = &cloud.busy,
            .playlistDeletion = &deletion});
        QVERIFY(answerOf(bloc.fetch(true)));
        QCOMPARE(bloc.state().total, std::optional(10));
        bloc.blocToToggleDeleteMode();
        for (const ContentItem &item : bloc.state().items) {
            if (item.id == u"1002" || item.id == u"1005" || item.id == u"1009")
                bloc.blocToToggleSelection(ContentAllBloc::selectionKey(item));
        }
        QCOMPARE(bloc.selectedCount(), 3);
        // `deleteFromCloud` only edits the array, so a request logged after this point marks the
        // reload that the wait below looks for.
        cloud.rig.cloud.clearRequests();
        const auto deleted = answerOf(bloc.deleteSelected());
        QVERIFY(deleted);
        QCOMPARE(deleted->data, std::optional(true));
        // Ten less the three selected, read before the wait for the reload.
        QCOMPARE(bloc.state().items.size(), 7);
        QCOMPARE(bloc.state().total, std::optional(7));
        QVERIFY(!bloc.state().deleteMode);
        // The deletion is announced, and the list reloads from the cloud with the same count.
        QVERIFY(waitUntil(
            [&] { return !cloud.rig.cloud.requests().isEmpty() && !bloc.state().refreshing; }));
        QCOMPARE(bloc.state().items.size(), 7);
        QCOMPARE(bloc.state().total, std::optional(7));
        QCOMPARE(playlists->size(), std::size_t(7));
    }
};

} // namespace orvia::test

using orvia::test::ContentListCloudTest;
ORVIA_TEST(ContentListCloudTest)

#include "content_list_cloud_test.moc"
