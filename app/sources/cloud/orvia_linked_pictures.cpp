// The pictures of the cloud rows: the cloud's image fields rewritten for the connected
// streamer, then the member's own tracks looked up in the streamer's music database, first all
// at once by file-item id, then a few by play path.

#include "sources/cloud/orvia_linked_context.h"

#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "usecases/orvia_content_image.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace linked_images_detail {

// Play-path look-ups cost up to two requests per track, so at most 12 tracks are tried, in groups
// of 5, 5 and 2.
constexpr qsizetype MaxPathLookUps = 12;
constexpr qsizetype PathLookUpGroup = 5;

// A missing URL or a bare relative path counts as no picture, which makes a local track eligible
// for the look-up.
bool hasUsableImage(const ContentItem &item)
{
    const QString url = item.imageUrl.value_or(QString());
    return url.startsWith(u"http://"_s) || url.startsWith(u"https://"_s)
        || url.contains(u"/v1/albumarts/"_s);
}

// Tries the two keys in order and accepts text of at least 8 ASCII letters, digits, underscores or
// hyphens that is not all digits. "a1b2c3d4" passes; "12345678" and "ab12" do not, and the next
// key is tried.
std::optional<QString> deviceFileItemId(const ContentItem &item)
{
    for (const char *key : {"clientKey", "#fii"}) {
        const QString text = memberText(item.raw, key).trimmed();
        if (text.size() < 8)
            continue;
        bool onlyDigits = true;
        bool allowed = true;
        for (const QChar c : text) {
            const bool digit = c >= u'0' && c <= u'9';
            onlyDigits = onlyDigits && digit;
            allowed = allowed
                && (digit || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'
                    || c == u'-');
        }
        if (allowed && !onlyDigits)
            return text;
    }
    return std::nullopt;
}

// Strips a leading "null" segment and makes the path absolute: "null/music/a.flac" and
// "/null/music/a.flac" both become "/music/a.flac". Missing values and the words "null" and
// "undefined" give an empty string, meaning no path.
QString normalizeLocalPath(const Json *value)
{
    QString text = value ? lenientTextForm(*value).trimmed() : QString();
    if (text.isEmpty() || text == u"null"_s || text == u"undefined"_s)
        return {};
    if (text.startsWith(u"null/"_s))
        text = u'/' + text.mid(5);
    // mid(5) keeps the slash after "null", so the result is still absolute.
    if (text.startsWith(u"/null/"_s))
        text = text.mid(5);
    if (!text.startsWith(u'/'))
        text.prepend(u'/');
    return text;
}

