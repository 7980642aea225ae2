/*
 * Builds the module lists of the album, artist and category pages and serves the curated albums,
 * search, favourites, playlist deletion and artist pictures. Most calls follow one path: an extra
 * map goes through body(), a content service call is awaited, dataOrEmpty and list pick the rows,
 * and KugouDto turns them into items. Album and artist pages are made of slots, one task per
 * section, which either a single list or a listener consumes. Page sections, search and tag groups
 * turn a failure into an empty result, while curated albums, favourites and playlist deletion let
 * it reach the caller.
 */
#include "sources/kugou/kugou_content_interceptor.h"

#include "core/app_error.h"
#include "core/content_module_slots.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "services/newpipe/newpipe_dio_service.h"
#include "sources/kugou/kugou_interceptor.h"
#include "sources/kugou/kugou_utils.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int SectionSize = 20;
constexpr int RelatedVideos = 20;
// A reported total at or above this is not taken as a count; fetchPerfectionAlbums then works out
// its own.
constexpr qint64 UnknownTotal = 2147483647;

// Only a track list gets a trackLimit, here 5 rows; other layouts keep the module's default. The
// path and type go into viewAll, so they have to describe the same rows that the section previews.
ContentModule section(QString title, QList<ContentItem> items, ContentModuleLayout layout,
    QString path, const char *type)
{
    ContentModule module;
    module.title = std::move(title);
    module.items = std::move(items);
    module.layout = layout;
    module.chipRows = 1;
    if (layout == ContentModuleLayout::trackList)
        module.trackLimit = 5;
    module.viewAll = ContentViewAll{.path = std::move(path), .type = QString::fromLatin1(type)};
    return module;
}

// Accepts a map, or a list whose first entry is looked into by the same rule, so [[{"intro":
// "x"}]] gives "x". An empty list, or a value that is neither list nor map, gives an empty text.
QString introOf(const Json &value)
{
    if (value.is_array())
        return value.empty() ? QString() : introOf(value.front());
    if (value.is_object())
        return memberText(value, "intro");
    return {};
}

// Tries the entry stored under the artist's id first, since it surely belongs to this artist. Only
// when that has no intro does the first row of "singers" or "infos" answer, which fits because the
// request names a single artist.
QString artistIntro(const Json &reply, const QString &artistId)
{
    const Json *data = KugouContentInterceptor::dataMap(reply);
    if (!data)
        return {};
    const Json *infos = presentMember(*data, "singer_infos");
    if (infos && infos->is_object()) {
        const Json *entry = presentMember(*infos, artistId.toStdString());
        const QString intro = entry ? introOf(*entry) : QString();
        if (!intro.isEmpty())
            return intro;
    }
    // list drops entries that are not maps, so the first row here is the first map, not
    // necessarily the first entry.
    const QList<Json> rows
        = KugouContentInterceptor::list(firstPresentMember(*data, {"singers", "infos"}));
    return rows.isEmpty() ? QString() : introOf(rows.first());
}

// Wraps a text that is already known in a task, so that it can stand in the same slot list as
// sections still waiting for a reply.
QCoro::Task<std::optional<ContentModule>> aboutSlot(std::optional<QString> text)
{
    co_return aboutContentModule(text);
}

// A missing member is written as "null", which keeps both places of the error message filled.
QString jsonText(const Json *value)
{
    return value ? lenientTextForm(*value) : u"null"_s;
}

} // namespace ORVIA_UNIT
} // namespace

// Album page.

QCoro::Task<std::optional<ContentModule>> KugouContentInterceptor::relatedVideosSlot(
    ContentItem album)
{
    // Joins only the parts that have text, so no stray space enters the query: "Dawn" and
    // "Northline" give "Dawn Northline", and "Dawn" with a blank subtitle gives "Dawn".
    QStringList words;
    for (const QString &part : {album.title.trimmed(), album.subtitle.trimmed()}) {
        if (!part.isEmpty())
            words.append(part);
    }
    const QString query = words.join(u' ');
    // With neither title nor subtitle there is nothing to look for, and no request is sent.
    if (query.isEmpty())
        co_return std::nullopt;
    try {
        const QList<Json> rows = co_await m_in.services.newpipe.search(query);
        // ZiruzIruzDto::items is handed one Json list, so the separate rows are gathered into one
        // first.
        Json records = Json::array();
        for (const Json &row : rows)
            records.push_back(row);
        // mid cuts after 20 items and returns a shorter list whole.
        co_return ziruzIruzContentModule(
            ZiruzIruzDto::items(records).mid(0, ORVIA_UNIT::RelatedVideos));
    } catch (const std::exception &) {
        // No related videos.
    }
    co_return std::nullopt;
}

