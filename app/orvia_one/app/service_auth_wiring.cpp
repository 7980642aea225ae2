#include "orvia_one/app/service_auth_wiring.h"

#include "orvia_one/features/service_auth/bloc/session_service_login.h"
#include "sources/apple_music/apple_music_interceptor.h"
#include "sources/bugs/bugs_interceptor.h"
#include "sources/qobuz/qobuz_interceptor.h"
#include "sources/tidal/tidal_interceptor.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

// Apple Music's login as its sign-in holder uses it: known only from a read of the streamer,
// so the local one is forgotten first, and a read's user made ready before it shows.
class AppAppleMusicLogin final : public ServiceLogin<AppleMusicUser>
{
public:
    AppAppleMusicLogin(AppleMusicInterceptor &apple, FeedClear feed)
        : m_apple(&apple), m_feed(std::move(feed))
    { }

    [[nodiscard]] std::optional<AppleMusicUser> storedUser() const override
    {
        return m_apple->currentUser();
    }
    [[nodiscard]] bool forgetsLocalLogin() const override { return true; }
    QCoro::Task<> forgetLocalLogin() override { return m_apple->clearLocalSession(); }
    // The streamer holding no login clears the local one; the developer token is refreshed
    // only once a login is to be shown.
    QCoro::Task<std::optional<AppleMusicUser>> loadFromDevice(QString base) override
    {
        return m_apple->loadFromDevice(std::move(base), true, false);
    }
    QCoro::Task<> logout(QString base) override { return m_apple->logout(std::move(base)); }
    QCoro::Task<> clearFeed() override { return m_feed(); }
    QCoro::Task<AppleMusicUser> beforeShown(AppleMusicUser user) override
    {
        return readyAppleMusicUser(m_apple, std::move(user));
    }

private:
    AppleMusicInterceptor *m_apple;
    FeedClear m_feed;
};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<ServiceLogin<TidalUser>> tidalLoginOf(TidalInterceptor &tidal, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<TidalUser, TidalInterceptor>>(
        tidal, std::move(feed));
}

std::unique_ptr<ServiceLogin<QobuzUser>> qobuzLoginOf(QobuzInterceptor &qobuz, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<QobuzUser, QobuzInterceptor>>(
        qobuz, std::move(feed));
}

std::unique_ptr<ServiceLogin<BugsUser>> bugsLoginOf(BugsInterceptor &bugs, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<BugsUser, BugsInterceptor>>(bugs, std::move(feed));
}

std::unique_ptr<ServiceLogin<AppleMusicUser>> appleMusicLoginOf(
    AppleMusicInterceptor &apple, FeedClear feed)
{
    return std::make_unique<ORVIA_UNIT::AppAppleMusicLogin>(apple, std::move(feed));
}

} // namespace orvia
