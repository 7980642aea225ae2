#include "orvia_one/app/service_auth_wiring.h"

#include "orvia_one/features/service_auth/bloc/session_service_login.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/bugs/bugs_login.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A user read from the streamer made ready to show: a fresh developer token, the storefront
// when the login lacks one, and the subscription noted as seen.
QCoro::Task<AppleMusicUser> readyAppleMusicUser(AppleMusicLogin *apple, AppleMusicUser user)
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
    AppAppleMusicLogin(AppleMusicLogin &apple, FeedClear feed)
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
    AppleMusicLogin *m_apple;
    FeedClear m_feed;
};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<ServiceLogin<TidalUser>> tidalLoginOf(TidalLogin &tidal, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<TidalUser, TidalLogin>>(tidal, std::move(feed));
}

std::unique_ptr<ServiceLogin<QobuzUser>> qobuzLoginOf(QobuzLogin &qobuz, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<QobuzUser, QobuzLogin>>(qobuz, std::move(feed));
}

std::unique_ptr<ServiceLogin<BugsUser>> bugsLoginOf(BugsLogin &bugs, FeedClear feed)
{
    return std::make_unique<SessionServiceLogin<BugsUser, BugsLogin>>(bugs, std::move(feed));
}

std::unique_ptr<ServiceLogin<AppleMusicUser>> appleMusicLoginOf(
    AppleMusicLogin &apple, FeedClear feed)
{
    return std::make_unique<ORVIA_UNIT::AppAppleMusicLogin>(apple, std::move(feed));
}

} // namespace orvia