// The order of the pushes is the order of the slots: videos, then the about text. The text needs
// no request, as it comes from the album's own record.
ContentModuleSlots KugouContentInterceptor::albumModuleSlots(const ContentItem &album)
{
    ContentModuleSlots slots;
    slots.push_back(relatedVideosSlot(album));
    slots.push_back(ORVIA_UNIT::aboutSlot(presentMemberText(album.raw, "intro")));
    return slots;
}

// This is a plain function that hands on the task it gets, not a coroutine. Its album is gone once
// it returns, while the slots may still be running; that is why the slot coroutines take their
// arguments by value. Changing one to a reference parameter would leave it dangling.
QCoro::Task<QList<ContentModule>> KugouContentInterceptor::albumModules(ContentItem album)
{
    return contentModulesFromSlots(albumModuleSlots(album));
}

// Uses the same slots as albumModules, so both ways of loading the page show the same sections;
// only the delivery through the listener differs.
QCoro::Task<> KugouContentInterceptor::watchAlbumModules(
    ContentItem album, ContentModulesListener listener)
{
    return contentModuleSlotStream(albumModuleSlots(album), std::move(listener));
}

// Artist page.

QCoro::Task<std::optional<ContentModule>> KugouContentInterceptor::artistListSlot(
    QCoro::Task<Json> request, bool songs, QString artistId, qint64 sort)
{
    try {
        const Json reply = co_await std::move(request);
        // data points into reply or at a shared empty map, so reply has to stay alive as long as
        // data is used.
        const Json &data = dataOrEmpty(reply);
        // The sort is part of the path, so that the full list can be opened in the order of the
        // preview: artist 123 with sort 1 gives "kugou|artist|songs|123|1".
        const QString path = (songs ? u"kugou|artist|songs|"_s : u"kugou|artist|albums|"_s)
            + artistId + u"|"_s + QString::number(sort);
        if (songs) {
            QList<ContentItem> items
                = KugouDto::items(list(presentMember(data, "songs")), ContentItemKind::track);
            // An empty section is left out rather than shown as a bare title.
            if (items.isEmpty())
                co_return std::nullopt;
            co_return ORVIA_UNIT::section(u"kugou_artist_songs"_s, std::move(items),
                ContentModuleLayout::trackList, path, "TRACK");
        }
        QList<ContentItem> items
            = KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album);
        if (items.isEmpty())
            co_return std::nullopt;
        co_return ORVIA_UNIT::section(u"kugou_artist_albums"_s, std::move(items),
            ContentModuleLayout::carousel, path, "ALBUM");
    } catch (const std::exception &) {
        // No ORVIA_UNIT::section.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ContentModule>> KugouContentInterceptor::artistAboutSlot(QString artistId)
{
    try {
        Json extra = Json::object();
        // The service takes a list of ids, so the single artist goes in as a list of one.
        extra["singer_ids"] = Json::array({artistId});
        const Json reply = co_await m_in.services.content.singerInfos(body(extra));
        co_return aboutContentModule(ORVIA_UNIT::artistIntro(reply, artistId));
    } catch (const std::exception &) {
        // No ORVIA_UNIT::section.
    }
    co_return std::nullopt;
}

ContentModuleSlots KugouContentInterceptor::artistModuleSlots(const ContentItem &artist)
{
    // The artist's record may carry a chosen sort for each section; 0 counts as no choice and
    // becomes 1 for songs and 3 for albums. The same value goes into the request and into the
    // section's path.
    qint64 trackSort = KugouUtils::toInt(presentMember(artist.raw, "kugou_artist_track_sort"));
    if (trackSort == 0)
        trackSort = 1;
    qint64 albumSort = KugouUtils::toInt(presentMember(artist.raw, "kugou_artist_album_sort"));
    if (albumSort == 0)
        albumSort = 3;
    // Both bodies ask for the first page of 20 and differ only in the sort. The lambda holds
    // artist by reference, so it may be used only within this call and must not be passed to a
    // slot.
    const auto request = [this, &artist](qint64 sort) {
        Json extra = Json::object();
        extra["singer_id"] = artist.id;
        extra["page"] = 1;
        extra["size"] = ORVIA_UNIT::SectionSize;
        extra["sort"] = sort;
        return body(extra);
    };
    ContentModuleSlots slots;
    KugouContentDioService &content = m_in.services.content;
    // A failure to build a body (the service not configured) empties the slots, as any other.
    std::optional<Json> songsBody;
    std::optional<Json> albumsBody;
    // Both bodies are built before either request is made, so a failure at the second one does not
    // leave a songs request running for a page that gets no slots.
    try {
        songsBody = request(trackSort);
        albumsBody = request(albumSort);
    } catch (const std::exception &) {
        return slots;
    }
    // QCoro tasks start when they are created, so the three sections load side by side and none
    // waits for the one before. The id is copied into each slot, as artist may end first.
    slots.push_back(artistListSlot(content.singerSongs(*songsBody), true, artist.id, trackSort));
    slots.push_back(artistListSlot(content.singerAlbums(*albumsBody), false, artist.id, albumSort));
    slots.push_back(artistAboutSlot(artist.id));
    return slots;
}

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::artistModules(ContentItem artist)
{
    return contentModulesFromSlots(artistModuleSlots(artist));
}

QCoro::Task<> KugouContentInterceptor::watchArtistModules(
    ContentItem artist, ContentModulesListener listener)
{
    return contentModuleSlotStream(artistModuleSlots(artist), std::move(listener));
}

// Category page.

QCoro::Task<QList<ContentModule>> KugouContentInterceptor::categoryModules(ContentItem category)
{
    try {
        Json extra = Json::object();
        extra["category_id"] = KugouUtils::categoryId(category.id);
        extra["page"] = 1;
        extra["size"] = ORVIA_UNIT::SectionSize;
        KugouContentDioService &content = m_in.services.content;
        // Both requests are created before the first await and therefore run at the same time.
        // Awaiting the songs before creating the albums request would add up the two waiting
        // times.
        QCoro::Task<Json> songsRequest = content.categoryDetail(u"songs"_s, body(extra));
        QCoro::Task<Json> albumsRequest = content.categoryDetail(u"albums"_s, body(extra));
        std::optional<Json> songsReply;
        // A songs failure is kept until the albums request has ended too, so that no request is
        // abandoned halfway. It has to be stored because co_await is not allowed inside a catch
        // block.
        std::exception_ptr failure;
        try {
            songsReply = co_await std::move(songsRequest);
        } catch (...) {
            failure = std::current_exception();
        }
        const Json albumsReply = co_await std::move(albumsRequest);
        // Past this line songsReply surely holds a value, which makes reading it below valid.
        if (failure)
            std::rethrow_exception(failure);
        QList<ContentModule> modules;
        QList<ContentItem> songs = KugouDto::items(
            list(presentMember(dataOrEmpty(*songsReply), "songs")), ContentItemKind::track);
        // Songs come before albums, and a list without items adds no module. The path keeps
        // category.id as given, while the requests use the id from KugouUtils::categoryId.
        if (!songs.isEmpty())
            modules.append(ORVIA_UNIT::section(u"kugou_artist_songs"_s, std::move(songs),
                ContentModuleLayout::trackList, u"kugou|category|songs|"_s + category.id, "TRACK"));
        QList<ContentItem> albums = KugouDto::items(
            list(presentMember(dataOrEmpty(albumsReply), "albums")), ContentItemKind::album);
        if (!albums.isEmpty())
            modules.append(ORVIA_UNIT::section(u"kugou_artist_albums"_s, std::move(albums),
                ContentModuleLayout::carousel, u"kugou|category|albums|"_s + category.id, "ALBUM"));
        co_return modules;
    } catch (const std::exception &error) {
        // One failed request empties the whole page, even when the other one answered; unlike the
        // artist page, the two sections stand or fall together.
        Logging::w(u"kugou category modules id="_s + category.id, Logging::describe(error));
    }
    co_return QList<ContentModule>{};
}

// Curated albums.

QCoro::Task<KugouContentInterceptor::Page> KugouContentInterceptor::fetchPerfectionAlbums(
    QList<KugouPerfectionFilterSelection> selection, int page)
{
    // Without a login the answer is an empty page and not an error, so a caller can't tell the two
    // apart from the result alone.
    if (token().isEmpty())
        co_return Page{};
    try {
        const KugouPerfectionApiArrays arrays
            = KugouPerfectionFilterSelection::toApiArrays(selection);
        Json typeIds = Json::array();
        for (const int id : arrays.typeIds)
            typeIds.push_back(id);
        Json children = Json::array();
        for (const QString &tags : arrays.tagIds)
            children.push_back(tags);
        Json extra = Json::object();
        extra["type_ids"] = std::move(typeIds);
        extra["type_ids_children"] = std::move(children);
        extra["page"] = page;
        extra["size"] = PerfectionPage;
        const Json reply = co_await m_in.services.content.perfectionSearch(body(extra));
        const Json *status = presentMember(reply, "status");
        // A reply without a status passes. One that has it must hold the number 1: both 1 and 1.0
        // pass, while 0 or the text "1" is a failure. The number check comes first because
        // get<double> throws on a text.
        if (status && !(status->is_number() && status->get<double>() == 1)) {
            throw std::runtime_error(("kugou perfection search failed: "
                + ORVIA_UNIT::jsonText(presentMember(reply, "error_code")) + u" "_s
                + ORVIA_UNIT::jsonText(presentMember(reply, "error_msg")))
                                         .toStdString());
        }
        const Json &data = dataOrEmpty(reply);
        Page result{
            .items = KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album)};
        result.total = KugouUtils::toInt(presentMember(data, "total"));
        // Without a usable total, one is estimated from the pages before this one plus the rows
        // received, and a full page adds 1 so that a further page seems to exist. With a
        // PerfectionPage of 50, a full page 2 gives 50 + 50 + 1 = 101, and a page 3 of 12 rows
        // gives 100 + 12 = 112, which ends the list.
        if (result.total >= ORVIA_UNIT::UnknownTotal) {
            const qint64 count = result.items.size();
            result.total
                = qint64(page - 1) * PerfectionPage + count + (count >= PerfectionPage ? 1 : 0);
        }
        co_return result;
    } catch (const std::exception &error) {
        Logging::w(u"kugou perfection search"_s, Logging::describe(error));
        // Passed on after logging, so that the caller can tell a failed search from one without
        // results.
        throw;
    }
}

