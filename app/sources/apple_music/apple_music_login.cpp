#include "sources/apple_music/apple_music_login.h"

#include "core/app_error.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/apple_music/apple_music_auth_dio_service.h"
#include "services/apple_music/apple_music_play_dio_service.h"
#include "services/streamer/orvia_device_account_dio_service.h"
#include "sources/streamer_login_reads.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool sessionHoldsLogin(const Json &record)
{
    return !memberText(AppleMusicLogin::sessionMapOf(record), "userToken").isEmpty();
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicLogin::AppleMusicLogin(
    AppleMusicUserStore store, Services services, Expired expired, AccountToken accountToken)
    : m_store(store)
    , m_services(services)
    , m_expired(std::move(expired))
    , m_accountToken(std::move(accountToken))
    , m_session(services.account,
          StreamerSessionSide::Codec{
              .logName = u"apple music"_s,
              .readCommand = ReadCommand,
              .writeCommand = WriteCommand,
              .holdsLogin
              = [](const Json &session) { return ORVIA_UNIT::sessionHoldsLogin(session); },
              .hasLocalLogin = [store] { return store.load().has_value(); },
              .clearLocal = [store] { detach(store.clear(), u"appleMusic.clearStore"_s); },
          },
          // The streamer's taking back the login is told by the sign-in state holder.
          {})
{
    if (const std::optional<QString> stored = m_store.loadShazamToken()) {
        m_token = stored;
        m_source = DevTokenSource::orvia;
    }
}

Json AppleMusicLogin::sessionMapOf(const Json &answer)
{
    if (!answer.is_object())
        return Json();
    const Json *nested = member(answer, "APPLE_MUSIC_LoginUserItem");
    if (member(answer, "userToken") || !nested)
        return answer;
    if (nested->is_object())
        return *nested;
    if (nested->is_string() && !nested->get_ref<const std::string &>().empty()) {
        const std::optional<Json> decoded = parseJson(fromStd(nested->get<std::string>()));
        if (decoded && decoded->is_object())
            return *decoded;
    }
    return answer;
}

std::optional<AppleMusicUser> AppleMusicLogin::currentUser() const
{
    return m_store.load();
}

std::optional<QString> AppleMusicLogin::shazamDevToken() const
{
    return m_token;
}

// The developer token.

QCoro::Task<QString> AppleMusicLogin::ensureShazamToken(bool force)
{
    const QString account = m_accountToken ? m_accountToken().value_or(QString()) : QString();
    const bool stale
        = m_source == DevTokenSource::orvia && m_tokenAccount && *m_tokenAccount != account;
    if (m_token && !m_token->isEmpty() && !force && !stale)
        co_return QString(*m_token);
    const SingleFlight<QString>::Start start = [this, account] { return fetchDevToken(account); };
    co_return co_await m_fetch.run(start);
}

QCoro::Task<QString> AppleMusicLogin::fetchDevToken(QString accountToken)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const quint64 generation = m_tokenGeneration;
    QString token;
    try {
        token = co_await m_services.auth.fetchShazamDevToken(accountToken);
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music shazam token fetch failed"_s, Logging::describe(error));
        co_return QString();
    }
    if (token.isEmpty())
        co_return QString();
    if (generation == m_tokenGeneration) {
        m_token = token;
        m_source = DevTokenSource::orvia;
        m_tokenAccount = accountToken;
        detach(m_store.saveShazamToken(token), u"appleMusic.saveShazamToken"_s);
    }
    co_return token;
}

QCoro::Task<QString> AppleMusicLogin::refreshShazamToken()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<QString> keptToken = m_token;
    const DevTokenSource keptSource = m_source;
    const std::optional<QString> keptAccount = m_tokenAccount;
    m_token.reset();
    m_source = DevTokenSource::none;
    m_tokenAccount.reset();
    const QString fresh = co_await ensureShazamToken(true);
    alive.check();
    if (!fresh.isEmpty())
        co_return fresh;
    if (!keptToken || keptToken->isEmpty())
        co_return QString();
    m_token = keptToken;
    m_source = keptSource;
    m_tokenAccount = keptAccount;
    co_return *keptToken;
}

void AppleMusicLogin::forgetDevToken()
{
    ++m_tokenGeneration;
    m_token.reset();
    m_source = DevTokenSource::none;
    m_tokenAccount.reset();
    m_fetch.reset();
}

// The streamer's login.

QCoro::Task<QString> AppleMusicLogin::lookupStorefront(QString userToken, bool withBridge)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (withBridge) {
        QString hosted;
        try {
            hosted = co_await m_bridge.storefrontCountryCode();
            alive.check();
        } catch (const std::exception &) {
            alive.check();
            // No host answer on this platform: Apple Music is asked instead.
        }
        if (!hosted.isEmpty())
            co_return hosted;
    }
    const QString developerToken = co_await ensureShazamToken();
    alive.check();
    if (developerToken.isEmpty())
        co_return QString();
    QString storefront;
    try {
        storefront = co_await m_services.auth.fetchStorefront(developerToken, userToken);
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music storefront lookup failed"_s, Logging::describe(error));
        co_return QString();
    }
    co_return storefront;
}

