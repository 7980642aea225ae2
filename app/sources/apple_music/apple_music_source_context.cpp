#include "sources/apple_music/apple_music_source_context.h"

#include "core/app_error.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "services/apple_music/apple_music_auth_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The cloud rows read the playlists with the source's own service, and both they and the
// classical catalogue use the source's clock.
ServiceCloudSections::Inputs cloudSectionsOf(const AppleMusicSourceInputs &in)
{
    ServiceCloudSections::Inputs cloud{.source = AppleMusicDto::Source,
        .playlistTitleKey = u"apple_music_sec_orvia_playlist"_s,
        .device = in.hooks.device,
        .memberToken = in.hooks.memberToken};
    if (in.sections) {
        const AppleMusicSectionServices &services = *in.sections;
        cloud.linked.emplace(OrviaLinkedSectionsServices{.recent = services.recent,
            .playlist = in.services.playlist,
            .member = services.member,
            .music = services.music,
            .clock = in.clock});
        cloud.classic.emplace(ServiceCloudSections::Classic{.entityItems
            = [](const Json &entries) { return AppleMusicDto::classicArtistItems(entries); },
            .categories = [](const Json &reply) { return AppleMusicDto::classicModules(reply); },
            .service = services.classic,
            .clock = in.clock});
    }
    return cloud;
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicSourceContext::AppleMusicSourceContext(AppleMusicSourceInputs inputs)
    : in(std::move(inputs)), m_cloud(ORVIA_UNIT::cloudSectionsOf(in))
{ }

AppleMusicSourceContext::~AppleMusicSourceContext() = default;

std::optional<AppleMusicUser> AppleMusicSourceContext::currentUser() const
{
    return in.hooks.currentUser ? in.hooks.currentUser() : std::nullopt;
}

QString AppleMusicSourceContext::memberToken() const
{
    return in.hooks.memberToken ? in.hooks.memberToken().value_or(QString()) : QString();
}

AppleMusicUser AppleMusicSourceContext::requireUser() const
{
    const std::optional<AppleMusicUser> user = currentUser();
    if (!user || user->userToken.isEmpty())
        throw AppError(u"apple_music_login_required"_s);
    return *user;
}

QCoro::Task<QString> AppleMusicSourceContext::devToken(TokenFetchFailure onFailure)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QString token;
    if (in.hooks.ensureShazamToken) {
        token = co_await in.hooks.ensureShazamToken();
        alive.check();
    }
    if (!token.isEmpty())
        co_return token;
    const std::optional<QString> cached
        = in.hooks.shazamDevToken ? in.hooks.shazamDevToken() : std::nullopt;
    if (cached && !cached->isEmpty())
        co_return *cached;
    const QString account = memberToken();
    try {
        token = co_await in.services.auth.fetchShazamDevToken(account);
        alive.check();
    } catch (const std::exception &error) {
        alive.check();
        Logging::w(u"apple music shazam token fetch failed"_s, Logging::describe(error));
        if (onFailure == TokenFetchFailure::fails)
            throw;
        co_return QString();
    }
    co_return token;
}

QCoro::Task<QString> AppleMusicSourceContext::storefrontFor(
    QString developerToken, QString userToken)
{
    QString storefront;
    try {
        storefront = co_await in.services.auth.fetchStorefront(developerToken, userToken);
    } catch (const std::exception &) {
        // No answer: the operation goes on without a context.
    }
    co_return storefront;
}

QCoro::Task<std::optional<AppleMusicAuthContext>> AppleMusicSourceContext::authContext(
    TokenFetchFailure onFailure)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const AppleMusicUser user = requireUser();
    const QString developerToken = co_await devToken(onFailure);
    alive.check();
    if (developerToken.isEmpty())
        co_return std::nullopt;
    QString storefront = user.storefront;
    if (storefront.isEmpty()) {
        storefront = co_await storefrontFor(developerToken, user.userToken);
        alive.check();
    }
    if (storefront.isEmpty())
        co_return std::nullopt;
    co_return AppleMusicAuthContext{
        .developerToken = developerToken, .storefront = storefront, .userToken = user.userToken};
}

QCoro::Task<AppleMusicAuthContext> AppleMusicSourceContext::requiredContext()
{
    const std::optional<AppleMusicAuthContext> auth = co_await authContext();
    if (!auth)
        throw AppError(u"apple_music_login_required"_s);
    co_return *auth;
}

OrviaLinkedSections *AppleMusicSourceContext::orviaSections()
{
    return m_cloud.linked();
}

OrviaClassicSections *AppleMusicSourceContext::classicSections()
{
    return m_cloud.classic();
}

} // namespace orvia
