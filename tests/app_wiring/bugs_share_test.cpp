/*
 * Checks what the fake cloud is asked when Bugs and Qobuz items are shared, and how a playlist
 * held by the cloud opens through the Bugs source. The first three tests use a rig that builds the
 * Bugs source by hand with share hooks over the cloud, while the last takes its sources from the
 * root of a wired app. Links are checked through the request the cloud recorded, whose param reads
 * service/kind/id.
 */
#include "app_wiring/member_cloud_rig.h"
#include "bugs/bugs_source_rig.h"
#include "core/env.h"
#include "fakes/fake_cloud.h"
#include "services/cloud/cloud_services.h"
#include "sources/cloud/orvia_share.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_source_rig;

namespace {
namespace ORVIA_UNIT {

const QString LinkPath = u"/v1/member/link/connect"_s;

// The Bugs source over the fake Bugs, with the cloud's shared playlists and share links read
// from the fake cloud as the root hands them the source.
struct ShareRig
{
    // User, connection and token are passed as lambdas because they are still empty when the
    // source is built; the body below fills them in, and a test may change them later. The lambdas
    // capture this, so the rig has to stay where it was constructed.
    ShareRig()
        : source({.currentUser = [this] { return user; },
            .busy = busy,
            .device = [this] { return connection; },
            .sessionCheck = [](QString) -> QCoro::Task<> { co_return; },
            .localEngine = engine,
            .playbackTarget = [] { return PlaybackTarget::RemoteDevice; },
            .memberToken = [this] { return memberToken; },
            .localDeviceId = [this] { return r.preferences->getOrCreateLocalPlaybackDeviceId(); },
            .services = {.content = r.services.bugsContent, .play = r.services.bugsPlay},
            .cloud = {.sharedPlaylist = shares.sharedPlaylist, .shareLink = shares.shareLink}})
    {
        started = r.started && cloud.start();
        // Done after the cloud has started, as its origin goes into the bases. The share hooks
        // were already given the addresses of two of these services.
        configureCloudServices(
            r.services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        connection = DeviceConnection{.ip = r.streamer.host(), .orviaToken = u"tok-12345678"_s};
        FakeBugs::Member &member = r.bugs.addMember(u"Mina"_s, u"code-1"_s);
        // The user is set only when the code is exchanged successfully; otherwise it stays empty,
        // which the tests that need a Bugs user check before going on.
        if (run(r.services.bugsAuth.exchangeToken(u"code-1"_s)).value)
            user = BugsUser{.accessToken = member.accessToken};
        memberToken = cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s).token;
    }

    BugsRig r;
    // Uses the certificate authority inside r, so r has to be declared before it.
    FakeCloud cloud{&r.ca};
    BusyController busy{Clock::instance()};
    LocalPlaybackEngine engine;
    DeviceConnection connection;
    std::optional<BugsUser> user;
    std::optional<QString> memberToken;
    // The token is read through the lambda at the time of a call, so resetting memberToken signs
    // the member out for these hooks as well.
    orvia_share::SourceShareHooks shares = orvia_share::sourceShareHooks(
        &r.services.orviaPlaylist, &r.services.orviaShare, [this] { return memberToken; },
        u"BUGS"_s);
    // Members are built in order of declaration, so the source comes after busy, engine, r and
    // shares, which its constructor arguments use.
    BugsSource source;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Sharing Bugs items through the maker's cloud, and the cloud's playlists of shared Bugs links.
class BugsShareTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTrackIsSharedByItsBugsId()
    {
        ShareRig s;
        QVERIFY(s.started && s.user);
        const auto track = run(s.source.shareItem(ContentItemKind::track, u"5"_s));
        // The outer value is present when the call succeeded, the inner one when it found an item.
        // Both are needed before the double dereference below.
        QVERIFY(track.value && *track.value);
        const auto link = run(s.source.shareLink(**track.value));
        QVERIFY(link.value && *link.value);
        QVERIFY((*link.value)->startsWith(u"https://link.invalid/"_s));
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(body["params"].value("param", std::string()), std::string("BUGS/TRACK/5"));
        // The title sent is the one the source looked up, as the test itself gave only a kind and
        // an id.
        QCOMPARE(QString::fromStdString(body.value("title", std::string())), (*track.value)->title);
        QCOMPARE(body.value("uri", std::string()), std::string("hifiorvia"));
    }

