#pragma once

#include "core/device_connection.h"
#include "core/event_controller.h"
#include "orvia_one/features/service_feed/bloc/feed_prefetcher.h"
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"
#include "sources/content_repository.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class BlocBase;
class ContentArtistImageFill;
class DeviceAccountSyncStatus;
class HomeFeedCacheStore;

// The five prefetchers, one per service, each over its service's feed tabs.
struct ServiceFeedPrefetchers
{
    // How each prefetcher loads a tab.
    struct Loads
    {
        TidalFeedPrefetcher::Load tidal;
        QobuzFeedPrefetcher::Load qobuz;
        AppleMusicFeedPrefetcher::Load appleMusic;
        BugsFeedPrefetcher::Load bugs;
        KugouFeedPrefetcher::Load kugou;
    };

    ServiceFeedPrefetchers(ServiceFeedTabs<TidalFeedKind> &tidal,
        GenreFilteredFeed<QobuzFeedKind> &qobuz, ServiceFeedTabs<AppleMusicFeedKind> &appleMusic,
        ServiceFeedTabs<BugsFeedKind> &bugs, ServiceFeedTabs<KugouFeedKind> &kugou);
    explicit ServiceFeedPrefetchers(Loads loads);

    // After the account sync with a new streamer.
    void clearAll();
    // The home tab of the service a menu code names ("TIDAL" …); Apple Music also its
    // classics and explore tabs.
    void prefetchService(const QString &code);

    TidalFeedPrefetcher tidal;
    QobuzFeedPrefetcher qobuz;
    AppleMusicFeedPrefetcher appleMusic;
    BugsFeedPrefetcher bugs;
    KugouFeedPrefetcher kugou;
};

// One service's sign-in as the feeds read it: its state holder and three questions about its
// state.
class ServiceFeedSignIn
{
public:
    virtual ~ServiceFeedSignIn() = default;

    // Raises stateChanged on every change of the sign-in; null once it went.
    [[nodiscard]] virtual BlocBase *holder() const = 0;
    [[nodiscard]] virtual bool signedIn() const = 0;
    [[nodiscard]] virtual bool signedOut() const = 0;
    // Who is signed in (the Apple Music user token; a fixed mark for the others); none while
    // signed out.
    [[nodiscard]] virtual std::optional<QString> identity() const = 0;

protected:
    ServiceFeedSignIn() = default;
};

// A tab's rows in its service's prefetcher, bound to the tab's kind. `prefetcher` must
// outlive the object.
template<typename Kind>
class PrefetchedFeedTab final : public FeedTabPrefetch
{
public:
    PrefetchedFeedTab(FeedPrefetcher<Kind> &prefetcher, Kind kind)
        : m_prefetcher(&prefetcher), m_kind(kind)
    { }

    [[nodiscard]] std::optional<QList<ContentModule>> snapshot() const override
    {
        return m_prefetcher->snapshot(m_kind);
    }
    void invalidate() override { m_prefetcher->invalidate(m_kind); }
    QCoro::Task<QList<ContentModule>> get() override { return m_prefetcher->get(m_kind); }
    void replace(QList<ContentModule> rows) override
    {
        m_prefetcher->replace(m_kind, std::move(rows));
    }

private:
    FeedPrefetcher<Kind> *m_prefetcher;
    Kind m_kind;
};

// A service's sign-in as its tabs read it: without one it answers signed out. With the
// account sync, a tab waits for it to settle the sign-in; with `connection`, the tab knows
// the connected streamer. Everything must outlive the object.
class SignInFeedAccess final : public ServiceFeedAccess
{
public:
    struct Inputs
    {
        ServiceFeedSignIn *auth = nullptr;
        const DeviceAccountSyncStatus *sync = nullptr;
        // Required with `sync`.
        Clock *clock = nullptr;
        std::function<DeviceConnection()> connection = {};
    };

    explicit SignInFeedAccess(Inputs inputs);

    [[nodiscard]] bool signedIn() const override;
    [[nodiscard]] std::optional<QString> deviceId() const override;
    QCoro::Task<bool> awaitAuthReady() override;
    [[nodiscard]] bool accountSyncRunning() const override;

private:
    Inputs m_inputs;
};

