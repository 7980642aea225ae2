/*
 * Turns the service's JSON maps into content records. Each builder looks for an id, gives nothing
 * when it is empty, and otherwise hands texts, image and a tagged copy of the map to one shared
 * function that caps the texts. item picks a builder by kind and the items overloads collect its
 * results, while banner and editorPick derive the kind from the map itself. The raw copy is the
 * way back: isFreeSongs, bannerJumpUrl and bannerJumpType read nothing else, so the keys they use
 * must match those written when the record was made.
 */
#include "data/dtos/kugou_dto.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::KugouDto {

namespace {
namespace ORVIA_UNIT {

qint64 toInt(const Json *value)
{
    // A missing or unreadable value becomes 0, which banner treats as neither a link type nor a
    // known resource type.
    return integerPartOrDecimalText(value).value_or(0);
}

std::optional<QString> imageOf(const Json &map, std::initializer_list<std::string_view> keys)
{
    // Empty text becomes none, so a record does not carry an empty image address.
    const QString text = firstPresentMemberText(map, keys);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

Json rawOf(const Json &map)
{
    // Assigning by a text key throws on an array or a plain value, hence the fallback to an empty
    // object. The map's own "source" is overwritten.
    Json raw = map.is_object() ? map : Json::object();
    raw["source"] = "KUGOU";
    return raw;
}

QString singerNames(const Json &map)
{
    // Elements that are not objects and singers without a name are skipped before joining, so no
    // stray separators appear: "A", an unnamed singer and "B" give "A, B".
    const Json *singers = presentMember(map, "singers");
    if (!singers || !singers->is_array())
        return {};
    QStringList names;
    for (const Json &singer : *singers) {
        if (!singer.is_object())
            continue;
        const QString name = memberText(singer, "singer_name");
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(u", "_s);
}

ContentItem record(ContentItemKind kind, QString id, QString title, QString subtitle,
    std::optional<QString> image, Json raw)
{
    // Only the two displayed texts are capped. The id and raw stay whole because they are read
    // back later.
    return ContentItem{.kind = kind,
        .id = std::move(id),
        .title = cappedText(std::move(title)),
        .subtitle = cappedText(std::move(subtitle)),
        .imageUrl = std::move(image),
        .raw = std::move(raw)};
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<ContentItem> track(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const QString id = firstPresentMemberText(map, {"song_id", "resource_id"});
    if (id.isEmpty())
        return std::nullopt;
    Json raw = ORVIA_UNIT::rawOf(map);
    // The id is written back as text under one key, so readers of raw need not know which key
    // supplied it. A map with only resource_id 88 gets song_id "88".
    raw["song_id"] = id;
    const Json *duration = presentMember(map, "duration");
    if (duration) {
        std::optional<qint64> seconds;
        // Numbers and other values go through different readers. When the chosen one gives
        // nothing, raw keeps the duration exactly as it came.
        if (duration->is_number())
            seconds = integerPartOrDecimalText(duration);
        else
            seconds = integerOrIntegerText(duration);
        if (seconds)
            raw["duration"] = *seconds;
    }
    const QString quality = memberText(map, "quality_label");
    if (!quality.isEmpty())
        raw["quality_label"] = quality;
    // The "singers" list is consulted only when neither single-name key is present.
    const Json *singer = firstPresentMember(map, {"singer_name", "singer_name_bak"});
    const QString subtitle = singer ? valueText(singer) : ORVIA_UNIT::singerNames(map);
    return ORVIA_UNIT::record(ContentItemKind::track, id,
        firstPresentMemberText(map, {"song_name", "name"}), subtitle,
        ORVIA_UNIT::imageOf(map, {"album_img", "pic"}), std::move(raw));
}

std::optional<ContentItem> album(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const Json *base = presentMember(map, "base");
    // The nested "base" map is laid down first and the outer map copied over it, so outer values
    // win. A base with album_id 1 and name "A" under an outer name "B" gives album 1 named "B".
    // The lookups below must therefore use `merged`, or ids held only in the base would be missed.
    Json merged = base && base->is_object() ? *base : Json::object();
    for (const auto &[key, value] : map.items())
        merged[key] = value;
    const QString id = firstPresentMemberText(merged, {"album_id", "resource_id"});
    if (id.isEmpty())
        return std::nullopt;
    Json raw = ORVIA_UNIT::rawOf(merged);
    // As in track, the id goes back under a single key even when it came from "resource_id".
    raw["album_id"] = id;
    const QString quality = presentMember(merged, "quality_label")
        ? memberText(merged, "quality_label")
        : memberText(map, "quality_label");
    if (!quality.isEmpty())
        raw["quality_label"] = quality;
    return ORVIA_UNIT::record(ContentItemKind::album, id,
        firstPresentMemberText(merged, {"album_name", "name"}),
        firstPresentMemberText(merged, {"singer_name", "singer_name_bak"}),
        ORVIA_UNIT::imageOf(merged, {"album_img", "pic", "cover", "bg_pic"}), std::move(raw));
}

std::optional<ContentItem> playlist(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const QString id = firstPresentMemberText(map, {"playlist_id", "resource_id"});
    if (id.isEmpty())
        return std::nullopt;
    // The introduction takes precedence; the owner's name is used only when there is none.
    const QString intro = memberText(map, "intro");
    const QString subtitle
        = !intro.isEmpty() ? intro : firstPresentMemberText(map, {"ownerName", "owner_name"});
    // Unlike track and album, the id is not written back here, so raw holds it only under the key
    // it arrived with.
    return ORVIA_UNIT::record(ContentItemKind::playlist, id,
        firstPresentMemberText(map, {"playlist_name", "name"}), subtitle,
        ORVIA_UNIT::imageOf(map, {"pic", "bg_pic", "album_img"}), ORVIA_UNIT::rawOf(map));
}

std::optional<ContentItem> artist(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    // With a single id key, raw already holds the id where it was found and needs no rewriting.
    // The same is true of category.
    const QString id = memberText(map, "singer_id");
    if (id.isEmpty())
        return std::nullopt;
    return ORVIA_UNIT::record(ContentItemKind::artist, id, memberText(map, "singer_name"),
        QString(), ORVIA_UNIT::imageOf(map, {"singer_img", "pic"}), ORVIA_UNIT::rawOf(map));
}

std::optional<ContentItem> category(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const QString id = memberText(map, "category_id");
    if (id.isEmpty())
        return std::nullopt;
    return ORVIA_UNIT::record(ContentItemKind::category, id, memberText(map, "name"), QString(),
        ORVIA_UNIT::imageOf(map, {"pic"}), ORVIA_UNIT::rawOf(map));
}

std::optional<ContentItem> banner(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    const qint64 jumpType = ORVIA_UNIT::toInt(presentMember(map, "jump_type"));
    const QString jumpUrl = memberText(map, "jump_url");
    // Link types are settled before the resource type is looked at, so a map with jump_type 1 and
    // resource_type 4 becomes a link, not an album.
    if (jumpType == 1 || jumpType == 2) {
        // Type 1 is useless without an address and is dropped. Type 2 may lack one and then takes
        // the fixed id below, since a record needs an id.
        if (jumpType == 1 && jumpUrl.isEmpty())
            return std::nullopt;
        Json raw = ORVIA_UNIT::rawOf(map);
        // Stored as an integer even if it arrived as text, and read back by bannerJumpType.
        raw["jump_type"] = jumpType;
        raw["jump_url"] = jumpUrl;
        return ORVIA_UNIT::record(ContentItemKind::unknown,
            jumpUrl.isEmpty() ? u"kugou_banner_cashier"_s : jumpUrl, memberText(map, "name"),
            QString(), ORVIA_UNIT::imageOf(map, {"pic", "bg_pic"}), std::move(raw));
    }
    const qint64 resourceType = ORVIA_UNIT::toInt(presentMember(map, "resource_type"));
    const QString resourceId = memberText(map, "resource_id");
    if (resourceId.isEmpty())
        return std::nullopt;
    ContentItemKind kind = ContentItemKind::unknown;
    // Each case that goes on sets this key, and the default case returns, so it is not null when
    // it indexes raw. A new case must set both the kind and the key.
    const char *idKey = nullptr;
    switch (resourceType) {
    case 2:
        kind = ContentItemKind::track, idKey = "song_id";
        break;
    case 3:
        kind = ContentItemKind::playlist, idKey = "playlist_id";
        break;
    case 4:
        kind = ContentItemKind::album, idKey = "album_id";
        break;
    case 5:
        kind = ContentItemKind::artist, idKey = "singer_id";
        break;
    default:
        return std::nullopt;
    }
    Json raw = ORVIA_UNIT::rawOf(map);
    raw["resource_type"] = resourceType;
    raw["jump_type"] = jumpType;
    // Puts the id under the key the matching builder uses: resource_type 4 with resource_id 77
    // gives an album whose raw has album_id "77".
    raw[idKey] = resourceId;
    return ORVIA_UNIT::record(kind, resourceId, memberText(map, "name"), QString(),
        ORVIA_UNIT::imageOf(map, {"pic", "bg_pic"}), std::move(raw));
}

std::optional<ContentItem> editorPick(const Json &map)
{
    // A map that banner turns down, for example one without a resource type, can still be a plain
    // playlist. Link banners are accepted here too.
    std::optional<ContentItem> found = banner(map);
    if (!found)
        return playlist(map);
    const QString intro = memberText(map, "intro");
    // banner leaves the subtitle empty, so nothing is lost by setting it.
    if (!intro.isEmpty())
        found->subtitle = intro;
    return found;
}

// Banners cannot be reached through this function; callers that expect them have to use banner or
// editorPick.
std::optional<ContentItem> item(const Json &map, ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return album(map);
    case ContentItemKind::playlist:
        return playlist(map);
    case ContentItemKind::artist:
        return artist(map);
    case ContentItemKind::track:
        return track(map);
    case ContentItemKind::category:
        return category(map);
    default:
        return std::nullopt;
    }
}

QList<ContentItem> items(const QList<Json> &maps, ContentItemKind kind)
{
    QList<ContentItem> out;
    for (const Json &map : maps) {
        // Maps that give no record are dropped, so positions in the result need not match those in
        // the input.
        if (std::optional<ContentItem> made = item(map, kind))
            out.append(std::move(*made));
    }
    return out;
}

QList<ContentItem> items(const Json &list, ContentItemKind kind)
{
    QList<Json> maps;
    // Iterating a JSON object would walk its values, so anything but an array is treated as an
    // empty list. Elements that are not objects are copied but then refused by the builders.
    if (list.is_array()) {
        for (const Json &entry : list)
            maps.append(entry);
    }
    return items(maps, kind);
}

ContentItem freeSongsContainer(const std::optional<QString> &image, const QString &subtitle,
    const QList<Json> &songs, const QString &title)
{
    // Created as an array explicitly: a default JSON value is null and would stay null when there
    // are no songs. The songs are stored as they came, not as records.
    Json list = Json::array();
    for (const Json &song : songs)
        list.push_back(song);
    Json raw = Json::object();
    raw["source"] = "KUGOU";
    // This flag, and not the record's id, is what isFreeSongs tests.
    raw["kugou_freesongs"] = true;
    raw["songs"] = std::move(list);
    // One test governs both raw's "pic" and the record's image, so the two agree.
    const bool hasImage = image && !image->isEmpty();
    if (hasImage)
        raw["pic"] = *image;
    return ORVIA_UNIT::record(ContentItemKind::playlist, u"kugou_freesongs"_s, title, subtitle,
        hasImage ? image : std::nullopt, std::move(raw));
}

bool isFreeSongs(const ContentItem &item)
{
    const Json *flag = presentMember(item.raw, "kugou_freesongs");
    // The type is checked first because get<bool> throws on anything but a boolean. A 1 or the
    // text "true" does not count.
    return flag && flag->is_boolean() && flag->get<bool>();
}

QString bannerJumpUrl(const ContentItem &item)
{
    // The check happens on reading: banner stores the address as given, so a link record can exist
    // whose address comes back empty here.
    return httpsLink(memberText(item.raw, "jump_url")).value_or(QString());
}

std::optional<QString> httpsLink(const QString &text)
{
    // Trimmed first because strict parsing does not tolerate surrounding blanks. QUrl lower-cases
    // the scheme, so "HTTPS" passes the comparison, while a relative address has no scheme and
    // fails it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty())
        return std::nullopt;
    // Returns the parsed address written out again, which may be spelled differently from the
    // input.
    return url.toString();
}

qint64 bannerJumpType(const ContentItem &item)
{
    // Gives 0 for a record without a jump type, such as the free-songs container.
    return ORVIA_UNIT::toInt(presentMember(item.raw, "jump_type"));
}

} // namespace orvia::KugouDto
