/*
 * Decides whether a list item is the one being played, going from the strongest evidence to the
 * weakest. currentPlayingSelection() rules out player states that mark no row, then
 * isCurrentPlayingItem() checks the play type and compares library indexes, identities, video
 * paths and titles, and last the media path. The helpers collect both sides of each comparison,
 * from the item's raw record and from the playback with its JSON text. The order matters: some
 * steps answer no at once, so that a weaker one cannot match another row.
 */
#include "orvia_one/shared/content/cards/now_playing_match.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/player/player_bloc_state.h"
#include "sources/video/video_library_items.h"

#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Folds the video and alias names of a service into one, so an item tagged "TIDAL_VIDEO" fits the
// play type "TIDAL". Expects trimmed, upper-cased text; any other name comes back unchanged.
QString normalizedPlayType(const QString &type)
{
    if (type == u"ZIRUZIRUZ"_s || type == u"YOUTUBE"_s)
        return u"YOUTUBE"_s;
    if (type == u"TIDAL_VIDEO"_s)
        return u"TIDAL"_s;
    if (type == u"BUGS_VIDEO"_s || type == u"BUGS_MV"_s)
        return u"BUGS"_s;
    return type;
}

bool itemMatchesPlayType(const ContentItem &item, const QString &playType)
{
    const QString source = memberText(item.raw, "source").trimmed().toUpper();
    const QString type = playType.trimmed().toUpper();
    // Tested before the item's source, so even an untagged item fits no playback whose type is
    // blank or "NONE".
    if (type.isEmpty() || type == u"NONE"_s)
        return false;
    if (source.isEmpty() || source == type)
        return true;
    // These sources name no single service, so the type cannot rule the item out and the later
    // steps decide.
    if (source == u"ORVIA"_s || source == u"ORVIA_HOME"_s || source == u"UNITED"_s)
        return true;
    return normalizedPlayType(source) == normalizedPlayType(type);
}

// A usable identity: not blank, "0" or "null".
QString identity(const QString &text)
{
    const QString id = text.trimmed();
    return id.isEmpty() || id == u"0"_s || id == u"null"_s ? QString() : id;
}

QString libraryTrackIdx(const ContentItem &item, const QString &source)
{
    // An empty result makes isCurrentPlayingItem() skip the index step for other sources. `source`
    // must already be upper-cased.
    if (source != u"MUSIC"_s && source != u"VIDEO"_s)
        return {};
    return firstNonBlankMemberText(item.raw, {"#idx", "idx"});
}

QString playbackLibraryTrackIdx(const PlaybackState &playback, const QString &playType)
{
    if (playType != u"MUSIC"_s && playType != u"VIDEO"_s)
        return {};
    // identity() turns a track id of "0" into empty, which reads as no index known.
    return identity(playback.trackId);
}