QCoro::Task<QList<KugouPerfectionTagGroup>> KugouContentInterceptor::fetchPerfectionTagGroups()
{
    QList<KugouPerfectionTagGroup> groups;
    if (token().isEmpty())
        co_return groups;
    try {
        const Json reply = co_await m_in.services.content.perfectionTags(body());
        for (const Json &row : list(presentMember(dataOrEmpty(reply), "tags"))) {
            // A row that fromJson can't read is skipped and the remaining groups are kept.
            if (std::optional<KugouPerfectionTagGroup> group
                = KugouPerfectionTagGroup::fromJson(row))
                groups.append(std::move(*group));
        }
    } catch (const std::exception &error) {
        Logging::w(u"kugou perfection tags"_s, Logging::describe(error));
        // Drops the groups read before the failure, so the result is either the complete list or
        // an empty one.
        groups.clear();
    }
    co_return groups;
}

// Search.

QCoro::Task<ContentPage> KugouContentInterceptor::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    // Neither a missing login nor a blank query leads to a request.
    if (token().isEmpty() || query.trimmed().isEmpty())
        co_return ContentPage{};
    const int size = limit.value_or(ORVIA_UNIT::SectionSize);
    // Has to come before searchPage, which divides by the limit; a limit of 0 would be a division
    // by zero there.
    if (size < 1)
        co_return ContentPage{.items = {}, .total = 0};
    try {
        // The co_await has to stay inside the try, as a failure of searchPage is thrown at this
        // point and is turned into an empty page below.
        co_return co_await searchPage(std::move(query), kind, size, offset);
    } catch (const std::exception &) {
        // No results.
    }
    co_return ContentPage{};
}

