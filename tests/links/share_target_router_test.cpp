/*
 * Hands ready-made share targets to the share router and checks where the app ends up, what was
 * loaded on the way and what the user was told. A case builds a page router on a fake clock,
 * sources that answer and record calls, and whichever of pages, guards, toasts, busy counter and
 * shell it needs, then waits for routeShareTarget. Opening a page can take further frames, so the
 * clock is advanced before the final location is compared. Collaborators left out of the
 * initialiser are null, and the share router has to cope with that.
 */
#include "core/busy_controller.h"
#include "core/detach.h"
#include "fake_clock.h"
#include "fake_share_link_support.h"
#include "log_rules.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/links/share_target_router.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_page.h"
#include "route_extra_fields.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A video entry as the video site's proxy sends one.
Json videoEntry(const char *id, const char *title)
{
    return Json{{"clientKey", id}, {"title", title}};
}

// Runs what waits for the next frame and for the player to close.
void settle(FakeClock &clock)
{
    // Five steps of 100 ms, with events processed after each, because a page change may start only
    // once the one before it has ended; a single jump of 500 ms could leave the later one waiting.
    for (int i = 0; i < 5; ++i) {
        clock.advance(100);
        QCoreApplication::processEvents();
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ShareTargetRouterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWhatTheTargetNames_data();
    void opensWhatTheTargetNames();
    void opensAListOfWhatTheServiceFinds_data();
    void opensAListOfWhatTheServiceFinds();
    void dropsLinksWhileTheStreamerIsInError_data();
    void dropsLinksWhileTheStreamerIsInError();
    void aFailedLoadCountsAsNotFound_data();
    void aFailedLoadCountsAsNotFound();
    void nothingOpensWithoutTheSourcesRoutes();
    void cloudItemOpensOnHomeFromThePlayer();
    void videoSiteLinksListWhatTheSiteHas_data();
    void videoSiteLinksListWhatTheSiteHas();
    void aChannelOpensOnceTheCheckLetsIt_data();
    void aChannelOpensOnceTheCheckLetsIt();
    void theSignInGuardComesFirst_data();
    void theSignInGuardComesFirst();
    void minimizeModeOpensOnTheServicesOwnBranch_data();
    void minimizeModeOpensOnTheServicesOwnBranch();
    void minimizeModeOpensACloudItemOnTheBranchInView();
};

void ShareTargetRouterTest::opensWhatTheTargetNames_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("answer"); // what the streaming service answers
    // The flags under which the cloud has the playlist, matching the third word of a cloudCalls
    // entry. A list of just true means the first lookup, with false, misses and the second, with
    // true, finds it; an empty list means neither does.
    QTest::addColumn<QList<bool>>("cloudFindsAs");
    QTest::addColumn<QString>("location"); // where the router is afterwards
    QTest::addColumn<QString>("raw"); // the opened item's raw record; empty: nothing opened
    QTest::addColumn<QStringList>("serviceCalls");
    QTest::addColumn<QStringList>("cloudCalls");
    QTest::addColumn<QStringList>("toasts");

    const auto s = [](ShareService v) { return int(v); };
    const auto k = [](ShareKind v) { return int(v); };
    const int none = int(Answer::None);
    const int found = int(Answer::Found);
    const QList<bool> nowhere;
    // A missing album still opens: the detail page gets a stub made of the id and source, so there
    // is no toast. A missing track is handled the other way, with a toast and no page.
    QTest::addRow("tidal album not found: stub detail")
        << s(ShareService::Tidal) << k(ShareKind::Album) << u"7"_s << none << nowhere
        << u"/content/detail"_s << uR"({"id":"7","source":"TIDAL"})"_s
        << QStringList{u"TIDAL album 7"_s} << QStringList{} << QStringList{};
    // The found flag in the raw record tells the service's own answer from the stub above.
    QTest::addRow("tidal album found")
        << s(ShareService::Tidal) << k(ShareKind::Album) << u"7"_s << found << nowhere
        << u"/content/detail"_s << uR"({"id":"7","source":"TIDAL","found":true})"_s
        << QStringList{u"TIDAL album 7"_s} << QStringList{} << QStringList{};
    // Playlists have a second chance: the service misses, the cloud is asked once with false, and
    // only then is the stub opened, here with the id repeated as uuid.
    QTest::addRow("tidal playlist nowhere: stub keeps its uuid")
        << s(ShareService::Tidal) << k(ShareKind::Playlist) << u"7"_s << none << nowhere
        << u"/content/detail"_s << uR"({"id":"7","source":"TIDAL","uuid":"7"})"_s
        << QStringList{u"TIDAL playlist 7"_s} << QStringList{u"7 TIDAL false UNITED"_s}
        << QStringList{};
    // The Bugs playlist stub carries two extra fields, es_album_id and realType, where Tidal's has
    // the uuid.
    QTest::addRow("bugs playlist nowhere is a music pd")
        << s(ShareService::Bugs) << k(ShareKind::Playlist) << u"7"_s << none << nowhere
        << u"/bugs/detail"_s
        << uR"({"id":"7","source":"BUGS","es_album_id":"7","realType":"MUSIC_PD"})"_s
        << QStringList{u"BUGS playlist 7"_s} << QStringList{u"7 BUGS false UNITED"_s}
        << QStringList{};
    // The record now names UNITED as its source, but the page is still Apple Music's: the route
    // follows the service in the link, not the source of the item found.
    QTest::addRow("apple music playlist from the cloud")
        << s(ShareService::AppleMusic) << k(ShareKind::Playlist) << u"7"_s << none
        << QList<bool>{false} << u"/apple_music/detail"_s
        << uR"({"id":"7","source":"UNITED","thumbnail":"https://cloud.test/p.jpg"})"_s
        << QStringList{u"APPLE_MUSIC playlist 7"_s} << QStringList{u"7 APPLE_MUSIC false UNITED"_s}
        << QStringList{};
    // The cloud would have it as well; the empty cloudCalls shows that it is asked only after the
    // service has missed.
    QTest::addRow("qobuz playlist found: the cloud is not asked")
        << s(ShareService::Qobuz) << k(ShareKind::Playlist) << u"7"_s << found << QList<bool>{false}
        << u"/qobuz/detail"_s << uR"({"id":"7","source":"QOBUZ","found":true})"_s
        << QStringList{u"QOBUZ playlist 7"_s} << QStringList{} << QStringList{};
    QTest::addRow("bugs artist not found: stub detail")
        << s(ShareService::Bugs) << k(ShareKind::Artist) << u"7"_s << none << nowhere
        << u"/bugs/detail"_s << uR"({"id":"7","source":"BUGS"})"_s
        << QStringList{u"BUGS artist 7"_s} << QStringList{} << QStringList{};
    // Refused without a word: no load, no page and no toast. The cloud track below behaves the
    // same, while a video-site album, the last row, does get a toast.
    QTest::addRow("cloud video: nothing")
        << s(ShareService::United) << k(ShareKind::Video) << u"7"_s << found << QList<bool>{false}
        << u"/home"_s << QString() << QStringList{} << QStringList{} << QStringList{};
    // A mix that the service lacks gets a stub too, marked with type MIX, and the cloud is not
    // tried as it is for a playlist.
    QTest::addRow("qobuz mix") << s(ShareService::Qobuz) << k(ShareKind::Mix) << u"7"_s << none
                               << nowhere << u"/qobuz/detail"_s
                               << uR"({"id":"7","source":"QOBUZ","type":"MIX"})"_s
                               << QStringList{u"QOBUZ mix 7"_s} << QStringList{} << QStringList{};
    // Looked up as a playlist under the link's id; the lookup misses, so the page gets a stub with
    // isOrvia set.
    QTest::addRow("cloud channel opens as a playlist")
        << s(ShareService::United) << k(ShareKind::Channel) << u"7"_s << found << nowhere
        << u"/home/content_detail"_s << uR"({"id":"7","isOrvia":true,"source":"UNITED"})"_s
        << QStringList{} << QStringList{u"7 UNITED false UNITED"_s} << QStringList{};
    QTest::addRow("cloud playlist found")
        << s(ShareService::United) << k(ShareKind::Playlist) << u"7"_s << none << QList<bool>{false}
        << u"/home/content_detail"_s
        << uR"({"id":"7","source":"UNITED","thumbnail":"https://cloud.test/p.jpg"})"_s
        << QStringList{} << QStringList{u"7 UNITED false UNITED"_s} << QStringList{};
    // A cloud album is not looked up: even with the cloud ready to answer, both call lists stay
    // empty and the stub is opened at once.
    QTest::addRow("cloud album: a stub, nothing asked")
        << s(ShareService::United) << k(ShareKind::Album) << u"7"_s << found << QList<bool>{false}
        << u"/home/content_detail"_s << uR"({"id":"7","isOrvia":true,"source":"UNITED"})"_s
        << QStringList{} << QStringList{} << QStringList{};
    QTest::addRow("cloud track: nothing")
        << s(ShareService::United) << k(ShareKind::Track) << u"7"_s << found << QList<bool>{false}
        << u"/home"_s << QString() << QStringList{} << QStringList{} << QStringList{};
    // An id made of digits belongs to the cloud, so the service is not asked although it would
    // answer Found. The first lookup, with false, misses, the second, with true, hits, and the
    // item opens on the video site's own detail page.
    QTest::addRow("numeric video playlist: the cloud, then the member's own")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Playlist) << u"42"_s << found
        << QList<bool>{true} << u"/orvia_tube/my/detail"_s
        << uR"({"id":"42","source":"UNITED","thumbnail":"https://cloud.test/p.jpg"})"_s
        << QStringList{}
        << QStringList{u"42 ZIRUZIRUZ false YOUTUBE"_s, u"42 ZIRUZIRUZ true YOUTUBE"_s}
        << QStringList{};
    QTest::addRow("numeric video list playlist: the first find wins")
        << s(ShareService::ZiruzIruz) << k(ShareKind::ListPlaylist) << u"42"_s << found
        << QList<bool>{false, true} << u"/orvia_tube/my/detail"_s
        << uR"({"id":"42","source":"UNITED","thumbnail":"https://cloud.test/p.jpg"})"_s
        << QStringList{} << QStringList{u"42 ZIRUZIRUZ false YOUTUBE"_s} << QStringList{};
    // After two misses there is no stub to fall back on, unlike for the streaming services'
    // playlists, so the user stays on home and is told.
    QTest::addRow("numeric video playlist nowhere: toast")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Playlist) << u"42"_s << found << nowhere
        << u"/home"_s << QString() << QStringList{}
        << QStringList{u"42 ZIRUZIRUZ false YOUTUBE"_s, u"42 ZIRUZIRUZ true YOUTUBE"_s}
        << QStringList{u"share_fetch_failed"_s};
    QTest::addRow("video album: nothing to load")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Album) << u"7"_s << found
        << QList<bool>{false} << u"/home"_s << QString() << QStringList{} << QStringList{}
        << QStringList{u"share_fetch_failed"_s};
}

