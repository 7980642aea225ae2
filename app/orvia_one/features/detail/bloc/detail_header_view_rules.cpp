/*
 * Works out the single pieces of a detail header from a content item and its raw record, and holds
 * no state of its own. Services name the same fact differently, so dates, quality and pictures are
 * looked up under several keys in a fixed order, and an empty text or optional means there is
 * nothing to show. Label rules give translation keys, which the header view turns into text. For
 * opening an artist, detailArtistNavItem joins the picture found by detailArtistImageFromHeader
 * with the service named by detailArtistNavSource.
 */
#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"

#include "core/artist_image_override_store.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/bugs_dto.h"
#include "data/dtos/kugou_dto.h"
#include "data/dtos/tidal_dto.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "resource/app_images.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const Json *rawMember(const Json &object, std::string_view key)
{
    return presentMember(object, key);
}

// The quality tags one raw map gives.
void collectQualityTags(const Json &map, QStringList &tags)
{
    if (!map.is_object())
        return;
    // The second spelling is tried only when the first is not an object; the two are not merged.
    const Json *metadata = presentObjectMember(map, "mediaMetadata");
    if (!metadata)
        metadata = presentObjectMember(map, "media_metadata");
    if (metadata) {
        if (const Json *list = rawMember(*metadata, "tags"); list && list->is_array()) {
            for (const Json &tag : *list)
                tags.append(lenientTextForm(tag));
        }
    }
    // Added after the listed tags, not instead of them: tags "A" and "B" with an audio quality "C"
    // append A, B, C. A map with none of these leaves the list as it was, so several maps can be
    // collected into one.
    const QString quality = firstPresentMemberText(map, {"audioQuality", "audio_quality"});
    if (!quality.isEmpty())
        tags.append(quality);
}

