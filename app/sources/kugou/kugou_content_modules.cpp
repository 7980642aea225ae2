/*
 * Builds the sections shown on Kugou album, artist and category pages, and fetches curated albums,
 * their tag groups and an artist's picture. Request bodies come from the shared session, the
 * content service sends them, and KugouDto turns the rows of a reply into items that listSection
 * wraps with a view-all path. Album and artist pages get a list of slots, separate tasks that end
 * in a section or in nullopt, so one failed request leaves the other sections standing. A category
 * page is a single task that needs both of its replies. A failed curated album search reaches the
 * caller, while the other fetches here answer with an empty or fallback value.
 */
#include "sources/kugou/kugou_content_modules.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_utils.h"
#include "sources/video/related_videos.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;
using kugou_content::dataOrEmpty;
using kugou_content::list;

namespace {
namespace ORVIA_UNIT {

constexpr int SectionSize = 20;
// A reported total at or above this, the largest signed 32-bit value, is not passed on;
// fetchPerfectionAlbums works one out from the page instead.
constexpr qint64 UnknownTotal = 2147483647;

// A row with its view-all list; a track list shows five tracks.
ContentModule listSection(QString title, QList<ContentItem> items, ContentModuleLayout layout,
    QString path, const char *type)
{
    ContentModule module = kugou_content::section(std::move(title), std::move(items), layout);
    if (layout == ContentModuleLayout::trackList)
        module.trackLimit = 5;
    module.viewAll = ContentViewAll{.path = std::move(path), .type = QString::fromLatin1(type)};
    return module;
}

// Arrays are followed through their first element only, so [[{"intro": "x"}]] gives "x", while an
// empty array, a number or a plain string gives an empty text.
QString introOf(const Json &value)
{
    if (value.is_array())
        return value.empty() ? QString() : introOf(value.front());
    if (value.is_object())
        return memberText(value, "intro");
    return {};
}

QString artistIntro(const Json &reply, const QString &artistId)
{
    const Json *data = kugou_content::dataMap(reply);
    if (!data)
        return {};
    // The entry keyed by the artist's id comes first; a missing entry or an empty intro leads on
    // to the row lists below.
    const Json *infos = presentMember(*data, "singer_infos");
    if (infos && infos->is_object()) {
        const Json *entry = presentMember(*infos, artistId.toStdString());
        const QString intro = entry ? introOf(*entry) : QString();
        if (!intro.isEmpty())
            return intro;
    }
    // The first row is taken without comparing its id, which relies on the request naming a single
    // singer, as artistAboutSlot does.
    const QList<Json> rows = kugou_content::list(firstPresentMember(*data, {"singers", "infos"}));
    return rows.isEmpty() ? QString() : introOf(rows.first());
}

// The text is taken by value because the coroutine may still be held after the album it came from
// is gone.
QCoro::Task<std::optional<ContentModule>> aboutSlot(std::optional<QString> text)
{
    co_return aboutContentModule(text);
}

// A missing member prints as "null", so the error message built from two of these has text in both
// places.
QString jsonText(const Json *value)
{
    return value ? lenientTextForm(*value) : u"null"_s;
}

// A coroutine that finishes at once, so that a caller with nothing to ask can still return a slot.
ContentModuleSlot noSlot()
{
    co_return std::nullopt;
}

// The video service's section for an album page, searched by the album's title and artist.
ContentModuleSlot relatedVideosSlot(NewpipeDioService &newpipe, const ContentItem &album)
{
    QStringList words;
    // Blank parts are dropped before joining: an album titled "Blue" with an empty subtitle
    // searches for "Blue" with no trailing space, and one with neither makes no search.
    for (const QString &part : {album.title.trimmed(), album.subtitle.trimmed()}) {
        if (!part.isEmpty())
            words.append(part);
    }
    QString query = words.join(u' ');
    if (query.isEmpty())
        return noSlot();
    return relatedVideosModule(newpipe, std::move(query));
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentModules::KugouContentModules(KugouContentSession &session)
    : m_session(session), m_in(session.in())
{ }

KugouContentModules::~KugouContentModules() = default;

ContentModuleSlots KugouContentModules::albumModuleSlots(const ContentItem &album)
{
    ContentModuleSlots slots;
    // relatedVideosSlot is a plain function, not a coroutine, so it can take album by reference:
    // title and subtitle are copied into the query before it returns.
    slots.push_back(ORVIA_UNIT::relatedVideosSlot(m_in.services.newpipe, album));
    slots.push_back(ORVIA_UNIT::aboutSlot(presentMemberText(album.raw, "intro")));
    return slots;
}

// The request is already under way when it arrives, since QCoro tasks start when they are called;
// this coroutine waits for it and turns a failure or an empty list into nullopt. The arguments are
// by value because artistModuleSlots may have returned before the reply comes.
QCoro::Task<std::optional<ContentModule>> KugouContentModules::artistListSlot(
    QCoro::Task<Json> request, bool songs, QString artistId, qint64 sort)
{
    try {
        const Json reply = co_await std::move(request);
        const Json &data = dataOrEmpty(reply);
        // The path carries the sort the request was made with, so the view-all list can keep the
        // section's order: artist 123 with sort 1 gives "kugou|artist|songs|123|1".
        const QString path = (songs ? u"kugou|artist|songs|"_s : u"kugou|artist|albums|"_s)
            + artistId + u"|"_s + QString::number(sort);
        if (songs) {
            QList<ContentItem> items
                = KugouDto::items(list(presentMember(data, "songs")), ContentItemKind::track);
            if (items.isEmpty())
                co_return std::nullopt;
            co_return ORVIA_UNIT::listSection(u"kugou_artist_songs"_s, std::move(items),
                ContentModuleLayout::trackList, path, "TRACK");
        }
        QList<ContentItem> items
            = KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album);
        if (items.isEmpty())
            co_return std::nullopt;
        co_return ORVIA_UNIT::listSection(u"kugou_artist_albums"_s, std::move(items),
            ContentModuleLayout::carousel, path, "ALBUM");
    } catch (const std::exception &) {
        // No ORVIA_UNIT::section.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ContentModule>> KugouContentModules::artistAboutSlot(QString artistId)
{
    try {
        Json extra = Json::object();
        extra["singer_ids"] = Json::array({artistId});
        const Json reply = co_await m_in.services.content.singerInfos(m_session.body(extra));
        co_return aboutContentModule(ORVIA_UNIT::artistIntro(reply, artistId));
    } catch (const std::exception &) {
        // No ORVIA_UNIT::section.
    }
    co_return std::nullopt;
}

ContentModuleSlots KugouContentModules::artistModuleSlots(const ContentItem &artist)
{
    // A sort that reads as 0 counts as unset: songs then use 1 and albums 3, while a stored 2 is
    // sent as it is.
    qint64 trackSort = KugouUtils::toInt(presentMember(artist.raw, "kugou_artist_track_sort"));
    if (trackSort == 0)
        trackSort = 1;
    qint64 albumSort = KugouUtils::toInt(presentMember(artist.raw, "kugou_artist_album_sort"));
    if (albumSort == 0)
        albumSort = 3;
    // Capturing artist by reference works because both calls are made before this method returns.
    const auto request = [this, &artist](qint64 sort) {
        Json extra = Json::object();
        extra["singer_id"] = artist.id;
        extra["page"] = 1;
        extra["size"] = ORVIA_UNIT::SectionSize;
        extra["sort"] = sort;
        return m_session.body(extra);
    };
    ContentModuleSlots slots;
    KugouContentDioService &content = m_in.services.content;
    // A failure to build a body (the service not configured) empties the slots, as any other.
    std::optional<Json> songsBody;
    std::optional<Json> albumsBody;
    // Both bodies are made before either request starts, so a throw from the second cannot leave
    // the first request running with no slot to receive it.
    try {
        songsBody = request(trackSort);
        albumsBody = request(albumSort);
    } catch (const std::exception &) {
        return slots;
    }
    slots.push_back(artistListSlot(content.singerSongs(*songsBody), true, artist.id, trackSort));
    slots.push_back(artistListSlot(content.singerAlbums(*albumsBody), false, artist.id, albumSort));
    slots.push_back(artistAboutSlot(artist.id));
    return slots;
}

QCoro::Task<QList<ContentModule>> KugouContentModules::categoryModules(ContentItem category)
{
    try {
        Json extra = Json::object();
        // The request takes the id that categoryId derives, while the view-all paths below keep
        // category.id unchanged.
        extra["category_id"] = KugouUtils::categoryId(category.id);
        extra["page"] = 1;
        extra["size"] = ORVIA_UNIT::SectionSize;
        KugouContentDioService &content = m_in.services.content;
        // Both requests start before either is awaited, so they run side by side. If one fails the
        // result is an empty list, even when the other reply arrived.
        QCoro::Task<Json> songsRequest = content.categoryDetail(u"songs"_s, m_session.body(extra));
        QCoro::Task<Json> albumsRequest
            = content.categoryDetail(u"albums"_s, m_session.body(extra));
        std::optional<Json> songsReply;
        // A songs failure is kept instead of thrown at once, so the albums request is still
        // awaited to its end. If albums fail too, that exception leaves first and the stored one
        // is dropped.
        std::exception_ptr failure;
        try {
            songsReply = co_await std::move(songsRequest);
        } catch (...) {
            failure = std::current_exception();
        }
        const Json albumsReply = co_await std::move(albumsRequest);
        if (failure)
            std::rethrow_exception(failure);
        QList<ContentModule> modules;
        // songsReply holds a value here, because it stays empty only when a failure was stored,
        // and that was rethrown above.
        QList<ContentItem> songs = KugouDto::items(
            list(presentMember(dataOrEmpty(*songsReply), "songs")), ContentItemKind::track);
        if (!songs.isEmpty())
            modules.append(ORVIA_UNIT::listSection(u"kugou_artist_songs"_s, std::move(songs),
                ContentModuleLayout::trackList, u"kugou|category|songs|"_s + category.id, "TRACK"));
        QList<ContentItem> albums = KugouDto::items(
            list(presentMember(dataOrEmpty(albumsReply), "albums")), ContentItemKind::album);
        if (!albums.isEmpty())
            modules.append(ORVIA_UNIT::listSection(u"kugou_artist_albums"_s, std::move(albums),
                ContentModuleLayout::carousel, u"kugou|category|albums|"_s + category.id, "ALBUM"));
        co_return modules;
    } catch (const std::exception &error) {
        Logging::w(u"kugou category modules id="_s + category.id, Logging::describe(error));
    }
    co_return QList<ContentModule>{};
}

QCoro::Task<KugouPage> KugouContentModules::fetchPerfectionAlbums(
    QList<KugouPerfectionFilterSelection> selection, int page)
{
    // Without a token no request is made, and the caller gets a default page instead of an error.
    if (m_session.token().isEmpty())
        co_return KugouPage{};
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
        extra["size"] = KugouContentLimits::PerfectionPage;
        const Json reply = co_await m_in.services.content.perfectionSearch(m_session.body(extra));
        const Json *status = presentMember(reply, "status");
        // A reply without a status passes; one that has a status must carry the number 1, so 0 or
        // the string "1" is an error. This catches refusals that arrive as an ordinary reply.
        if (status && !(status->is_number() && status->get<double>() == 1)) {
            throw std::runtime_error(("kugou perfection search failed: "
                + ORVIA_UNIT::jsonText(presentMember(reply, "error_code")) + u" "_s
                + ORVIA_UNIT::jsonText(presentMember(reply, "error_msg")))
                                         .toStdString());
        }
        const Json &data = dataOrEmpty(reply);
        KugouPage result{
            .items = KugouDto::items(list(presentMember(data, "albums")), ContentItemKind::album)};
        result.total = KugouUtils::toInt(presentMember(data, "total"));
        // The replacement counts the full pages before this one plus the rows on it, and one more
        // when this page is full, so that a further page seems to exist. With a page size of 30,
        // say, page 3 holding 30 rows gives 60 + 30 + 1 = 91, and holding 12 rows gives 72. The
        // cast comes before the multiplication to keep it in 64 bits.
        if (result.total >= ORVIA_UNIT::UnknownTotal) {
            const qint64 count = result.items.size();
            result.total = qint64(page - 1) * KugouContentLimits::PerfectionPage + count
                + (count >= KugouContentLimits::PerfectionPage ? 1 : 0);
        }
        co_return result;
    } catch (const std::exception &error) {
        Logging::w(u"kugou perfection search"_s, Logging::describe(error));
        // Rethrown after logging, so a caller can tell a failed search from an empty one;
        // fetchPerfectionTagGroups logs its error and returns no groups.
        throw;
    }
}

QCoro::Task<QList<KugouPerfectionTagGroup>> KugouContentModules::fetchPerfectionTagGroups()
{
    QList<KugouPerfectionTagGroup> groups;
    if (m_session.token().isEmpty())
        co_return groups;
    try {
        const Json reply = co_await m_in.services.content.perfectionTags(m_session.body());
        for (const Json &row : list(presentMember(dataOrEmpty(reply), "tags"))) {
            // A row that fromJson gives no group for is left out, and the others are kept.
            if (std::optional<KugouPerfectionTagGroup> group
                = KugouPerfectionTagGroup::fromJson(row))
                groups.append(std::move(*group));
        }
    } catch (const std::exception &error) {
        Logging::w(u"kugou perfection tags"_s, Logging::describe(error));
        // Groups gathered before the failure are dropped, so the caller gets a finished list or an
        // empty one, not a part of it.
        groups.clear();
    }
    co_return groups;
}

// Looks the artist up again for a picture and falls back to the one the item brought when the
// request fails, returns no rows, or its first row has no picture.
QCoro::Task<std::optional<QString>> KugouContentModules::artistImage(ContentItem artist)
{
    try {
        Json extra = Json::object();
        extra["singer_ids"] = Json::array({artist.id});
        const Json reply = co_await m_in.services.content.singerInfos(m_session.body(extra));
        const QList<Json> rows = list(firstPresentMember(dataOrEmpty(reply), {"singers", "infos"}));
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

// Only the first singer is used, so a track by several artists leads to the one listed first. No
// request is made, as the entry is already in the item's raw map.
std::optional<ContentItem> KugouContentModules::relatedArtist(const ContentItem &item) const
{
    const Json *singers = presentMember(item.raw, "singers");
    if (!singers || !singers->is_array() || singers->empty() || !singers->front().is_object())
        return std::nullopt;
    return KugouDto::artist(singers->front());
}

std::optional<ContentItem> KugouContentModules::relatedAlbum(const ContentItem &item) const
{
    const QString id = memberText(item.raw, "album_id");
    if (id.isEmpty())
        return std::nullopt;
    // The raw map is built anew with just the id and the source, so the item's other fields do not
    // end up in the album. Subtitle and picture are taken over from the item itself.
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
