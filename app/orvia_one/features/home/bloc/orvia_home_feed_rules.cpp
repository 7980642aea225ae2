/*
 * Decides, from content items and their raw JSON, where a tap on the home page leads, which path a
 * "view all" opens, which album stands behind an item, whether a section belongs to a channel, and
 * how the device menu is adjusted. The functions keep no state between calls and leave their
 * arguments unchanged, so they can be called in any order. Menu orders and item fields may be
 * absent or differently typed, and each function has a fallback for that.
 */
#include "orvia_one/features/home/bloc/orvia_home_feed_rules.h"

#include "core/lenient_json.h"
#include "sources/cloud/orvia_sync_detail.h"

#include <QStringList>

#include <algorithm>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MemberPlaylistPrefix = u"home_my_playlist"_s;
const QString MenuEntry = u"DOVARUDE_VOZEZAV"_s;
const QString SettingsEntry = u"SETTING"_s;

// The services whose playlists open on their own pages; any other playlist is the cloud's.
const QStringList &servicePlaylistTypes()
{
    // Upper case matters: the lookup is case-sensitive, and orviaHomeTapRoute() raises the item's
    // type to upper case before it.
    static const QStringList types{u"TIDAL"_s, u"QOBUZ"_s, u"APPLE_MUSIC"_s, u"BUGS"_s,
        u"AMAZON_MUSIC"_s, u"KUGOU"_s, u"SPOTIFY"_s};
    return types;
}

