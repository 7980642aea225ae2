// The detail pages of Qobuz albums, playlists, artists and radios, and the completed records
// of albums and playlists. Items of the maker's cloud that point to Qobuz are resolved to the
// ids Qobuz knows them by first.
#include "sources/qobuz/qobuz_detail_lists.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/cloud/orvia_share.h"
#include "sources/qobuz/qobuz_playlist_pages.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

std::optional<int> numberAt(const Json *object, std::string_view key)
{
    const Json *value = object ? member(*object, key) : nullptr;
    // Only a JSON number counts. A total sent as the text "12" gives nothing, and so does a null
    // object, which spares callers a test of their own.
    if (!value || !value->is_number())
        return std::nullopt;
    return narrowToInt(integerPartOrDecimalText(value));
}

// "tracks"."total" when "tracks" is a map, else "tracks_count", when a number.
std::optional<int> tracksTotal(const Json &record)
{
    const Json *tracks = member(record, "tracks");
    if (tracks && tracks->is_object()) {
        // A map without a numeric total does not end the search: {"tracks": {"total": null},
        // "tracks_count": 12} still gives 12.
        if (std::optional<int> total = numberAt(tracks, "total"))
            return total;
    }
    return numberAt(&record, "tracks_count");
}

QList<Json> rowsOf(const Json &record)
{
    const Json *tracks = member(record, "tracks");
    return tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
}

bool isCatalogTrack(const Json &row)
{
    // One of these keys is enough. A row with none of them is taken for a shortened one, and
    // albumTracksPage then fetches the album again rather than use it.
    for (const char *key : {"streamable", "isrc", "performer", "hires"}) {
        if (hasMember(row, key))
            return true;
    }
    return false;
}

bool rawFlag(const Json &raw, std::string_view key)
{
    const Json *value = member(raw, key);
    // Strictly a true boolean; 1 or "true" reads as false.
    return value && value->is_boolean() && value->get<bool>();
}

// Whether Qobuz answered with an album: track rows, or a title and a usable id.
bool qobuzAlbumPayload(const Json &answer)
{
    // Rows alone are enough, even without a title. Failing that, an id of "0" counts as no id, so
    // an empty shell of a record is turned down and the next lookup id gets its chance.
    if (!rowsOf(answer).isEmpty())
        return true;
    const QString id = memberText(answer, "id").trimmed();
    return !memberText(answer, "title").trimmed().isEmpty() && !id.isEmpty() && id != u"0"_s;
}

Json overlaid(Json base, const Json &over)
{
    if (!base.is_object())
        base = Json::object();
    // The merge covers the top level alone: {"a": 1, "b": 2} under {"b": 3, "c": 4} gives a 1, b
    // 3, c 4, and a nested map such as "tracks" is replaced whole. Anything but a map in `over`
    // changes nothing.
    if (over.is_object())
        base.update(over); // each key of `over` replaces or joins base's, in place
    return base;
}

// The album record every track of an album page carries.
Json albumMapOf(const ContentItem &album, const Json &answer)
{
    QString id = QobuzDto::catalogId(album);
    if (id.isEmpty())
        id = album.id;
    Json map{{"id", toStd(id)}, {"title", toStd(album.title)}, {"source", "QOBUZ"}};
    // The answer comes second and so wins over the list's record where both hold a value; the
    // list's value stays where the answer has none.
    for (const Json *from : {&album.raw, &answer}) {
        for (const char *key : {"image", "artist", "label"}) {
            if (const Json *value = presentMember(*from, key))
                map[key] = *value;
        }
    }
    return map;
}

QList<ContentItem> completedTracks(
    QList<ContentItem> tracks, const ContentItem &album, const Json &answer)
{
    const Json albumMap = albumMapOf(album, answer);
    for (ContentItem &track : tracks) {
        // Fills gaps only. A track with its own picture or its own album map keeps it, so tracks
        // that belong to another album are not relabelled.
        if ((!track.imageUrl || track.imageUrl->isEmpty()) && album.imageUrl)
            track.imageUrl = album.imageUrl;
        const Json *own = member(track.raw, "album");
        if (!own || !own->is_object())
            track.raw["album"] = albumMap;
    }
    return tracks;
}

