/*
 * Supplies feed tabs with everything they need from the services: one prefetcher per service, one
 * row cache per namespace, and a source and sign-in access for each tab. makeBloc joins these into
 * a port and hands it to a new state holder. followSignIns keeps the prefetchers in step with
 * logins and the connected streamer, so rows of one account do not stay for the next. The loader
 * methods return callables for single groups of rows, or an empty one where a service has none.
 * Sources, prefetchers and sign-ins are held as plain pointers and must outlive what is made from
 * them.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"

#include "core/clock.h"
#include "core/event_controller.h"
#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "sources/content_artist_image_fill.h"
#include "ui_kit/feed_cache.h"

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Only home and explore take the saved genre selection; classics and my get an empty string, which
// stands for no filter.
QString qobuzGenresFor(const GenreFilteredFeed<QobuzFeedKind> *qobuz, QobuzFeedKind kind)
{
    if (kind != QobuzFeedKind::home && kind != QobuzFeedKind::explore)
        return {};
    return qobuz->genreFilterIds();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The lambdas keep the addresses of the five sources, so these must outlive the prefetchers and
// any load still running.
ServiceFeedPrefetchers::ServiceFeedPrefetchers(ServiceFeedTabs<TidalFeedKind> &tidalSource,
    GenreFilteredFeed<QobuzFeedKind> &qobuzSource,
    ServiceFeedTabs<AppleMusicFeedKind> &appleMusicSource,
    ServiceFeedTabs<BugsFeedKind> &bugsSource, ServiceFeedTabs<KugouFeedKind> &kugouSource)
    : ServiceFeedPrefetchers(
        Loads{.tidal = [source = &tidalSource](TidalFeedKind kind) { return source->feed(kind); },
            // The genre selection is read when the load starts, not when its rows are used.
            .qobuz
            = [source = &qobuzSource](
                  QobuzFeedKind kind) { return source->feed(kind, qobuzGenresFor(source, kind)); },
            .appleMusic
            = [source = &appleMusicSource](AppleMusicFeedKind kind) { return source->feed(kind); },
            .bugs = [source = &bugsSource](BugsFeedKind kind) { return source->feed(kind); },
            .kugou = [source = &kugouSource](KugouFeedKind kind) { return source->feed(kind); }})
{ }

ServiceFeedPrefetchers::ServiceFeedPrefetchers(Loads loads)
    : tidal(std::move(loads.tidal), tidalFeedPrefetcherPolicy())
    , qobuz(std::move(loads.qobuz), qobuzFeedPrefetcherPolicy())
    , appleMusic(std::move(loads.appleMusic), appleMusicFeedPrefetcherPolicy())
    , bugs(std::move(loads.bugs), bugsFeedPrefetcherPolicy())
    , kugou(std::move(loads.kugou), kugouFeedPrefetcherPolicy())
{ }

void ServiceFeedPrefetchers::clearAll()
{
    tidal.clear();
    qobuz.clear();
    appleMusic.clear();
    bugs.clear();
    kugou.clear();
}

// The code is matched in any case, so "tidal" and "TIDAL" do the same. Kugou and unknown codes
// load nothing. Apple Music warms three tabs, the others only home.
void ServiceFeedPrefetchers::prefetchService(const QString &code)
{
    const QString service = code.toUpper();
    if (service == u"TIDAL"_s)
        tidal.prefetch({TidalFeedKind::home});
    else if (service == u"QOBUZ"_s)
        qobuz.prefetch({QobuzFeedKind::home});
    else if (service == u"BUGS"_s)
        bugs.prefetch({BugsFeedKind::home});
    else if (service == u"APPLE_MUSIC"_s)
        appleMusic.prefetch(
            {AppleMusicFeedKind::home, AppleMusicFeedKind::classics, AppleMusicFeedKind::explore});
}

ServiceFeedSources::ServiceFeedSources(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

ServiceFeedSources::~ServiceFeedSources() = default;

// One cache per namespace, made on first request and then shared by all tabs of that service. The
// caller gets a pointer it does not own, or null when there is no store to keep rows in.
FeedCache *ServiceFeedSources::cacheOf(const QString &nameSpace) const
{
    if (!m_inputs.cacheStore)
        return nullptr;
    for (const auto &[name, cache] : m_caches) {
        if (name == nameSpace)
            return cache.get();
    }
    m_caches.emplace_back(nameSpace, makeStoreFeedCache(*m_inputs.cacheStore, nameSpace));
    return m_caches.back().second.get();
}

SignInFeedAccess::SignInFeedAccess(Inputs inputs) : m_inputs(std::move(inputs))
{ }

bool SignInFeedAccess::signedIn() const
{
    // A service without a sign-in object counts as not signed in.
    return m_inputs.auth && m_inputs.auth->signedIn();
}

std::optional<QString> SignInFeedAccess::deviceId() const
{
    // Asked anew on each call, so the id follows the connection instead of being fixed when the
    // tab was made.
    return m_inputs.connection ? m_inputs.connection().deviceId : std::nullopt;
}

QCoro::Task<bool> SignInFeedAccess::awaitAuthReady()
{
    // With no account sync there is nothing to wait for, and the default answers true at once.
    // With one, the clock must be set as well, since it is dereferenced below.
    if (!m_inputs.sync)
        return ServiceFeedAccess::awaitAuthReady();
    ServiceFeedSignIn *auth = m_inputs.auth;
    // The two predicates tell signed in from signed out. A missing sign-in answers false to the
    // first and true to the second, so it reads as signed out and not as still undecided.
    return awaitDeviceAccountAuth(
        *m_inputs.sync, *m_inputs.clock, [auth] { return auth && auth->signedIn(); },
        [auth] { return !auth || auth->signedOut(); });
}

bool SignInFeedAccess::accountSyncRunning() const
{
    const DeviceAccountSyncStatus *sync = m_inputs.sync;
    // Both syncing phases count, the member's own account and the streaming logins; in any other
    // phase, or without a sync, the answer is false.
    return sync
        && (sync->phase() == DeviceAccountSyncPhase::orviaSyncing
            || sync->phase() == DeviceAccountSyncPhase::streamingSyncing);
}

namespace {
namespace ORVIA_UNIT {

// What every service's tab plays and fills from its content source; `fill` null: no fill.
template<typename Kind>
class ServiceFeedSourceOf : public ServiceFeedSource
{
public:
    ServiceFeedSourceOf(ContentRepository *source, Kind kind, const ContentArtistImageFill *fill)
        : m_source(source), m_kind(kind), m_fill(fill)
    { }

    [[nodiscard]] bool fillsArtistImages() const override { return m_fill != nullptr; }
    Rows fillArtistImages(QList<ContentModule> modules) override
    {
        // Dereferences the fill unchecked, so callers must ask fillsArtistImages() first; it is
        // false exactly when the fill is null.
        return m_fill->fillMissingArtistImagesInModules(*m_source, std::move(modules));
    }
    QCoro::Task<> play(ContentItem item, QueuePlayMode mode) override
    {
        return m_source->play(std::move(item), mode);
    }

protected:
    ContentRepository *m_source;
    Kind m_kind;

private:
    const ContentArtistImageFill *m_fill;
};

// The tabs with rows of the maker's cloud, from the source's CloudFeedRows (all but Kugou's).
template<typename Kind>
class CloudFeedSource : public ServiceFeedSourceOf<Kind>
{
public:
    // The capability is looked up once here. A source that does not offer cloud rows leaves m_rows
    // null, and hasOrviaSections() then answers false for the tab's whole life.
    CloudFeedSource(ContentRepository *source, Kind kind, const ContentArtistImageFill *fill)
        : ServiceFeedSourceOf<Kind>(source, kind, fill), m_rows(source->as<CloudFeedRows<Kind>>())
    { }

    [[nodiscard]] bool hasOrviaSections() const override { return m_rows != nullptr; }
    ServiceFeedSource::Rows orviaSections() override
    {
        // Falls back to the base, whose task fails with an exception; callers that check
        // hasOrviaSections() first do not get here.
        if (!m_rows)
            return ServiceFeedSource::orviaSections();
        // The this-> is needed because the base class depends on Kind; a bare m_kind would not be
        // found in a template.
        return m_rows->orviaSections(this->m_kind);
    }

private:
    CloudFeedRows<Kind> *m_rows;
};

// Qobuz's tabs also load by genre, past the prefetcher.
class QobuzFeedSource final : public CloudFeedSource<QobuzFeedKind>
{
public:
    QobuzFeedSource(
        ContentRepository *source, QobuzFeedKind kind, const ContentArtistImageFill *fill)
        : CloudFeedSource(source, kind, fill)
        , m_genres(source->as<GenreFilteredFeed<QobuzFeedKind>>())
    { }

    Rows genreFeed(QString ids) override
    {
        // Without genre support the base's failing load is used, and savedGenreIds() reports an
        // empty selection to match.
        if (!m_genres)
            return ServiceFeedSource::genreFeed(std::move(ids));
        return m_genres->feed(m_kind, std::move(ids));
    }
    [[nodiscard]] QString savedGenreIds() const override
    {
        return m_genres ? qobuzGenresFor(m_genres, m_kind) : QString();
    }

private:
    GenreFilteredFeed<QobuzFeedKind> *m_genres;
};

using TidalFeedSource = CloudFeedSource<TidalFeedKind>;
using AppleMusicFeedSource = CloudFeedSource<AppleMusicFeedKind>;
using BugsFeedSource = CloudFeedSource<BugsFeedKind>;

// Kugou's tabs carry no cloud rows.
using KugouFeedSource = ServiceFeedSourceOf<KugouFeedKind>;

// The member's recent row of a service's cloud rows; none without them.
template<typename Kind>
ServiceFeedSources::Loader recentOf(CloudFeedRows<Kind> *rows)
{
    if (!rows)
        return {};
    // Captures the bare pointer, so the source behind the rows must outlive the loader.
    return [rows] { return rows->recentOrviaSections(); };
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Builds the parts that are alike for all services. The cache stays null here because its
// namespace is known only from the profile; makeBloc sets it afterwards.
ServiceFeedPort ServiceFeedSources::portOf(std::unique_ptr<FeedTabPrefetch> prefetch,
    std::unique_ptr<ServiceFeedSource> source, ServiceFeedSignIn *auth) const
{
    return ServiceFeedPort{.prefetch = std::move(prefetch),
        .source = std::move(source),
        .access = std::make_unique<SignInFeedAccess>(SignInFeedAccess::Inputs{.auth = auth,
            .sync = m_inputs.accountSync,
            .clock = m_inputs.clock,
            .connection = m_inputs.connection}),
        .cache = nullptr,
        .events = m_inputs.events,
        .clock = m_inputs.clock};
}

// `kind` is the number of the service's own enum, so its meaning depends on `service`: 1 is named
// "classics" for Tidal but "explore" for Bugs. The result is null without prefetchers, for an
// unknown service name, or when that service's source is not set, so callers must check it.
std::unique_ptr<ServiceFeedBloc> ServiceFeedSources::makeBloc(
    const QString &service, int kind) const
{
    const Inputs &in = m_inputs;
    if (!in.prefetchers)
        return nullptr;
    const ContentArtistImageFill *fill = in.artistImageFill;
    ServiceFeedPort port;
    ServiceFeedProfile profile;
    if (service == u"tidal"_s && in.tidal) {
        const auto k = TidalFeedKind(kind);
        profile = ServiceFeedProfile::tidal(k);
        port = portOf(std::make_unique<PrefetchedFeedTab<TidalFeedKind>>(in.prefetchers->tidal, k),
            std::make_unique<TidalFeedSource>(in.tidal, k, fill), in.tidalAuth);
    } else if (service == u"qobuz"_s && in.qobuz) {
        const auto k = QobuzFeedKind(kind);
        profile = ServiceFeedProfile::qobuz(k);
        port = portOf(std::make_unique<PrefetchedFeedTab<QobuzFeedKind>>(in.prefetchers->qobuz, k),
            std::make_unique<QobuzFeedSource>(in.qobuz, k, fill), in.qobuzAuth);
    } else if (service == u"apple_music"_s && in.appleMusic) {
        const auto k = AppleMusicFeedKind(kind);
        profile = ServiceFeedProfile::appleMusic(k);
        port = portOf(
            std::make_unique<PrefetchedFeedTab<AppleMusicFeedKind>>(in.prefetchers->appleMusic, k),
            std::make_unique<AppleMusicFeedSource>(in.appleMusic, k, fill), in.appleMusicAuth);
    } else if (service == u"bugs"_s && in.bugs) {
        const auto k = BugsFeedKind(kind);
        profile = ServiceFeedProfile::bugs(k);
        port = portOf(std::make_unique<PrefetchedFeedTab<BugsFeedKind>>(in.prefetchers->bugs, k),
            std::make_unique<BugsFeedSource>(in.bugs, k, fill), in.bugsAuth);
    } else if (service == u"kugou"_s && in.kugou) {
        const auto k = KugouFeedKind(kind);
        profile = ServiceFeedProfile::kugou(k);
        port = portOf(std::make_unique<PrefetchedFeedTab<KugouFeedKind>>(in.prefetchers->kugou, k),
            std::make_unique<KugouFeedSource>(in.kugou, k, fill), in.kugouAuth);
    } else {
        return nullptr;
    }
    // Read before the profile is moved into the holder. A Tidal tab of any kind gets the
    // "tidal_feed" cache; without a store the pointer is null.
    port.cache = cacheOf(profile.cacheNamespace());
    return std::make_unique<ServiceFeedBloc>(std::move(profile), std::move(port));
}

// Meant to be called once: every call adds its own connections, and a second one would run each
// handler twice. The handlers run on later changes only, so a login that already stands starts no
// prefetch here.
void ServiceFeedSources::followSignIns()
{
    ServiceFeedPrefetchers *prefetchers = m_inputs.prefetchers;
    if (!prefetchers)
        return;
    // Tidal, Qobuz and Bugs: home once signed in; everything dropped once signed out.
    const auto follow = [this](ServiceFeedSignIn *auth, std::function<void()> signedIn,
                            std::function<void()> signedOut) {
        if (!auth || !auth->holder())
            return;
        // A state that is neither signed in nor signed out, such as one still being settled,
        // leaves the prefetched rows alone. Passing `this` as context ends the connection together
        // with this object.
        connect(auth->holder(), &BlocBase::stateChanged, this, [auth, signedIn, signedOut] {
            if (auth->signedIn())
                signedIn();
            else if (auth->signedOut())
                signedOut();
        });
    };
    follow(
        m_inputs.tidalAuth, [prefetchers] { prefetchers->tidal.prefetch({TidalFeedKind::home}); },
        [prefetchers] { prefetchers->tidal.clear(); });
    follow(
        m_inputs.qobuzAuth, [prefetchers] { prefetchers->qobuz.prefetch({QobuzFeedKind::home}); },
        [prefetchers] { prefetchers->qobuz.clear(); });
    follow(
        m_inputs.bugsAuth, [prefetchers] { prefetchers->bugs.prefetch({BugsFeedKind::home}); },
        [prefetchers] { prefetchers->bugs.clear(); });
    // Another streamer holds other logins: nothing prefetched for the last one may show.
    if (m_inputs.events) {
        m_deviceChanged = m_inputs.events->subscribe<DeviceChangedEvent>(
            this, [prefetchers](const DeviceChangedEvent &event) {
                // An event for the same streamer keeps the rows, since its logins are still the
                // ones they were loaded with.
                if (!event.sameDevice)
                    prefetchers->clearAll();
            });
    }
    ServiceFeedSignIn *apple = m_inputs.appleMusicAuth;
    if (apple && apple->holder()) {
        // Another Apple Music user's rows must not stay: a new token starts afresh.
        connect(apple->holder(), &BlocBase::stateChanged, this, [this, apple, prefetchers] {
            // With token A stored, a further state change with A does nothing, while B clears the
            // rows and loads the three tabs again. No token without being signed out changes
            // nothing either.
            const std::optional<QString> user = apple->identity();
            if (user) {
                if (*user == m_appleMusicToken)
                    return;
                m_appleMusicToken = *user;
                // Cleared before the prefetch; the other way round the new user's load would be
                // dropped along with the old rows.
                prefetchers->appleMusic.clear();
                prefetchers->prefetchService(u"APPLE_MUSIC"_s);
            } else if (apple->signedOut()) {
                // Forgotten on sign-out, so the same user signing in again counts as new and gets
                // a fresh prefetch.
                m_appleMusicToken.clear();
                prefetchers->appleMusic.clear();
            }
        });
    }
    // The Apple Music tabs that carry the member's cloud rows are loaded again for a member
    // who signs in.
    ServiceFeedSignIn *orvia = m_inputs.orviaAuth;
    if (orvia && orvia->holder()) {
        // Remembers who is signed in at the start, so that the first state change is not taken for
        // a new member.
        m_orviaId = orvia->identity();
        connect(orvia->holder(), &BlocBase::stateChanged, this, [this, prefetchers] {
            const std::optional<QString> member = orviaIdentity();
            if (member == m_orviaId)
                return;
            // Stored before the check for none: when member A signs out and back in, the steps are
            // A, none, A, and the return is seen as a change. Signing out alone invalidates
            // nothing.
            m_orviaId = member;
            if (!member)
                return;
            // The rows are only marked for a new load; no prefetch is asked for here. Other tabs
            // and services keep theirs.
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::classics);
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::home);
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::explore);
        });
    }
}

std::optional<QString> ServiceFeedSources::orviaIdentity() const
{
    const ServiceFeedSignIn *in = m_inputs.orviaAuth;
    return in ? in->identity() : std::nullopt;
}

// Maps the service name to the tag the cloud lists are asked with. Kugou and unknown names leave
// the tag empty and get an empty loader, as does a missing cloud source. The loader copies the tag
// but only points to the cloud source, which must outlive it.
ServiceFeedSources::Loader ServiceFeedSources::myPlaylistLoader(const QString &service) const
{
    CloudMemberLists *home = m_inputs.orviaHome;
    QString tag;
    if (service == u"tidal"_s)
        tag = u"TIDAL"_s;
    else if (service == u"qobuz"_s)
        tag = u"QOBUZ"_s;
    else if (service == u"apple_music"_s)
        tag = u"APPLE_MUSIC"_s;
    else if (service == u"bugs"_s)
        tag = u"BUGS"_s;
    if (!home || tag.isEmpty())
        return {};
    return [home, tag] { return home->homeMyPlaylistModules(tag); };
}

// Each service needs its own branch because the capability is typed by the service's kind. Kugou
// has none, and a source without cloud rows also ends in an empty loader, through recentOf.
ServiceFeedSources::Loader ServiceFeedSources::recentLoader(const QString &service) const
{
    if (service == u"tidal"_s)
        return recentOf(capabilityOf<CloudFeedRows<TidalFeedKind>>(m_inputs.tidal));
    if (service == u"qobuz"_s)
        return recentOf(capabilityOf<CloudFeedRows<QobuzFeedKind>>(m_inputs.qobuz));
    if (service == u"apple_music"_s)
        return recentOf(capabilityOf<CloudFeedRows<AppleMusicFeedKind>>(m_inputs.appleMusic));
    if (service == u"bugs"_s)
        return recentOf(capabilityOf<CloudFeedRows<BugsFeedKind>>(m_inputs.bugs));
    return {};
}

// Unlike the recent and playlist loaders this one covers Kugou too, since the collection
// capability is not typed by kind. The loader is empty when the source does not offer it.
ServiceFeedSources::Loader ServiceFeedSources::myCollectionLoader(const QString &service) const
{
    ContentRepository *source = nullptr;
    if (service == u"tidal"_s)
        source = m_inputs.tidal;
    else if (service == u"qobuz"_s)
        source = m_inputs.qobuz;
    else if (service == u"apple_music"_s)
        source = m_inputs.appleMusic;
    else if (service == u"bugs"_s)
        source = m_inputs.bugs;
    else if (service == u"kugou"_s)
        source = m_inputs.kugou;
    MemberCollectionRows *rows = capabilityOf<MemberCollectionRows>(source);
    if (!rows)
        return {};
    return [rows] { return rows->myCollectionModules(); };
}

// Covers just Tidal and Bugs, the two services whose collection bindings call it before a reload;
// any other name does nothing.
void ServiceFeedSources::invalidateMy(const QString &service) const
{
    if (!m_inputs.prefetchers)
        return;
    if (service == u"tidal"_s)
        m_inputs.prefetchers->tidal.invalidate(TidalFeedKind::my);
    else if (service == u"bugs"_s)
        m_inputs.prefetchers->bugs.invalidate(BugsFeedKind::my);
}

// Null for an unknown name as well as for a service whose sign-in was not given. The three queries
// below rest on it and treat both cases alike.
const ServiceFeedSignIn *ServiceFeedSources::signInOf(const QString &service) const
{
    if (service == u"tidal"_s)
        return m_inputs.tidalAuth;
    if (service == u"qobuz"_s)
        return m_inputs.qobuzAuth;
    if (service == u"apple_music"_s)
        return m_inputs.appleMusicAuth;
    if (service == u"bugs"_s)
        return m_inputs.bugsAuth;
    if (service == u"kugou"_s)
        return m_inputs.kugouAuth;
    return nullptr;
}

BlocBase *ServiceFeedSources::signInHolder(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    return in ? in->holder() : nullptr;
}

std::optional<QString> ServiceFeedSources::signedInIdentity(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    if (!in)
        return std::nullopt;
    return in->identity();
}

bool ServiceFeedSources::isSignedOut(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    // A service without a sign-in object is not reported as signed out, so false here does not
    // mean signed in; it also covers a login not yet settled.
    return in && in->signedOut();
}

} // namespace orvia

#include "moc_service_feed_sources.cpp"