QCoro::Task<AppleMusicUser> AppleMusicLogin::userFromSession(Json session, bool refreshShazam)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<AppleMusicUser> stored = m_store.load();
    const std::optional<QString> storefront = presentMemberText(session, "storefront");
    const std::optional<QString> displayName = presentMemberText(session, "displayName");
    AppleMusicUser user{
        .userToken = memberText(session, "userToken"),
        .storefront = storefront ? *storefront
            : stored             ? stored->storefront
                                 : QString(),
        .displayName = displayName ? *displayName
            : stored               ? stored->displayName
                                   : QString(),
    };
    detach(m_store.save(user), u"appleMusic.saveStore"_s);
    if (refreshShazam)
        (void)co_await refreshShazamToken();
    else
        (void)co_await ensureShazamToken();
    alive.check();
    if (user.storefront.isEmpty()) {
        const QString found = co_await lookupStorefront(user.userToken, false);
        alive.check();
        if (!found.isEmpty()) {
            user.storefront = found;
            detach(m_store.save(user), u"appleMusic.saveStore"_s);
        }
    }
    co_return user;
}

QCoro::Task<std::optional<AppleMusicUser>> AppleMusicLogin::readDevice(
    QString base, bool clearWhenEmpty, bool refreshShazam)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const StreamerSessionSide::Read read = co_await m_session.read(std::move(base));
    alive.check();
    if (read.outcome == StreamerSessionSide::Read::Outcome::asleep
        || !m_session.isCurrent(read.ticket))
        co_return m_store.load();
    if (read.outcome == StreamerSessionSide::Read::Outcome::noSession) {
        if (clearWhenEmpty)
            co_await m_store.clear();
        alive.check();
        co_return m_store.load();
    }
    const AppleMusicUser user = co_await userFromSession(sessionMapOf(read.session), refreshShazam);
    alive.check();
    co_return user;
}

QCoro::Task<std::optional<AppleMusicUser>> AppleMusicLogin::loadFromDevice(
    QString base, bool clearWhenEmpty, bool refreshShazam)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    std::optional<AppleMusicUser> user;
    try {
        user = co_await readDevice(std::move(base), clearWhenEmpty, refreshShazam);
    } catch (const DeviceSessionSleepException &) {
        alive.check();
        co_return m_store.load();
    } catch (const std::exception &error) {
        Logging::w(u"apple music device session load failed"_s, Logging::describe(error));
        co_return std::nullopt;
    }
    alive.check();
    co_return user;
}

QCoro::Task<> AppleMusicLogin::ensureDeviceSessionIfNeeded(QString base)
{
    const std::optional<AppleMusicUser> user = co_await loadFromDevice(std::move(base), true);
    if (!user || user->userToken.isEmpty())
        throw AppError(u"apple_music_login_required"_s);
    if (user->storefront.isEmpty())
        throw AppError(u"apple_music_storefront_missing"_s);
}

QCoro::Task<std::optional<AppleMusicUser>> AppleMusicLogin::ensureStorefrontIfMissing(
    AppleMusicUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (user.userToken.isEmpty())
        co_return std::nullopt;
    if (!user.storefront.isEmpty())
        co_return user;
    const QString found = co_await lookupStorefront(user.userToken, true);
    alive.check();
    if (found.isEmpty())
        co_return user;
    user.storefront = found;
    detach(m_store.save(user), u"appleMusic.saveStore"_s);
    co_return user;
}

void AppleMusicLogin::markSubscriptionVerified() const
{
    (void)m_store.load();
}

QCoro::Task<std::optional<AppleMusicUser>> AppleMusicLogin::recoverSession(QString base)
{
    if (base.trimmed().isEmpty())
        co_return std::nullopt;
    co_return co_await streamer_login_reads::noneOnFailure(
        loadFromDevice(std::move(base), true), u"apple music recover loadFromDevice failed"_s);
}

QCoro::Task<> AppleMusicLogin::clearLocalSession()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Outranks every read still in flight: none of them may sign the user back in.
    (void)m_session.begin();
    co_await m_store.clear();
    alive.check();
    forgetDevToken();
    co_await m_store.clearShazam();
}

QCoro::Task<> AppleMusicLogin::logout(QString base)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    co_await clearLocalSession();
    alive.check();
    if (!base.trimmed().isEmpty()) {
        try {
            co_await m_services.play.setSessionInfo(base);
        } catch (const std::exception &error) {
            Logging::d(u"apple music device session push failed: "_s + Logging::describe(error));
        }
        alive.check();
    }
    co_await m_store.forgetPlaylistDeleteNotice();
}

} // namespace orvia