void ShareTargetRouterTest::opensWhatTheTargetNames()
{
    QFETCH(int, service);
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(int, answer);
    QFETCH(QList<bool>, cloudFindsAs);
    QFETCH(QString, location);
    QFETCH(QString, raw);
    QFETCH(QStringList, serviceCalls);
    QFETCH(QStringList, cloudCalls);
    QFETCH(QStringList, toasts);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    fake.service = Answer(answer);
    fake.cloudFindsAs = cloudFindsAs;
    FakeShareTargetPages pages(*router);
    FakeShareLinkToasts toastsShown;
    ShareTargetRouter share(
        *router, {.sources = &fake, .pages = &pages, .guards = nullptr, .toasts = &toastsShown});
    QCoro::waitFor(share.routeShareTarget({ShareService(service), ShareKind(kind), id}));
    const QStringList &shown = toastsShown.shown;
    for (int i = 0; i < 5; ++i) {
        clock.advance(200);
        QCoreApplication::processEvents();
    }
    QCOMPARE(router->location(), location);
    QCOMPARE(shown, toasts);
    QCOMPARE(fake.serviceCalls, serviceCalls);
    QCOMPARE(fake.cloudCalls, cloudCalls);
    // Empty raw marks the rows in which no page opens; there is no detail screen to look at then.
    if (!raw.isEmpty()) {
        // The location's page is a detail page given the item, over the link's service.
        const ScreenBuild &screen = router->currentPage().screen;
        QCOMPARE(screen.screen, u"DetailScreen"_s);
        // Expected from the service in the link. In the Apple Music row the item's own source is
        // UNITED, and taking the provider from there would pick another service.
        QCOMPARE(screen.arguments.value(u"provider"_s).toString(),
            route_builders::contentProviderKeyForSource(
                ShareTargetRouter::sourceKey(ShareService(service))));
        const QVariant shownItem = screen.arguments.value(u"item"_s);
        // Checked before value, which would hand back a default item for an unrelated type and
        // hide the mismatch.
        QCOMPARE(shownItem.metaType(), QMetaType::fromType<ContentItem>());
        const ContentItem item = shownItem.value<ContentItem>();
        // Compared as text, so the order of the keys counts along with their values.
        QCOMPARE(QString::fromStdString(item.raw.dump()), raw);
        // A streaming service's playlist found in the cloud shows the cloud's share picture.
        const bool streaming = ShareService(service) != ShareService::United
            && ShareService(service) != ShareService::ZiruzIruz;
        if (streaming && item.title == u"From the cloud")
            QCOMPARE(item.imageUrl.value_or(QString()), u"https://cloud.test/p.jpg"_s);
    }
}

