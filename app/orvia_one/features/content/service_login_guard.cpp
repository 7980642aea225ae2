/*
 * Finds out which guarded streaming service a content item belongs to. serviceLabelKeyForSource()
 * holds the one table of known tags, and isGuardedServiceSource() is derived from it, so a tag
 * added there is guarded as well. resolveItemServiceSource() looks through the item's raw JSON for
 * the first such tag.
 */
#include "orvia_one/features/content/service_login_guard.h"

#include "core/lenient_json.h"

#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<QString> firstGuardedMember(
    const Json *record, std::initializer_list<std::string_view> keys)
{
    if (!record || !record->is_object())
        return std::nullopt;
    for (std::string_view key : keys) {
        // Values that are not guarded are skipped, not returned: a "source" of "local" followed by
        // a "type" of "tidal" gives "TIDAL".
        const QString tag = valueText(presentMember(*record, key)).trimmed().toUpper();
        if (isGuardedServiceSource(tag))
            return tag;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> serviceLabelKeyForSource(const QString &source)
{
    // Case is ignored but blanks are not, so a caller has to trim first, as firstGuardedMember()
    // does.
    const QString tag = source.toUpper();
    if (tag == "TIDAL"_L1 || tag == "TIDAL_VIDEO"_L1)
        return u"TIDAL"_s;
    if (tag == "BUGS"_L1 || tag == "BUGS_VIDEO"_L1 || tag == "BUGS_MV"_L1)
        return u"BUGS"_s;
    if (tag == "QOBUZ"_L1 || tag == "APPLE_MUSIC"_L1 || tag == "KUGOU"_L1)
        return tag;
    if (tag == "ZIRUZIRUZ"_L1 || tag == "YOUTUBE"_L1)
        return u"service_orvia_tube"_s;
    return std::nullopt;
}

bool isGuardedServiceSource(const QString &source)
{
    return serviceLabelKeyForSource(source).has_value();
}

std::optional<QString> resolveItemServiceSource(const ContentItem &item)
{
    // The result is the upper-cased tag, not its label key: "tidal_video" gives "TIDAL_VIDEO".
    if (auto tag
        = firstGuardedMember(&item.raw, {"source", "type", "mediaType", "EntityType", "playType"}))
        return tag;
    if (auto tag = firstGuardedMember(
            presentMember(item.raw, "data"), {"source", "type", "mediaType", "EntityType"}))
        return tag;
    // The album is asked last, so its tag counts only when neither the item nor its "data" names a
    // guarded service. A missing record simply yields nothing.
    return firstGuardedMember(presentMember(item.raw, "album"), {"type", "source", "mediaType"});
}

} // namespace orvia
