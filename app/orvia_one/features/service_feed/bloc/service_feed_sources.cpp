#include "orvia_one/features/service_feed/bloc/service_feed_sources.h"

#include "core/clock.h"
#include "core/event_controller.h"
#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/core/connection/device_account_sync_status.h"
#include "orvia_one/shared/content/store_feed_cache.h"
#include "sources/apple_music/apple_music_content_interceptor.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/content_artist_image_fill.h"
#include "sources/kugou/kugou_content_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"
#include "ui_kit/feed_cache.h"

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString qobuzGenresFor(QobuzContentInterceptor *qobuz, QobuzFeedKind kind)
{
    if (kind != QobuzFeedKind::home && kind != QobuzFeedKind::explore)
        return {};
    return qobuz->qobuzGenreFilterIds();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceFeedPrefetchers::ServiceFeedPrefetchers(TidalContentInterceptor &tidalSource,
    QobuzContentInterceptor &qobuzSource, AppleMusicContentInterceptor &appleMusicSource,
    BugsContentInterceptor &bugsSource, KugouContentInterceptor &kugouSource)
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

ServiceFeedPort ServiceFeedSources::commonPort() const
{
    ServiceFeedPort port;
    auto connection = m_inputs.connection;
    port.deviceId = [connection]() -> std::optional<QString> {
        return connection ? connection().deviceId : std::nullopt;
    };
    port.events = m_inputs.events;
    port.clock = m_inputs.clock;
    return port;
}

namespace {
namespace ORVIA_UNIT {

// The parts of a port every service fills the same way from its source, prefetcher and
// sign-in holder.
template<typename Kind, typename Source>
void bindService(ServiceFeedPort &port, FeedPrefetcher<Kind> *prefetcher, Kind kind, Source *source,
    const ServiceFeedSignIn &auth, const ContentArtistImageFill *fill,
    const DeviceAccountSyncStatus *sync)
{
    port.snapshot = [prefetcher, kind] { return prefetcher->snapshot(kind); };
    port.invalidate = [prefetcher, kind] { prefetcher->invalidate(kind); };
    port.get = [prefetcher, kind] { return prefetcher->get(kind); };
    port.replace = [prefetcher, kind](
                       QList<ContentModule> rows) { prefetcher->replace(kind, std::move(rows)); };
    port.play = [source](ContentItem item, QueuePlayMode mode) {
        return source->play(std::move(item), mode);
    };
    if (fill) {
        port.fillArtistImages = [fill, source](QList<ContentModule> modules) {
            return fill->fillMissingArtistImagesInModules(*source, std::move(modules));
        };
    }
    std::function<bool()> signedIn = auth.signedIn;
    std::function<bool()> signedOut = auth.signedOut;
    if (!signedIn)
        signedIn = [] { return false; };
    if (!signedOut)
        signedOut = [] { return true; };
    port.signedIn = signedIn;
    port.signedOut = signedOut;
    if (sync) {
        Clock *clock = port.clock;
        port.awaitAuthReady = [sync, clock, signedIn, signedOut] {
            return awaitDeviceAccountAuth(*sync, *clock, signedIn, signedOut);
        };
        port.accountSyncRunning = [sync] {
            return sync->phase() == DeviceAccountSyncPhase::orviaSyncing
                || sync->phase() == DeviceAccountSyncPhase::streamingSyncing;
        };
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::unique_ptr<ServiceFeedBloc> ServiceFeedSources::makeBloc(
    const QString &service, int kind) const
{
    const Inputs &in = m_inputs;
    if (!in.prefetchers)
        return nullptr;
    ServiceFeedPort port = commonPort();
    ServiceFeedProfile profile;
    if (service == u"tidal"_s && in.tidal) {
        const auto k = TidalFeedKind(kind);
        profile = ServiceFeedProfile::tidal(k);
        bindService(port, &in.prefetchers->tidal, k, in.tidal, in.tidalAuth, in.artistImageFill,
            in.accountSync);
        port.orviaSections = [source = in.tidal, k] { return source->orviaFeedSections(k); };
    } else if (service == u"qobuz"_s && in.qobuz) {
        const auto k = QobuzFeedKind(kind);
        profile = ServiceFeedProfile::qobuz(k);
        bindService(port, &in.prefetchers->qobuz, k, in.qobuz, in.qobuzAuth, in.artistImageFill,
            in.accountSync);
        port.orviaSections = [source = in.qobuz, k] { return source->orviaSections(k); };
        port.genreFeed
            = [source = in.qobuz, k](QString ids) { return source->feed(k, std::move(ids)); };
        port.savedGenreIds = [source = in.qobuz, k] { return qobuzGenresFor(source, k); };
    } else if (service == u"apple_music"_s && in.appleMusic) {
        const auto k = AppleMusicFeedKind(kind);
        profile = ServiceFeedProfile::appleMusic(k);
        bindService(port, &in.prefetchers->appleMusic, k, in.appleMusic, in.appleMusicAuth,
            in.artistImageFill, in.accountSync);
        port.orviaSections = [source = in.appleMusic, k] { return source->orviaSections(k); };
    } else if (service == u"bugs"_s && in.bugs) {
        const auto k = BugsFeedKind(kind);
        profile = ServiceFeedProfile::bugs(k);
        bindService(port, &in.prefetchers->bugs, k, in.bugs, in.bugsAuth, in.artistImageFill,
            in.accountSync);
        port.orviaSections = [source = in.bugs, k] { return source->orviaSections(k); };
    } else if (service == u"kugou"_s && in.kugou) {
        const auto k = KugouFeedKind(kind);
        profile = ServiceFeedProfile::kugou(k);
        bindService(port, &in.prefetchers->kugou, k, in.kugou, in.kugouAuth, in.artistImageFill,
            in.accountSync);
    } else {
        return nullptr;
    }
    port.cache = cacheOf(profile.cacheNamespace());
    return std::make_unique<ServiceFeedBloc>(std::move(profile), std::move(port));
}

void ServiceFeedSources::followSignIns()
{
    ServiceFeedPrefetchers *prefetchers = m_inputs.prefetchers;
    if (!prefetchers)
        return;
    // Tidal, Qobuz and Bugs: home once signed in; everything dropped once signed out.
    const auto follow = [this](const ServiceFeedSignIn &auth, std::function<void()> signedIn,
                            std::function<void()> signedOut) {
        if (!auth.holder || !auth.signedIn || !auth.signedOut)
            return;
        connect(auth.holder, &BlocBase::stateChanged, this,
            [isIn = auth.signedIn, isOut = auth.signedOut, signedIn, signedOut] {
                if (isIn())
                    signedIn();
                else if (isOut())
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
                if (!event.sameDevice)
                    prefetchers->clearAll();
            });
    }
    const ServiceFeedSignIn &apple = m_inputs.appleMusicAuth;
    if (apple.holder && apple.identity && apple.signedOut) {
        // Another Apple Music user's rows must not stay: a new token starts afresh.
        connect(apple.holder, &BlocBase::stateChanged, this, [this, prefetchers] {
            const ServiceFeedSignIn &in = m_inputs.appleMusicAuth;
            const std::optional<QString> user = in.identity();
            if (user) {
                if (*user == m_appleMusicToken)
                    return;
                m_appleMusicToken = *user;
                prefetchers->appleMusic.clear();
                prefetchers->prefetchService(u"APPLE_MUSIC"_s);
            } else if (in.signedOut()) {
                m_appleMusicToken.clear();
                prefetchers->appleMusic.clear();
            }
        });
    }
    // The Apple Music tabs that carry the member's cloud rows are loaded again for a member
    // who signs in.
    const ServiceFeedSignIn &orvia = m_inputs.orviaAuth;
    if (orvia.holder && orvia.identity) {
        m_orviaId = orvia.identity();
        connect(orvia.holder, &BlocBase::stateChanged, this, [this, prefetchers] {
            const std::optional<QString> member = orviaIdentity();
            if (member == m_orviaId)
                return;
            m_orviaId = member;
            if (!member)
                return;
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::classics);
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::home);
            prefetchers->appleMusic.invalidate(AppleMusicFeedKind::explore);
        });
    }
}

std::optional<QString> ServiceFeedSources::orviaIdentity() const
{
    const ServiceFeedSignIn &in = m_inputs.orviaAuth;
    return in.identity ? in.identity() : std::nullopt;
}

ServiceFeedSources::Loader ServiceFeedSources::myPlaylistLoader(const QString &service) const
{
    OrviaHomeInterceptor *home = m_inputs.orviaHome;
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

ServiceFeedSources::Loader ServiceFeedSources::recentLoader(const QString &service) const
{
    if (service == u"tidal"_s && m_inputs.tidal)
        return [source = m_inputs.tidal] { return source->recentOrviaSections(); };
    if (service == u"qobuz"_s && m_inputs.qobuz)
        return [source = m_inputs.qobuz] { return source->recentOrviaSections(); };
    if (service == u"apple_music"_s && m_inputs.appleMusic)
        return [source = m_inputs.appleMusic] { return source->recentOrviaSections(); };
    if (service == u"bugs"_s && m_inputs.bugs)
        return [source = m_inputs.bugs] { return source->recentOrviaSections(); };
    return {};
}

ServiceFeedSources::Loader ServiceFeedSources::myCollectionLoader(const QString &service) const
{
    if (service == u"tidal"_s && m_inputs.tidal)
        return [source = m_inputs.tidal] { return source->myCollectionModules(); };
    if (service == u"qobuz"_s && m_inputs.qobuz)
        return [source = m_inputs.qobuz] { return source->myCollectionModules(); };
    if (service == u"apple_music"_s && m_inputs.appleMusic)
        return [source = m_inputs.appleMusic] { return source->myCollectionModules(); };
    if (service == u"bugs"_s && m_inputs.bugs)
        return [source = m_inputs.bugs] { return source->myCollectionModules(); };
    if (service == u"kugou"_s && m_inputs.kugou)
        return [source = m_inputs.kugou] { return source->myCollectionModules(); };
    return {};
}

void ServiceFeedSources::invalidateMy(const QString &service) const
{
    if (!m_inputs.prefetchers)
        return;
    if (service == u"tidal"_s)
        m_inputs.prefetchers->tidal.invalidate(TidalFeedKind::my);
    else if (service == u"bugs"_s)
        m_inputs.prefetchers->bugs.invalidate(BugsFeedKind::my);
}

const ServiceFeedSignIn *ServiceFeedSources::signInOf(const QString &service) const
{
    if (service == u"tidal"_s)
        return &m_inputs.tidalAuth;
    if (service == u"qobuz"_s)
        return &m_inputs.qobuzAuth;
    if (service == u"apple_music"_s)
        return &m_inputs.appleMusicAuth;
    if (service == u"bugs"_s)
        return &m_inputs.bugsAuth;
    if (service == u"kugou"_s)
        return &m_inputs.kugouAuth;
    return nullptr;
}

BlocBase *ServiceFeedSources::signInHolder(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    return in ? in->holder : nullptr;
}

std::optional<QString> ServiceFeedSources::signedInIdentity(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    if (!in || !in->identity)
        return std::nullopt;
    return in->identity();
}

bool ServiceFeedSources::isSignedOut(const QString &service) const
{
    const ServiceFeedSignIn *in = signInOf(service);
    return in && in->signedOut && in->signedOut();
}

} // namespace orvia

#include "moc_service_feed_sources.cpp"
