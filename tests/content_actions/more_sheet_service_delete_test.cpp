/*
 * Takes tracks out of Qobuz, Bugs and cloud playlists, and deletes a cloud playlist with its
 * linked copy, against fake servers. Each rig signs a member in on the fake and hands the same
 * sign-in to the sessions the handlers are given. A test starts the deletion, confirms the dialog
 * it stops at, waits for its end and then compares the requests the fake received with the toast
 * shown. The place id is the thread through most tests: services remove a place in the playlist,
 * so the id is either carried by the track or looked up page by page.
 */
#include "bugs/bugs_test_support.h"
#include "core/device_connection.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "models/orvia_user.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "orvia_one/shared/content/action_sheet/playlist_delete_choice.h"
#include "qobuz/qobuz_test_support.h"
#include "real_time_wait.h"
#include "services/cloud/cloud_services.h"
#include "sources/bugs/bugs_source.h"
#include "test_metatypes.h"
#include "test_registry.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_sync.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Given both to the fake's member and to the sessions; the two have to agree for the member to
// count as signed in.
const QString QobuzToken = u"qz-delete-token"_s;
const QString BugsToken = u"bugs-delete-token"_s;

ContentItem deleteItemOf(ContentItemKind kind, const QString &id, Json raw)
{
    return ContentItem{
        .kind = kind, .id = id, .title = id, .subtitle = {}, .imageUrl = {}, .raw = std::move(raw)};
}

// Qobuz playlist rows "q1"… with their place ids 9001….
Json qobuzRows(int count)
{
    // Counted from 1, so the number in the track id is the one in the place id: q55 has place
    // 9055.
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i) {
        rows.push_back(Json{{"id", toStd(u"q"_s + QString::number(i))},
            {"playlist_track_id", 9000 + i}, {"title", "T"}});
    }
    return rows;
}

// What deletes and reports: the dialogs, the toasts and a router for the screen.
struct ServiceDeleteScreen
{
    // Confirms the open question and waits for the deletion to end.
    bool confirmed(QCoro::Task<> &deleting)
    {
        // Without an open question the result is false, which fails the caller's check and keeps a
        // null dialog from being used.
        if (!dialogs.topDialog())
            return false;
        dialogs.topDialog()->confirm();
        return waitForFake([&] { return deleting.isReady(); });
    }

    // Being in the base, these are built before the members of a rig and destroyed after them, so
    // the handlers are gone before the dialogs and toasts they point to.
    FakeClock clock;
    std::unique_ptr<PlayerAwareGoRouter> router = createAppRouter(u"/home"_s, {}, clock);
    ToastBloc toasts{clock};
    DialogService dialogs;
};