void ShareTargetRouterTest::opensAListOfWhatTheServiceFinds_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("title"); // the list's title; empty: nothing opened
    QTest::addColumn<QStringList>("serviceCalls");

    const auto s = [](ShareService v) { return int(v); };
    const auto k = [](ShareKind v) { return int(v); };
    const int none = int(Answer::None);
    const int found = int(Answer::Found);
    QTest::addRow("tidal track") << s(ShareService::Tidal) << k(ShareKind::Track) << found
                                 << u"/content/all"_s << u"From the service"_s
                                 << QStringList{u"TIDAL track a7"_s};
    // What the service is asked for depends on the kind: a video stays a video, while the shorts,
    // channel and list playlist in the rows below are asked for as tracks, as their call entries
    // show.
    QTest::addRow("bugs video asked as a video")
        << s(ShareService::Bugs) << k(ShareKind::Video) << found << u"/bugs/all"_s
        << u"From the service"_s << QStringList{u"BUGS video a7"_s};
    QTest::addRow("qobuz shorts asked as a track")
        << s(ShareService::Qobuz) << k(ShareKind::Shorts) << found << u"/qobuz/all"_s
        << u"From the service"_s << QStringList{u"QOBUZ track a7"_s};
    QTest::addRow("apple music channel asked as a track")
        << s(ShareService::AppleMusic) << k(ShareKind::Channel) << found << u"/apple_music/all"_s
        << u"From the service"_s << QStringList{u"APPLE_MUSIC track a7"_s};
    QTest::addRow("tidal list playlist asked as a track")
        << s(ShareService::Tidal) << k(ShareKind::ListPlaylist) << found << u"/content/all"_s
        << u"From the service"_s << QStringList{u"TIDAL track a7"_s};
    // Lists have no stub: with nothing found there is nothing to list, so a toast appears and the
    // router stays on home.
    QTest::addRow("tidal track not found: toast")
        << s(ShareService::Tidal) << k(ShareKind::Track) << none << u"/home"_s << QString()
        << QStringList{u"TIDAL track a7"_s};
    QTest::addRow("video-site playlist")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Playlist) << found << u"/orvia_tube/my/all"_s
        << u"From the video site"_s << QStringList{};
}

