#include "fake_feed_tab.h"
#include "feed_test_support.h"
#include "qml_screen_fixture.h"
#include "switched_sign_in.h"
#include "test_registry.h"

#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"
#include "orvia_one/features/service_feed/bloc/service_feed_view.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace feed_support;

namespace {
namespace ORVIA_UNIT {

ServiceFeedProfile profileOf(FeedService service, const QString &kind)
{
    const auto index = [&kind](const QStringList &kinds) { return int(kinds.indexOf(kind)); };
    switch (service) {
    case FeedService::tidal:
        return ServiceFeedProfile::tidal(TidalFeedKind(
            index({u"home"_s, u"classics"_s, u"explore"_s, u"video"_s, u"hires"_s, u"my"_s})));
    case FeedService::qobuz:
        return ServiceFeedProfile::qobuz(
            QobuzFeedKind(index({u"home"_s, u"classics"_s, u"explore"_s, u"my"_s})));
    case FeedService::appleMusic:
        return ServiceFeedProfile::appleMusic(
            AppleMusicFeedKind(index({u"home"_s, u"classics"_s, u"explore"_s, u"my"_s})));
    case FeedService::bugs:
        return ServiceFeedProfile::bugs(BugsFeedKind(index({u"home"_s, u"explore"_s, u"my"_s})));
    case FeedService::kugou:
        return ServiceFeedProfile::kugou(
            KugouFeedKind(index({u"home"_s, u"explore"_s, u"recommend"_s, u"my"_s})));
    }
    return {};
}

// One feed tab of a service over switched sign-ins, loading through the test's loads.
struct ViewRig : FeedTabScript
{
    ViewRig(const QString &service, const QString &kind, bool serviceSignedIn, bool memberSignedIn)
    {
        const FeedService feed = *feedServiceFromName(service);
        if (serviceSignedIn)
            signIn.signIn(u"token-1"_s);
        if (memberSignedIn)
            member.signIn(u"member-1"_s);
        ServiceFeedSources::Inputs in;
        in.orviaAuth = member.feedSignIn();
        switch (feed) {
        case FeedService::tidal:
            in.tidalAuth = signIn.feedSignIn();
            break;
        case FeedService::qobuz:
            in.qobuzAuth = signIn.feedSignIn();
            break;
        case FeedService::appleMusic:
            in.appleMusicAuth = signIn.feedSignIn();
            break;
        case FeedService::bugs:
            in.bugsAuth = signIn.feedSignIn();
            break;
        case FeedService::kugou:
            in.kugouAuth = signIn.feedSignIn();
            break;
        }
        sources = std::make_unique<ServiceFeedSources>(std::move(in));
        ServiceFeedPort port{.prefetch = std::make_unique<FakeFeedTabPrefetch>(this),
            .source = std::make_unique<FakeServiceFeedSource>(this),
            .access = std::make_unique<SignInFeedAccess>(
                SignInFeedAccess::Inputs{.auth = signIn.feedSignIn()})};
        view = std::make_unique<ServiceFeedView>(ServiceFeedView::Inputs{.service = feed,
                                                     .kind = 0,
                                                     .tabIndex = 0,
                                                     .branchIndex = 0,
                                                     .services = {.sources = sources.get()}},
            std::make_unique<ServiceFeedBloc>(profileOf(feed, kind), std::move(port)));
        QObject::connect(view.get(), &ServiceFeedView::navigated, view.get(),
            [this](const QString &route) { routes.append(route); });
    }

    [[nodiscard]] ServiceFeedBloc &bloc() const { return *view->bloc(); }

