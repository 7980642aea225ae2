#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"

#include "data/stores/home_feed_cache_store.h"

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

TidalAuthBloc::TidalAuthBloc(
    std::unique_ptr<ServiceLogin<TidalUser>> login, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(login), events, parent)
{ }

TidalAuthBloc::~TidalAuthBloc() = default;

ServiceAuthProfile QobuzAuthBloc::serviceProfile()
{
    return {.expiryCode = u"QOBUZ"_s, .logName = u"qobuz"_s};
}

QobuzAuthBloc::QobuzAuthBloc(
    std::unique_ptr<ServiceLogin<QobuzUser>> login, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(login), events, parent)
{ }

QobuzAuthBloc::~QobuzAuthBloc() = default;

ServiceAuthProfile BugsAuthBloc::serviceProfile()
{
    return {.expiryCode = u"BUGS"_s,
        .logName = u"bugs"_s,
        .softExpiry = ServiceAuthProfile::SoftExpiry::logoutAtBase};
}

BugsAuthBloc::BugsAuthBloc(
    std::unique_ptr<ServiceLogin<BugsUser>> login, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(login), events, parent)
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

AppleMusicAuthBloc::AppleMusicAuthBloc(
    std::unique_ptr<ServiceLogin<AppleMusicUser>> login, EventController &events, QObject *parent)
    : ServiceAuthBloc(serviceProfile(), std::move(login), events, parent)
{ }

AppleMusicAuthBloc::~AppleMusicAuthBloc() = default;

} // namespace orvia

#include "moc_service_auth_blocs.cpp"