void ShareTargetRouterTest::opensAListOfWhatTheServiceFinds()
{
    QFETCH(int, service);
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(QString, location);
    QFETCH(QString, title);
    QFETCH(QStringList, serviceCalls);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    fake.service = Answer(answer);
    // The cloud would answer both lookups, so the empty cloudCalls below means it was not asked,
    // and not that it had nothing.
    fake.cloudFindsAs = {false, true};
    fake.videoTracks
        = {videoEntry("aaaaaaaaaa1", "From the video site"), videoEntry("bbbbbbbbbb2", "Second")};
    FakeShareTargetPages pages(*router);
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(*router, {.sources = &fake, .pages = &pages, .toasts = &toastsShown});
    // A non-numeric video playlist id is the video site's own.
    QCoro::waitFor(share.routeShareTarget({ShareService(service), ShareKind(kind), u"a7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), location);
    QCOMPARE(fake.serviceCalls, serviceCalls);
    QVERIFY(fake.cloudCalls.isEmpty());
    // An empty title stands for a list that did not open; the checks after the return need a page.
    if (title.isEmpty()) {
        QCOMPARE(shown, QStringList{u"share_fetch_failed"_s});
        return;
    }
    QVERIFY(shown.isEmpty());
    const QVariantMap extra = extraFields(router->currentPage().state.extra);
    QCOMPARE(extra.value(u"title"_s).toString(), title);
    const auto items = extra.value(u"source"_s).value<QList<ContentItem>>();
    // The video fake holds two entries, while a streaming service answers with one; in both cases
    // the list is titled after its first item.
    QCOMPARE(items.size(), service == int(ShareService::ZiruzIruz) ? 2 : 1);
    QCOMPARE(items.first().title, title);
}

void ShareTargetRouterTest::dropsLinksWhileTheStreamerIsInError_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("start"); // where the router is when the link comes
    QTest::addColumn<QString>("location"); // where the router is afterwards
    QTest::addColumn<QString>("log"); // empty: no skip line

    QTest::addRow("offline")
        << int(DeviceHealthStatus::Offline) << u"/home"_s << u"/home"_s
        << u"[share] skip — device error overlay (status=offline kind=connectFail)"_s;
    QTest::addRow("asleep") << int(DeviceHealthStatus::Sleep) << u"/home"_s << u"/home"_s
                            << u"[share] skip — device error overlay (status=sleep kind=sleep)"_s;
    // The health is fine in this row; being on the device-error page is enough to drop the link.
    // Neither condition needs the other.
    QTest::addRow("online, on the device-error page")
        << int(DeviceHealthStatus::Online) << u"/device_error"_s << u"/device_error"_s
        << u"[share] skip — device error overlay (status=online kind=none)"_s;
    // The control row: with no error the same link loads the album and opens its page, which shows
    // that the drops above are due to the health state or the page.
    QTest::addRow("online") << int(DeviceHealthStatus::Online) << u"/home"_s << u"/content/detail"_s
                            << QString();
}

void ShareTargetRouterTest::dropsLinksWhileTheStreamerIsInError()
{
    QFETCH(int, status);
    QFETCH(QString, start);
    QFETCH(QString, location);
    QFETCH(QString, log);

    FakeClock clock;
    const auto router = createAppRouter(start, {}, clock);
    FakeShareTargetSources fake;
    FakeShareTargetPages pages(*router);
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    // The guards get a pointer to this local, which therefore has to live until the routing is
    // over.
    const DeviceHealthState health{.status = DeviceHealthStatus(status), .checked = true};
    FakeShareLinkGuards guards;
    guards.health = &health;
    ShareTargetRouter share(
        *router, {.sources = &fake, .pages = &pages, .guards = &guards, .toasts = &toastsShown});
    const LogRules shareLines(u"orvia.share.debug=true"_s);
    // An expected message that does not appear fails the case, so this also asserts that the skip
    // line is written, with status and kind spelled as in the row.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, log.toUtf8().constData());
    QCoro::waitFor(share.routeShareTarget({ShareService::Tidal, ShareKind::Album, u"7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), location);
    // The drop comes before any load: a skip line and a service call exclude each other.
    QCOMPARE(fake.serviceCalls.isEmpty(), !log.isEmpty());
    QVERIFY(shown.isEmpty());
}

void ShareTargetRouterTest::aFailedLoadCountsAsNotFound_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cloudFails");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("logs"); // the failure lines, in order
    QTest::addColumn<QStringList>("toasts");

    // Detail pages and lists report a failed load in different words: hydrate for album and
    // playlist, list for track.
    const QString hydrate = u"[share] route hydrate failed: service down"_s;
    QTest::addRow("album: stub detail") << int(ShareKind::Album) << false << u"/qobuz/detail"_s
                                        << QStringList{hydrate} << QStringList{};
    // Two failures in a row: the service fails, then the cloud is tried and fails, and each writes
    // its own line. They end like two misses would, with the stub page and no toast.
    QTest::addRow("playlist: the cloud fails too, stub detail")
        << int(ShareKind::Playlist) << true << u"/qobuz/detail"_s
        << QStringList{hydrate, u"[share] orvia playlist fallback failed: cloud down"_s}
        << QStringList{};
    // A failing service is treated just like one that finds nothing: the track has no stub, so it
    // ends in the toast.
    QTest::addRow("track: toast") << int(ShareKind::Track) << false << u"/home"_s
                                  << QStringList{u"[share] route list failed: service down"_s}
                                  << QStringList{u"share_fetch_failed"_s};
}

void ShareTargetRouterTest::aFailedLoadCountsAsNotFound()
{
    QFETCH(int, kind);
    QFETCH(bool, cloudFails);
    QFETCH(QString, location);
    QFETCH(QStringList, logs);
    QFETCH(QStringList, toasts);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    BusyController busy(clock);
    FakeShareTargetSources fake;
    fake.service = Answer::Fails;
    fake.cloudFails = cloudFails;
    // The fake is given the same counter as the share router, so it can note during a load how
    // many holders there are.
    fake.busy = &busy;
    FakeShareTargetPages pages(*router);
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(*router,
        {.sources = &fake,
            .pages = &pages,
            .guards = nullptr,
            .toasts = &toastsShown,
            .busy = &busy});
    const LogRules shareLines(u"orvia.share.debug=true"_s);
    for (const QString &line : logs)
        QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
    QCoro::waitFor(share.routeShareTarget({ShareService::Qobuz, ShareKind(kind), u"7"_s}));
    clock.advance(1000);
    // One holder during the load and none afterwards: the counter is given back although the load
    // failed. A count left at 1 would mean the failure path skipped the release.
    QCOMPARE(fake.busyWhileLoading, 1);
    QCOMPARE(busy.activeCount(), 0);
    QCOMPARE(router->location(), location);
    QCOMPARE(shown, toasts);
}

void ShareTargetRouterTest::nothingOpensWithoutTheSourcesRoutes()
{
    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    // Both the service and the cloud would find something, so staying on home is the work of the
    // missing routes and not of a miss.
    fake.service = Answer::Found;
    fake.cloudFindsAs = {false};
    FakeShareTargetPages pages(*router);
    pages.noRoutes = true;
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(*router, {.sources = &fake, .pages = &pages, .toasts = &toastsShown});
    QCoro::waitFor(share.routeShareTarget({ShareService::Tidal, ShareKind::Album, u"7"_s}));
    QCoro::waitFor(share.routeShareTarget({ShareService::United, ShareKind::Playlist, u"7"_s}));
    clock.advance(1000);
    QCOMPARE(router->location(), u"/home"_s);
    // The route is looked up before the load, so without one the service is not asked. No toast is
    // shown either: this counts as nothing to do, not as not found.
    QVERIFY(fake.serviceCalls.isEmpty());
    QVERIFY(shown.isEmpty());
}

void ShareTargetRouterTest::cloudItemOpensOnHomeFromThePlayer()
{
    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    // The player is in front when the link comes. Without a shell a cloud item opens on home's
    // branch, so the player has to close and the page ends up at /home/content_detail, not on top
    // of the player.
    router->go(u"/player"_s);
    QCOMPARE(router->location(), u"/player"_s);
    FakeShareTargetSources fake;
    FakeShareTargetPages pages(*router);
    ShareTargetRouter share(*router, {.sources = &fake, .pages = &pages});
    QCoro::waitFor(share.routeShareTarget({ShareService::United, ShareKind::Playlist, u"7"_s}));
    for (int i = 0; i < 5; ++i) {
        clock.advance(100);
        QCoreApplication::processEvents();
    }
    QCOMPARE(router->location(), u"/home/content_detail"_s);
}

void ShareTargetRouterTest::videoSiteLinksListWhatTheSiteHas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("listed"); // the watch or playlist address has videos
    QTest::addColumn<bool>("single"); // the video is known by its id
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("titles"); // the list opened; empty: a toast, nothing opened

    const auto k = [](ShareKind v) { return int(v); };
    const QString watch = u"tracks https://www.youtube.com/watch?v=aaaaaaaaaa1"_s;
    const QStringList listed{u"From the video site"_s, u"Second"_s};
    // Both lookups would succeed; the single call shows that the lookup by id is only a second try
    // after the watch address.
    QTest::addRow("track at its watch address")
        << k(ShareKind::Track) << u"aaaaaaaaaa1"_s << true << true << QStringList{watch} << listed;
    // Watch address first, then the id: the second call finds the one video, titled A short.
    QTest::addRow("video known only by its id")
        << k(ShareKind::Video) << u"aaaaaaaaaa1"_s << false << true
        << QStringList{watch, u"short aaaaaaaaaa1"_s} << QStringList{u"A short"_s};
    QTest::addRow("track nowhere") << k(ShareKind::Track) << u"aaaaaaaaaa1"_s << false << false
                                   << QStringList{watch, u"short aaaaaaaaaa1"_s} << QStringList{};
    // The watch address has videos too, but shorts skip it and go straight to the id.
    QTest::addRow("shorts: by the id alone")
        << k(ShareKind::Shorts) << u"cccccccccc3"_s << true << true
        << QStringList{u"short cccccccccc3"_s} << QStringList{u"A short"_s};
    QTest::addRow("shorts nowhere") << k(ShareKind::Shorts) << u"cccccccccc3"_s << true << false
                                    << QStringList{u"short cccccccccc3"_s} << QStringList{};
    // The id is encoded into the address: the space becomes %20 and the ampersand %26, or the rest
    // of the id would read as another parameter. index=1 points at the first entry.
    QTest::addRow("list playlist at its first entry")
        << k(ShareKind::ListPlaylist) << u"PL a&b"_s << true << true
        << QStringList{u"playlist https://www.youtube.com/playlist?list=PL%20a%26b&index=1"_s}
        << listed;
    // A single video would be known, yet an empty playlist is not retried by id; it ends in the
    // toast.
    QTest::addRow("empty playlist")
        << k(ShareKind::Playlist) << u"PLx"_s << false << true
        << QStringList{u"playlist https://www.youtube.com/playlist?list=PLx&index=1"_s}
        << QStringList{};
    // A mix makes no call to the video site at all and still gets the toast.
    QTest::addRow("mix: not the video site's")
        << k(ShareKind::Mix) << u"PLx"_s << true << true << QStringList{} << QStringList{};
}

void ShareTargetRouterTest::videoSiteLinksListWhatTheSiteHas()
{
    QFETCH(int, kind);
    QFETCH(QString, id);
    QFETCH(bool, listed);
    QFETCH(bool, single);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, titles);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    if (listed)
        fake.videoTracks = {
            videoEntry("aaaaaaaaaa1", "From the video site"), videoEntry("bbbbbbbbbb2", "Second")};
    if (single)
        fake.shortVideo = videoEntry("cccccccccc3", "A short");
    FakeShareTargetPages pages(*router);
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(*router, {.sources = &fake, .pages = &pages, .toasts = &toastsShown});
    QCoro::waitFor(share.routeShareTarget({ShareService::ZiruzIruz, ShareKind(kind), id}));
    settle(clock);
    QCOMPARE(fake.videoSiteCalls, calls);
    QVERIFY(fake.cloudCalls.isEmpty());
    if (titles.isEmpty()) {
        QCOMPARE(router->location(), u"/home"_s);
        QCOMPARE(shown, QStringList{u"share_fetch_failed"_s});
        return;
    }
    QVERIFY(shown.isEmpty());
    QCOMPARE(router->location(), u"/orvia_tube/my/all"_s);
    const QVariantMap extra = extraFields(router->currentPage().state.extra);
    QCOMPARE(extra.value(u"title"_s).toString(), titles.first());
    QStringList opened;
    for (const ContentItem &item : extra.value(u"source"_s).value<QList<ContentItem>>()) {
        // The entries built above carry no source of their own, so it has to be added on the way
        // to the page. value falls back to an empty string when the key is missing, which fails
        // the comparison without throwing.
        QCOMPARE(item.raw.value("source", ""), "ZIRUZIRUZ");
        opened.append(item.title);
    }
    QCOMPARE(opened, titles);
}

void ShareTargetRouterTest::aChannelOpensOnceTheCheckLetsIt_data()
{
    QTest::addColumn<int>("answer"); // -1: no check, 0: refused, 1: available
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("toasts"); // the router's own

    QTest::addRow("available") << 1 << u"/orvia_tube/channel"_s << QStringList{};
    // The check tells the user itself, so the router adds no toast; a second one would repeat it.
    QTest::addRow("refused: the check told why") << 0 << u"/home"_s << QStringList{};
    QTest::addRow("no check: not found")
        << -1 << u"/home"_s << QStringList{u"orvia_tube_channel_not_found"_s};
}

void ShareTargetRouterTest::aChannelOpensOnceTheCheckLetsIt()
{
    QFETCH(int, answer);
    QFETCH(QString, location);
    QFETCH(QStringList, toasts);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    fake.service = Answer::Found;
    fake.cloudFindsAs = {false, true};
    // Without the channel check there are no pages at all.
    FakeShareTargetPages pages(*router);
    pages.channelAnswer = answer == 1;
    const QStringList &checked = pages.channelChecks;
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(*router,
        {.sources = &fake, .pages = answer >= 0 ? &pages : nullptr, .toasts = &toastsShown});
    const QString channel = u"UCabcdefghijklmnopqrstuv"_s;
    QCoro::waitFor(share.routeShareTarget({ShareService::ZiruzIruz, ShareKind::Channel, channel}));
    settle(clock);
    QCOMPARE(router->location(), location);
    QCOMPARE(shown, toasts);
    QCOMPARE(checked, answer >= 0 ? QStringList{channel} : QStringList{});
    QVERIFY(fake.videoSiteCalls.isEmpty());
    // The channel page gets the bare id as its extra, not a set of fields as the lists do.
    if (answer == 1)
        QCOMPARE(router->currentPage().state.extra.toString(), channel);
}

void ShareTargetRouterTest::theSignInGuardComesFirst_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("signedIn");
    // The source key of the link's service, the same for a channel and a playlist of the video
    // site.
    QTest::addColumn<QString>("key"); // what the guard is asked for
    QTest::addColumn<QString>("location");

    const auto s = [](ShareService v) { return int(v); };
    const auto k = [](ShareKind v) { return int(v); };
    QTest::addRow("tidal album, signed in") << s(ShareService::Tidal) << k(ShareKind::Album) << true
                                            << u"TIDAL"_s << u"/content/detail"_s;
    QTest::addRow("tidal album, signed out")
        << s(ShareService::Tidal) << k(ShareKind::Album) << false << u"TIDAL"_s << u"/home"_s;
    QTest::addRow("video channel, signed out")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Channel) << false << u"ZIRUZIRUZ"_s
        << u"/home"_s;
    QTest::addRow("video playlist, signed out")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Playlist) << false << u"ZIRUZIRUZ"_s
        << u"/home"_s;
    // The cloud is no exception: the guard is asked for UNITED, and a refusal stops the link too.
    QTest::addRow("cloud playlist, refused")
        << s(ShareService::United) << k(ShareKind::Playlist) << false << u"UNITED"_s << u"/home"_s;
}