    SwitchedSignIn signIn;
    SwitchedSignIn member;
    // Qobuz: the loads filtered by genre.
    ScriptedLoads &genreLoads = genres;
    std::unique_ptr<ServiceFeedSources> sources;
    std::unique_ptr<ServiceFeedView> view;
    QStringList routes;
};

// The prefetchers over the test's loads, following switched sign-ins of every service and of
// the maker's cloud.
struct PrefetchRig
{
    PrefetchRig()
        : prefetchers(ServiceFeedPrefetchers::Loads{
            .tidal = [this](TidalFeedKind kind) { return next(u"tidal"_s, int(kind)); },
            .qobuz = [this](QobuzFeedKind kind) { return next(u"qobuz"_s, int(kind)); },
            .appleMusic
            = [this](AppleMusicFeedKind kind) { return next(u"apple_music"_s, int(kind)); },
            .bugs = [this](BugsFeedKind kind) { return next(u"bugs"_s, int(kind)); },
            .kugou = [this](KugouFeedKind kind) { return next(u"kugou"_s, int(kind)); }})
        , sources(ServiceFeedSources::Inputs{.tidalAuth = tidal.feedSignIn(),
              .qobuzAuth = qobuz.feedSignIn(),
              .appleMusicAuth = appleMusic.feedSignIn(),
              .bugsAuth = bugs.feedSignIn(),
              .kugouAuth = {},
              .orviaAuth = member.feedSignIn(),
              .prefetchers = &prefetchers})
    {
        sources.followSignIns();
    }

    QCoro::Task<QList<ContentModule>> next(const QString &service, int kind)
    {
        asked.append(service + u":"_s + QString::number(kind));
        return loads.next();
    }

    SwitchedSignIn &signInOf(const QString &service)
    {
        if (service == u"tidal"_s)
            return tidal;
        if (service == u"qobuz"_s)
            return qobuz;
        if (service == u"bugs"_s)
            return bugs;
        return appleMusic;
    }

    // The home tab's finished rows of a service.
    [[nodiscard]] bool hasHome(const QString &service) const
    {
        if (service == u"tidal"_s)
            return prefetchers.tidal.snapshot(TidalFeedKind::home).has_value();
        if (service == u"qobuz"_s)
            return prefetchers.qobuz.snapshot(QobuzFeedKind::home).has_value();
        if (service == u"bugs"_s)
            return prefetchers.bugs.snapshot(BugsFeedKind::home).has_value();
        return prefetchers.appleMusic.snapshot(AppleMusicFeedKind::home).has_value();
    }