// The picture a shared playlist shows: its own web address, else its record's thumbnail.
QString rowKeys(const Json &row)
{
    QStringList keys;
    if (row.is_object()) {
        // Collects names without values: {"id": 1, "title": "x"} gives "id,title". A row that is
        // not a map gives an empty text.
        for (const auto &[key, value] : row.items())
            keys.append(fromStd(key));
    }
    return keys.join(u',');
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ContentPage> QobuzDetailLists::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    const QString dataType = memberText(item.raw, "dataType").trimmed();
    if (dataType == u"TRACK"_s || dataType == u"EXTERNAL_TRACK"_s) {
        // Such an item stands for a single track, so it has one page, and a later offset reports
        // the total of 1 without a request. This branch comes before requireUser below, so a cloud
        // feed track does not ask for a Qobuz login here.
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 1};
        if (dataType == u"EXTERNAL_TRACK"_s)
            co_return co_await feedExternalTrack(std::move(item));
        // The cloud function is optional in the inputs and is tested before the call.
        if (!m_ctx.in().cloud.feedTracks)
            co_return ContentPage{.items = {}, .total = 0};
        co_return co_await m_ctx.in().cloud.feedTracks(std::move(item));
    }
    if (!memberText(item.raw, "_radio").isEmpty()) {
        // A radio is fetched whole for the first page. Asking again for a later offset would start
        // another radio request, so paging ends here.
        if (offset >= 1)
            co_return ContentPage{};
        QList<ContentItem> tracks = co_await detailItems(std::move(item));
        // Counted before the list is moved into the page; read afterwards, the size would be that
        // of a moved-from list.
        const int count = int(tracks.size());
        co_return ContentPage{.items = std::move(tracks), .total = count};
    }
    const QobuzUser user = m_ctx.requireUser();
    switch (item.kind) {
    case ContentItemKind::album:
        // The first page already holds the album's whole track list, so a further page would
        // repeat it.
        if (offset > 0)
            co_return ContentPage{};
        co_return co_await albumTracksPage(std::move(item), user.authToken);
    case ContentItemKind::playlist:
        // Without a limit DetailPage applies, and a limit of 0 or less is raised to 1, so no empty
        // page is asked for.
        co_return co_await m_playlists.anyPlaylistPage(std::move(item),
            qMax(1, limit.value_or(QobuzSourceContext::DetailPage)), offset, user.authToken);
    case ContentItemKind::artist: {
        if (offset > 0)
            co_return ContentPage{};
        QList<ContentItem> albums = co_await detailItems(std::move(item));
        const int count = int(albums.size());
        co_return ContentPage{.items = std::move(albums), .total = count};
    }
    default:
        break;
    }
    co_return ContentPage{};
}