// What the feed tabs use of the app, made once by the composition root. Every pointer must
// outlive the object; an absent service makes no tabs, an absent sign-in is never signed in.
class ServiceFeedSources : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // Each service's source; its tabs show the maker cloud's rows when it has
        // CloudFeedRows, and load by genre when it has GenreFilteredFeed.
        ContentRepository *tidal = nullptr;
        ContentRepository *qobuz = nullptr;
        ContentRepository *appleMusic = nullptr;
        ContentRepository *bugs = nullptr;
        ContentRepository *kugou = nullptr;
        ServiceFeedSignIn *tidalAuth = nullptr;
        ServiceFeedSignIn *qobuzAuth = nullptr;
        ServiceFeedSignIn *appleMusicAuth = nullptr;
        ServiceFeedSignIn *bugsAuth = nullptr;
        ServiceFeedSignIn *kugouAuth = nullptr;
        // The maker-cloud account; its identity is the member's id.
        ServiceFeedSignIn *orviaAuth = nullptr;
        ServiceFeedPrefetchers *prefetchers = nullptr;
        HomeFeedCacheStore *cacheStore = nullptr;
        const ContentArtistImageFill *artistImageFill = nullptr;
        const DeviceAccountSyncStatus *accountSync = nullptr;
        CloudMemberLists *orviaHome = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        std::function<DeviceConnection()> connection = {};
    };

    explicit ServiceFeedSources(Inputs inputs, QObject *parent = nullptr);
    ~ServiceFeedSources() override;

    [[nodiscard]] const Inputs &inputs() const { return m_inputs; }

    // The state holder of one tab (`kind` the index in the service's feed-kind enum); null
    // for a service the app has not got. `service`: "tidal", "qobuz", "apple_music", "bugs",
    // "kugou".
    [[nodiscard]] std::unique_ptr<ServiceFeedBloc> makeBloc(const QString &service, int kind) const;

    // Start-up's part: the prefetchers follow the services' sign-ins.
    void followSignIns();

    using Loader = std::function<QCoro::Task<QList<ContentModule>>()>;
    // What a service's views read beside their state holder; empty where the service has none.
    [[nodiscard]] Loader myPlaylistLoader(const QString &service) const;
    [[nodiscard]] Loader recentLoader(const QString &service) const;
    [[nodiscard]] Loader myCollectionLoader(const QString &service) const;
    // Drops the prefetched rows of the service's my tab.
    void invalidateMy(const QString &service) const;
    // The service's sign-in holder, and who is signed in: the user token for Apple Music, a
    // fixed mark for the others; none while signed out.
    [[nodiscard]] BlocBase *signInHolder(const QString &service) const;
    [[nodiscard]] std::optional<QString> signedInIdentity(const QString &service) const;
    [[nodiscard]] bool isSignedOut(const QString &service) const;
    // The maker-cloud account's holder and its member's id; none while nobody is signed in.
    [[nodiscard]] BlocBase *orviaAuthHolder() const
    {
        return m_inputs.orviaAuth ? m_inputs.orviaAuth->holder() : nullptr;
    }
    [[nodiscard]] std::optional<QString> orviaIdentity() const;

private:
    Q_DISABLE_COPY_MOVE(ServiceFeedSources)

    [[nodiscard]] ServiceFeedPort portOf(std::unique_ptr<FeedTabPrefetch> prefetch,
        std::unique_ptr<ServiceFeedSource> source, ServiceFeedSignIn *auth) const;
    [[nodiscard]] FeedCache *cacheOf(const QString &nameSpace) const;
    [[nodiscard]] const ServiceFeedSignIn *signInOf(const QString &service) const;

    Inputs m_inputs;
    mutable std::vector<std::pair<QString, std::unique_ptr<FeedCache>>> m_caches;
    QString m_appleMusicToken;
    std::optional<QString> m_orviaId;
    EventSubscription m_deviceChanged;
};

} // namespace orvia