// Needs a limit of at least 1, which search ensures. Failures are thrown to the caller.
QCoro::Task<ContentPage> KugouContentInterceptor::searchPage(
    QString query, ContentItemKind kind, int limit, int offset)
{
    const char *type = "song";
    // Stays null for a kind that has no case below, and a null key yields no rows.
    const char *rowsKey = nullptr;
    switch (kind) {
    case ContentItemKind::track:
        rowsKey = "songs";
        break;
    case ContentItemKind::artist:
        type = "singer", rowsKey = "singers";
        break;
    case ContentItemKind::album:
        type = "album", rowsKey = "albums";
        break;
    case ContentItemKind::playlist:
        type = "playlist", rowsKey = "playlists";
        break;
    default:
        break;
    }
    Json extra = Json::object();
    extra["keyword"] = query;
    // Pages count from 1 and the division rounds down: with a limit of 20, offset 40 asks for page
    // 3, and offset 30 for page 2, which starts at 20. Offsets should therefore be multiples of
    // the limit.
    extra["page"] = offset / limit + 1;
    extra["size"] = limit;
    const Json reply
        = co_await m_in.services.content.search(QString::fromLatin1(type), body(extra));
    const Json &data = dataOrEmpty(reply);
    const QList<Json> rows = rowsKey ? list(presentMember(data, rowsKey)) : QList<Json>();
    // The count beside "data" wins over the one inside it.
    const Json *total = presentMember(reply, "totalCount");
    if (!total)
        total = presentMember(data, "total");
    const qint64 count = KugouUtils::toInt(total);
    // A count below 1 is passed on as unknown, not as 0, and one too large for an int is capped
    // before the cast.
    std::optional<int> known;
    if (count >= 1)
        known = int(qMin<qint64>(count, std::numeric_limits<int>::max()));
    co_return ContentPage{.items = KugouDto::items(rows, kind), .total = known};
}

