// The Bugs source's detail lists: the tracks under an album, playlist, artist or feed card, the
// refreshed header of an album or playlist page, and a member playlist's running time.

#include "sources/bugs/bugs_detail_lists.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/bugs_dto.h"
#include "data/dtos/orvia_dto.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "sources/bugs/bugs_item_ids.h"
#include "sources/bugs/bugs_playlist_tracks.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The page size used when the caller gives no limit, and for a member playlist when the limit
// given is below 1.
constexpr int DefaultPageSize = 100;

// Goes by the raw "dataType" and not by the item's kind, so such a card is caught before the
// kind-based choices in detailItemsPage. TRACK is then looked up in the cloud, EXTERNAL_TRACK at
// Bugs itself.
bool isFeedSingleTrack(const ContentItem &item)
{
    const QString type = memberText(item.raw, "dataType");
    return type == u"TRACK"_s || type == u"EXTERNAL_TRACK"_s;
}

ContentPage pageOf(QList<ContentItem> items)
{
    // Counted before the move below: the items member is initialised first, so reading the size
    // afterwards would see a moved-from list.
    const int count = int(items.size());
    return ContentPage{.items = std::move(items), .total = count};
}

// States the total as 0 outright, where a plain ContentPage{} leaves it at its default. Feed cards
// use this for every lookup that finds nothing.
ContentPage emptyCardPage()
{
    return ContentPage{.items = {}, .total = 0};
}