QList<KugouArtistFilterOption> options(std::initializer_list<KugouArtistFilterOption> list)
{
    return QList<KugouArtistFilterOption>(list);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool detailWindowIsWide(qreal width)
{
    // The limit itself is still narrow: 1200 gives false, 1201 true.
    return width > 1200;
}

int detailCoverSize(bool wide)
{
    return wide ? 400 : 300;
}

int detailTitleFontSize(const QString &title, bool wide)
{
    // The length counts UTF-16 units, so an emoji outside the basic plane counts as two. Each
    // limit belongs to the smaller size: wide, 29 units give 50 and 30 give 32; narrow, 14 give 30
    // and 15 give 22.
    const qsizetype length = title.size();
    if (wide) {
        if (length < 30)
            return 50;
        if (length < 50)
            return 32;
        if (length < 70)
            return 30;
        if (length < 90)
            return 22;
        return 20;
    }
    if (length < 15)
        return 30;
    if (length < 25)
        return 22;
    if (length < 40)
        return 20;
    if (length < 55)
        return 18;
    return 16;
}

int detailTitleMaxLines(bool wide)
{
    return wide ? 3 : 2;
}

QString formatDetailReleaseDate(const Json *value)
{
    if (!value || value->is_null())
        return {};
    const QString text = lenientTextForm(*value).trimmed();
    // A "0" counts as no date, which lets detailReleaseDate go on to its next candidate.
    if (text.isEmpty() || text == u"0"_s)
        return {};
    // Tied to the start only, so a time after the date is cut off: "2024-03-05T10:00:00Z" gives
    // "2024-03-05".
    static const QRegularExpression dated(u"^\\d{4}-\\d{2}-\\d{2}"_s);
    if (dated.match(text).hasMatch())
        return text.left(10);
    // Tied to both ends, so only exactly eight digits are split: "20240305" gives "2024-03-05",
    // while "2024" or any other text falls through and is shown as it is.
    static const QRegularExpression compact(u"^\\d{8}$"_s);
    if (compact.match(text).hasMatch())
        return text.left(4) + u'-' + text.mid(4, 2) + u'-' + text.mid(6, 2);
    return text;
}

QString detailReleaseDate(const ContentItem &item)
{
    const Json &raw = item.raw;
    if (!raw.is_object())
        return {};
    // The order of this list is the order of preference. Absent members stay in it as null
    // pointers, which the formatter reads as empty, and the pointers lead into the item's raw
    // record, so nothing is copied.
    QList<const Json *> candidates{rawMember(raw, "releaseDate"), rawMember(raw, "#rel")};
    const Json *albums = rawMember(raw, "#aml");
    // Only the first album of the list is asked for its date, and only when it is an object.
    candidates.append(
        albums && albums->is_array() && !albums->empty() && albums->front().is_object()
            ? rawMember(albums->front(), "#rel")
            : nullptr);
    candidates.append(rawMember(raw, "streamStartDate"));
    const Json *attributes = presentObjectMember(raw, "attributes");
    candidates.append(attributes ? rawMember(*attributes, "releaseDate") : nullptr);
    candidates.append(attributes ? rawMember(*attributes, "streamStartDate") : nullptr);
    // The bare year stands last, so a date under any earlier key is preferred to it.
    for (const char *key : {"release_date_original", "release_date_stream", "release_date_download",
             "release_ymd", "release_local_ymd", "year"})
        candidates.append(rawMember(raw, key));
    for (const Json *candidate : candidates) {
        const QString shown = formatDetailReleaseDate(candidate);
        if (!shown.isEmpty())
            return shown;
    }
    return {};
}

QString kugouAlbumMetaLine(const ContentItem &item)
{
    if (item.kind != ContentItemKind::album
        || memberText(item.raw, "source").toUpper() != u"KUGOU"_s)
        return {};
    const QString published = memberText(item.raw, "publish_time").trimmed();
    const QString quality = memberText(item.raw, "quality_label").trimmed();
    // Both parts give "2021-05-01 · X", one alone stands without the dot, and neither gives an
    // empty line, on which the header view falls back to the release date.
    if (!published.isEmpty() && !quality.isEmpty())
        return published + u" · "_s + quality;
    return published.isEmpty() ? quality : published;
}

QString detailQualityBadge(const ContentItem &item)
{
    const Json &raw = item.raw;
    // When the record wraps its content in a "data" object, the tags are read from there and the
    // outer map is not consulted.
    const Json *data = presentObjectMember(raw, "data");
    const Json &map = data ? *data : raw;
    QStringList tags;
    collectQualityTags(map, tags);
    if (map.is_object()) {
        // The tags of this nested track join the same list after the map's own, so the badge is
        // chosen from both together.
        if (const Json *isrc = presentObjectMember(map, "_isrcTrack"))
            collectQualityTags(*isrc, tags);
    }
    return AppImages::audioQuality(tags).value_or(QString());
}

bool detailIsOrviaPlaylist(const ContentItem &item)
{
    // Either mark is enough, the flag or the source name in any letter case. Tags and owner both
    // depend on this test, so other playlists show neither.
    return item.kind == ContentItemKind::playlist
        && (detailIsOrviaFlagged(item) || memberText(item.raw, "source").toUpper() == u"ORVIA"_s);
}

QStringList detailPlaylistTags(const ContentItem &item)
{
    if (!detailIsOrviaPlaylist(item))
        return {};
    const Json *list = rawMember(item.raw, "tags");
    if (!list || !list->is_array())
        return {};
    QStringList tags;
    // An element may be a text or a map with "tag" or else "name"; other types and blank texts are
    // skipped. The list "jazz", {"name": "live"}, 7, " " gives "jazz" and "live", so positions in
    // the result can differ from those in the record.
    for (const Json &element : *list) {
        QString tag;
        if (element.is_string())
            tag = QString::fromStdString(element.get<std::string>()).trimmed();
        else if (element.is_object())
            tag = firstPresentMemberText(element, {"tag", "name"}).trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

std::optional<qint64> detailOwnerId(const ContentItem &item)
{
    if (!detailIsOrviaPlaylist(item))
        return std::nullopt;
    const std::optional<qint64> id = parseIntegerText(memberText(item.raw, "ownerId"));
    // Text that is no integer, zero and negative numbers all mean no owner, so callers can rely on
    // a positive id.
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

QString detailShareLabelKey(const ContentItem &item)
{
    const QString share = memberText(item.raw, "share");
    if (share == u"PRIVATE"_s)
        return u"playlist_private"_s;
    if (share == u"FRIEND"_s)
        return u"playlist_friends"_s;
    // A missing or unknown value also reads as public; the two tests above are exact about letter
    // case.
    return u"playlist_public"_s;
}

QString detailOwnerDisplayName(const QString &profileName, const QString &ownerName)
{
    return displayMemberName(profileName.isEmpty() ? ownerName : profileName);
}

QStringList detailCoverShownImages(const QStringList &variants, const QString &url)
{
    if (!variants.isEmpty())
        return variants;
    if (!url.isEmpty())
        return {url};
    return {};
}

QString detailSourceIcon(const ContentItem &header)
{
    return AppImages::playType(memberText(header.raw, "source").toUpper()).value_or(QString());
}

QString kugouArtistTrackSortKey(int sort)
{
    return sort == 2 ? u"str_order_of_newest"_s : u"str_order_of_popularity"_s;
}

QString kugouArtistAlbumSortKey(int sort)
{
    if (sort == 1)
        return u"str_order_of_release_date"_s;
    if (sort == 2)
        return u"str_order_of_album_quality"_s;
    // Covers 3 and also any number without a label of its own, such as an unset 0.
    return u"str_order_of_popularity"_s;
}

QString kugouAlgorithmLabelKey(int sort)
{
    return sort != 0 ? u"kugou_not_use_algorithm_sort"_s : u"kugou_use_algorithm_sort"_s;
}

// The numbers offered here and in the album list below are those the two key functions above read,
// so a new order has to be added in both places.
QList<KugouArtistFilterOption> kugouArtistTrackSortOptions()
{
    return options({{u"str_order_of_popularity"_s, 1}, {u"str_order_of_newest"_s, 2}});
}

QList<KugouArtistFilterOption> kugouArtistAlbumSortOptions()
{
    return options({{u"str_order_of_release_date"_s, 1}, {u"str_order_of_album_quality"_s, 2},
        {u"str_order_of_popularity"_s, 3}});
}

bool detailIsOrviaAccountDependent(const ContentItem &header, bool cloudHome)
{
    // Unlike detailIsOrviaPlaylist this does not look at the raw source name; a playlist without
    // the flag counts only when the page belongs to the cloud home.
    return header.kind == ContentItemKind::playlist && (detailIsOrviaFlagged(header) || cloudHome);
}

QString kugouDetailPageName(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return u"AlbumDetail"_s;
    case ContentItemKind::artist:
        return u"ArtistDetail"_s;
    case ContentItemKind::playlist:
        return u"PlaylistDetail"_s;
    default:
        return {};
    }
}

QString detailArtistNavSource(const ContentItem &header, const QString &providerId)
{
    // The service the header itself resolves to comes first, and the page's provider is used only
    // when there is none.
    const QString source = resolveItemServiceSource(header).value_or(providerId).toUpper();
    if (source == u"TIDAL_VIDEO"_s)
        return u"TIDAL"_s;
    if (source == u"BUGS_VIDEO"_s || source == u"BUGS_MV"_s)
        return u"BUGS"_s;
    return source;
}

std::optional<QString> detailArtistImageFromHeader(
    const ContentItem &header, const QString &artistId, const QString &source)
{
    const bool kugou = source == u"KUGOU"_s;
    const Json &raw = header.raw;
    const Json *candidates = nullptr;
    // The first key that is present decides, even when its value does not hold the artist; later
    // keys are then not tried. "singers" is read for Kugou alone.
    for (const char *key : {"artists", "promotedArtists", "singers", "artist"}) {
        if (std::string_view(key) == "singers" && !kugou)
            continue;
        if ((candidates = rawMember(raw, key)))
            break;
    }
    const Json *match = nullptr;
    const auto matches = [&](const Json &entry) {
        if (!entry.is_object())
            return false;
        const QString id = kugou ? firstPresentMemberText(entry, {"id", "artist_id", "singer_id"})
                                 : firstPresentMemberText(entry, {"id", "artist_id"});
        return id == artistId;
    };
    // The value may be one artist map or a list of them; in a list the first entry with the wanted
    // id wins.
    if (candidates && candidates->is_object() && matches(*candidates)) {
        match = candidates;
    } else if (candidates && candidates->is_array()) {
        for (const Json &entry : *candidates) {
            if (matches(entry)) {
                match = &entry;
                break;
            }
        }
    }
    // Without a matching entry the header's own picture serves only if the header is this very
    // artist; an album cover is not passed off as the artist's here.
    if (!match)
        return header.id == artistId ? header.imageUrl : std::nullopt;
    if (source == u"TIDAL"_s)
        return TidalDto::artistImageUrl(*match);
    if (source == u"QOBUZ"_s) {
        // The first size that has an address is taken, in the order listed, and the plain
        // "picture" member only when none has.
        if (const Json *image = presentObjectMember(*match, "image")) {
            const QString url
                = firstPresentMemberText(*image, {"mega", "extralarge", "large", "medium"});
            if (!url.isEmpty())
                return url;
        }
        const QString picture = memberText(*match, "picture");
        return picture.isEmpty() ? std::nullopt : std::optional<QString>(picture);
    }
    // The remaining services have their own reader build a whole item, of which only the picture
    // is used. A source not named here leaves it unset and gives no picture.
    std::optional<ContentItem> item;
    if (source == u"APPLE_MUSIC"_s)
        item = AppleMusicDto::item(*match);
    else if (source == u"BUGS"_s)
        item = BugsDto::item(*match, ContentItemKind::artist);
    else if (kugou)
        item = KugouDto::artist(*match);
    return item ? item->imageUrl : std::nullopt;
}

ContentItem detailArtistNavItem(const ContentItem &header, const QString &artistId,
    const QString &name, const QString &providerId)
{
    std::optional<QString> image
        = detailArtistImageFromHeader(header, artistId, providerId.toUpper());
    // Here the header's own picture, an album cover for example, may stand in for a missing or
    // unusable artist picture. If that is not usable either, the item carries no picture rather
    // than a bad address.
    if (!image || !ArtistImageOverrideStore::isUsableUrl(*image)) {
        const QString own = header.imageUrl.value_or(QString()).trimmed();
        image = ArtistImageOverrideStore::isUsableUrl(own) ? std::optional<QString>(own)
                                                           : std::nullopt;
    }
    const QString source = detailArtistNavSource(header, providerId);
    return ContentItem{.kind = ContentItemKind::artist,
        .id = artistId,
        .title = name,
        .subtitle = {},
        .imageUrl = image,
        .raw = Json{{"source", source.toStdString()}, {"_refreshArtistImage", true}}};
}

} // namespace orvia
