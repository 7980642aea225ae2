#include "sources/tidal/tidal_content_session.h"

#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/play_refusal.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/tidal/tidal_identity.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

ServiceCloudSections::Inputs cloudSectionsOf(const TidalContentInputs &in)
{
    return ServiceCloudSections::Inputs{.source = u"TIDAL"_s,
        .playlistTitleKey = u"tidal_sec_orvia_playlist"_s,
        .device = in.device,
        .memberToken = in.memberToken,
        .linked = in.sections.linked(),
        .classic = ServiceCloudSections::Classic{.entityItems
            = [](const Json &entries) { return TidalDto::classicArtistItems(entries); },
            .categories = [](const Json &reply) { return TidalDto::classicModules(reply); },
            .service = in.sections.classic,
            .clock = in.sections.clock}};
}

} // namespace ORVIA_UNIT
} // namespace

TidalContentSession::TidalContentSession(TidalContentInputs inputs)
    : m_in(std::move(inputs)), m_cloud(ORVIA_UNIT::cloudSectionsOf(m_in))
{ }

TidalContentSession::~TidalContentSession() = default;

OrviaLinkedSections &TidalContentSession::orviaSections()
{
    return *m_cloud.linked();
}

OrviaClassicSections &TidalContentSession::classicSections()
{
    return *m_cloud.classic();
}

// User access.

std::optional<TidalUser> TidalContentSession::optionalUser() const
{
    std::optional<TidalUser> user = m_in.login.currentUser();
    if (user && user->isAuthenticated())
        return user;
    return std::nullopt;
}

TidalUser TidalContentSession::requireUser() const
{
    if (std::optional<TidalUser> user = optionalUser())
        return *user;
    refuse("tidal_login_required");
}

QCoro::Task<std::optional<TidalUser>> TidalContentSession::catalogUserOrNull()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> resolved = co_await m_in.login.resolveCatalogIdentity();
    alive.check();
    if (resolved && resolved->isAuthenticated())
        co_return resolved;
    co_return optionalUser();
}

QCoro::Task<TidalUser> TidalContentSession::catalogUser()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<TidalUser> user = co_await catalogUserOrNull();
    alive.check();
    co_return user ? *user : requireUser();
}

QString TidalContentSession::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        refuse("no_connected_device");
    return *base;
}

TidalMyCollectionFilter TidalContentSession::collectionFilter(TidalMyCollectionSortSlot slot) const
{
    return m_in.collectionFilter ? m_in.collectionFilter(slot)
                                 : TidalMyCollectionFilter::initial(slot);
}

// Favourites, ownership, subscription.

QCoro::Task<> TidalContentSession::setFavorite(ContentItem item, bool favorite)
{
    const std::optional<QString> type = tidal_identity::favoriteApiType(item);
    if (!type)
        co_return;
    // The user's own playlists are never made favourites.
    if (item.kind == ContentItemKind::playlist && isOwnedPlaylist(item))
        co_return;
    const QString id = tidal_identity::favoriteItemId(item);
    if (id.isEmpty())
        co_return;
    const TidalUser user = requireUser();
    const QString cc = countryOf(user);
    if (favorite)
        co_await m_in.services.content.addFavorite(user.userId, *type, id, cc, user.authToken);
    else
        co_await m_in.services.content.removeFavorite(user.userId, *type, id, cc, user.authToken);
}

bool TidalContentSession::isOwnedPlaylist(const ContentItem &item) const
{
    if (tidal_content::rawFlag(item, "_tidalMyPlaylist"))
        return true;
    const Json *creator = presentMember(item.raw, "creator");
    const Json *owner = creator && creator->is_object() ? presentMember(*creator, "id") : creator;
    const TidalUser user = requireUser();
    if (!owner)
        return false;
    return lenientTextForm(*owner) == QString::number(user.userId);
}

QCoro::Task<> TidalContentSession::deletePlaylist(ContentItem item)
{
    const TidalUser user = requireUser();
    QString id = firstPresentMemberText(item.raw, {"uuid", "clientKey"}).trimmed();
    if (id.isEmpty())
        id = item.id.trimmed();
    const QString cc = countryOf(user);
    co_await m_in.services.content.deletePlaylist(id, cc, user.authToken);
}

QCoro::Task<TidalSubscription> TidalContentSession::tidalSubscription()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const TidalUser user = requireUser();
    const Json answer
        = co_await m_in.services.content.subscription(user.userId, countryOf(user), user.authToken);
    alive.check();
    co_return TidalSubscription::fromJson(answer);
}

} // namespace orvia