void ShareTargetRouterTest::theSignInGuardComesFirst()
{
    QFETCH(int, service);
    QFETCH(int, kind);
    QFETCH(bool, signedIn);
    QFETCH(QString, key);
    QFETCH(QString, location);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    FakeShareTargetSources fake;
    // All three sources would find something, so the empty call lists further down prove that the
    // guard stopped the link before the lookups.
    fake.service = Answer::Found;
    fake.cloudFindsAs = {false, true};
    fake.videoTracks = {videoEntry("aaaaaaaaaa1", "From the video site")};
    FakeShareTargetPages pages(*router);
    FakeShareLinkGuards guards;
    guards.signedIn = signedIn;
    const QStringList &asked = guards.asked;
    FakeShareLinkToasts toastsShown;
    const QStringList &shown = toastsShown.shown;
    ShareTargetRouter share(
        *router, {.sources = &fake, .pages = &pages, .guards = &guards, .toasts = &toastsShown});
    QCoro::waitFor(share.routeShareTarget({ShareService(service), ShareKind(kind), u"PL7"_s}));
    settle(clock);
    QCOMPARE(asked, QStringList{key});
    QCOMPARE(router->location(), location);
    if (!signedIn) {
        // Refused: nothing was loaded, checked or said by the router (the guard said why).
        QVERIFY(fake.serviceCalls.isEmpty());
        QVERIFY(fake.cloudCalls.isEmpty());
        QVERIFY(fake.videoSiteCalls.isEmpty());
        QVERIFY(pages.channelChecks.isEmpty());
        QVERIFY(shown.isEmpty());
    }
}