// The sub-app data as a map; a text that decodes to a non-empty text is decoded once more
// when `unwrapText` is set.
std::optional<Json> subAppMap(const PlaybackState &playback, bool unwrapText)
{
    if (playback.subAppJson.isEmpty())
        return std::nullopt;
    std::optional<Json> decoded = parseJson(playback.subAppJson);
    // Handles a record that was encoded twice: the first parse gives a string, the second the
    // object inside it. Just one extra level is undone.
    if (unwrapText && decoded && decoded->is_string()) {
        const QString inner = fromStd(decoded->get<std::string>());
        if (!inner.isEmpty())
            decoded = parseJson(inner);
    }
    // Callers look up keys in the result, so arrays, plain values and failed parses all end as
    // none.
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

void addIdentity(QSet<QString> &ids, const Json *value)
{
    if (!value || value->is_null())
        return;
    // Placeholders are dropped here because a shared "0" or "null" would match unrelated items.
    if (const QString id = identity(lenientTextForm(*value)); !id.isEmpty())
        ids.insert(id);
}

void addKeys(QSet<QString> &ids, const Json *map, std::initializer_list<std::string_view> keys)
{
    // Accepts null, so callers can pass the result of a lookup without testing it first.
    if (!map || !map->is_object())
        return;
    for (const std::string_view key : keys)
        addIdentity(ids, member(*map, key));
}

void addPlayParams(QSet<QString> &ids, const Json *value)
{
    addKeys(ids, value, {"catalogId", "id"});
}

QSet<QString> playbackIdentityIds(const PlaybackState &playback)
{
    QSet<QString> ids;
    // The track id stays in the set even when the sub-app data below cannot be read.
    if (const QString id = identity(playback.trackId); !id.isEmpty())
        ids.insert(id);
    // No unwrapping here: sub-app data encoded twice adds no identities, while
    // videoPlaybackPaths() does read it.
    const std::optional<Json> data = subAppMap(playback, false);
    if (!data)
        return ids;
    addKeys(ids, &*data, {"clientKey", "#idx", "idx", "#fii", "id", "track_id"});
    addKeys(ids, objectMember(*data, "mDirectFileInfo"), {"id", "track_id", "#fii"});
    addPlayParams(ids, member(*data, "playParams"));
    if (const Json *attributes = objectMember(*data, "attributes"))
        addPlayParams(ids, member(*attributes, "playParams"));
    if (const Json *song = objectMember(*data, "mMusicSongInfo")) {
        addKeys(ids, song, {"idx", "#idx", "#fii", "id", "track_id"});
        addPlayParams(ids, member(*song, "playParams"));
    }
    return ids;
}

QStringList appleMusicCatalogIds(const Json &raw)
{
    QStringList ids;
    const Json *attributes = objectMember(raw, "attributes");
    const Json *params = attributes ? member(*attributes, "playParams") : nullptr;
    // The top-level "playParams" is a fallback, looked up only when "attributes" gave none.
    if (!params)
        params = member(raw, "playParams");
    if (params && params->is_object()) {
        if (const QString id = trimmedText(presentMember(*params, "catalogId")); !id.isEmpty())
            ids.append(id);
    }
    const Json *relationships = objectMember(raw, "relationships");
    const Json *catalog = relationships ? objectMember(*relationships, "catalog") : nullptr;
    const Json *data = catalog ? member(*catalog, "data") : nullptr;
    // The emptiness test must come before front(), which is undefined on an empty array. Only the
    // first entry is read.
    if (data && data->is_array() && !data->empty() && data->front().is_object()) {
        if (const QString id = trimmedText(presentMember(data->front(), "id")); !id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// Collects every id the item may be known by. The caller accepts a hit on any of them, so order
// and duplicates do not matter. Ids are not filtered for "0" here; none can match, because the
// playback's set never holds it.
QStringList itemIdentityIds(const ContentItem &item, const QString &source)
{
    const Json &raw = item.raw;
    QStringList ids;
    const auto add = [&ids](const QString &text) {
        if (const QString id = text.trimmed(); !id.isEmpty())
            ids.append(id);
    };
    const auto addRaw = [&](std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys)
            add(valueText(presentMember(raw, key)));
    };
    if (source == u"MUSIC"_s || source == u"VIDEO"_s) {
        addRaw({"#idx", "idx", "clientKey", "#fii"});
    } else if (source == u"BUGS"_s) {
        addRaw({"track_id", "mv_id", "clientKey"});
    } else if (source == u"TIDAL"_s) {
        addRaw({"id"});
        // The id may also sit one level down, in a nested "item" object, so both levels are
        // offered.
        if (const Json *inner = objectMember(raw, "item"))
            add(valueText(presentMember(*inner, "id")));
        addRaw({"clientKey"});
    } else if (source == u"QOBUZ"_s) {
        addRaw({"id", "clientKey"});
    } else if (source == u"APPLE_MUSIC"_s) {
        addRaw({"id", "clientKey", "_libraryId"});
    } else if (source == u"KUGOU"_s) {
        addRaw({"song_id", "resource_id", "clientKey"});
    } else if (source == u"ZIRUZIRUZ"_s || source == u"YOUTUBE"_s) {
        addRaw({"videoId", "clientKey"});
    } else {
        // Takes the sources not named above, an empty one included. Names are compared as they
        // stand, without normalizedPlayType(), so "TIDAL_VIDEO" lands here too.
        addRaw({"#idx", "idx", "clientKey", "track_id", "id"});
    }
    add(item.id);
    if (source == u"APPLE_MUSIC"_s)
        ids.append(appleMusicCatalogIds(raw));
    return ids;
}

QStringList itemPathCandidates(const ContentItem &item)
{
    QStringList paths;
    // Each key with a non-blank value adds a candidate; a later key is not just a fallback for an
    // earlier one.
    for (const std::string_view key : {"#pat", "#path", "path", "playUrl", "uiPath"}) {
        if (const QString path = trimmedText(presentMember(item.raw, key)); !path.isEmpty())
            paths.append(path);
    }
    return paths;
}

QString normalizeMediaPath(const QString &path)
{
    QString normalized = path.trimmed();
    if (normalized.isEmpty())
        return normalized;
    // 13 is the length of "/mnt/media_rw". For example "/mnt/media_rw//A1/x/" becomes
    // "/storage//A1/x/", then "/storage/A1/x/" and at last "/storage/A1/x".
    if (normalized.startsWith(u"/mnt/media_rw"_s))
        normalized.replace(0, 13, u"/storage"_s);
    // One pass can leave a pair behind: "///" becomes "//" first, and "/" only on the next round.
    while (normalized.contains(u"//"_s))
        normalized.replace(u"//"_s, u"/"_s);
    // The size test keeps the root "/" whole. One chop is enough, since doubled slashes are
    // already gone.
    if (normalized.size() > 1 && normalized.endsWith(u'/'))
        normalized.chop(1);
    return normalized;
}

bool pathsEqual(const QString &a, const QString &b)
{
    // Two empty texts also count as equal here, so the callers leave out empty paths beforehand.
    if (a == b)
        return true;
    const QString left = normalizeMediaPath(a);
    const QString right = normalizeMediaPath(b);
    return !left.isEmpty() && !right.isEmpty() && left == right;
}

bool videoPathsOverlap(const QString &a, const QString &b)
{
    if (pathsEqual(a, b))
        return true;
    // Lower-cased for the suffix test only; pathsEqual() above still heeds case.
    const QString left = normalizeMediaPath(a).toLower();
    const QString right = normalizeMediaPath(b).toLower();
    // Short paths would be the tail of too many others: "/a.mp4" has 6 characters and is refused,
    // while "usb/film.mkv" has 12 and matches "/storage/usb/film.mkv".
    if (left.size() <= 7 || right.size() <= 7)
        return false;
    return left.endsWith(right) || right.endsWith(left);
}

QStringList videoPlaybackPaths(const PlaybackState &playback)
{
    QStringList paths;
    const auto add = [&paths](const QString &text) {
        if (const QString path = text.trimmed(); !path.isEmpty())
            paths.append(path);
    };
    const auto addKeys = [&](const Json *map, std::initializer_list<std::string_view> keys) {
        if (!map)
            return;
        for (const std::string_view key : keys)
            add(valueText(presentMember(*map, key)));
    };
    add(playback.path);
    // Unwraps a twice-encoded record. Without readable data the playback's own path is still
    // returned.
    const std::optional<Json> data = subAppMap(playback, true);
    if (!data)
        return paths;
    addKeys(&*data, {"path", "uiPath", "#pat", "#path", "playUrl"});
    addKeys(objectMember(*data, "mDirectFileInfo"), {"path", "uiPath", "#pat"});
    addKeys(objectMember(*data, "mMusicSongInfo"), {"data", "path"});
    return paths;
}

bool videoItemMatchesPlayback(const ContentItem &item, const PlaybackState &playback,
    const QSet<QString> &identities, const QString &fileKey)
{
    const QStringList itemPaths = itemPathCandidates(item);
    const QStringList playbackPaths = videoPlaybackPaths(playback);
    // Any overlapping pair is enough, since either side may name the same file in several ways.
    for (const QString &itemPath : itemPaths) {
        for (const QString &playbackPath : playbackPaths) {
            if (videoPathsOverlap(itemPath, playbackPath))
                return true;
        }
    }
    const QString titleKey = video_library_items::videoTitleKey(item.title);
    // The empty test keeps two videos without a title key from matching each other.
    if (!titleKey.isEmpty() && titleKey == video_library_items::videoTitleKey(playback.title))
        return true;
    return !fileKey.isEmpty() && identities.contains(fileKey);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

NowPlayingSelection currentPlayingSelection(
    const ContentItem &item, const PlayerBlocState &player, bool showCurrent)
{
    if (!showCurrent || !player.isLoaded)
        return {};
    const PlaybackState &playback = player.playback;
    if (playback.isOutsideQueue())
        return {};
    const bool current = playback.hasTrack() && isCurrentPlayingItem(item, playback);
    // A paused current item gives (true, false); an item that is not current never counts as
    // playing.
    return {current, current && playback.isPlaying};
}

bool isCurrentPlayingItem(const ContentItem &item, const PlaybackState &playback)
{
    const QString source = memberText(item.raw, "source").toUpper();
    const QString playType = playback.playType.trimmed().toUpper();
    const bool video = source == u"VIDEO"_s && playType == u"VIDEO"_s;
    // Without a track, only a library video against a video playback goes on, because its path or
    // title can still identify it.
    if (!playback.hasTrack() && !video)
        return false;
    if (!itemMatchesPlayType(item, playback.playType))
        return false;

    const QSet<QString> identities = playbackIdentityIds(playback);
    const QString index = libraryTrackIdx(item, source);
    const QString playbackIndex = playbackLibraryTrackIdx(playback, playType);
    const Json *fileKeyValue = presentMember(item.raw, "#fii");
    const QString fileKey
        = trimmedText(fileKeyValue ? fileKeyValue : presentMember(item.raw, "clientKey"));
    // Runs only when both sides have an index. The file key gets a chance too, as the playback's
    // track id may equal that instead.
    if (!index.isEmpty() && !playbackIndex.isEmpty()) {
        if (playbackIndex == index || identities.contains(index))
            return true;
        if (!fileKey.isEmpty() && (playbackIndex == fileKey || identities.contains(fileKey)))
            return true;
        // For music, two known indexes that differ settle the answer: index 5 against 9, with no
        // other hit above, is a no even if the paths agree. Videos go on to paths and titles.
        if (source != u"VIDEO"_s)
            return false;
    }
    if (!identities.isEmpty()) {
        const QStringList itemIds = itemIdentityIds(item, source);
        for (const QString &id : itemIds) {
            if (identities.contains(id))
                return true;
        }
        // Reached for music when one index is missing, for instance with a track id of "0". If the
        // playback names identities and none fits, the path is not asked.
        if (source == u"MUSIC"_s && (!index.isEmpty() || !fileKey.isEmpty()))
            return false;
    }
    if (video && videoItemMatchesPlayback(item, playback, identities, fileKey))
        return true;
    const QString path = playback.path.trimmed();
    // Last resort: with no path to compare, nothing is left that could match.
    if (path.isEmpty())
        return false;
    const QStringList itemPaths = itemPathCandidates(item);
    for (const QString &candidate : itemPaths) {
        if (candidate == path || pathsEqual(candidate, path))
            return true;
    }
    return false;
}

} // namespace orvia