QCoro::Task<QList<ContentItem>> QobuzDetailLists::detailItems(ContentItem item)
{
    // "artist" and "album" pick their own radio, and any other text that is not empty means a
    // track radio. This is settled before the kind, since a radio item may carry the kind of its
    // seed.
    const QString radio = memberText(item.raw, "_radio");
    if (radio == u"artist"_s)
        co_return co_await artistRadio(std::move(item));
    if (radio == u"album"_s)
        co_return co_await albumRadio(std::move(item));
    if (!radio.isEmpty())
        co_return co_await trackRadio(std::move(item));
    const QobuzUser user = m_ctx.requireUser();
    QobuzContentDioService &content = m_ctx.content();
    switch (item.kind) {
    case ContentItemKind::album: {
        // As many as the play path asks for, so that long albums are whole.
        const Json answer = co_await content.albumDetail(
            user.authToken, QobuzDto::catalogId(item), QobuzSourceContext::AlbumPlayLimit);
        QList<ContentItem> tracks
            = QobuzDto::items(ORVIA_UNIT::rowsOf(answer), ContentItemKind::track);
        co_return ORVIA_UNIT::completedTracks(std::move(tracks), item, answer);
    }
    case ContentItemKind::playlist: {
        const PlayProgress noProgress;
        co_return co_await m_playlists.allTracks(std::move(item), user.authToken, noProgress);
    }
    case ContentItemKind::artist: {
        const Json answer = co_await content.artistDetail(user.authToken, item.id, u"albums"_s);
        const Json *albums = member(answer, "albums");
        const Json *items = albums && albums->is_object() ? member(*albums, "items") : nullptr;
        if (!items || !items->is_array())
            co_return QList<ContentItem>();
        // trackRows serves for albums too: it takes the rows out of the map, and the kind passed
        // to items decides what they become. The checks above make sure "items" is an array first.
        co_return QobuzDto::items(QobuzDto::trackRows(*albums), ContentItemKind::album);
    }
    default:
        break;
    }
    co_return QList<ContentItem>();
}

QCoro::Task<ContentPage> QobuzDetailLists::albumTracksPage(ContentItem album, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const QString catalogId = QobuzDto::catalogId(album);
    const QStringList lookupIds = qobuz_records::albumLookupIds(album);
    const QList<Json> embedded = rowsOf(album.raw);
    // The total the list's record claims. It decides below whether the embedded tracks are the
    // whole album.
    const std::optional<int> expected = tracksTotal(album.raw);
    const QString expectedText = expected ? QString::number(*expected) : u"null"_s;
    Logging::d(u"[QobuzAlbum] title="_s + album.title + u" playId="_s + catalogId + u" itemId="_s
        + album.id + u" qobuz_id="_s + memberText(album.raw, "qobuz_id") + u" clientKey="_s
        + memberText(album.raw, "clientKey") + u" embeddedTracks="_s
        + QString::number(embedded.size()) + u" tracks_count="_s
        + memberText(album.raw, "tracks_count"));

    // Embedded tracks are used only when there are some, all look like catalogue rows and the
    // known total is reached. With a total of 12, 12 rows are used and 10 lead to a new fetch, as
    // does an unknown total. The test for empty matters because all_of is true for an empty list.
    const bool complete = !embedded.isEmpty()
        && std::all_of(embedded.cbegin(), embedded.cend(), isCatalogTrack) && expected
        && embedded.size() >= *expected;
    std::optional<Json> answer;
    if (complete) {
        // The embedded record takes the place of an answer, so both ways run through the same
        // parsing below.
        answer = album.raw;
        Logging::d(u"[QobuzAlbum] using embedded tracks rows="_s + QString::number(embedded.size())
            + u" total="_s + expectedText);
    } else {
        if (!embedded.isEmpty())
            Logging::d(u"[QobuzAlbum] embedded incomplete rows="_s
                + QString::number(embedded.size()) + u" total="_s + expectedText
                + u" \u2192 refetch limit="_s
                + QString::number(QobuzSourceContext::AlbumPlayLimit));
        answer = co_await albumRecordOverIds(lookupIds, token);
        alive.check();
        if (!answer) {
            // No id brought a record at all, so the maker's cloud is asked for the album's tracks.
            // When it has none either, the page is empty and nothing is thrown.
            const std::optional<ContentPage> cloud = co_await orviaMemberAlbumTracks(album);
            alive.check();
            co_return cloud.value_or(ContentPage{});
        }
    }

    // Read again from the record now in use, since a fetched one may give another total than the
    // list did.
    const std::optional<int> total = tracksTotal(*answer);
    const QList<Json> rows = rowsOf(*answer);
    QList<ContentItem> tracks = QobuzDto::items(rows, ContentItemKind::track);
    Logging::d(u"[QobuzAlbum] parsed="_s + QString::number(tracks.size()) + u" total="_s
        + (total ? QString::number(*total) : u"null"_s));
    // A record can exist and still yield no tracks, either because it has no rows or because none
    // could be parsed. Both try the cloud; the second also logs the first row's keys, which show
    // what shape arrived.
    if (tracks.isEmpty()) {
        if (std::optional<ContentPage> cloud = co_await orviaMemberAlbumTracks(album))
            co_return *cloud;
        alive.check();
        if (!rows.isEmpty())
            Logging::d(u"[QobuzAlbum] parse miss keys="_s + rowKeys(rows.first()) + u" id="_s
                + memberText(rows.first(), "id") + u" title="_s
                + memberText(rows.first(), "title"));
    }
    co_return ContentPage{
        .items = completedTracks(std::move(tracks), album, *answer), .total = total};
}