// The Bugs map a cloud track element stands for: its "data" map, or the JSON object its
// "data" text holds; none otherwise.
std::optional<Json> trackBody(const Json &element)
{
    const Json *data = member(element, "data");
    if (!data)
        return std::nullopt;
    if (data->is_object())
        return *data;
    if (!data->is_string())
        return std::nullopt;
    const QString text = fromStd(data->get<std::string>()).trimmed();
    if (!text.startsWith(u'{'))
        return std::nullopt;
    // Parsing with exceptions turned off gives a discarded value for malformed text, so one bad
    // element cannot throw and lose the rest of the list.
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// Cloud track elements that stand for Bugs tracks (or music videos), as items.
QList<ContentItem> bugsOrviaTracks(const Json &tracks)
{
    QList<ContentItem> items;
    if (!tracks.is_array())
        return items;
    for (const Json &element : tracks) {
        if (!element.is_object())
            continue;
        // Works on a copy, so the ids and titles filled in below never reach the caller's JSON. An
        // element without a usable "data" map is itself taken as the Bugs map.
        Json body = trackBody(element).value_or(element);
        // A missing track_id is taken from the element's clientKey, then from the body's own. With
        // clientKey "77", title "A" and data "{}", the body ends up as track_id "77" and
        // track_title "A". Values the body already has are not overwritten.
        if (memberText(body, "track_id").isEmpty()) {
            QString key = memberText(element, "clientKey");
            if (key.isEmpty())
                key = memberText(body, "clientKey");
            if (!key.isEmpty())
                body["track_id"] = toStd(key);
        }
        const QString title = memberText(element, "title");
        if (memberText(body, "track_title").isEmpty() && !title.isEmpty())
            body["track_title"] = toStd(title);
        // The track reading is tried first and the video reading only if it gives nothing. An
        // element that fits neither is left out, so the result can be shorter than the input.
        std::optional<ContentItem> built = BugsDto::item(body, ContentItemKind::track);
        if (!built)
            built = BugsDto::item(body, ContentItemKind::video);
        if (built)
            items.append(std::move(*built));
    }
    return items;
}

// A missing value or one that is not a JSON number counts as 0, numeric text included, so one odd
// track does not spoil a sum.
int wholeSeconds(const Json *value)
{
    if (!value || !value->is_number())
        return 0;
    return clampedInt(clampedInteger(*value));
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<ContentPage> BugsDetailLists::detailItemsPage(
    ContentItem item, std::optional<int> limit, int offset)
{
    using namespace ORVIA_UNIT;
    // Only an absent limit becomes 100 here; a limit of 0 or less passes through, and
    // myAlbumTracksDetailPage deals with it for member playlists.
    const int size = limit.value_or(DefaultPageSize);
    // The order of these tests matters: feed cards first, whatever their kind, then cloud
    // playlists, then the remaining playlists that are not music PD ones. What is left (albums,
    // artists, music PD playlists) is read in one go.
    if (isFeedSingleTrack(item)) {
        // A card holds one track, so any later window is empty while the total still says 1.
        if (offset >= 1)
            co_return ContentPage{.items = {}, .total = 1};
        co_return co_await feedSingleTrack(std::move(item));
    }
    if (item.kind == ContentItemKind::playlist && bugs_records::isOrviaPlaylist(item)) {
        // The cloud hook may be unset; calling an empty std::function-like member would fail, so
        // the list is empty instead.
        if (!m_ctx.in().cloud.tracksPage)
            co_return ContentPage{};
        try {
            BugsCloudPlaylists::PageRequest request = m_ctx.cloudPageRequest(item, size, offset);
            co_return co_await m_ctx.in().cloud.tracksPage(std::move(request));
        } catch (const std::exception &) {
            // Depending on the offset, a cloud failure is either handed on to the caller or turned
            // into an empty page. This is the one path here that rethrows a failed request.
            if (failureFailsTheList(offset))
                throw;
            co_return ContentPage{};
        }
    }
    if (item.kind == ContentItemKind::playlist && !bugs_records::isMusicPdPlaylist(item))
        co_return co_await myAlbumTracksDetailPage(std::move(item), size, offset);
    // The whole list went out with offset 0, so a later window has nothing more to give; answering
    // it again would repeat the tracks.
    if (offset >= 1)
        co_return ContentPage{};
    co_return co_await wholeListPage(std::move(item));
}

// Reads the complete track list in one request chain and reports its length as the total. An album
// or artist without a Bugs id, or an item of another kind, sends no request and gives an empty
// list with total 0.
QCoro::Task<ContentPage> BugsDetailLists::wholeListPage(ContentItem item)
{
    try {
        QList<Json> tracks;
        BugsCaller who = m_ctx.caller();
        const QString id = bugs_item_ids::bugsId(item);
        if (item.kind == ContentItemKind::album && !id.isEmpty())
            tracks = co_await m_ctx.content().albumTracks(std::move(who), id);
        else if (item.kind == ContentItemKind::playlist)
            tracks = co_await m_playlists.musicpdOrMyTracks(item);
        else if (item.kind == ContentItemKind::artist && !id.isEmpty())
            tracks = co_await m_ctx.content().artistTopTracks(std::move(who), id);
        co_return ORVIA_UNIT::pageOf(BugsDto::items(tracks, ContentItemKind::track));
    } catch (const std::exception &) {
        co_return ContentPage{};
    }
}

// Bugs pages a member playlist by the size asked; the page holding `offset` is read and cut
// to start at it, so a window that does not begin on a page boundary neither skips nor
// repeats tracks.
QCoro::Task<ContentPage> BugsDetailLists::myAlbumTracksDetailPage(
    ContentItem item, int limit, int offset)
{
    const QString id = bugs_records::myAlbumId(item);
    if (id.isEmpty())
        co_return ContentPage{};
    // The size is a divisor below, so it must be at least 1.
    const int size = limit < 1 ? ORVIA_UNIT::DefaultPageSize : limit;
    const int from = qMax(0, offset);
    // Pages count from 1. With size 20 and offset 50, page is 50 / 20 + 1 = 3, which covers tracks
    // 40 to 59.
    const int page = from / size + 1;
    try {
        BugsCaller who = m_ctx.caller();
        const BugsMyAlbumTracksPage answer
            = co_await m_ctx.content().myAlbumTracksPage(std::move(who), id, page, size);
        QList<ContentItem> items = BugsDto::items(answer.items, ContentItemKind::track);
        // Drops what lies before the offset: in that example 50 % 20 = 10 items go and at most 10
        // remain, so a page can be shorter than the limit. The qMin keeps the cut inside a short
        // last page.
        items = items.mid(qMin(qsizetype(from % size), items.size()));
        // The total is the service's count for the whole playlist, not the number of items in this
        // window.
        const std::optional<int> total = narrowToInt(answer.totalCount);
        co_return ContentPage{.items = std::move(items), .total = total};
    } catch (const std::exception &) {
        co_return ContentPage{};
    }
}

QCoro::Task<ContentPage> BugsDetailLists::feedSingleTrack(ContentItem item)
{
    if (memberText(item.raw, "dataType") == u"TRACK"_s)
        co_return co_await feedCloudTrack(std::move(item));
    co_return co_await feedExternalTrack(std::move(item));
}

QCoro::Task<ContentPage> BugsDetailLists::feedCloudTrack(ContentItem item)
{
    QString trackId = bugs_records::idText(item.raw, "id");
    if (trackId.isEmpty())
        trackId = item.id;
    // An unset token hook and a hook without a token both end as empty text, and the test below
    // then skips the request.
    const QString member
        = m_ctx.in().memberToken ? m_ctx.in().memberToken().value_or(QString()) : QString();
    if (trackId.isEmpty() || member.isEmpty() || !m_ctx.in().cloud.memberTrack)
        co_return ORVIA_UNIT::emptyCardPage();
    try {
        const Json answer = co_await m_ctx.in().cloud.memberTrack(trackId, member);
        // The local variable named member hides the helper function of that name, hence the
        // qualified call.
        const Json *tracks = orvia::member(answer, "tracks");
        co_return ORVIA_UNIT::pageOf(ORVIA_UNIT::bugsOrviaTracks(tracks ? *tracks : Json::array()));
    } catch (const std::exception &) {
        co_return ORVIA_UNIT::emptyCardPage();
    }
}

// Asks Bugs for the id as a track and, if that fails or gives no item, as a music video. Both
// failing gives the empty card page.
QCoro::Task<ContentPage> BugsDetailLists::feedExternalTrack(ContentItem item)
{
    // Taken before the first await, while this object surely exists. After each await the guard is
    // checked before m_ctx is used again, because the object may have gone in the meantime.
    const Lifetime::Guard alive = m_lifetime.guard();
    QString id = bugs_records::idText(item.raw, "clientKey");
    if (id.isEmpty())
        id = item.id;
    if (id.isEmpty())
        co_return ORVIA_UNIT::emptyCardPage();
    BugsContentDioService &content = m_ctx.content();
    std::optional<ContentItem> found;
    try {
        BugsCaller who = m_ctx.caller();
        const Json track = co_await content.trackDetail(std::move(who), id);
        alive.check();
        found = BugsDto::item(track, ContentItemKind::track);
    } catch (const std::exception &) {
        found.reset();
    }
    // Repeated outside the try: a std::exception thrown by the check above would end in the catch
    // as if the track were not found, and the video lookup would then touch m_ctx.
    alive.check();
    if (!found) {
        try {
            BugsCaller who = m_ctx.caller();
            const Json video = co_await content.mvDetail(std::move(who), id);
            alive.check();
            found = BugsDto::item(video, ContentItemKind::video);
        } catch (const std::exception &) {
            co_return ORVIA_UNIT::emptyCardPage();
        }
        alive.check();
    }
    if (!found)
        co_return ORVIA_UNIT::emptyCardPage();
    co_return ContentPage{.items = {std::move(*found)}, .total = 1};
}

// What Bugs now says of a page's header item; none when it has nothing to ask or no answer.
QCoro::Task<std::optional<Json>> BugsDetailLists::headerRecord(ContentItem item)
{
    BugsContentDioService &content = m_ctx.content();
    BugsCaller who = m_ctx.caller();
    // Everything that is not a playlist is asked for as an album. Playlists split three ways:
    // cloud ones have no Bugs record, music PD ones use the Bugs id, and the rest use the member
    // playlist id.
    if (item.kind != ContentItemKind::playlist) {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return std::nullopt;
        co_return co_await content.albumDetail(std::move(who), id);
    }
    if (bugs_records::isOrviaPlaylist(item))
        co_return std::nullopt;
    if (bugs_records::isMusicPdPlaylist(item)) {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return std::nullopt;
        co_return co_await content.musicpdAlbumDetail(std::move(who), id);
    }
    const QString id = bugs_records::myAlbumId(item);
    if (id.isEmpty())
        co_return std::nullopt;
    co_return co_await content.myAlbumDetail(std::move(who), id);
}

// Rebuilds the header from the fresh record but falls back to the item passed in whenever there is
// no record, no readable item or a failure, so the page keeps a header.
QCoro::Task<ContentItem> BugsDetailLists::albumDetail(ContentItem album)
{
    try {
        const std::optional<Json> record = co_await headerRecord(album);
        if (!record)
            co_return album;
        std::optional<ContentItem> fresh = BugsDto::item(*record, album.kind);
        if (!fresh)
            co_return album;
        // The page keeps the id it was opened with, whatever id the fresh record yields.
        fresh->id = album.id;
        if (!fresh->imageUrl || fresh->imageUrl->isEmpty())
            fresh->imageUrl = album.imageUrl;
        // The new raw map comes from the service's record, so this mark has to be carried over by
        // hand. Only a boolean true counts; the text "true" does not.
        const Json *mark = member(album.raw, "_bugsMyAlbum");
        if (mark && mark->is_boolean() && mark->get<bool>())
            fresh->raw["_bugsMyAlbum"] = true;
        co_return std::move(*fresh);
    } catch (const std::exception &) {
        co_return album;
    }
}

// Adds up the tracks' "duration" values over the entire playlist, not one page. Durations of 180,
// a missing one and 240 give 420. Music PD and cloud playlists, a missing id and a failed request
// give 0.
QCoro::Task<int> BugsDetailLists::myAlbumTotalDurationSeconds(ContentItem item)
{
    if (bugs_records::isMusicPdPlaylist(item) || bugs_records::isOrviaPlaylist(item))
        co_return 0;
    QString id = bugs_records::myAlbumId(item);
    if (id.isEmpty())
        co_return 0;
    try {
        const QList<Json> tracks = co_await m_playlists.myAlbumTracksAll(std::move(id));
        int seconds = 0;
        for (const ContentItem &track : BugsDto::items(tracks, ContentItemKind::track))
            seconds += ORVIA_UNIT::wholeSeconds(member(track.raw, "duration"));
        co_return seconds;
    } catch (const std::exception &) {
        co_return 0;
    }
}

} // namespace orvia
