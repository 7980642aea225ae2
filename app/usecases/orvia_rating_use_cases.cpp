/*
 * Reads and sets star levels on the cloud, with a bounded in-memory cache that belongs to one
 * member at a time. A read answers from the cache first, then picks one of three requests by kind,
 * source and record id, and keeps the level only if the request succeeded and the member is still
 * the same. A write puts the new level in the cache before any request, then takes the route for
 * tracks, for the member's own playlists or for other records. The last route asks the cloud for
 * an existing record and updates it, or creates a new one. followMember must run before the cache
 * is touched, and the lifetime guard is checked after waits before members are used again.
 */
#include "usecases/orvia_rating_use_cases.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_rating_dio_service.h"
#include "usecases/member_use_cases.h"
#include "usecases/orvia_rating_rules.h"
#include "usecases/orvia_rating_use_cases_p.h"

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace rating_rules;

using namespace rating_detail;

bool rating_detail::isMusicMedia(const QString &mediaType)
{
    return isMediaType(mediaType, u"MUSIC");
}

// Gives nothing for an empty object too, which is what setRecordStar passes in after a failed
// check.
std::optional<Json> rating_detail::ratingReplyId(const Json &reply)
{
    if (const Json *id = presentMember(reply, "id"))
        return *id;
    return std::nullopt;
}

// The favorite flag is true at every level, 0 included, so the star alone tells a removal from a
// rating.
Json rating_detail::ratingInfo(int level, const QString &type)
{
    Json info = Json::object();
    info["favorite"] = true;
    info["star"] = level;
    info["thumbup"] = false;
    info["type"] = type;
    return info;
}

Json rating_detail::ratingImageOf(const ContentItem &item)
{
    return item.imageUrl ? Json(*item.imageUrl) : Json();
}

// A blank URL counts as no picture here, whereas ratingImageOf passes it on as it is.
bool rating_detail::hasRatingImage(const ContentItem &item)
{
    return item.imageUrl && !item.imageUrl->trimmed().isEmpty();
}