QString localPlayPath(const Json &raw)
{
    if (!raw.is_object())
        return {};
    // The order is the preference: the first key that yields a path wins.
    for (const char *key : {"playUrl", "#pat", "path", "identificationKey"}) {
        const QString path = normalizeLocalPath(presentMember(raw, key));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool isLocalMusicTrack(const ContentItem &item)
{
    if (item.kind != ContentItemKind::track)
        return false;
    QString tag = memberText(item.raw, "type");
    if (tag.isEmpty())
        tag = memberText(item.raw, "source");
    tag = tag.toUpper().trimmed();
    static const QSet<QString> streaming{u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"QOBUZ"_s, u"BUGS"_s,
        u"APPLE_MUSIC"_s, u"YOUTUBE"_s, u"ZIRUZIRUZ"_s, u"AMAZON"_s, u"AMAZON_MUSIC"_s, u"KUGOU"_s,
        u"YTMUSIC"_s};
    // Must come before the path test at the end, or a streaming track that carries a play path
    // would be taken for a file on the streamer.
    if (streaming.contains(tag))
        return false;
    if (tag == u"MUSIC"_s || tag == u"VIDEO"_s)
        return true;
    // These tags do not tell where a track lives, so a file-item id is taken as proof. Without
    // one, the play path decides.
    if ((tag.isEmpty() || tag == u"ORVIA"_s || tag == u"UNITED"_s) && deviceFileItemId(item))
        return true;
    return !localPlayPath(item.raw).isEmpty();
}

bool needsLookUp(const ContentItem &item)
{
    return isLocalMusicTrack(item) && !hasUsableImage(item);
}

// The record of `tracks` that is the file at `path`; the only one when just one came back.
std::optional<MusicTrackDTO> bestTrackForPath(
    const QList<MusicTrackDTO> &tracks, const QString &path)
{
    if (tracks.isEmpty())
        return std::nullopt;
    // Compared without case, and as a suffix in both directions, since the two sides may start
    // from different roots. A shared file name is enough: "/music/a.flac" matches
    // "/mnt/usb/a.flac". The first match in reply order is returned.
    const QString wanted = path.toLower();
    const QStringList segments = wanted.split(u'/', Qt::SkipEmptyParts);
    const QString name = segments.isEmpty() ? wanted : segments.last();
    for (const MusicTrackDTO &track : tracks) {
        const QString own = track.path.value_or(QString()).toLower();
        if (own.isEmpty())
            continue;
        if (own == wanted || own.endsWith(wanted) || wanted.endsWith(own)
            || (!name.isEmpty() && own.endsWith(name)))
            return track;
    }
    if (tracks.size() == 1)
        return tracks.first();
    return std::nullopt;
}

Json trackQuery(int count, const char *filterType, const QString &filter)
{
    Json query = Json::object();
    query["first_item_idx"] = 0;
    query["max_item_count"] = count;
    query["sort"] = "title";
    query["order"] = "asc";
    query["filter_type"] = filterType;
    query["filter_string"] = toStd(filter);
    return query;
}

// Errors, missing data and exceptions all count as not found, so the caller can go on to its next
// query. Arguments are taken by value because the coroutine outlives the call that started it.
QCoro::Task<std::optional<MusicTrackDTO>> findByQuery(
    MusicRepository *music, QString base, Json query, QString path)
{
    try {
        const ResultValue<TracksResponse> result = co_await music->fetchTracks(base, query);
        if (result.error || !result.data || !result.data->tracks)
            co_return std::nullopt;
        co_return bestTrackForPath(*result.data->tracks, path);
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> albumArtUrlForPath(
    MusicRepository *music, QString base, QString path, QString title)
{
    // The path query asks for 5 records. Only if none fits does a title query ask for 20, and its
    // results are still matched against the path, so a shared title alone does not pick one of
    // several records.
    std::optional<MusicTrackDTO> pick
        = co_await findByQuery(music, base, trackQuery(5, "path", path), path);
    const QString trimmedTitle = title.trimmed();
    if (!pick && !trimmedTitle.isEmpty())
        pick = co_await findByQuery(music, base, trackQuery(20, "title", trimmedTitle), path);
    if (!pick)
        co_return std::nullopt;
    co_return orviaAlbumArtUrl(base, pick->albumId);
}

QCoro::Task<QList<ContentItem>> byFileItemIds(
    MusicRepository *music, QList<ContentItem> items, QString base)
{
    QStringList ids;
    // Maps each id to all its rows, so an id is requested once however often it occurs. If rows 0
    // and 3 share an id, one request entry fills both.
    QHash<QString, QList<qsizetype>> rowsById;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!needsLookUp(items.at(i)))
            continue;
        if (const auto id = deviceFileItemId(items.at(i))) {
            if (!rowsById.contains(*id))
                ids.append(*id);
            rowsById[*id].append(i);
        }
    }
    if (ids.isEmpty())
        co_return items;
    ResultValue<TracksByIdsResponse> result;
    try {
        result = co_await music->fetchVideoTracksByIds(base, ids);
    } catch (...) {
        // Pictures are optional: on a failed or empty answer the rows go back unchanged and can
        // still be tried by play path.
        co_return items;
    }
    if (result.error || !result.data || !result.data->tracks || result.data->tracks->isEmpty())
        co_return items;
    for (const MusicTrackDTO &track : std::as_const(*result.data->tracks)) {
        const auto url = orviaAlbumArtUrl(base, track.albumId);
        if (!url || url->isEmpty())
            continue;
        QSet<qsizetype> rows;
        // A record may be known by either key. The set keeps a row from being listed twice when
        // both keys lead to it.
        for (const auto &key : {track.fileItemId, track.idx}) {
            if (key)
                for (const qsizetype row : rowsById.value(*key))
                    rows.insert(row);
        }
        for (const qsizetype row : std::as_const(rows)) {
            if (row >= 0 && row < items.size())
                items[row].imageUrl = *url;
        }
    }
    co_return items;
}

QCoro::Task<QList<ContentItem>> byPlayPath(
    MusicRepository *music, QList<ContentItem> items, QString base)
{
    QList<qsizetype> candidates;
    // Rows that got a picture by id no longer need a look-up, so the 12 places go to those still
    // without one, in list order.
    for (qsizetype i = 0; i < items.size() && candidates.size() < MaxPathLookUps; ++i) {
        if (needsLookUp(items.at(i)) && !localPlayPath(items.at(i).raw).isEmpty())
            candidates.append(i);
    }
    for (qsizetype start = 0; start < candidates.size(); start += PathLookUpGroup) {
        const qsizetype end = std::min(start + PathLookUpGroup, candidates.size());
        std::vector<QCoro::Task<std::optional<QString>>> group;
        for (qsizetype c = start; c < end; ++c) {
            const ContentItem &item = items.at(candidates.at(c));
            // A QCoro task starts running when it is created, so the requests of a group are out
            // together. Each gets its own copy of path and title and does not depend on items
            // changing later.
            group.push_back(albumArtUrlForPath(music, base, localPlayPath(item.raw), item.title));
        }
        for (qsizetype c = start; c < end; ++c) {
            // Results are collected in the order they were started; c - start turns the candidate
            // index into the place within the group. The next group starts only when this one is
            // done.
            const std::optional<QString> url = co_await std::move(group[std::size_t(c - start)]);
            if (url && !url->isEmpty())
                items[candidates.at(c)].imageUrl = *url;
        }
    }
    co_return items;
}

} // namespace linked_images_detail

QList<ContentItem> OrviaLinkedContext::withResolvedImages(QList<ContentItem> items) const
{
    if (items.isEmpty())
        return items;
    // Without a device getter a default connection is used, so the rewriting still runs.
    const DeviceConnection connection = m_device ? m_device() : DeviceConnection{};
    return withOrviaContentImages(std::move(items), connection);
}

QCoro::Task<QList<ContentItem>> OrviaLinkedContext::resolveTrackImages(QList<ContentItem> items)
{
    // Rewriting comes first because the look-up judges each picture by its URL, and a rewritten
    // one may already be usable.
    co_return co_await enrichMusicImagesFromDevice(withResolvedImages(std::move(items)));
}

QCoro::Task<QList<ContentItem>> OrviaLinkedContext::enrichMusicImagesFromDevice(
    QList<ContentItem> items)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const DeviceConnection connection = m_device ? m_device() : DeviceConnection{};
    const std::optional<QString> base = connection.musicApiBase();
    // Without a music API address there is nothing to ask, so the rows are returned as they came.
    if (!base || items.isEmpty())
        co_return items;
    MusicRepository *music = &m_services.music;
    items = co_await linked_images_detail::byFileItemIds(music, std::move(items), *base);
    // The first look-up suspends, so the owner may be gone by now; the check ends the call before
    // the second round of requests starts.
    alive.check();
    co_return co_await linked_images_detail::byPlayPath(music, std::move(items), *base);
}

} // namespace orvia
