/*
 * Writes one track's star level in two steps: a check asks the cloud for an existing record, then
 * that record is updated or a new one is created. setTrackStar is the way in and hands library
 * tracks to setMusicTrackStar, which looks them up by device and play path and, after creating a
 * record, passes the album on for its picture. The helpers before them build the JSON and run the
 * check. Both coroutines take a lifetime guard before their first wait and check it before they
 * touch the object again.
 */
#include "usecases/orvia_rating_use_cases.h"

#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/orvia_rating_dio_service.h"
#include "usecases/orvia_rating_rules.h"
#include "usecases/orvia_rating_use_cases_p.h"

using namespace Qt::Literals::StringLiterals;

// The ratings of tracks and videos: checked and written one track at a time, and for the
// streamer's library by its play path and device.
namespace orvia {

using namespace rating_detail;
using namespace rating_rules;

namespace {
namespace ORVIA_UNIT {

// The rating check of a track; a failing check reads as "no record".
QCoro::Task<Json> checkTrack(OrviaRatingDioService &ratings, Json track, QString token)
{
    // The parameters are taken by value because the coroutine may still need them after its caller
    // has moved on; `ratings` is a reference and has to outlive the wait.
    Json body = Json::object();
    body["tracks"] = Json::array({std::move(track)});
    try {
        QCoro::Task<Json> task
            = ratings.checkRating(TrackRating, std::move(body), std::move(token));
        co_return co_await std::move(task);
    } catch (...) {
        // A failed check therefore does not abort the write: it continues as for an unrated track.
        // The callers test their lifetime guard outside this catch, so an owner that is gone still
        // ends them.
        co_return Json::object();
    }
}

// The record a library track's rating update names.
Json ratedMusicTrack(const Json &recordId, int seconds)
{
    // The star of 0 and the false favourite are sent whatever the new level is; the level itself
    // travels in the ratingInfo beside the track. Level 2 is sent as track.star 0 and
    // ratingInfo.star 2.
    Json track = Json::object();
    track["favorite"] = false;
    track["id"] = recordId;
    track["ownerId"] = 0;
    track["star"] = 0;
    track["type"] = "MUSIC";
    if (seconds > 0)
        track["duration"] = seconds;
    return track;
}

QString musicAlbumTitle(const Json &raw)
{
    return firstPresentMemberText(raw, {"#abm", "albumTitle"});
}

QString musicArtist(const ContentItem &item)
{
    // The raw "#art" wins when it is there; the subtitle only fills in for a missing one.
    const Json *artistValue = presentMember(item.raw, "#art");
    return artistValue ? lenientTextForm(*artistValue) : item.subtitle;
}

// What a new rating of a library track says of it beside the track itself.
struct MusicTrackFacts
{
    // The track's "#fii" as text, else the item's id; written as the record's client key even when
    // the check went by play path.
    QString key;
    Json device;
    std::optional<QString> playUrl;
    int seconds = 0;
    int level = 0;
};

// Builds the whole record of a first rating. Unlike an update, it carries the level in the track
// itself and writes the duration even when that is 0.
Json newMusicTrack(const ContentItem &item, const MusicTrackFacts &facts)
{
    const Json *titleValue = presentMember(item.raw, "#tit");
    Json track = Json::object();
    track["albums"] = Json::array({Json(musicAlbumTitle(item.raw))});
    track["artists"] = Json::array({Json(musicArtist(item))});
    track["clientKey"] = facts.key;
    track["data"] = facts.device;
    track["duration"] = facts.seconds;
    track["favorite"] = true;
    track["ownerId"] = 0;
    // Without a play path the member is left out altogether, not written as null.
    if (facts.playUrl)
        track["playUrl"] = *facts.playUrl;
    track["sort"] = 0;
    track["star"] = facts.level;
    track["thumbnailUrl"] = ratingImageOf(item);
    track["title"] = titleValue ? lenientTextForm(*titleValue) : item.title;
    track["type"] = "MUSIC";
    return track;
}

// The track's album with the track listed unrated, for the streamer's picture link; none
// without an album id.
std::optional<Json> musicAlbumUpload(const ContentItem &item, const Json &track, const Json &device)
{
    const QString albumId = memberText(item.raw, "#abi").trimmed();
    if (albumId.isEmpty())
        return std::nullopt;
    // Works on a copy, since `track` is the record already sent as rated: a track with star 3
    // stays so there and is listed here with star 0 and favorite false.
    Json listed = track;
    listed["favorite"] = false;
    listed["star"] = 0;
    Json album = Json::object();
    album["clientKey"] = albumId;
    album["data"] = device;
    album["favorite"] = true;
    album["artist"] = musicArtist(item);
    album["title"] = musicAlbumTitle(item.raw);
    album["star"] = 0;
    album["trackCount"] = 0;
    album["type"] = "MUSIC";
    album["tracks"] = Json::array({std::move(listed)});
    Json upload = Json::object();
    upload["album"] = std::move(album);
    return upload;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> OrviaRatingUseCases::setTrackStar(
    QString mediaType, ContentItem item, int level, QString token)
{
    // Must be taken before the first wait. Each check() after a wait stops the coroutine if the
    // use case has been destroyed meanwhile, before m_in is read again.
    const Lifetime::Guard alive = m_lifetime.guard();
    if (isMusicMedia(mediaType)) {
        QCoro::Task<> task = setMusicTrackStar(item, level, token);
        co_await std::move(task);
        alive.check();
        co_return;
    }
    // The same key serves the check and the new record, so a record is created under the key it
    // was looked up by.
    const QString key = trackClientKey(mediaType, item);
    Json wanted = Json::object();
    wanted["clientKey"] = key;
    wanted["type"] = mediaType;
    QCoro::Task<Json> check = checkTrack(m_in.ratings, std::move(wanted), token);
    const Json reply = co_await std::move(check);
    alive.check();

    // The cloud's answer comes first. Only a level of 0 falls back on favoriteRecordId(item); for
    // levels 1 to 3 a missing id leads to a new record instead.
    std::optional<Json> recordId = ratingReplyId(reply);
    if (!recordId && level == 0)
        recordId = favoriteRecordId(item);
    if (recordId) {
        Json track = Json::object();
        track["favorite"] = false;
        track["id"] = *recordId;
        track["star"] = 0;
        track["trackCount"] = 0;
        track["type"] = mediaType;
        Json body = Json::object();
        body["track"] = std::move(track);
        body["ratingInfo"] = ratingInfo(level, mediaType);
        QCoro::Task<> task = m_in.ratings.updateStar(u"TRACK"_s, std::move(body), token);
        co_await std::move(task);
        alive.check();
        co_return;
    }
    if (level == 0)
        co_return;

    // For YouTube the client key doubles as the play address.
    const bool youtube = isMediaType(mediaType, u"YOUTUBE");
    Json track = Json::object();
    track["clientKey"] = key;
    if (youtube)
        track["playUrl"] = key;
    track["duration"] = trackDurationSec(item.raw);
    track["favorite"] = true;
    track["ownerId"] = 0;
    track["sort"] = 0;
    track["star"] = level;
    // The still image is used only when the item has no picture and the key is a valid video id. A
    // YouTube track with neither falls to the other branch and gets a null thumbnail.
    if (youtube && !hasRatingImage(item) && ZiruzIruzDto::isYoutubeVideoId(key))
        track["thumbnailUrl"] = ZiruzIruzDto::stillImageUrl(key.trimmed());
    else
        track["thumbnailUrl"] = ratingImageOf(item);
    track["title"] = item.title;
    track["type"] = mediaType;
    // Erasing by key throws on JSON that is not an object, hence the empty object for other raw
    // values. The erase works on a copy and leaves the item's raw record whole.
    Json data = item.raw.is_object() ? item.raw : Json::object();
    data.erase("source");
    track["data"] = std::move(data);
    Json body = Json::object();
    body["tracks"] = Json::array({std::move(track)});
    QCoro::Task<> task = m_in.ratings.createRating(TrackRating, std::move(body), token);
    // Nothing of this object is used after this last wait, so no guard check follows it.
    co_await std::move(task);
}

QCoro::Task<> OrviaRatingUseCases::setMusicTrackStar(ContentItem item, int level, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Refers into `item`, a by-value parameter that lives in the coroutine's frame, so it stays
    // valid across the waits below.
    const Json &raw = item.raw;
    // Read once, so that the check, the new record and the album upload name the same streamer
    // even if the connection changes during a wait.
    const Json device = deviceData();
    const std::optional<QString> playUrl = musicPlayUrl(raw);
    const int seconds = trackDurationSec(raw);
    const Json *fileId = presentMember(raw, "#fii");
    const QString key = fileId ? lenientTextForm(*fileId) : item.id;

    Json wanted = Json::object();
    wanted["data"] = device;
    // The check names the track by one of the two, never both: the play path when there is one,
    // else the key.
    if (playUrl)
        wanted["playUrl"] = *playUrl;
    else
        wanted["clientKey"] = key;
    wanted["type"] = "MUSIC";
    QCoro::Task<Json> check = checkTrack(m_in.ratings, std::move(wanted), token);
    const Json reply = co_await std::move(check);
    alive.check();

    std::optional<Json> recordId = ratingReplyId(reply);
    if (!recordId && level == 0)
        recordId = favoriteRecordId(item);
    // A record without a picture was made before the streamer's art could be linked: a new
    // rating replaces it, so that the favourites show the cover.
    const bool hasThumbnail = !memberText(reply, "thumbnailUrl").trimmed().isEmpty();
    // With a record that has no picture, level 2 skips this branch and creates a new record, while
    // level 0 still updates the old one, as taking a rating off needs no cover.
    if (recordId && (hasThumbnail || level == 0)) {
        Json body = Json::object();
        body["track"] = ratedMusicTrack(*recordId, seconds);
        body["ratingInfo"] = ratingInfo(level, u"MUSIC"_s);
        QCoro::Task<> task = m_in.ratings.updateStar(u"TRACK"_s, std::move(body), token);
        co_await std::move(task);
        alive.check();
        co_return;
    }
    if (level == 0)
        co_return;

    // Copied into the request rather than moved, because the album upload below needs it again.
    const Json track = newMusicTrack(item,
        {.key = key, .device = device, .playUrl = playUrl, .seconds = seconds, .level = level});
    Json body = Json::object();
    body["tracks"] = Json::array({track});
    QCoro::Task<> task = m_in.ratings.createRating(TrackRating, std::move(body), token);
    co_await std::move(task);
    alive.check();

    // Reached only once the rating has been created: if createRating throws, no picture is handed
    // over.
    if (std::optional<Json> upload = musicAlbumUpload(item, track, device))
        uploadMusicImage(std::move(*upload));
}

} // namespace orvia