QCoro::Task<std::optional<Json>> QobuzDetailLists::albumRecordOverIds(
    QStringList lookupIds, QString token)
{
    using namespace ORVIA_UNIT;
    // Holds a record that has data but no track rows. Its title, picture or total may still help
    // when no id does better.
    std::optional<Json> fallback;
    QString lastError;
    for (const QString &id : lookupIds) {
        std::optional<Json> found;
        try {
            found = co_await m_ctx.content().albumDetail(
                token, id, QobuzSourceContext::AlbumPlayLimit);
        } catch (const std::exception &error) {
            lastError = Logging::describe(error);
            Logging::d(u"[QobuzAlbum] album/get fail id="_s + id + u" err="_s + lastError);
            // One failed id does not end the search, since the ids are alternatives for the same
            // album. The error is kept for the log line after the loop.
            continue;
        }
        const QList<Json> rows = rowsOf(*found);
        const Json *tracks = member(*found, "tracks");
        Logging::d(u"[QobuzAlbum] album/get id="_s + id + u" rawRows="_s
            + QString::number(rows.size()) + u" tracks_total="_s
            + (tracks && tracks->is_object() ? memberText(*tracks, "total") : QString())
            + u" tracks_count="_s + memberText(*found, "tracks_count"));
        // The first record with rows ends the search. For ids A, B, C where A fails, B has no rows
        // and C has rows, C is returned; if C failed as well, B would be.
        if (!rows.isEmpty())
            co_return found;
        if (found->is_object() && !found->empty())
            fallback = std::move(found);
    }
    if (!fallback)
        Logging::d(u"[QobuzAlbum] no album json lastError="_s + lastError);
    co_return fallback;
}

QCoro::Task<std::optional<ContentPage>> QobuzDetailLists::orviaMemberAlbumTracks(ContentItem album)
{
    const std::optional<QString> cloudId = qobuz_records::distinctOrviaAlbumId(album);
    if (!cloudId || !m_ctx.in().cloud.albumTracks)
        co_return std::nullopt;
    ContentItem cloudAlbum = album;
    // A copy is changed, so the caller's album keeps its Qobuz id, which it still needs for the
    // album map of the tracks. The cloud function gets its id under both keys.
    cloudAlbum.raw["id"] = toStd(*cloudId);
    cloudAlbum.raw["_orviaAlbumId"] = toStd(*cloudId);
    ContentPage page = co_await m_ctx.in().cloud.albumTracks(
        std::move(cloudAlbum), QobuzSourceContext::CloudAlbumPage);
    // An empty page becomes no value, so callers can go on to their own fallback with a single
    // test.
    if (page.items.isEmpty())
        co_return std::nullopt;
    Logging::d(u"[QobuzAlbum] orvia member album tracks id="_s + *cloudId + u" rows="_s
        + QString::number(page.items.size()));
    co_return page;
}