    // A playlist link Bugs does not know opens the member's cloud playlist of that id, shown
    // under Bugs.
    void aSharedCloudPlaylistOpensFromBugs()
    {
        ShareRig s;
        QVERIFY(s.started && s.user);
        // The first picture is a bare path and the second a full web address, so taking simply the
        // first entry would fail the picture check below.
        s.cloud.playlists().push_back(Json{{"id", 91}, {"title", "Cloud mix"}, {"ownerName", "Ann"},
            {"type", "BUGS"}, {"images", Json::array({"/local.jpg", "https://img.invalid/91.jpg"})},
            {"tracks", Json::array({Json{{"id", 1}, {"title", "One"}}})}});
        const auto found = run(s.source.shareItem(ContentItemKind::playlist, u"91"_s));
        QVERIFY(found.value && *found.value);
        QCOMPARE((*found.value)->title, u"Cloud mix"_s);
        // The first web picture of the record's list.
        QCOMPARE((*found.value)->imageUrl, std::optional(u"https://img.invalid/91.jpg"_s));
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(u"/v1/member/playlist/91"_s);
        QCOMPARE(asked.size(), 1);
        // The playlist is read in the member's name, with the same token the rig's lambda returns.
        QCOMPARE(asked.first().header("Authorization"), "Bearer " + s.memberToken->toLatin1());

        // Without a member nothing is asked of the cloud.
        s.memberToken.reset();
        // Drops the request made above for the same playlist, so that any request left at the end
        // comes from the signed-out call.
        s.cloud.clearRequests();
        const auto signedOut = run(s.source.shareItem(ContentItemKind::playlist, u"91"_s));
        // Being signed out is not a failure: the call succeeds and yields no item.
        QVERIFY(signedOut.value);
        QCOMPARE(*signedOut.value, std::optional<ContentItem>());
        QVERIFY(s.cloud.requests().isEmpty());
    }

    // The member's cloud playlist shown under Bugs is shared by its cloud id.
    void aCloudPlaylistIsSharedByItsCloudId()
    {
        ShareRig s;
        QVERIFY(s.started);
        // The item's own id is x while its raw record holds 15, so the expected BUGS/PLAYLIST/15
        // can only come from the record.
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"x"_s,
            "{'id': 15, 'isOrvia': true, 'source': 'BUGS'}", u"Mine"_s);
        const auto link = run(s.source.shareLink(playlist));
        QVERIFY(link.value && *link.value);
        const QList<TestHttpRequest> asked = s.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().json().value_or(Json())["params"].value("param", std::string()),
            std::string("BUGS/PLAYLIST/15"));
    }

    // The root hands the Bugs and Qobuz sources the cloud's share links: each item's link
    // names its service, kind and id.
    void theRootsSourcesShareThroughTheCloud_data()
    {
        QTest::addColumn<QString>("source");
        // The enum travels through the data table as an int and is cast back when the item is
        // built.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("param");
        // Both rows use id 31, so only the service and the kind tell their links apart: track
        // gives BUGS/TRACK/31, album gives QOBUZ/ALBUM/31.
        QTest::addRow("a Bugs track")
            << u"BUGS"_s << int(ContentItemKind::track) << u"BUGS/TRACK/31"_s;
        QTest::addRow("a Qobuz album")
            << u"QOBUZ"_s << int(ContentItemKind::album) << u"QOBUZ/ALBUM/31"_s;
    }
    void theRootsSourcesShareThroughTheCloud()
    {
        QFETCH(QString, source);
        QFETCH(int, kind);
        QFETCH(QString, param);
        member_cloud_rig::WiredRig w;
        QVERIFY(w.started);
        // The streamer is given its holder before the run, so the start-up already meets a
        // streamer held by the same member.
        w.streamerHolds(member_cloud_rig::Holder::Mina);
        QVERIFY(w.run(member_cloud_rig::Holder::Mina));
        ContentRepository *repository = w.root().contentRepositoryFor(source);
        QVERIFY(repository);
        // Built by hand instead of being looked up, so nothing has to be set up in either service
        // for id 31.
        ContentItem item{.kind = ContentItemKind(kind),
            .id = u"31"_s,
            .title = u"Shared"_s,
            .subtitle = {},
            .imageUrl = u"https://img.invalid/31.jpg"_s,
            .raw = Json{{"source", toStd(source)}}};
        const std::optional<QString> link = QCoro::waitFor(repository->shareLink(item));
        QVERIFY(link && link->startsWith(u"https://link.invalid/"_s));
        const QList<TestHttpRequest> asked = w.cloud.requestsTo(LinkPath);
        QCOMPARE(asked.size(), 1);
        const Json body = asked.first().json().value_or(Json());
        QCOMPARE(QString::fromStdString(body["params"].value("param", std::string())), param);
        // The item's picture goes along with the link as its thumbnail.
        QCOMPARE(body.value("thumbnail", std::string()), std::string("https://img.invalid/31.jpg"));
    }
};

ORVIA_TEST(BugsShareTest)

} // namespace orvia::test
#include "bugs_share_test.moc"
