#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"

#include "data/stores/home_feed_cache_store.h"
#include "orvia_one/features/service_auth/bloc/session_service_port.h"
#include "sources/apple_music/apple_music_interceptor.h"
#include "sources/bugs/bugs_interceptor.h"
#include "sources/qobuz/qobuz_interceptor.h"
#include "sources/tidal/tidal_interceptor.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> clearNamespace(HomeFeedCacheStore *store, QString nameSpace)
{
    NamespaceFeedCache cache(*store, std::move(nameSpace));
    co_await cache.clearAll();
}

// A user read from the streamer made ready to show: a fresh developer token, the storefront
// when the login lacks one, and the subscription noted as seen.
QCoro::Task<AppleMusicUser> readyAppleMusicUser(AppleMusicInterceptor *apple, AppleMusicUser user)
{
    (void)co_await apple->refreshShazamToken();
    if (user.storefront.isEmpty()) {
        const std::optional<AppleMusicUser> completed
            = co_await apple->ensureStorefrontIfMissing(user);
        if (completed)
            user = *completed;
    }
    apple->markSubscriptionVerified();
    co_return user;
}

} // namespace ORVIA_UNIT
} // namespace

FeedClear feedClearOf(HomeFeedCacheStore &store, QString nameSpace)
{
    return [store = &store, nameSpace = std::move(nameSpace)] {
        return ORVIA_UNIT::clearNamespace(store, nameSpace);
    };
}

QString redirectUriOf(const QString &authorizeUrl)
{
    return QUrlQuery(QUrl(authorizeUrl)).queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded);
}

ServiceAuthProfile TidalAuthBloc::serviceProfile()
{
    return {.expiryCode = u"TIDAL"_s, .logName = u"tidal"_s};
}

ServiceAuthPort<TidalUser> TidalAuthBloc::portOf(TidalInterceptor &tidal, FeedClear feed)
{
    return sessionServicePort<TidalUser>(tidal, std::move(feed));
}

TidalAuthBloc::TidalAuthBloc(
    ServiceAuthPort<TidalUser> port, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(port), events, parent)
{ }

TidalAuthBloc::~TidalAuthBloc() = default;

ServiceAuthProfile QobuzAuthBloc::serviceProfile()
{
    return {.expiryCode = u"QOBUZ"_s, .logName = u"qobuz"_s};
}

ServiceAuthPort<QobuzUser> QobuzAuthBloc::portOf(QobuzInterceptor &qobuz, FeedClear feed)
{
    return sessionServicePort<QobuzUser>(qobuz, std::move(feed));
}

QobuzAuthBloc::QobuzAuthBloc(
    ServiceAuthPort<QobuzUser> port, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(port), events, parent)
{ }

QobuzAuthBloc::~QobuzAuthBloc() = default;

ServiceAuthProfile BugsAuthBloc::serviceProfile()
{
    return {.expiryCode = u"BUGS"_s,
        .logName = u"bugs"_s,
        .softExpiry = ServiceAuthProfile::SoftExpiry::logoutAtBase};
}

ServiceAuthPort<BugsUser> BugsAuthBloc::portOf(BugsInterceptor &bugs, FeedClear feed)
{
    return sessionServicePort<BugsUser>(bugs, std::move(feed));
}

BugsAuthBloc::BugsAuthBloc(ServiceAuthPort<BugsUser> port, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(port), events, parent)
{ }

BugsAuthBloc::~BugsAuthBloc() = default;

ServiceAuthProfile AppleMusicAuthBloc::serviceProfile()
{
    return {.expiryCode = QString(),
        .logName = u"appleMusic"_s,
        .softExpiry = ServiceAuthProfile::SoftExpiry::ignored,
        .keepsSignedInOnEmptyRead = false,
        .reshowsNotedUserOnFailure = false,
        .serialReads = true,
        .clearsFeedOnTokenChange = true};
}

ServiceAuthPort<AppleMusicUser> AppleMusicAuthBloc::portOf(
    AppleMusicInterceptor &apple, FeedClear feed)
{
    AppleMusicInterceptor *a = &apple;
    ServiceAuthPort<AppleMusicUser> port;
    port.storedUser = [a] { return a->currentUser(); };
    port.forgetLocalLogin = [a] { return a->clearLocalSession(); };
    // The streamer holding no login clears the local one; the developer token is refreshed
    // only once a login is to be shown.
    port.loadFromDevice
        = [a](QString base) { return a->loadFromDevice(std::move(base), true, false); };
    port.logout = [a](QString base) { return a->logout(std::move(base)); };
    port.clearFeed = std::move(feed);
    port.beforeShown
        = [a](AppleMusicUser user) { return ORVIA_UNIT::readyAppleMusicUser(a, std::move(user)); };
    return port;
}

AppleMusicAuthBloc::AppleMusicAuthBloc(
    ServiceAuthPort<AppleMusicUser> port, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(port), events, parent)
{ }

AppleMusicAuthBloc::~AppleMusicAuthBloc() = default;

} // namespace orvia

#include "moc_service_auth_blocs.cpp"