// Favourites.

bool KugouContentInterceptor::favoriteSupportedFor(const ContentItem &item) const
{
    // Among the items that isFreeSongs recognises, only tracks can be favourites.
    if (KugouDto::isFreeSongs(item) && item.kind != ContentItemKind::track)
        return false;
    switch (item.kind) {
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::artist:
    case ContentItemKind::track:
        return !item.id.isEmpty();
    default:
        return false;
    }
}

QCoro::Task<> KugouContentInterceptor::setFavorite(ContentItem item, bool favorite)
{
    if (token().isEmpty() || item.id.isEmpty())
        co_return;
    // 1 adds and 2 removes; the usage report further down sends the same number as its action.
    const int cmd = favorite ? 1 : 2;
    KugouContentDioService &content = m_in.services.content;
    Json extra = Json::object();
    int mediaType = 0;
    switch (item.kind) {
    case ContentItemKind::album: {
        extra["album_id"] = item.id;
        extra["cmd"] = cmd;
        const QString extraId = memberText(item.raw, "album_extra_id");
        // The extra id is sent only on removal and only when it has text. The stored Json value
        // itself is passed, so a number stays a number.
        if (!favorite && !extraId.isEmpty())
            extra["album_extra_id"] = *presentMember(item.raw, "album_extra_id");
        co_await content.favoriteOperAlbum(body(extra));
        mediaType = 3;
        break;
    }
    case ContentItemKind::playlist: {
        extra["playlist_id"] = item.id;
        extra["cmd"] = cmd;
        const std::optional<QString> extraId = presentMemberText(item.raw, "playlist_extra_id");
        // The extra id from the record is used when there is one. Without it, adding sends the
        // playlist's own id and removing sends an empty text.
        extra["playlist_extra_id"] = extraId ? *extraId : favorite ? item.id : QString();
        co_await content.favoriteOperPlaylist(body(extra));
        mediaType = 2;
        break;
    }
    case ContentItemKind::artist:
        extra["singer_id"] = item.id;
        extra["cmd"] = cmd;
        co_await content.favoriteOperSinger(body(extra));
        // Returns before the report, so a change to a favourite artist is not reported.
        co_return;
    case ContentItemKind::track: {
        // A track is favourited into a playlist, whose id has to be known first. If this lookup
        // throws, no change is sent.
        const QString playlistId = co_await defaultFavoritePlaylistId();
        extra["song_id"] = item.id;
        extra["cmd"] = cmd;
        extra["playlist_id"] = playlistId;
        const std::optional<QString> extraId = presentMemberText(item.raw, "song_extra_id");
        // Adding sends the song's own id even when the record has an extra id; removing prefers
        // the extra id and falls back to the song's own.
        extra["song_extra_id"] = favorite ? item.id : extraId.value_or(item.id);
        co_await content.favoriteOperSong(body(extra));
        mediaType = 1;
        break;
    }
    default:
        co_return;
    }
    // Reached only after the change went through, since a failed call throws out of the switch.
    // The id goes under "song_id" for albums and playlists as well, and media_type tells them
    // apart: 1 track, 2 playlist, 3 album.
    Json report = Json::object();
    report["song_id"] = item.id;
    report["media_type"] = mediaType;
    report["action"] = cmd;
    report["api"] = "-";
    report["page_id"] = "-";
    // Detached so that the caller does not wait for the report.
    detach(m_in.session.reportBi(u"favor"_s, std::move(report)), u"kugou.favorReport"_s);
}

