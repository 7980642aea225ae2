/*
 * Decides which cover, title and artist a detail page's header shows, and rewrites header and rows
 * after a metadata edit or a change of album art. Cover choices go from a row's own image through
 * its raw thumbnails to a video still, and an owned playlist can take its cover from its first
 * row. The edit path works out once what was edited, then sends the header and each row to the
 * matching patch function. Functions that patch an item work on a copy and return it, so the
 * caller must store the result; visible fields and their raw counterparts are changed together to
 * keep them in step.
 */
#include "orvia_one/features/detail/bloc/detail_header_rules.h"

#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "usecases/playlist/playlist_service_ids.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The match is case-sensitive and needs the full scheme, so relative and local paths do not pass
// as a thumbnail.
bool isHttp(const QString &text)
{
    return text.startsWith(u"http://"_s) || text.startsWith(u"https://"_s);
}

// The image as it is, none when it is absent or blank.
std::optional<QString> imageOf(const ContentItem &item)
{
    // Blankness is tested on the trimmed text, but the text returned keeps its spaces.
    if (!item.imageUrl || item.imageUrl->trimmed().isEmpty())
        return std::nullopt;
    return item.imageUrl;
}

// Searches texts, maps and lists by recursion, and the empty text means "keep looking". In a list
// whose first entry has a blank "url" and whose second has an http one, the second is returned.
QString thumbValue(const Json &value)
{
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        return isHttp(text) ? text : QString();
    }
    if (value.is_object()) {
        for (const char *key : {"url", "thumbnailUrl", "imgUrl"}) {
            if (const Json *inner = presentMember(value, key)) {
                if (QString found = thumbValue(*inner); !found.isEmpty())
                    return found;
            }
        }
        return {};
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            if (QString found = thumbValue(element); !found.isEmpty())
                return found;
        }
    }
    return {};
}

// The whole text must fit, at least six characters long; digits alone fit too, which is why the
// caller tests for integers as well.
bool isVideoIdRun(const QString &text)
{
    static const QRegularExpression run(u"^[A-Za-z0-9_-]{6,}$"_s);
    return run.match(text).hasMatch();
}