QCoro::Task<ContentItem> QobuzDetailLists::albumDetail(ContentItem item)
{
    using namespace ORVIA_UNIT;
    // Cloud playlists marked "isOrvia" are left as they are, since their details do not come from
    // Qobuz; they pass the next test and return unchanged.
    if (item.kind == ContentItemKind::playlist && !rawFlag(item.raw, "isOrvia"))
        co_return co_await hydratedPlaylist(std::move(item));
    if (item.kind != ContentItemKind::album)
        co_return item;
    // Taken before the records are merged, because the merge puts the Qobuz id into "id" and the
    // cloud id could not be found there afterwards.
    const std::optional<QString> cloudId = qobuz_records::distinctOrviaAlbumId(item);
    std::optional<QobuzUser> user;
    QStringList ids;
    try {
        user = m_ctx.requireUser();
        ids = qobuz_records::albumLookupIds(item);
    } catch (const std::exception &) {
        // Without a login the page shows what the list gave.
        user.reset();
    }
    if (user) {
        for (const QString &lookupId : std::as_const(ids)) {
            Json answer;
            try {
                answer = co_await m_ctx.content().albumDetail(user->authToken, lookupId);
            } catch (const std::exception &) {
                continue;
            }
            // An answer may arrive without being an album. It is treated like a failed request,
            // and the next id is tried.
            if (!qobuzAlbumPayload(answer))
                continue;
            // The id Qobuz gives for itself comes first, then the id that found the album, then
            // the item's own, so the result does not end up with an empty id while the item has
            // one.
            QString id = presentMemberText(answer, "id").value_or(lookupId);
            if (id.isEmpty())
                id = item.id;
            Json raw = overlaid(item.raw, answer);
            raw["id"] = toStd(id);
            raw["source"] = "QOBUZ";
            // The answer was laid over the list's record and may have replaced this key, so the
            // list's value is put back.
            if (const Json *clientKey = member(item.raw, "clientKey"))
                raw["clientKey"] = *clientKey;
            if (cloudId)
                raw["_orviaAlbumId"] = toStd(*cloudId);
            // Title and picture stay as the list showed them, so the page does not change its
            // heading when the details arrive. The subtitle is filled from the artist's name only
            // when it was empty.
            QString subtitle = item.subtitle;
            if (subtitle.isEmpty()) {
                const Json *artist = member(answer, "artist");
                subtitle = artist && artist->is_object() ? memberText(*artist, "name") : QString();
            }
            co_return ContentItem{.kind = ContentItemKind::album,
                .id = id,
                .title = item.title,
                .subtitle = subtitle,
                .imageUrl = item.imageUrl,
                .raw = std::move(raw)};
        }
    }
    // Reached without a login or when no id gave an album. The cloud id is still noted, so later
    // steps can ask the cloud for the tracks.
    if (cloudId)
        item.raw["_orviaAlbumId"] = toStd(*cloudId);
    co_return item;
}