void ShareTargetRouterTest::minimizeModeOpensOnTheServicesOwnBranch_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stacked"); // a page already on the service's branch
    QTest::addColumn<int>("branch");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("route"); // the page pushed on top of the root

    const auto s = [](ShareService v) { return int(v); };
    const auto k = [](ShareKind v) { return int(v); };
    QTest::addRow("qobuz album") << s(ShareService::Qobuz) << k(ShareKind::Album) << u"/qobuz/all"_s
                                 << 4 << u"/qobuz"_s << u"/qobuz/detail"_s;
    QTest::addRow("tidal track list")
        << s(ShareService::Tidal) << k(ShareKind::Track) << u"/content/genre"_s << 3 << u"/tidal"_s
        << u"/content/all"_s;
    QTest::addRow("video channel")
        << s(ShareService::ZiruzIruz) << k(ShareKind::Channel) << u"/orvia_tube/web"_s << 7
        << u"/orvia_tube"_s << u"/orvia_tube/channel"_s;
}

// The service's branch is popped back to its root while another branch is in view, shown and
// announced, and the page goes on top only after the next frame.
void ShareTargetRouterTest::minimizeModeOpensOnTheServicesOwnBranch()
{
    QFETCH(int, service);
    QFETCH(int, kind);
    QFETCH(QString, stacked);
    QFETCH(int, branch);
    QFETCH(QString, root);
    QFETCH(QString, route);

    FakeClock clock;
    const auto router = createAppRouter(u"/home"_s, {}, clock);
    // Two branches get two pages each: the service's own, with a page above its root, and then
    // Bugs, branch 5, which is left in view. The link thus has to switch branches and clear a
    // stack that is out of sight.
    router->go(root);
    detach(router->push(stacked), u"test.push"_s);
    router->go(u"/bugs"_s);
    detach(router->push(u"/bugs/all"_s), u"test.push"_s);
    PageStackNavigator *target = router->branchNavigator(branch);
    PageStackNavigator *bugs = router->branchNavigator(5);
    QCOMPARE(target->depth(), 2);
    QCOMPARE(router->currentBranch(), 5);

    FakeShareTargetSources fake;
    fake.service = Answer::Found;
    FakeShareTargetPages pages(*router);
    // Passing a shell is what selects this mode; the cases above leave it out. The fake gets the
    // router so that opening a branch can switch to it.
    FakeShareLinkShell shell;
    shell.router = router.get();
    const QList<int> &opened = shell.opened;
    ShareTargetRouter share(
        *router, {.sources = &fake, .pages = &pages, .guards = nullptr, .shell = &shell});
    QCoro::waitFor(share.routeShareTarget(
        {ShareService(service), ShareKind(kind), u"UC7abcdefghijklmnopqrstu"_s}));
    // Checked before any frame has passed: the branch is in view and popped to its root, but the
    // page is not there yet.
    QCOMPARE(opened, QList<int>{branch});
    QCOMPARE(router->currentBranch(), branch);
    QCOMPARE(target->depth(), 1);
    QCOMPARE(target->top()->route, root);
    QCOMPARE(bugs->depth(), 2);

    // One millisecond and one round of events are enough for the next frame; only now does the
    // stack grow from 1 to 2.
    clock.advance(1);
    QCoreApplication::processEvents();
    QCOMPARE(target->depth(), 2);
    QCOMPARE(target->top()->route, route);
    QCOMPARE(router->path(), route);
    // The page went onto the branch's own stack and not through the pages fake, whose record stays
    // empty.
    QVERIFY(pages.opened.isEmpty());
    QCOMPARE(bugs->depth(), 2);
}