// Replaces the first occurrence of `from` in `text`; whether it did.
bool replaceFirst(QString &text, const QString &from, const QString &to)
{
    const qsizetype at = text.indexOf(from);
    if (at < 0)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

bool isTrackOrVideo(const ContentItem &item)
{
    return item.kind == ContentItemKind::track || item.kind == ContentItemKind::video;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The flag is tested first: a flagged playlist is not third-party even when one of the service
// checks would match.
bool detailIsThirdPartyMyPlaylist(const ContentItem &item)
{
    return item.kind == ContentItemKind::playlist && !detailIsOrviaFlagged(item)
        && (isTidalMyPlaylist(item) || isQobuzMyPlaylist(item));
}

bool detailIsOrviaOwnedPlaylist(const ContentItem &item, DetailSourceKind source)
{
    // A service import is ruled out before the page's source is looked at, so opening it from
    // OrviaHome does not make it owned.
    return item.kind == ContentItemKind::playlist
        && !orvia_sync_detail::isServiceImportedPlaylist(item)
        && (source == DetailSourceKind::OrviaHome
            || orvia_sync_detail::isOrviaMemberPlaylist(item));
}

bool detailDefersPlaylistCover(const ContentItem &item, DetailSourceKind source)
{
    return detailIsOrviaOwnedPlaylist(item, source) && !detailIsRadioPage(item);
}

bool detailSamePlaylistCover(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Absent and blank covers are treated alike: two of them are the same, while one against a
    // real cover is not. Two different URLs still count as the same when their cover keys agree.
    const QString left = a.value_or(QString()).trimmed();
    const QString right = b.value_or(QString()).trimmed();
    if (left == right)
        return true;
    if (left.isEmpty() || right.isEmpty())
        return false;
    return coverKey(left) == coverKey(right);
}

ContentItem detailMergedHeader(const ContentItem &record, const ContentItem &fallback,
    const std::optional<QString> &liveCover, DetailSourceKind source)
{
    const QString title = record.title.isEmpty() ? fallback.title : record.title;
    const QString subtitle = record.subtitle.isEmpty() ? fallback.subtitle : record.subtitle;
    const std::optional<QString> recordImage = imageOf(record);
    const std::optional<QString> fallbackImage = imageOf(fallback);
    std::optional<QString> image;
    // A live cover that is present wins, even a blank one. When it is the same picture as the
    // record's, the record's own URL is kept so that the image text does not change for nothing.
    // Without a live cover, an owned playlist prefers its record's image, and other items prefer
    // the fallback's, which keeps the picture already given.
    if (liveCover)
        image = detailSamePlaylistCover(recordImage, liveCover) ? recordImage : liveCover;
    else if (detailIsOrviaOwnedPlaylist(record, source))
        image = recordImage ? recordImage : fallbackImage;
    else
        image = fallbackImage ? fallbackImage : recordImage;
    // Compares with the raw imageUrl, not the cleaned recordImage, so a record with a blank image
    // and no other cover is returned with none.
    if (title == record.title && subtitle == record.subtitle && image == record.imageUrl)
        return record;
    ContentItem merged = record;
    merged.title = title;
    merged.subtitle = subtitle;
    merged.imageUrl = image;
    return merged;
}

QString detailRawThumbUrl(const Json &raw)
{
    for (const char *key :
        {"thumbnailUrl", "imgUrl", "thumbnail", "thumbnails", "image", "imageUrl"}) {
        if (const Json *value = presentMember(raw, key)) {
            if (QString found = thumbValue(*value); !found.isEmpty())
                return found;
        }
    }
    // A nested "data" map is searched by the same rules, but only after the record's own keys gave
    // nothing.
    if (const Json *data = presentMember(raw, "data"); data && data->is_object())
        return detailRawThumbUrl(*data);
    return {};
}

QString detailVideoSiteId(const ContentItem &row)
{
    const QString type = firstPresentMemberText(row.raw, {"type", "source"}).toUpper();
    // A row of kind video passes whatever its type says; other rows need one of the two type
    // texts.
    if (type != u"YOUTUBE"_s && type != u"ZIRUZIRUZ"_s && row.kind != ContentItemKind::video)
        return {};
    // The id ends at the first character outside the set, so "watch?v=abc123_X&t=5" gives
    // "abc123_X". In the watch form, v has to be the first parameter.
    static const QRegularExpression link(
        u"(?:youtu\\.be/|youtube\\.com/(?:watch\\?v=|shorts/|embed/))([A-Za-z0-9_-]{6,})"_s);
    const QString url = firstPresentMemberText(row.raw, {"url", "playUrl"});
    if (const QRegularExpressionMatch match = link.match(url); match.hasMatch())
        return match.captured(1);
    for (const char *key : {"clientKey", "videoId", "id"}) {
        const QString text = memberText(row.raw, key).trimmed();
        // A plain number is passed over even when long enough: "12345678" is skipped, "a1b2c3" is
        // taken.
        if (isVideoIdRun(text) && !parseIntegerText(text))
            return text;
    }
    return {};
}

QString detailTrackCoverUrl(const ContentItem &row)
{
    const QString image = row.imageUrl.value_or(QString()).trimmed();
    if (isHttp(image))
        return image;
    if (QString thumb = detailRawThumbUrl(row.raw); !thumb.isEmpty())
        return thumb;
    if (const QString videoId = detailVideoSiteId(row); !videoId.isEmpty())
        return ZiruzIruzDto::stillImageUrl(videoId);
    // What is left is the row's own image text, either empty or something other than an http URL.
    return image;
}

ContentItem detailOrviaPlaylistCover(const ContentItem &header, const QString &url)
{
    // An empty URL means no cover, so passing one clears the header's image.
    const std::optional<QString> cover = url.isEmpty() ? std::nullopt : std::optional(url);
    if (cover == imageOf(header))
        return header;
    ContentItem covered = header;
    covered.imageUrl = cover;
    return covered;
}

ContentItem detailOrviaPlaylistCoverFromFirstTrack(
    const ContentItem &header, const QList<ContentItem> &rows, DetailSourceKind source)
{
    // Without rows the header keeps its cover. Once there are rows, the first one decides alone,
    // so a first row without a picture leaves the header without one too.
    if (!detailIsOrviaOwnedPlaylist(header, source) || rows.isEmpty())
        return header;
    return detailOrviaPlaylistCover(header, detailTrackCoverUrl(rows.first()));
}

// The name found here is also what detailApplyMetaPatch compares with the rows' subtitles to tell
// which of them carry the header's artist.
QString detailHeaderArtistName(const ContentItem &header)
{
    if (const Json *artists = presentMember(header.raw, "artists");
        artists && artists->is_array() && !artists->empty() && artists->front().is_object()) {
        if (const QString name = memberText(artists->front(), "name").trimmed(); !name.isEmpty())
            return name;
    }
    if (const QString artist = memberText(header.raw, "#art").trimmed(); !artist.isEmpty())
        return artist;
    return header.subtitle.trimmed();
}

ContentItem detailPatchTrackMeta(const ContentItem &item, const QString &album,
    const QString &artist, const QString &composer, const QString &genre, const QString &title)
{
    ContentItem patched = item;
    patched.title = title.isEmpty() ? item.title : title;
    // Other kinds keep their subtitle, though the raw "#art" below changes for them as well.
    if (item.kind == ContentItemKind::track)
        patched.subtitle = artist;
    // The keyed writes below need a map, so a raw value of another kind is replaced by an empty
    // one.
    if (!patched.raw.is_object())
        patched.raw = Json::object();
    patched.raw["#tit"] = patched.title.toStdString();
    patched.raw["#art"] = artist.toStdString();
    patched.raw["#abm"] = album.toStdString();
    patched.raw["album"] = album.toStdString();
    // An empty genre or composer leaves the stored value alone, whereas album and artist are
    // written even when empty.
    if (!genre.isEmpty())
        patched.raw["#gne"] = genre.toStdString();
    if (!composer.isEmpty())
        patched.raw["composer"] = composer.toStdString();
    return patched;
}

ContentItem detailPatchAlbumHeader(
    const ContentItem &header, const QString &album, const QString &artist)
{
    ContentItem patched = header;
    if (!patched.raw.is_object())
        patched.raw = Json::object();
    Json &raw = patched.raw;
    const std::string name = artist.toStdString();
    // An existing artist map keeps its other members, such as its id, and only the name changes.
    if (raw.contains("artist") && raw["artist"].is_object())
        raw["artist"]["name"] = name;
    else
        raw["artist"] = Json{{"name", name}};
    if (raw.contains("artists") && raw["artists"].is_array()) {
        // Each map in the list gets the same new name, while the ids beside it stay.
        for (Json &element : raw["artists"]) {
            if (element.is_object())
                element["name"] = name;
        }
    }
    raw["#art"] = name;
    // An artist header keeps its title here; only its subtitle and raw names take the edit.
    if (header.kind != ContentItemKind::artist && !album.isEmpty())
        patched.title = album;
    patched.subtitle = artist;
    return patched;
}

ContentItem detailPatchTrackAlbum(const ContentItem &row, const QString &album,
    const QString &artist, const QString &headerArtist)
{
    if (!isTrackOrVideo(row))
        return row;
    ContentItem patched = row;
    if (!patched.raw.is_object())
        patched.raw = Json::object();
    if (!album.isEmpty()) {
        patched.raw["#abm"] = album.toStdString();
        patched.raw["album"] = album.toStdString();
    }
    const QString shown = row.subtitle.trimmed();
    // With both names known, only rows by the header's artist are renamed: for the header artist
    // "Ann" changed to "Eve", a row by "Ann" becomes "Eve" and one by "Bob" stays. When either
    // name is empty there is nothing to compare, and the row takes the new artist.
    const bool onlyMatching = !headerArtist.isEmpty() && !shown.isEmpty();
    if (!onlyMatching || shown == headerArtist) {
        patched.raw["#art"] = artist.toStdString();
        patched.subtitle = artist;
    }
    return patched;
}

DetailMetaPatchResult detailApplyMetaPatch(const ContentItem &header,
    const QList<ContentItem> &items, const ContentItem &edited, const QString &album,
    const QString &artist, const QString &title, const QString &genre, const QString &composer)
{
    const QString name = artist.isEmpty() ? u"Unknown"_s : artist;
    const bool albumLevel
        = edited.kind == ContentItemKind::album || edited.kind == ContentItemKind::artist;
    const QString headerArtist = detailHeaderArtistName(header);
    // Empty ids must not match each other, or an edit of one item without an id would reach
    // another.
    const bool sameTarget = !header.id.isEmpty() && header.id == edited.id;
    DetailMetaPatchResult result{header, {}};
    const bool bothAlbums
        = edited.kind == ContentItemKind::album && header.kind == ContentItemKind::album;
    // An album edit patches an album header even when the ids differ; an artist edit needs the
    // same id.
    if (albumLevel && (bothAlbums || sameTarget))
        result.header = detailPatchAlbumHeader(header, album, name);
    else if (sameTarget)
        result.header = detailPatchTrackMeta(header, album, name, composer, genre, title);
    result.items.reserve(items.size());
    // An album or artist edit goes to all track and video rows whatever their id, a track edit
    // only to rows with the edited id. The order and number of rows stay as they were.
    for (const ContentItem &row : items) {
        if (albumLevel)
            result.items.append(detailPatchTrackAlbum(row, album, name, headerArtist));
        else if (!row.id.isEmpty() && row.id == edited.id)
            result.items.append(detailPatchTrackMeta(row, album, name, composer, genre, title));
        else
            result.items.append(row);
    }
    return result;
}

ContentItem detailSwapAlbumArt(const ContentItem &item, const QString &oldId, const QString &newId,
    const QString &oldPath, const QString &newPath)
{
    // Edits go to a working copy that is adopted only if something changed.
    Json raw = item.raw;
    bool changed = false;
    // Both paths are needed. With "art/12" and "art/40", a text containing "art/12/0" then
    // contains "art/40/0"; only the first occurrence in each text is replaced.
    const bool paths = !oldPath.isEmpty() && !newPath.isEmpty();
    if (paths && raw.is_object()) {
        for (const char *key : {"album_art", "thumbnailUrl", "imageUrl", "thumbnail"}) {
            const Json *value = presentMember(raw, key);
            if (!value || !value->is_string())
                continue;
            QString text = valueText(value);
            if (replaceFirst(text, oldPath, newPath)) {
                raw[key] = text.toStdString();
                changed = true;
            }
        }
    }
    // The album id kept inside a track's raw record is swapped apart from the item's own id, so an
    // album and its tracks can go through the same call.
    if (!oldId.isEmpty() && !newId.isEmpty() && raw.is_object()
        && memberText(raw, "#abi") == oldId) {
        raw["#abi"] = newId.toStdString();
        changed = true;
    }
    QString id = item.id;
    if (!oldId.isEmpty() && id == oldId) {
        id = newId;
        changed = true;
    }
    std::optional<QString> image = item.imageUrl;
    if (paths && image) {
        QString text = *image;
        if (replaceFirst(text, oldPath, newPath)) {
            image = text;
            changed = true;
        }
    }
    if (!changed)
        return item;
    ContentItem swapped = item;
    swapped.id = id;
    swapped.imageUrl = image;
    swapped.raw = std::move(raw);
    return swapped;
}

} // namespace orvia