QCoro::Task<ContentItem> QobuzDetailLists::hydratedPlaylist(ContentItem playlist)
{
    using namespace ORVIA_UNIT;
    // The client key is the id Qobuz knows a cloud playlist by, so it goes before the item's own
    // id. With neither, there is nothing to ask for.
    QString key = memberText(playlist.raw, "clientKey").trimmed();
    if (key.isEmpty())
        key = playlist.id.trimmed();
    if (key.isEmpty())
        co_return playlist;
    std::optional<ContentItem> mapped;
    try {
        const QobuzUser user = m_ctx.requireUser();
        const Json answer = co_await m_ctx.content().playlistDetail(user.authToken, key);
        mapped = QobuzDto::item(answer, ContentItemKind::playlist);
    } catch (const std::exception &) {
        // Any failure, a missing login included, leaves the playlist as the list gave it.
        mapped.reset();
    }
    if (!mapped)
        co_return playlist;
    const QString qobuzId = mapped->id.trimmed();
    // The id from the answer replaces the key used for asking, so later requests use the one Qobuz
    // itself reports.
    const QString clientKey = qobuzId.isEmpty() ? key : qobuzId;
    const QString newId = clientKey.isEmpty() ? playlist.id : clientKey;
    Json raw = overlaid(playlist.raw, mapped->raw);
    const QString ownId = memberText(playlist.raw, "id").trimmed();
    // A record with an id of its own keeps it. With "id" 55 and the Qobuz id 901, the raw "id"
    // stays 55 while clientKey and the item's id become 901; with equal ids, or none in the
    // record, it is 901.
    if (!ownId.isEmpty() && ownId != qobuzId)
        raw["id"] = playlist.raw["id"];
    else if (!qobuzId.isEmpty())
        raw["id"] = toStd(qobuzId);
    else if (const Json *own = member(playlist.raw, "id"))
        raw["id"] = *own;
    raw["source"] = "QOBUZ";
    raw["clientKey"] = toStd(clientKey);
    // Set again after the merge, so an answer that carries this key with another value cannot take
    // the mark away.
    if (rawFlag(playlist.raw, "_qobuzMyPlaylist"))
        raw["_qobuzMyPlaylist"] = true;
    // Moved last: the id and the raw record were read from it above. Title and subtitle therefore
    // come from Qobuz here, unlike for albums.
    ContentItem result = std::move(*mapped);
    result.id = newId;
    result.raw = std::move(raw);
    // When no completed picture is found, the one from the Qobuz answer stays.
    if (std::optional<QString> image = orvia_share::completedPicture(result, playlist))
        result.imageUrl = std::move(image);
    co_return result;
}

QCoro::Task<ContentPage> QobuzDetailLists::feedExternalTrack(ContentItem item)
{
    // The client key goes before the item's id, and without either the page is empty with a total
    // of 0, before a login is asked for.
    const QString key = presentMemberText(item.raw, "clientKey").value_or(item.id);
    if (key.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    std::optional<ContentItem> track;
    try {
        const QobuzUser user = m_ctx.requireUser();
        const Json answer = co_await m_ctx.content().trackDetail(user.authToken, key);
        track = QobuzDto::item(answer, ContentItemKind::track);
    } catch (const std::exception &) {
        // A failure is shown as an empty page and not thrown, so one track that cannot be reached
        // does not break the feed page that opened it.
        track.reset();
    }
    if (!track)
        co_return ContentPage{.items = {}, .total = 0};
    co_return ContentPage{.items = {*track}, .total = 1};
}

QCoro::Task<Json> QobuzDetailLists::trackDetails(ContentItem item)
{
    const QobuzUser user = m_ctx.requireUser();
    // Hands back the raw record, not a ContentItem, and lets failures through to the caller.
    co_return co_await m_ctx.content().trackDetail(user.authToken, item.id);
}

QCoro::Task<QList<ContentItem>> QobuzDetailLists::trackRadio(ContentItem item)
{
    const QobuzUser user = m_ctx.requireUser();
    const Json answer = co_await m_ctx.content().trackRadio(user.authToken, item.id);
    // The three radios differ in the request alone. Each reads the rows under "tracks", and a
    // missing login or a failed request is thrown.
    co_return QobuzDto::items(qobuz_records::coll(answer, "tracks"), ContentItemKind::track);
}

QCoro::Task<QList<ContentItem>> QobuzDetailLists::albumRadio(ContentItem item)
{
    const QobuzUser user = m_ctx.requireUser();
    const Json answer = co_await m_ctx.content().albumRadio(user.authToken, item.id);
    co_return QobuzDto::items(qobuz_records::coll(answer, "tracks"), ContentItemKind::track);
}

QCoro::Task<QList<ContentItem>> QobuzDetailLists::artistRadio(ContentItem item)
{
    const QobuzUser user = m_ctx.requireUser();
    const Json answer = co_await m_ctx.content().artistRadio(user.authToken, item.id);
    co_return QobuzDto::items(qobuz_records::coll(answer, "tracks"), ContentItemKind::track);
}

} // namespace orvia