    SwitchedSignIn tidal;
    SwitchedSignIn qobuz;
    SwitchedSignIn appleMusic;
    SwitchedSignIn bugs;
    SwitchedSignIn member;
    ScriptedLoads loads;
    QStringList asked;
    ServiceFeedPrefetchers prefetchers;
    ServiceFeedSources sources;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// What signing in and out of a service or of the maker's cloud does to the feeds: the
// prefetchers load or forget, the tabs reload, the classics tabs ask for a member, and rows
// loaded for an account that left never show.
class ServiceFeedSignInTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void services_data()
    {
        QTest::addColumn<QString>("service");
        for (const char *name : {"tidal", "qobuz", "apple_music", "bugs"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    // Signed in, the home tab is prefetched; signed out, it is forgotten, and the rows of a
    // load that was still running then are not kept (not even by Qobuz, which keeps the rows
    // of a load overtaken by a newer one).
    void signingOutForgetsThePrefetchedRowsAndTheRunningLoads_data() { services_data(); }
    void signingOutForgetsThePrefetchedRowsAndTheRunningLoads()
    {
        QFETCH(QString, service);
        PrefetchRig rig;
        SwitchedSignIn &signIn = rig.signInOf(service);
        signIn.signIn(u"account-1"_s);
        QVERIFY(rig.loads.calls() >= 1);
        rig.loads.answer(0, {row(u"Old account"_s)});
        settle();
        QVERIFY(rig.hasHome(service));

        signIn.signOut();
        QVERIFY(!rig.hasHome(service));
        signIn.signIn(u"account-2"_s);
        const int running = rig.loads.calls() - 1;
        signIn.signOut();
        rig.loads.answer(running, {row(u"Old account"_s)});
        settle();
        QVERIFY(!rig.hasHome(service));
    }

    // A member signing in to the maker's cloud has the Apple Music tabs that carry cloud rows
    // loaded afresh; the my tab and the other services keep theirs.
    void aMemberSigningInDropsTheAppleMusicCloudTabs()
    {
        PrefetchRig rig;
        rig.prefetchers.appleMusic.replace(AppleMusicFeedKind::home, {row(u"h"_s)});
        rig.prefetchers.appleMusic.replace(AppleMusicFeedKind::classics, {row(u"c"_s)});
        rig.prefetchers.appleMusic.replace(AppleMusicFeedKind::explore, {row(u"e"_s)});
        rig.prefetchers.appleMusic.replace(AppleMusicFeedKind::my, {row(u"m"_s)});
        rig.prefetchers.tidal.replace(TidalFeedKind::home, {row(u"t"_s)});
        rig.member.signIn(u"member-1"_s);
        QVERIFY(!rig.prefetchers.appleMusic.snapshot(AppleMusicFeedKind::home));
        QVERIFY(!rig.prefetchers.appleMusic.snapshot(AppleMusicFeedKind::classics));
        QVERIFY(!rig.prefetchers.appleMusic.snapshot(AppleMusicFeedKind::explore));
        QVERIFY(rig.prefetchers.appleMusic.snapshot(AppleMusicFeedKind::my));
        QVERIFY(rig.prefetchers.tidal.snapshot(TidalFeedKind::home));

        // The same member again (a refreshed profile) is no new sign-in; signing out drops
        // nothing either.
        rig.prefetchers.appleMusic.replace(AppleMusicFeedKind::home, {row(u"h"_s)});
        rig.member.signIn(u"member-1"_s);
        rig.member.signOut();
        QVERIFY(rig.prefetchers.appleMusic.snapshot(AppleMusicFeedKind::home));
    }

    void tabs_data()
    {
        QTest::addColumn<QString>("service");
        for (const char *name : {"tidal", "qobuz", "apple_music", "bugs", "kugou"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    // A tab made while signed out asks nothing; signing in loads it once.
    void signingInLoadsATabMadeWhileSignedOut_data() { tabs_data(); }
    void signingInLoadsATabMadeWhileSignedOut()
    {
        QFETCH(QString, service);
        ViewRig rig(service, u"home"_s, false, true);
        rig.view->start();
        settle();
        QCOMPARE(rig.loads.calls(), 0);
        rig.signIn.signIn(u"token-1"_s);
        settle();
        QCOMPARE(rig.loads.calls(), 1);
        rig.loads.answer(0, {row(u"Fresh"_s)});
        settle();
        QCOMPARE(titles(rig.bloc().state().modules), QStringList{u"Fresh"_s});
        // The same account's state changing again is no new sign-in.
        rig.signIn.signIn(u"token-1"_s);
        settle();
        QCOMPARE(rig.loads.calls(), 1);
    }

    // The rows of a load that was running when the member signed out of the service belong
    // to the account that left: they never show, not even after signing in again.
    void aLoadRunningAcrossASignOutNeverShows_data() { tabs_data(); }
    void aLoadRunningAcrossASignOutNeverShows()
    {
        QFETCH(QString, service);
        ViewRig rig(service, u"home"_s, true, true);
        rig.view->start();
        settle();
        QCOMPARE(rig.loads.calls(), 1);
        rig.signIn.signOut();
        rig.loads.answer(0, {row(u"Old account"_s)});
        settle();
        QVERIFY(!titles(rig.bloc().state().modules).contains(u"Old account"_s));

        rig.signIn.signIn(u"token-2"_s);
        settle();
        QCOMPARE(rig.loads.calls(), 2);
        rig.loads.answer(1, {row(u"New account"_s)});
        settle();
        QCOMPARE(titles(rig.bloc().state().modules), QStringList{u"New account"_s});
    }

    // A genre-filtered Qobuz load running over shown rows when Qobuz is signed out: the rows
    // shown stay, no longer refreshing, and the load's rows never show.
    void aGenreLoadRunningAcrossASignOutNeverShows()
    {
        ViewRig rig(u"qobuz"_s, u"home"_s, true, true);
        rig.bloc().add(ServiceFeedFetchEvent{.silent = true});
        settle();
        rig.loads.answer(0, {row(u"Shown"_s)});
        settle();
        rig.bloc().add(ServiceFeedFetchEvent{.silent = true, .genreIds = u"10"_s});
        settle();
        QVERIFY(rig.bloc().isRefreshing());
        rig.signIn.signOut();
        rig.genreLoads.answer(0, {row(u"Jazz of the old account"_s)});
        settle();
        QCOMPARE(titles(rig.bloc().state().modules), QStringList{u"Shown"_s});
        QVERIFY(!rig.bloc().isRefreshing());
    }

    // The classics tabs of Tidal, Qobuz and Apple Music need a maker-cloud member; Apple
    // Music's home and explore tabs also load again for a new member; other tabs ignore the
    // member.
    void theMakerCloudMember_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("gated");
        QTest::addColumn<bool>("reloads");
        QTest::addRow("tidal classics") << u"tidal"_s << u"classics"_s << true << true;
        QTest::addRow("qobuz classics") << u"qobuz"_s << u"classics"_s << true << true;
        QTest::addRow("apple music classics") << u"apple_music"_s << u"classics"_s << true << true;
        QTest::addRow("apple music home") << u"apple_music"_s << u"home"_s << false << true;
        QTest::addRow("apple music explore") << u"apple_music"_s << u"explore"_s << false << true;
        QTest::addRow("apple music my") << u"apple_music"_s << u"my"_s << false << false;
        QTest::addRow("tidal home") << u"tidal"_s << u"home"_s << false << false;
        QTest::addRow("bugs home") << u"bugs"_s << u"home"_s << false << false;
    }
    void theMakerCloudMember()
    {
        QFETCH(QString, service);
        QFETCH(QString, kind);
        QFETCH(bool, gated);
        QFETCH(bool, reloads);
        ViewRig rig(service, kind, true, false);
        QCOMPARE(rig.view->isOrviaLoginNeeded(), gated);
        QSignalSpy rebuilt(rig.view.get(), &ServiceFeedView::orviaMemberChanged);

        rig.member.signIn(u"member-1"_s);
        settle();
        QVERIFY(!rig.view->isOrviaLoginNeeded());
        QCOMPARE(rig.loads.calls(), reloads ? 1 : 0);
        QCOMPARE(rebuilt.size(), gated ? 1 : 0);
        // The same member again changes nothing.
        rig.member.signIn(u"member-1"_s);
        settle();
        QCOMPARE(rig.loads.calls(), reloads ? 1 : 0);
        // Another member: a fresh body, loaded again.
        rig.member.signIn(u"member-2"_s);
        settle();
        QCOMPARE(rig.loads.calls(), reloads ? 2 : 0);
        QCOMPARE(rebuilt.size(), gated ? 2 : 0);
        rig.member.signOut();
        settle();
        QCOMPARE(rig.view->isOrviaLoginNeeded(), gated);
        QCOMPARE(rig.loads.calls(), reloads ? 2 : 0);
        for (int call = 0; call < rig.loads.calls(); ++call)
            rig.loads.answer(call, {});
        settle();
    }

    // Drawn: the login prompt in place of the classics feed; its button opens the login page;
    // the feed (here one without rows) shows once a member signed in.
    void theClassicsTabAsksForAMember()
    {
        ViewRig rig(u"qobuz"_s, u"classics"_s, true, false);
        QmlScreenFixture screen(u"service_feed_"_s);
        QVariantMap properties{{u"feed"_s, QVariant::fromValue<QObject *>(rig.view.get())},
            {u"services"_s, QVariant::fromValue<QObject *>(nullptr)}};
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ServiceFeed/ServiceFeedTab.qml"_s, properties,
                     {1200, 800}),
            qPrintable(screen.errors));
        QVERIFY(screen.find(u"classicsSignIn"_s)->isVisible());
        QVERIFY(!screen.find(u"feedBody"_s)->isVisible());
        screen.grab(u"qobuz_classics_sign_in"_s);
        rig.view->blocToLogin();
        QCOMPARE(rig.routes, QStringList{u"/login"_s});

        rig.member.signIn(u"member-1"_s);
        QmlScreenFixture::settle();
        // The tab's own first load, then the one for the member.
        QCOMPARE(rig.loads.calls(), 2);
        rig.loads.answer(0, {});
        rig.loads.answer(1, {});
        QmlScreenFixture::settle();
        QVERIFY(!screen.find(u"classicsSignIn"_s)->isVisible());
        QVERIFY(screen.find(u"feedBody"_s)->isVisible());
        QVERIFY(screen.find(u"feedEmpty"_s)->isVisible());
    }
};

ORVIA_TEST(ServiceFeedSignInTest)

} // namespace orvia::test
#include "service_feed_sign_in_test.moc"