namespace {
namespace ORVIA_UNIT {

// The upload runs on by itself; a streamer that cannot take the picture leaves the rating made.
QCoro::Task<> uploadQuietly(OrviaRatingUseCases::UploadFavoriteImage upload, Json record)
{
    // The function and the record are taken by value, so the coroutine owns both after the caller
    // has returned. The call itself is inside the try as well, since it can throw before there is
    // a task to await.
    try {
        QCoro::Task<> task = upload(std::move(record));
        co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"rating music image upload skipped"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"rating music image upload skipped"_s, u"unknown error"_s);
    }
}

// The record a rating update names: only its id and type count.
Json ratedRecord(const Json &recordId, const QString &mediaType)
{
    Json record = Json::object();
    record["favorite"] = false;
    record["id"] = recordId;
    record["star"] = 0;
    record["trackCount"] = 0;
    record["type"] = mediaType;
    return record;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaRatingUseCases::OrviaRatingUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

bool OrviaRatingUseCases::available() const
{
    return token().has_value();
}

bool OrviaRatingUseCases::supports(ContentItemKind kind)
{
    return ratingType(kind).has_value();
}

// Ties the cache to the current member and tells whether that member changed. It has to run before
// each use of the cache, because the cache keys do not contain the member: without it, one member
// would see the levels of another. No member id and an empty one count as the same state, nobody.
bool OrviaRatingUseCases::followMember() const
{
    const QString current = m_in.memberId ? m_in.memberId() : QString();
    if (current == m_starsMember)
        return false;
    // Another member, or nobody: the levels kept belong to the one before.
    m_stars.clear();
    m_starsMember = current;
    return true;
}

void OrviaRatingUseCases::keepStar(const QString &key, int level) const
{
    // Bounded: a member who browses for days does not grow it for ever. Full, it starts over;
    // the levels dropped are asked of the cloud again when shown.
    if (m_stars.size() >= MaxStars && !m_stars.contains(key))
        m_stars.clear();
    // Overwriting a key that is already held never empties the cache, even when it is full.
    m_stars.insert(key, level);
}

// Nothing means the level is not known yet, while 0 is a known level of no stars. No request is
// made.
std::optional<int> OrviaRatingUseCases::cachedStar(
    const ContentItem &item, const QString &mediaType) const
{
    followMember();
    const auto found = m_stars.constFind(starCacheKey(item, mediaType));
    if (found == m_stars.constEnd())
        return std::nullopt;
    return *found;
}

void OrviaRatingUseCases::cacheStar(const ContentItem &item, const QString &mediaType, int level)
{
    followMember();
    keepStar(starCacheKey(item, mediaType), clampedRatingStar(level));
}

std::optional<QString> OrviaRatingUseCases::token() const
{
    return signedInToken(m_in.accessToken);
}

Json OrviaRatingUseCases::deviceData() const
{
    Json data = Json::object();
    data["macAddress"] = m_in.deviceId ? m_in.deviceId() : QString();
    data["trackId"] = 0;
    return data;
}

QCoro::Task<int> OrviaRatingUseCases::getStar(ContentItem item, QString mediaType)
{
    // Taken before the first wait. The checks after the waits come before any member is touched,
    // as this object may be gone by then.
    const Lifetime::Guard alive = m_lifetime.guard();
    followMember();
    const QString cacheKey = starCacheKey(item, mediaType);
    if (const auto found = m_stars.constFind(cacheKey); found != m_stars.constEnd())
        co_return *found;
    const std::optional<QString> type = ratingType(item.kind);
    const std::optional<QString> token = this->token();
    // This 0 is not cached, so the level is asked for once the user has signed in.
    if (!type || !token)
        co_return 0;

    std::optional<int> level;
    const QString memberId = m_in.memberId ? m_in.memberId() : QString();
    const QString recordId = OrviaDto::idString(member(item.raw, "id"));
    // The order of the branches matters: the first one that fits decides the request. The type is
    // tested first because usesMemberPlaylistStar looks only at the raw record, not at the kind. A
    // "MUSIC" album with raw id 42 is read by that id, while the same album without an id is
    // looked up by its client key.
    if (*type == PlaylistRating && usesMemberPlaylistStar(item, memberId)) {
        QCoro::Task<std::optional<int>> task = tryGetMemberPlaylistStar(item, *token);
        level = co_await std::move(task);
        alive.check();
    } else if (isMusicMedia(mediaType) && (*type == AlbumRating || *type == ArtistRating)
        && !recordId.isEmpty()) {
        QCoro::Task<std::optional<int>> task = getMemberStar(*type, recordId, *token);
        level = co_await std::move(task);
        alive.check();
    } else {
        QCoro::Task<std::optional<int>> task = getRatingStar(*type, item, mediaType, *token);
        level = co_await std::move(task);
        alive.check();
    }
    // A read that failed answers 0 without keeping it: the next read asks the cloud again.
    if (!level)
        co_return 0;
    // The member changed while the read was under way: the answer was about the other one.
    if (followMember())
        co_return clampedRatingStar(*level);
    // A level set while the read was under way is newer than what the cloud answered.
    if (const auto found = m_stars.constFind(cacheKey); found != m_stars.constEnd())
        co_return *found;
    // The level is cached as well when it is 0, so an unrated item is not asked for again each
    // time it is shown.
    const int kept = clampedRatingStar(*level);
    keepStar(cacheKey, kept);
    co_return kept;
}

// Asks for one item by its client key and reads the level from the first entry of the reply. A
// reply without such an entry counts as level 0, while an exception gives nothing; getStar caches
// the first and not the second.
QCoro::Task<std::optional<int>> OrviaRatingUseCases::getRatingStar(
    QString type, ContentItem item, QString mediaType, QString token)
{
    Json content = Json::object();
    content["clientKey"] = ratingClientKey(item, mediaType);
    // Part of the query only; the level comes from the reply.
    content["star"] = 0;
    if (isMusicMedia(mediaType))
        content["macAddress"] = m_in.deviceId ? m_in.deviceId() : QString();
    Json body = Json::object();
    body["mediaType"] = mediaType;
    body["contents"] = Json::array({std::move(content)});
    body["last"] = false;
    body["offset"] = 0;
    body["page"] = 0;
    body["size"] = 0;
    body["totalCount"] = 0;
    body["result"] = false;
    try {
        QCoro::Task<Json> task = m_in.ratings.getRating(type.toUpper(), std::move(body), token);
        const Json reply = co_await std::move(task);
        const Json *contents = member(reply, "contents");
        if (contents && contents->is_array() && !contents->empty() && contents->front().is_object())
            co_return ratingStarOf(member(contents->front(), "star"));
        co_return 0;
    } catch (...) { }
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> OrviaRatingUseCases::getMemberStar(
    QString type, QString id, QString token)
{
    try {
        QCoro::Task<Json> task = m_in.ratings.getMember(type, std::move(id), std::move(token));
        const Json reply = co_await std::move(task);
        // The record sits in the reply under the name of its type, for example "album", so the
        // lower-case type serves as the member name.
        const Json *record = member(reply, toStd(type));
        if (record && record->is_object())
            co_return ratingStarOf(member(*record, "star"));
        co_return 0;
    } catch (...) { }
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> OrviaRatingUseCases::tryGetMemberPlaylistStar(
    ContentItem item, QString token)
{
    try {
        QCoro::Task<Json> task = m_in.playlists.playlistTracks(
            playlistOrviaPathId(item), 0, 1, std::move(token), true);
        const Json reply = co_await std::move(task);
        // Only the playlist object of the reply matters here; its tracks are ignored.
        const Json *playlist = member(reply, "playlist");
        if (playlist && playlist->is_object())
            co_return ratingStarOf(member(*playlist, "star"));
        co_return 0;
    } catch (...) { }
    co_return std::nullopt;
}

QCoro::Task<> OrviaRatingUseCases::setStar(ContentItem item, QString mediaType, int level)
{
    level = clampedRatingStar(level);
    const std::optional<QString> type = ratingType(item.kind);
    const std::optional<QString> token = this->token();
    if (!type || !token)
        co_return;
    followMember();
    // The cache is filled before the first wait, so the new level shows at once and a getStar
    // already under way finds it and does not overwrite it. It stays there if the request below
    // fails.
    keepStar(starCacheKey(item, mediaType), level);

    // Tracks leave here, before the playlist and record routes, which do not deal with them.
    if (*type == TrackRating) {
        QCoro::Task<> task = setTrackStar(mediaType, item, level, *token);
        co_await std::move(task);
        co_return;
    }
    const QString memberId = m_in.memberId ? m_in.memberId() : QString();
    // Narrower than the test in getStar: a cloud playlist of another member, or one from a mixed
    // source, is read from the playlist but rated through setRecordStar.
    if (*type == PlaylistRating && isOwnOrviaPlaylist(item, memberId)) {
        QCoro::Task<> task = setOwnPlaylistStar(item, mediaType, level, *token);
        co_await std::move(task);
        co_return;
    }
    QCoro::Task<> task = setRecordStar(*type, item, mediaType, level, *token);
    co_await std::move(task);
}

// Finds the record first, then updates or creates it. Level 2 on an item the check knows updates
// that record; level 2 on an unknown item creates one; level 0 only ever updates, and throws when
// no record can be named.
QCoro::Task<> OrviaRatingUseCases::setRecordStar(
    QString type, ContentItem item, QString mediaType, int level, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString key = ratingClientKey(item, mediaType);
    const std::string field = toStd(type);

    Json check = Json::object();
    check[field] = ratingCheckRecord(key, mediaType);
    Json reply = Json::object();
    // A failed check is kept instead of thrown at once, because the work can often go on: a level
    // above 0 creates a record, and a removal may find its id in the item.
    std::exception_ptr checkFailure;
    try {
        QCoro::Task<Json> task = m_in.ratings.checkRating(type, std::move(check), token);
        reply = co_await std::move(task);
    } catch (...) {
        checkFailure = std::current_exception();
    }
    alive.check();
    // Removing a rating needs the record: without one named by the check or by the item, the
    // check's failure is the answer.
    if (checkFailure && level == 0 && !orviaMemberRatingId(item, key))
        std::rethrow_exception(checkFailure);

    // After a failed check the reply is still the empty object, so no id comes from it. The item's
    // own id is used only for a removal; with a level above 0 a missing id leads to a new record.
    std::optional<Json> recordId = ratingReplyId(reply);
    if (!recordId && level == 0)
        recordId = orviaMemberRatingId(item, key);
    // An artist record made with another picture is left alone; the rating gets a new one.
    const bool otherPicture = item.kind == ContentItemKind::artist && level > 0 && recordId
        && !sameArtistThumbnail(presentMember(reply, "thumbnail"), item.imageUrl);

    if (recordId && !otherPicture) {
        Json body = Json::object();
        // The star inside the record is a fixed 0; the level travels in the rating info beside it.
        body[field] = ORVIA_UNIT::ratedRecord(*recordId, mediaType);
        body["ratingInfo"] = ratingInfo(level, mediaType);
        QCoro::Task<> task = m_in.ratings.updateStar(type.toUpper(), std::move(body), token);
        co_await std::move(task);
        alive.check();
        co_return;
    }
    // Only a removal without any record id gets here with level 0, since the picture test applies
    // to levels above 0.
    if (level == 0)
        throw RatingRecordNotFound(toStd(u"favorite rating record not found for "_s + key));
    QCoro::Task<> creating = createRecordStar(type, item, mediaType, level, token);
    co_await std::move(creating);
}

QCoro::Task<> OrviaRatingUseCases::createRecordStar(
    QString type, ContentItem item, QString mediaType, int level, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString key = ratingClientKey(item, mediaType);
    const bool music = isMusicMedia(mediaType);
    const bool album = item.kind == ContentItemKind::album;
    std::optional<Json> tracks;
    // Only "MUSIC" albums carry their tracks along. A payload that is missing, not a list or empty
    // leaves the tracks unset, and then no picture upload follows either.
    if (music && album && m_in.favoriteTracksPayload) {
        QCoro::Task<std::optional<Json>> task = m_in.favoriteTracksPayload(item);
        std::optional<Json> payload = co_await std::move(task);
        alive.check();
        if (payload && payload->is_array() && !payload->empty())
            tracks = std::move(payload);
    }
    Json body = Json::object();
    body[toStd(type)] = newRatingRecord(item, key, mediaType, level, tracks);
    // The record is created and awaited before the upload starts, so no picture is sent for a
    // rating that failed.
    QCoro::Task<> task = m_in.ratings.createRating(type, std::move(body), token);
    co_await std::move(task);
    alive.check();

    if (music && album && tracks) {
        Json picture = Json::object();
        picture["clientKey"] = key;
        picture["data"] = deviceData();
        picture["favorite"] = true;
        picture["artist"] = item.subtitle;
        picture["title"] = item.title;
        picture["star"] = level;
        picture["trackCount"] = 0;
        picture["type"] = mediaType;
        // The tracks can be moved out now, because newRatingRecord put its own copy into the
        // request above.
        picture["tracks"] = std::move(*tracks);
        Json upload = Json::object();
        upload["album"] = std::move(picture);
        uploadMusicImage(std::move(upload));
    }
}

Json OrviaRatingUseCases::ratingCheckRecord(const QString &key, const QString &mediaType) const
{
    Json wanted = Json::object();
    wanted["clientKey"] = key;
    wanted["type"] = mediaType;
    // The device data accompanies "MUSIC" items alone, here as in newRatingRecord, so a record is
    // checked with the same kind of fields it was created with.
    if (isMusicMedia(mediaType))
        wanted["data"] = deviceData();
    return wanted;
}

Json OrviaRatingUseCases::newRatingRecord(const ContentItem &item, const QString &key,
    const QString &mediaType, int level, const std::optional<Json> &tracks) const
{
    const bool album = item.kind == ContentItemKind::album;
    const bool artist = item.kind == ContentItemKind::artist;
    Json record = Json::object();
    record["clientKey"] = key;
    record["type"] = mediaType;
    record["favorite"] = true;
    if (isMusicMedia(mediaType))
        record["data"] = deviceData();
    if (album)
        record["artist"] = item.subtitle;
    record["star"] = level;
    // An artist's thumbnail is a list, empty without a picture; other kinds send a single URL or
    // null. sameArtistThumbnail relies on the list form when it compares the first entry on a
    // later rating.
    if (artist)
        record["thumbnail"] = item.imageUrl ? Json::array({Json(*item.imageUrl)}) : Json::array();
    else
        record["thumbnail"] = ratingImageOf(item);
    // An artist is labelled by "name", the other kinds by "title".
    record[artist ? "name" : "title"] = item.title;
    record["trackCount"] = 0;
    record["ownerId"] = 0;
    record["thumbup"] = false;
    record["thumbupCount"] = 0;
    record["isOrvia"] = false;
    record["favoriteTrack"] = false;
    if (tracks)
        record["tracks"] = *tracks;
    return record;
}

QCoro::Task<> OrviaRatingUseCases::setOwnPlaylistStar(
    ContentItem item, QString mediaType, int level, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The member's own playlist carries its level itself; a write that fails leaves the
    // cached level shown, as the playlist pages read it again when opened.
    try {
        // The playlist is read first because the update sends its whole record back, so the fields
        // come from the cloud's current state and not from the item.
        QCoro::Task<Json> read
            = m_in.playlists.playlistTracks(playlistOrviaPathId(item), 0, 50, token, true);
        const Json reply = co_await std::move(read);
        alive.check();
        const Json *playlist = member(reply, "playlist");
        // Without a playlist object there is nothing to send back, so no update is made.
        if (!playlist || !playlist->is_object())
            co_return;
        // The type stored on the cloud wins, then the one in the item's raw record, and the
        // caller's media type serves only when both are absent.
        QString type = mediaType;
        if (const Json *own = presentMember(*playlist, "type"))
            type = lenientTextForm(*own);
        else if (const Json *raw = presentMember(item.raw, "type"))
            type = lenientTextForm(*raw);
        Json body = Json::object();
        body["playlist"] = *playlist;
        body["ratingInfo"] = ratingInfo(level, type);
        QCoro::Task<> task = m_in.ratings.updateStar(u"PLAYLIST"_s, std::move(body), token);
        co_await std::move(task);
        alive.check();
    } catch (...) {
        // The handler catches whatever is raised in the block, the outcome of the lifetime check
        // included, so the check is made again here.
        alive.check();
    }
}

void OrviaRatingUseCases::uploadMusicImage(Json record) const
{
    // The upload function is optional; without it the rating simply has no upload step.
    if (!m_in.uploadFavoriteImage)
        return;
    // Detached, so the rating finishes without waiting for the picture. uploadQuietly holds its
    // own copy of the function and does not need this object afterwards.
    detach(
        uploadQuietly(m_in.uploadFavoriteImage, std::move(record)), u"rating.uploadMusicImage"_s);
}

} // namespace orvia