void ShareTargetRouterTest::minimizeModeOpensACloudItemOnTheBranchInView()
{
    FakeClock clock;
    const auto router = createAppRouter(u"/tidal"_s, {}, clock);
    detach(router->push(u"/player"_s), u"test.push"_s);
    QCOMPARE(router->path(), u"/player"_s);
    FakeShareTargetSources fake;
    fake.cloudFindsAs = {false};
    FakeShareTargetPages pages(*router);
    FakeShareLinkShell shell;
    const QList<int> &opened = shell.opened;
    ShareTargetRouter share(
        *router, {.sources = &fake, .pages = &pages, .guards = nullptr, .shell = &shell});
    QCoro::waitFor(share.routeShareTarget({ShareService::United, ShareKind::Playlist, u"7"_s}));
    settle(clock);
    // No branch was opened through the shell: a cloud item stays on the one in view, here branch
    // 3, with the player gone from the top. The path is therefore under /tidal, where the mode
    // without a shell went to /home.
    QVERIFY(opened.isEmpty());
    QCOMPARE(router->currentBranch(), 3);
    QCOMPARE(router->path(), u"/tidal/content_detail"_s);
    const QVariantMap extra = extraFields(router->currentPage().state.extra);
    // The source travels beside the item in the page's extra; the title below shows that the
    // cloud's answer was used and not a stub.
    QCOMPARE(extra.value(u"source"_s).toString(), u"UNITED"_s);
    QCOMPARE(extra.value(u"item"_s).value<ContentItem>().title, u"From the cloud"_s);
}

ORVIA_TEST(ShareTargetRouterTest)

} // namespace orvia::test

#include "share_target_router_test.moc"
