/*
 * Stores what the linked sections were configured with and provides the small helpers their
 * readers share. The token getter is called on each request for the token, so a login or logout
 * takes effect without rebuilding the context. The helpers keep no state; the tally ones change
 * only the tally they are given.
 */
#include "sources/cloud/orvia_linked_context.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "sources/cloud/orvia_recent_path_fields.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaLinkedContext::OrviaLinkedContext(DeviceGetter device, QString mediaTypes, QString titleKey,
    TokenGetter memberToken, QString sourceTag, OrviaLinkedSectionsServices services,
    OrviaLinkedSectionsOptions options)
    : m_device(std::move(device))
    , m_mediaTypes(std::move(mediaTypes))
    , m_titleKey(std::move(titleKey))
    , m_memberToken(std::move(memberToken))
    , m_sourceTag(std::move(sourceTag))
    , m_services(services)
    , m_options(std::move(options))
{ }

QString OrviaLinkedContext::token() const
{
    // An unset getter and a getter without a token both end as an empty string, so callers test
    // for emptiness.
    const std::optional<QString> token = m_memberToken ? m_memberToken() : std::nullopt;
    return token.value_or(QString());
}

namespace linked_reads {

void noteAnswered(const SharedReadTally &reads)
{
    if (reads)
        reads->answered();
}

void noteFailed(const SharedReadTally &reads)
{
    if (reads)
        reads->failed();
}

int pageOf(int offset, int pageSize)
{
    // Integer division rounds down to the page holding the offset: offset 45 with size 20 gives
    // page 2.
    return pageSize > 0 ? offset / pageSize : 0;
}

std::optional<int> totalOf(const Json &reply)
{
    return narrowToInt(OrviaDto::totalCountOf(reply));
}

RecentMediaQuery recentApiQuery(
    const QString &exclude, const QString &mediaTypes, const QString &kind)
{
    // The excluded name is upper-cased before comparing, and only track lists take this branch.
    if (kind == u"track"_s && exclude.toUpper() == recent_path_fields::Youtube)
        return {.mediaTypes = OrviaRecentPaths::normalizeMediaTypes(mediaTypes)};
    return OrviaRecentPaths::resolveRecentMediaQuery(mediaTypes);
}

ContentModule sectionTitled(const QString &title)
{
    ContentModule module;
    module.title = title;
    return module;
}

QList<ContentItem> videoItemsOf(const Json &reply)
{
    // A reply that is not an object, or has no tracks, gives an empty list.
    const Json *tracks = reply.is_object() ? presentMember(reply, "tracks") : nullptr;
    return tracks ? ZiruzIruzDto::items(*tracks) : QList<ContentItem>{};
}

} // namespace linked_reads

} // namespace orvia