// An "order" as a number: a number as it is, a text that holds one parsed; none otherwise.
std::optional<double> orderOf(const Json &entry)
{
    if (!entry.is_object() || !entry.contains("order"))
        return std::nullopt;
    const Json &order = entry.at("order");
    if (order.is_number())
        return order.get<double>();
    if (order.is_string()) {
        bool ok = false;
        const double value
            = QString::fromStdString(order.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

QString orviaHomeViewAllPath(const QString &path)
{
    if (!path.startsWith(ORVIA_UNIT::MemberPlaylistPrefix))
        return path;
    // Whatever stands between the prefix and the first colon is dropped: "home_my_playlist_x:12"
    // becomes "home_my_playlist:12". Without a colon only the prefix is left.
    const qsizetype colon = path.indexOf(u':');
    return ORVIA_UNIT::MemberPlaylistPrefix + (colon < 0 ? QString() : path.mid(colon));
}

OrviaHomeTap orviaHomeTapRoute(const ContentItem &item, const QString &source, bool sourceKnown)
{
    if (item.id.startsWith(u"history:"_s)) {
        // 8 is the length of "history:". The id "history:abc" gives "abc", while "history:most"
        // gives an empty month.
        const QString month = item.id.mid(8);
        return {OrviaHomeTapKind::history, month == u"most"_s ? QString() : month};
    }
    const QString channelId = memberText(item.raw, "channelId");
    const bool videoService = source == u"ZIRUZIRUZ"_s || source == u"YOUTUBE"_s;
    // The channel id from the raw data wins over the item's own id. An artist with neither falls
    // through to the general page rules below.
    if (item.kind == ContentItemKind::artist && videoService
        && (!channelId.isEmpty() || !item.id.isEmpty()))
        return {OrviaHomeTapKind::tubeChannel, channelId.isEmpty() ? item.id : channelId};
    const bool page = item.kind == ContentItemKind::album || item.kind == ContentItemKind::playlist
        || item.kind == ContentItemKind::mix || item.kind == ContentItemKind::artist;
    if (!page)
        return {OrviaHomeTapKind::play, {}};
    QString type = memberText(item.raw, "type").trimmed();
    if (type.isEmpty())
        type = memberText(item.raw, "source").trimmed();
    type = type.toUpper();
    // Tested before sourceKnown, so a cloud playlist opens its own detail page even when a source
    // is known. A playlist with neither type nor source has an empty type, which is not in the
    // list, and so also counts as the cloud's.
    if (item.kind == ContentItemKind::playlist
        && (orvia_sync_detail::useOrviaMemberPlaylistTracks(item)
            || orvia_sync_detail::orviaSyncPlaylistItem(item)
            || !ORVIA_UNIT::servicePlaylistTypes().contains(type))) {
        return {OrviaHomeTapKind::orviaDetail, u"ORVIA"_s};
    }
    if (sourceKnown)
        return {OrviaHomeTapKind::serviceDetail, source};
    return {};
}

std::optional<ContentItem> orviaHomeAlbumOf(const ContentItem &item)
{
    if (item.kind == ContentItemKind::album)
        return item;
    const Json &data = dataPayload(item.raw);
    const Json *album = presentObjectMember(data, "album");
    if (!album)
        return std::nullopt;
    const QString id = firstPresentMemberText(*album, {"id", "album_id"});
    if (id.isEmpty())
        return std::nullopt;
    QString title = firstPresentMemberText(*album, {"title", "name"});
    // An album without a title of its own borrows the title of the item it was found in.
    if (title.isEmpty())
        title = item.title;
    // A copy, so that adding the source below leaves the item's own data as it was.
    Json raw = *album;
    // The item's top-level source comes first, then that of its payload. If both are empty, the
    // album keeps the source it already carries, if it has one.
    QString source = memberText(item.raw, "source");
    if (source.isEmpty())
        source = memberText(data, "source");
    if (!source.isEmpty())
        raw["source"] = toStd(source);
    return ContentItem{.kind = ContentItemKind::album,
        .id = id,
        .title = title,
        .subtitle = item.subtitle,
        .imageUrl = item.imageUrl,
        .raw = std::move(raw)};
}

bool orviaHomeIsChannelSection(const ContentItem &item, const ContentModule &module)
{
    const auto fromChannel = [](const ContentItem &entry) {
        return wordFlag(presentMember(entry.raw, "orviaHomeChannelRelated"));
    };
    // A single marked entry is enough to make the whole section a channel section. Otherwise only
    // a round header whose item comes from one of the two video services does.
    if (fromChannel(item) || std::any_of(module.items.cbegin(), module.items.cend(), fromChannel))
        return true;
    if (!module.headerCircle || !module.headerItem)
        return false;
    const QString source = memberText(module.headerItem->raw, "source").toUpper();
    return source == u"ZIRUZIRUZ"_s || source == u"YOUTUBE"_s;
}

// Switches on the MenuEntry rows that are not enabled and places them just before the settings
// entry; other rows pass through unchanged and the list keeps its sequence, as only the "order"
// values move.
QList<DeviceMenuItem> rerovoveEnabledMenu(const QList<DeviceMenuItem> &menu)
{
    std::optional<double> settingsOrder;
    for (const DeviceMenuItem &entry : menu) {
        // If there are several settings entries the last one counts, even when it has no usable
        // order.
        if (entry.menu() == ORVIA_UNIT::SettingsEntry)
            settingsOrder = ORVIA_UNIT::orderOf(entry.json);
    }
    std::optional<double> placed;
    if (settingsOrder) {
        // Finds the highest order among enabled entries that is still below settings. With
        // settings at 10 and enabled entries at 3 and 7, the new place is (7 + 10) / 2 = 8.5; with
        // none below, it is (9 + 10) / 2 = 9.5.
        std::optional<double> below;
        for (const DeviceMenuItem &entry : menu) {
            const std::optional<double> order
                = entry.status() == 1 ? ORVIA_UNIT::orderOf(entry.json) : std::nullopt;
            if (order && *order < *settingsOrder && (!below || *order > *below))
                below = order;
        }
        placed = (below.value_or(*settingsOrder - 1) + *settingsOrder) / 2;
    }
    QList<DeviceMenuItem> out;
    for (const DeviceMenuItem &entry : menu) {
        // An entry that is already enabled keeps the order it has.
        if (entry.menu() != ORVIA_UNIT::MenuEntry || entry.status() == 1) {
            out.append(entry);
            continue;
        }
        Json json = entry.json;
        json["status"] = 1;
        // Without a settings order the entry's own order is kept, written back as a number; if
        // that cannot be read either, the field stays untouched.
        if (const std::optional<double> order = placed ? placed : ORVIA_UNIT::orderOf(entry.json))
            json["order"] = *order;
        out.append(DeviceMenuItem::fromJson(json));
    }
    return out;
}

} // namespace orvia