// Own playlists.

bool KugouContentInterceptor::isOwnedPlaylist(const ContentItem &playlist) const
{
    // The default favourites are ruled out first, because they may carry the same marks that count
    // as ownership below.
    if (isDefaultFavoriteSelfPlaylist(playlist.raw))
        return false;
    const Json *mine = presentMember(playlist.raw, "isMyPlaylist");
    // The type is checked before get<bool>, which throws on anything but a boolean. Without a true
    // mark, the presence of an extra id decides.
    if (mine && mine->is_boolean() && mine->get<bool>())
        return true;
    return hasMember(playlist.raw, "playlist_extra_id");
}

QCoro::Task<> KugouContentInterceptor::deletePlaylist(ContentItem playlist)
{
    // The checks run before the request, each with its own error key: no login, then the default
    // favourites, then a missing id.
    if (token().isEmpty())
        throw AppError(u"kugou_login_required"_s);
    if (isDefaultFavoriteSelfPlaylist(playlist.raw))
        throw AppError(u"kugou_default_playlist"_s);
    // Deletion goes by the extra id and not by playlist.id; one made of spaces counts as missing.
    const QString extraId = memberText(playlist.raw, "playlist_extra_id").trimmed();
    if (extraId.isEmpty())
        throw AppError(u"kugou_playlist_id_missing"_s);
    Json extra = Json::object();
    extra["playlist_extra_id"] = extraId;
    co_await m_in.services.content.deletePlaylist(body(extra));
}

// Artist image and related items.

QCoro::Task<std::optional<QString>> KugouContentInterceptor::artistImage(ContentItem artist)
{
    try {
        Json extra = Json::object();
        extra["singer_ids"] = Json::array({artist.id});
        const Json reply = co_await m_in.services.content.singerInfos(body(extra));
        const QList<Json> rows = list(firstPresentMember(dataOrEmpty(reply), {"singers", "infos"}));
        // Several outcomes end at the artist's present picture: a failed request, no rows, a row
        // that can't be read, or a row without an image.
        if (!rows.isEmpty()) {
            const std::optional<ContentItem> found = KugouDto::artist(rows.first());
            if (found && found->imageUrl)
                co_return std::optional<QString>(found->imageUrl);
        }
    } catch (const std::exception &) {
        // The artist's own picture.
    }
    co_return artist.imageUrl;
}

std::optional<ContentItem> KugouContentInterceptor::relatedArtist(const ContentItem &item) const
{
    const Json *singers = presentMember(item.raw, "singers");
    // front() is undefined on an empty list, so the emptiness check has to come before it. Only
    // the first singer is considered.
    if (!singers || !singers->is_array() || singers->empty() || !singers->front().is_object())
        return std::nullopt;
    return KugouDto::artist(singers->front());
}

std::optional<ContentItem> KugouContentInterceptor::relatedAlbum(const ContentItem &item) const
{
    // The album is put together from the track's own record without a request, so it borrows the
    // track's subtitle and image. Its raw map holds just the id and the source, and a reader such
    // as albumModuleSlots finds no "intro" in it.
    const QString id = memberText(item.raw, "album_id");
    if (id.isEmpty())
        return std::nullopt;
    Json raw = Json::object();
    raw["album_id"] = id;
    raw["source"] = "KUGOU";
    return ContentItem{.kind = ContentItemKind::album,
        .id = id,
        .title = memberText(item.raw, "album_name"),
        .subtitle = item.subtitle,
        .imageUrl = item.imageUrl,
        .raw = std::move(raw)};
}

} // namespace orvia
