/*
 * Holds what the parts of the cloud home share and builds two sets of linked sections from it, one
 * for all media and one for music. Callers pick a set by media types through sectionsFor. Token
 * and filter are read through the given functions on each call and not stored, so a change shows
 * at the next call.
 */
#include "sources/cloud/orvia_home_context.h"

#include "core/lenient_json.h"
#include "sources/cloud/orvia_home_items.h"
#include "sources/cloud/orvia_linked_sections.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString homeScreen = u"orviaHome"_s;

bool isMusicOnly(const QString &mediaTypes)
{
    // " music " matches, but a list such as "MUSIC,YOUTUBE" does not and gets the rows of all
    // media.
    return mediaTypes.trimmed().toUpper() == u"MUSIC";
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentPage orviaHomePageOf(QList<ContentItem> items, std::optional<qint64> total)
{
    return ContentPage{.items = std::move(items), .total = narrowToInt(total)};
}

OrviaHomeContext::OrviaHomeContext(OrviaHomeInputs inputs, OrviaHomeServices services)
    : m_in(std::move(inputs)), m_services(services)
{
    // From here on the inputs are read from m_in, because the parameter has been moved from.
    const OrviaLinkedSections::Services linked{.recent = services.recent,
        .playlist = services.playlist,
        .member = services.member,
        .music = services.music,
        .clock = services.clock};
    // An empty media type text stands for all media. Only this set turns on the united recent
    // view-all.
    m_allMedia = std::make_unique<OrviaLinkedSections>(m_in.device, QString(),
        u"sec_orvia_playlist"_s, m_in.memberToken, u"ORVIA"_s, linked,
        OrviaLinkedSectionsOptions{
            .orviaUnitedRecentViewAll = true, .playlistHints = m_in.trackCountHints});
    m_music = std::make_unique<OrviaLinkedSections>(m_in.device, u"MUSIC"_s,
        u"sec_orvia_playlist"_s, m_in.memberToken, u"ORVIA"_s, linked,
        OrviaLinkedSectionsOptions{.playlistHints = m_in.trackCountHints});
}

// Defined here, where OrviaLinkedSections is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
OrviaHomeContext::~OrviaHomeContext() = default;

std::optional<QString> OrviaHomeContext::token() const
{
    std::optional<QString> value = m_in.memberToken ? m_in.memberToken() : std::nullopt;
    if (!value || value->isEmpty())
        return std::nullopt;
    return value;
}

OrviaLinkedSections &OrviaHomeContext::sectionsFor(const QString &mediaTypes) const
{
    return isMusicOnly(mediaTypes) ? *m_music : *m_allMedia;
}

QString OrviaHomeContext::currentMediaTypesFilter() const
{
    return screenFilter(homeScreen);
}

QString OrviaHomeContext::screenFilter(const QString &screen) const
{
    const QString saved = m_in.filter ? m_in.filter(screen) : QString();
    return OrviaLinkedSections::normalizeMediaTypes(saved);
}

ContentRepository *OrviaHomeContext::foreignRepository(const QString &source) const
{
    // Null for the home's own sources or when no lookup was given. The lookup may answer null as
    // well, so callers have to test the result.
    if (orvia_home_items::isNativeHomeSource(source) || !m_in.repositories)
        return nullptr;
    return m_in.repositories(orvia_home_items::serviceOfSource(source));
}

} // namespace orvia