// The linked service copies, as far as a deletion asks for them.
class NotedMirrors final : public PlaylistServiceSync
{
public:
    // Always on; the tests switch syncing through the `syncing` field of the sessions, not here.
    QCoro::Task<bool> syncEnabled() override { co_return true; }
    QCoro::Task<std::optional<ServicePlaylistLink>> createMirror(
        QString, QString, QString, QList<ContentItem>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> editMirror(QString, QString, QString, QString,
        std::optional<QString>, QList<ContentItem>, QList<ContentItem>) override
    {
        co_return std::nullopt;
    }
    // Notes the ids of the playlists it is handed, which is how a test sees whether a copy was to
    // be deleted.
    QCoro::Task<> deleteMirrors(QList<ContentItem> playlists) override
    {
        for (const ContentItem &playlist : playlists)
            deleted.append(playlist.id);
        co_return;
    }
    QCoro::Task<std::optional<ContentItem>> saveOwnServicePlaylist(
        ContentItem, QString, QString, QList<ContentItem>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<QList<ContentItem>> fetchPlaylistTracks(ContentItem) override { co_return {}; }
    bool lastTrackLoadComplete() const override { return true; }

    QStringList deleted;
};

// The handlers over the fake Qobuz, signed in, with the member's playlist "900"; and, for the
// cloud's side, the fake cloud with Mina signed in.
struct QobuzDeleteRig : ServiceDeleteScreen
{
    QobuzDeleteRig()
    {
        q.qobuz.addMember(4711, u"mina@mail.invalid"_s, u"code-1"_s).token = QobuzToken;
        // The cloud is not even started when Qobuz failed to, so a test has to check `started`
        // before it uses either.
        started = q.started && cloud.start();
        // The client is given the certificate of the same test authority the fake cloud was built
        // with, without which the encrypted connection would be refused.
        cloudDio.init(clock, networkLog, DeviceSecurityContext({cloudCa.certificate()}, {}));
        // Comes after the start, since the addresses of the services are made from the origin of
        // the running fake.
        configureCloudServices(
            cloudServices, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        FakeCloud::Account &mina
            = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        // Copies what is needed out of the fake's account, so the member's token is the one the
        // fake cloud gave out.
        member = OrviaUser{.accessToken = mina.token,
            .email = mina.email,
            .userName = mina.name,
            .orviaId = QString::number(mina.id)};
        // The lambda reads `member` through this object at the time of the call, so the use cases
        // must not outlive the rig. They get no service sync of their own; the noted mirrors go to
        // the handlers instead.
        playlists = std::make_unique<PlaylistAddUseCases>(
            PlaylistAddUseCases::Inputs{.playlists = cloudServices.orviaPlaylist,
                .favorites = cloudServices.orviaFavorite,
                .clock = clock,
                .member = [this] { return member; },
                .device = [] { return DeviceConnection{}; },
                .serviceSync = nullptr});
        sessions.qobuzSignIn = QobuzToken;
        // Removal is set up for Qobuz alone, so a track request can reach no other service from
        // this rig.
        handlers = std::make_unique<ContentMoreHandlers>(
            ContentMoreHandlers::Inputs{.playlists = playlists.get(),
                .dialogs = &dialogs,
                .toasts = &toasts,
                .trackRemoval = ServicePlaylistTrackRemoval({.qobuz = &q.services.qobuzContent}),
                .sessions = &sessions,
                .mirrors = &mirrors});
    }

    ~QobuzDeleteRig()
    {
        // The order follows who points to whom: the handlers use the playlists, and the playlists
        // use the cloud services. The client is closed once neither is left to send through it,
        // and may be null.
        handlers.reset();
        playlists.reset();
        if (const auto client = cloudDio.client())
            client->close();
    }

    // Includes requests the fake refused, so a count here says what was sent and not what was
    // removed.
    [[nodiscard]] QList<TestHttpRequest> deletions() const
    {
        return q.qobuz.requestsTo(u"/playlist/deleteTracks"_s);
    }

    // The index is 0 whatever the track is. The tests remove q55 as well as q3 this way, so a
    // result that went by the row would be noticed.
    QCoro::Task<> deleteFromServicePlaylist(const ContentItem &track)
    {
        return handlers->deleteTrack({.context = router->contextOf(-1),
            .item = track,
            .index = 0,
            .parentPlaylist = {.playlist
                = deleteItemOf(ContentItemKind::playlist, u"900"_s, Json{{"source", "QOBUZ"}})}});
    }

    qobuz_test_support::QobuzRig q;
    NetworkLog networkLog;
    // The certificate authority is declared before the cloud that takes its address, and the
    // client before the services built on it.
    TestCa cloudCa;
    FakeCloud cloud{&cloudCa};
    OrviaHttpDio cloudDio;
    DioServices cloudServices{cloudDio, Env::current()};
    std::optional<OrviaUser> member;
    NotedMirrors mirrors;
    FakeServiceSessions sessions;
    std::unique_ptr<PlaylistAddUseCases> playlists;
    std::unique_ptr<ContentMoreHandlers> handlers;
    bool started = false;
};

// The handlers over the fake Bugs with Mina signed in and her playlist 5 of tracks 1 to 3.
struct BugsDeleteRig : ServiceDeleteScreen
{
    explicit BugsDeleteRig(QString deviceToken)
    {
        b.bugs.addMember(u"Mina"_s, u"code-b"_s).accessToken = BugsToken;
        b.bugs.seedTracks(3);
        // The two arrays run in parallel: track 1 has place 71, track 2 has 72 and track 3 has 73.
        b.bugs.myAlbums().push_back(
            Json{{"playlist_id", 5}, {"title", "Mine"}, {"track_ids", Json::array({1, 2, 3})},
                {"playlist_track_ids", Json::array({71, 72, 73})}});
        sessions.bugsSignIn = BugsToken;
        // The key is derived from the device token just as the Bugs source does it, so a token
        // that gives no key leaves the handlers without one.
        sessions.bugsKey = BugsSource::deviceIdFor(deviceToken);
        handlers
            = std::make_unique<ContentMoreHandlers>(ContentMoreHandlers::Inputs{.dialogs = &dialogs,
                .toasts = &toasts,
                .trackRemoval = ServicePlaylistTrackRemoval({.bugs = &b.services.bugsContent}),
                .sessions = &sessions});
    }

    [[nodiscard]] QList<TestHttpRequest> deletions() const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : b.bugs.requests()) {
            // Listing the tracks uses the same path with GET, so the method has to be checked too.
            if (request.method == "DELETE" && request.path.endsWith(u"/myalbum/5/track"_s))
                found.append(request);
        }
        return found;
    }

    bugs_test_support::BugsRig b;
    FakeServiceSessions sessions;
    std::unique_ptr<ContentMoreHandlers> handlers;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Taking a track out of the member's Qobuz and Bugs playlists, and deleting a cloud playlist
// with its linked copy.
class MoreSheetServiceDeleteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A Qobuz track is removed by its place id in the playlist: the one it carries, else the
    // one the playlist's pages of 50 give it. One it cannot place is not removed, and says so.
    void aQobuzTrackIsRemovedByItsPlaceId_data()
    {
        QTest::addColumn<QString>("placeId");
        QTest::addColumn<QString>("trackId");
        QTest::addColumn<QList<int>>("pageOffsets");
        QTest::addColumn<QString>("removed");
        // Place 555 is sent although the playlist has q3 at 9003: a carried id is trusted and no
        // page is read.
        QTest::newRow("carried") << u"555"_s << u"q3"_s << QList<int>{} << u"555"_s;
        // A place id of 0 counts as none. The first page holds q1 to q50, so the second, from
        // offset 50, is needed to find q55.
        QTest::newRow("0: looked up on the second page")
            << u"0"_s << u"q55"_s << QList<int>{0, 50} << u"9055"_s;
        // Found on the first page, so the second is never asked for.
        QTest::newRow("missing: looked up on the first page")
            << QString() << u"q2"_s << QList<int>{0} << u"9002"_s;
        // All 60 rows are read in two pages before the track is given up; an empty last column
        // means that nothing is sent.
        QTest::newRow("not in the playlist")
            << QString() << u"q99"_s << QList<int>{0, 50} << QString();
    }
    void aQobuzTrackIsRemovedByItsPlaceId()
    {
        QFETCH(QString, placeId);
        QFETCH(QString, trackId);
        QFETCH(QList<int>, pageOffsets);
        QFETCH(QString, removed);
        QobuzDeleteRig rig;
        QVERIFY(rig.started);
        // Sixty rows make one full page of 50 and a short one of 10.
        rig.q.qobuz.setPlaylistTracks(u"900"_s, qobuzRows(60));
        Json raw = Json::object();
        // Without an id in the row the key is absent, which is a different case from the text "0"
        // above.
        if (!placeId.isEmpty())
            raw["playlist_track_id"] = toStd(placeId);
        QCoro::Task<> deleting
            = rig.deleteFromServicePlaylist(deleteItemOf(ContentItemKind::track, trackId, raw));
        QVERIFY(rig.confirmed(deleting));
        QList<int> offsets;
        for (const TestHttpRequest &page : rig.q.qobuz.requestsTo(u"/playlist/get"_s)) {
            QCOMPARE(page.query.queryItemValue(u"limit"_s), u"50"_s);
            offsets.append(page.query.queryItemValue(u"offset"_s).toInt());
        }
        // Checks the order and number of the reads, so one page too many fails as well as one too
        // few.
        QCOMPARE(offsets, pageOffsets);
        const QList<TestHttpRequest> sent = rig.deletions();
        if (removed.isEmpty()) {
            QVERIFY(sent.isEmpty());
            QCOMPARE(rig.toasts.message(), u"fail_delete_track"_s);
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query.queryItemValue(u"playlist_id"_s), u"900"_s);
        // The place id and not the track id goes out, for the one track alone.
        QCOMPARE(sent.first().query.queryItemValue(u"playlist_track_ids"_s), removed);
        QCOMPARE(rig.toasts.message(), u"success_delete_track"_s);
    }

    // A Qobuz refusal is a failure, not a removal.
    void aRefusedQobuzRemovalFails()
    {
        QobuzDeleteRig rig;
        QVERIFY(rig.started);
        // The fake answers this path with an error of its own, while everything else about the
        // deletion is in order.
        rig.q.qobuz.answerJson(
            "POST", u"/api.json/0.2/playlist/deleteTracks"_s, 500, Json{{"message", "down"}});
        // The track carries its place id, so no look-up is involved and the refused request is the
        // one thing that can fail.
        QCoro::Task<> deleting = rig.deleteFromServicePlaylist(
            deleteItemOf(ContentItemKind::track, u"q1"_s, Json{{"playlist_track_id", "9001"}}));
        QVERIFY(rig.confirmed(deleting));
        QCOMPARE(rig.toasts.message(), u"fail_delete_track"_s);
    }

    // A Bugs track is removed by the place id it carries, else the one the playlist's pages
    // give it; without the streamer's key toward Bugs nothing is sent and that is a failure.
    void aBugsTrackIsRemovedByItsPlaceId_data()
    {
        QTest::addColumn<QString>("deviceToken");
        QTest::addColumn<QString>("listAttr");
        QTest::addColumn<QString>("trackId");
        // 0 stands for a deletion that must not be sent.
        QTest::addColumn<qint64>("removed");
        // The id arrives as text and leaves as the number 77. Track 2 has place 72 in the
        // playlist, so 77 shows that the carried id won.
        QTest::newRow("carried as text") << u"abcdefgh"_s << u"77"_s << u"2"_s << qint64(77);
        QTest::newRow("looked up") << u"abcdefgh"_s << QString() << u"2"_s << qint64(72);
        // The token is too short to give a device id, so even a carried place id does not lead to
        // a request.
        QTest::newRow("no device id") << u"abcd"_s << u"77"_s << u"2"_s << qint64(0);
        // The device id is fine here, but the playlist holds tracks 1 to 3 and the look-up for 9
        // finds no place.
        QTest::newRow("not in the playlist") << u"abcdefgh"_s << QString() << u"9"_s << qint64(0);
    }
    void aBugsTrackIsRemovedByItsPlaceId()
    {
        QFETCH(QString, deviceToken);
        QFETCH(QString, listAttr);
        QFETCH(QString, trackId);
        QFETCH(qint64, removed);
        BugsDeleteRig rig(deviceToken);
        QVERIFY(rig.b.started);
        Json raw = Json::object();
        // Bugs keeps the place id one level down, under "list_attr", where Qobuz has it directly
        // in the record.
        if (!listAttr.isEmpty())
            raw["list_attr"] = Json{{"playlist_track_id", toStd(listAttr)}};
        QCoro::Task<> deleting = rig.handlers->deleteTrack({.context = rig.router->contextOf(-1),
            .item = deleteItemOf(ContentItemKind::track, trackId, raw),
            .parentPlaylist = {.playlist = deleteItemOf(ContentItemKind::playlist, u"5"_s,
                                   Json{{"source", "BUGS"}, {"playlist_id", 5}})}});
        QVERIFY(rig.confirmed(deleting));
        const QList<TestHttpRequest> sent = rig.deletions();
        if (removed == 0) {
            QVERIFY(sent.isEmpty());
            QCOMPARE(rig.toasts.message(), u"fail_delete_track"_s);
            return;
        }
        QCOMPARE(sent.size(), 1);
        // The token abcdefgh is sent as the device id abcd.
        QCOMPARE(sent.first().query.queryItemValue(u"device_id"_s), u"abcd"_s);
        // Compares the whole body: one place id, as a number and inside an array.
        QVERIFY(sent.first().json() == (Json{{"playlist_track_ids", Json::array({removed})}}));
        QCOMPARE(rig.toasts.message(), u"success_delete_track"_s);
    }

    // Looking a place id up follows the playlist's pages only while they move on, and for a
    // stated number of pages at most.
    void aBugsPlaceIdLookUpEnds_data()
    {
        QTest::addColumn<QString>("pager");
        QTest::addColumn<int>("reads");
        // The next page is 1, the page just read, so following it would never end; one read is
        // made.
        QTest::newRow("the next page is this one again")
            << u"{'page':1,'next_page':1,'last_yn':'N'}"_s << 1;
        // The same answer comes to every read. After the first page, page 2 lies ahead and is
        // read; after that, 2 is no longer ahead and the look-up stops at two reads.
        QTest::newRow("a next page behind") << u"{'page':3,'next_page':2,'last_yn':'N'}"_s << 2;
        // Nothing in the answer ever ends the paging, so the limit on the number of pages has to.
        QTest::newRow("every page claims one more")
            << u"{'last_yn':'N'}"_s << ServicePlaylistTrackRemoval::MaxBugsPlaceIdPages;
    }
    void aBugsPlaceIdLookUpEnds()
    {
        QFETCH(QString, pager);
        QFETCH(int, reads);
        BugsDeleteRig rig(u"abcdefgh"_s);
        QVERIFY(rig.b.started);
        QByteArray pagerText = pager.toUtf8();
        // The rows are written with single quotes to stay legible; JSON needs double ones, and the
        // parsed value is used below without a check.
        pagerText.replace('\'', '"');
        // One fixed answer for every page, holding track 1 alone. The deletion asks for track 2,
        // so no page can end the look-up by a find.
        rig.b.bugs.answerJson("GET", u"/open/5/myalbum/5/track"_s, 200,
            Json{{"list",
                     Json::array(
                         {Json{{"track_id", 1}, {"list_attr", Json{{"playlist_track_id", 71}}}}})},
                {"pager", *parseJson(pagerText)}});
        QCoro::Task<> deleting = rig.handlers->deleteTrack({.context = rig.router->contextOf(-1),
            .item = deleteItemOf(ContentItemKind::track, u"2"_s, Json::object()),
            .parentPlaylist = {.playlist = deleteItemOf(ContentItemKind::playlist, u"5"_s,
                                   Json{{"source", "BUGS"}, {"playlist_id", 5}})}});
        QVERIFY(rig.confirmed(deleting));
        int asked = 0;
        // The comparison adds 1 for a read of the playlist and 0 for anything else, the deletion
        // among them.
        for (const TestHttpRequest &request : rig.b.bugs.requests())
            asked += request.method == "GET" && request.path.endsWith(u"/myalbum/5/track"_s);
        QCOMPARE(asked, reads);
        // Running out of pages counts as not found: nothing is deleted by a guess.
        QVERIFY(rig.deletions().isEmpty());
        QCOMPARE(rig.toasts.message(), u"fail_delete_track"_s);
    }

    // A track taken out of a cloud playlist linked to Qobuz goes from the Qobuz copy too, but
    // only while the streamer syncs playlists.
    void aCloudTrackLeavesTheLinkedCopyWhileSyncing_data()
    {
        QTest::addColumn<bool>("syncing");
        QTest::newRow("syncing") << true;
        QTest::newRow("not syncing") << false;
    }
    void aCloudTrackLeavesTheLinkedCopyWhileSyncing()
    {
        QFETCH(bool, syncing);
        QobuzDeleteRig rig;
        QVERIFY(rig.started);
        // Set before the deletion starts, so the handlers meet this value whenever they ask.
        rig.sessions.syncing = syncing;
        rig.q.qobuz.setPlaylistTracks(u"900"_s, qobuzRows(3));
        rig.cloud.playlists().push_back(
            Json{{"id", 42}, {"title", "Mine"}, {"tracks", Json::array()}});
        // The link is the service in "type" with the Qobuz playlist's id in "clientKey". Here
        // "isOrvia" is text and in the test below a bool, and both mark a cloud playlist.
        const ContentItem cloudPlaylist = deleteItemOf(ContentItemKind::playlist, u"42"_s,
            Json{{"id", 42}, {"isOrvia", "true"}, {"type", "QOBUZ"}, {"clientKey", "900"},
                {"trackCount", 3}});
        // The track has the cloud id c2 but names its Qobuz track in "clientKey". That q2 is
        // looked up in playlist 900 and gives place 9002.
        QCoro::Task<> deleting = rig.handlers->deleteTrack({.context = rig.router->contextOf(-1),
            .item = deleteItemOf(ContentItemKind::track, u"c2"_s, Json{{"clientKey", "q2"}}),
            .index = 1,
            .parentPlaylist = {.playlist = cloudPlaylist}});
        QVERIFY(rig.confirmed(deleting));
        // The toast is about the cloud playlist and is the same whether or not the copy was
        // touched.
        QCOMPARE(rig.toasts.message(), u"success_delete_track"_s);
        const QList<TestHttpRequest> sent = rig.deletions();
        QCOMPARE(sent.size(), syncing ? 1 : 0);
        if (syncing)
            QCOMPARE(sent.first().query.queryItemValue(u"playlist_track_ids"_s), u"9002"_s);
    }

    // Deleting a cloud playlist linked to a service copy offers the copy only while the
    // streamer syncs playlists, and deletes it only when ticked.
    void aCloudPlaylistsLinkedCopyGoesWhenTicked_data()
    {
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("ticked") << true << true << QStringList{u"42"_s};
        QTest::newRow("left unticked") << true << false << QStringList{};
        // The row asks for a tick, but no choice is offered to take it, so the copy stays.
        QTest::newRow("not syncing: not offered") << false << true << QStringList{};
    }
    void aCloudPlaylistsLinkedCopyGoesWhenTicked()
    {
        QFETCH(bool, syncing);
        QFETCH(bool, tick);
        QFETCH(QStringList, copies);
        QobuzDeleteRig rig;
        QVERIFY(rig.started);
        rig.sessions.syncing = syncing;
        const ContentItem cloudPlaylist = deleteItemOf(ContentItemKind::playlist, u"42"_s,
            Json{{"id", 42}, {"isOrvia", true}, {"type", "qobuz"}, {"clientKey", "900"}});
        QCoro::Task<> deleting = rig.handlers->deletePlaylist(
            {.context = rig.router->contextOf(-1), .item = cloudPlaylist});
        // The question may come up only after the handler has waited for something, so the dialog
        // is awaited here and not expected at once.
        QVERIFY(waitForFake([&] { return rig.dialogs.topDialog() != nullptr; }));
        // Without an offer the property is missing, the empty value gives a null object and the
        // cast gives null, so the next check covers both cases.
        auto *choice = qobject_cast<PlaylistDeleteChoice *>(
            rig.dialogs.topDialog()->contentProperties().value(u"choice"_s).value<QObject *>());
        QCOMPARE(choice != nullptr, syncing);
        if (choice) {
            QVERIFY(!choice->linkedText().isEmpty());
            // The choice starts unticked: one toggle ticks it, and leaving it alone keeps the
            // copy.
            if (tick)
                choice->toggle();
        }
        QVERIFY(rig.confirmed(deleting));
        // The playlist itself is deleted in all three rows, whatever becomes of the copy.
        QCOMPARE(rig.toasts.message(), u"success_delete_playlist"_s);
        // What is handed over is the cloud playlist, id 42, and not the id 900 of the copy it is
        // linked to.
        QCOMPARE(rig.mirrors.deleted, copies);
    }
};

ORVIA_TEST(MoreSheetServiceDeleteTest)

} // namespace orvia::test

#include "more_sheet_service_delete_test.moc"
