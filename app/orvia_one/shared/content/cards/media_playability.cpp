/*
 * Sorts items by streamer library and remembers, per device and file, whether an item can be
 * played. verdict() and remember() build their key the same way, through playabilityCacheKey() and
 * deviceKey(), so a change to one side alone would leave stored answers unfindable. A mark in the
 * item's own record goes before the table.
 */
#include "orvia_one/shared/content/cards/media_playability.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString deviceKey(const QString &deviceId, const QString &itemKey)
{
    // A device id holds no newline: the two parts cannot run into each other.
    return deviceId + u'\n' + itemKey;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isMusicTrack(const ContentItem &item)
{
    return item.kind == ContentItemKind::track && contentItemSourceUpper(item) == u"MUSIC"_s;
}

bool isVideoTrack(const ContentItem &item)
{
    return item.kind == ContentItemKind::video && contentItemSourceUpper(item) == u"VIDEO"_s;
}

bool contentItemIsNetworkRemote(const ContentItem &item, const QString &deviceId)
{
    const QString source = contentItemSourceUpper(item);
    if (source != u"MUSIC"_s && source != u"VIDEO"_s)
        return false;
    const Json *mac = presentMember(item.raw, "macAddress");
    const QString itemMac = trimmedText(mac ? mac : presentMember(item.raw, "mac_address"));
    const QString device = deviceId.trimmed();
    return !itemMac.isEmpty() && !device.isEmpty() && itemMac != device;
}

QString playabilityCacheKey(const ContentItem &item)
{
    if (const QString file = valueText(presentMember(item.raw, "#fii")); !file.isEmpty())
        return u"fii:"_s + file;
    // The first present key wins even when its text is empty: an empty "#pat" hides "path" and
    // leads on to the kind and id.
    const QString path = valueText(firstPresentMember(item.raw, {"#pat", "path", "playUrl"}));
    if (!path.isEmpty())
        return u"pat:"_s + path;
    return contentItemKindName(item.kind) + u':' + item.id;
}

MediaPlayabilityCache::MediaPlayabilityCache(QObject *parent) : QObject(parent)
{ }

MediaPlayabilityCache::~MediaPlayabilityCache() = default;

std::optional<bool> MediaPlayabilityCache::verdict(
    const ContentItem &item, const QString &deviceId) const
{
    const Json *mark = member(item.raw, "_isPlayable");
    // Only a boolean counts; a text "true" falls through to the table.
    if (mark && mark->is_boolean())
        return mark->get<bool>();
    const auto found = m_verdicts.constFind(deviceKey(deviceId, playabilityCacheKey(item)));
    // A stored false is still a value, so callers must tell it apart from none.
    return found == m_verdicts.cend() ? std::nullopt : std::optional<bool>(*found);
}

void MediaPlayabilityCache::remember(
    const ContentItem &item, const QString &deviceId, bool playable)
{
    const QString key = deviceKey(deviceId, playabilityCacheKey(item));
    // Bounded: full, it starts over, and the rows shown ask again.
    if (m_verdicts.size() >= MaxVerdicts && !m_verdicts.contains(key))
        clear();
    // Stored after any clear(), so a full table ends up holding just this verdict. A key already
    // known is overwritten without dropping the rest.
    m_verdicts.insert(key, playable);
}

void MediaPlayabilityCache::clear()
{
    // Emptied before the signal, so a slot that runs at once no longer finds the old verdicts.
    m_verdicts.clear();
    Q_EMIT cleared();
}

} // namespace orvia

#include "moc_media_playability.cpp"
