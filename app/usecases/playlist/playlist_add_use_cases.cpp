/*
 * Runs the signed-in member's operations on cloud playlists: listing, deleting, liking, and taking
 * a track out with the count and cover that follow from it. A write first passes requireSignedIn()
 * and an id or key check, so a bad call throws before a request is sent. Operations that touch the
 * object again after an await take a guard from m_lifetime and check it on resuming. Track loading
 * and the sync switch are handed to `serviceSync` when there is one. New track counts go into
 * m_hints, which applyTrackCountHints() later lays over lists read from the cloud.
 */
#include "usecases/playlist/playlist_add_use_cases.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "usecases/orvia_content_image.h"
#include "usecases/playlist/playlist_request_failures.h"
#include "usecases/playlist/playlist_service_sync.h"
#include "usecases/playlist/playlist_track_records.h"
#include "usecases/playlist/playlist_write_body.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The key a like is stored under: the cloud id, else the client key.
QString likeKey(const ContentItem &playlist)
{
    return playlist_records::firstNonEmpty(
        {playlist_records::candidateText(presentMember(playlist.raw, "id")),
            playlist_records::candidateText(presentMember(playlist.raw, "clientKey"))});
}

// The flag may sit on the item itself or in its nested "playlist" object. A top-level flag that is
// present but false does not settle it: the nested one is still read.
bool isOrviaPlaylist(const ContentItem &playlist)
{
    if (playlistIsOrviaFlag(presentMember(playlist.raw, "isOrvia")))
        return true;
    const Json *nested = presentMember(playlist.raw, "playlist");
    return nested && nested->is_object() && playlistIsOrviaFlag(presentMember(*nested, "isOrvia"));
}

// Two items are one track when their trimmed ids agree, else their trimmed client keys.
bool sameRemovedTrack(const ContentItem &track, const ContentItem &removed)
{
    // An empty id or key never matches, so two tracks that both lack one are not taken for the
    // same track. Ids that differ do not end the comparison either; equal client keys still make a
    // match.
    const QString id = track.id.trimmed();
    if (!id.isEmpty() && id == removed.id.trimmed())
        return true;
    const QString key = memberText(track.raw, "clientKey").trimmed();
    return !key.isEmpty() && key == memberText(removed.raw, "clientKey").trimmed();
}

QStringList tagTexts(const Json *tags)
{
    QStringList texts;
    if (!tags || !tags->is_array())
        return texts;
    for (const Json &tag : *tags) {
        // A null tag becomes an empty text and is dropped like a blank one, so the list can be
        // shorter than the array.
        const QString text = tag.is_null() ? QString() : lenientTextForm(tag).trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

// The fallback stands in only when presentMemberText() yields no value; a text it does yield is
// kept, even an empty one.
QString textOr(const Json &raw, const char *key, const QString &fallback)
{
    return presentMemberText(raw, key).value_or(fallback);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_hints is built from m_in.clock, so m_in has to stay declared before m_hints in the class.
PlaylistAddUseCases::PlaylistAddUseCases(Inputs inputs)
    : m_in(std::move(inputs)), m_hints(m_in.clock)
{ }

PlaylistAddUseCases::~PlaylistAddUseCases() = default;

// A missing getter, no stored member and an empty token all come out as nullopt, so callers have
// one case to test. Nothing is cached: a sign-out between two calls is seen by the second.
std::optional<OrviaUser> PlaylistAddUseCases::signedIn() const
{
    std::optional<OrviaUser> user = m_in.member ? m_in.member() : std::nullopt;
    if (!user || user->accessToken.isEmpty())
        return std::nullopt;
    return user;
}

OrviaUser PlaylistAddUseCases::requireSignedIn() const
{
    std::optional<OrviaUser> user = signedIn();
    if (!user)
        throw AppError(u"login_required"_s);
    return std::move(*user);
}

// For requests that address the playlist by number. A playlist known only by a client key fails
// here, though it can still be liked, since likeKey() accepts that key.
qint64 PlaylistAddUseCases::requireCloudId(const ContentItem &playlist)
{
    const std::optional<qint64> id = playlist_body::cloudId(presentMember(playlist.raw, "id"));
    if (!id)
        throw AppError(u"playlist_id_missing"_s);
    return *id;
}

QString PlaylistAddUseCases::connectedDeviceId() const
{
    return m_in.device ? m_in.device().deviceId.value_or(QString()) : QString();
}

// Sends a request up to Attempts times, with no pause between, and throws the last failure when
// none succeeds. With ServerError, a 404 ends it after one attempt and a lasting 503 after three;
// with AnyFailure both are sent three times. Use it for requests that may safely arrive twice,
// because a failed attempt may still have been carried out.
QCoro::Task<Json> PlaylistAddUseCases::withRetry(Request request, RetryWhen when)
{
    std::exception_ptr failure;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        try {
            // `request` is called anew in each attempt, as a finished task cannot be sent again.
            QCoro::Task<Json> sending = request();
            co_return co_await std::move(sending);
        } catch (...) {
            // The failure is carried out of the handler so that the decision to go on, and the
            // final rethrow, happen outside it.
            failure = std::current_exception();
        }
        if (when == RetryWhen::ServerError && !playlist_failures::isServerError(failure))
            break;
    }
    std::rethrow_exception(failure);
}

// Sends the cover as a request of its own, doing nothing without an id or with a blank cover.
// Standard exceptions end in the log, so the caller carries on as if the cover had been taken.
QCoro::Task<> PlaylistAddUseCases::pushPlaylistThumbnail(
    std::optional<qint64> id, QString cover, QString token)
{
    const QString trimmed = cover.trimmed();
    if (!id || trimmed.isEmpty())
        co_return;
    // The request captures the service and copies of the values instead of `this`, so a repeated
    // attempt does not depend on this object still being there.
    OrviaPlaylistDioService *service = &m_in.playlists;
    const qint64 playlistId = *id;
    Request request = [service, playlistId, trimmed, token] {
        return service->updatePlaylistThumbnail(playlistId, trimmed, token);
    };
    try {
        QCoro::Task<Json> sending = withRetry(std::move(request), RetryWhen::ServerError);
        co_await std::move(sending);
    } catch (const std::exception &error) {
        // The playlist itself is saved; a cover the cloud did not take is not worth failing it.
        Logging::w(
            u"[playlist] playlist thumbnail update failed"_s, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<QList<ContentItem>> PlaylistAddUseCases::fetchAllPlaylists(
    int page, int size, bool resolveImages)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<OrviaUser> user = signedIn();
    if (!user)
        co_return QList<ContentItem>();
    QCoro::Task<Json> reading = m_in.favorites.myPlaylists(
        QString(), user->orviaId, u"PLAYLIST_RECENT"_s, user->accessToken, false, page, size);
    const Json reply = co_await std::move(reading);
    // Resolving the images reads m_in, so the check has to come between the await and that call.
    alive.check();
    QList<ContentItem> items
        = OrviaDto::playlists(reply, u"ORVIA"_s, OrviaPlaylistOptions{.forceSource = true});
    if (resolveImages)
        items = resolveTrackImageUrls(std::move(items));
    co_return items;
}

// Sent once, without withRetry(). No lifetime guard is needed, since nothing of this object is
// used after the await.
QCoro::Task<> PlaylistAddUseCases::deletePlaylist(ContentItem playlist)
{
    const OrviaUser user = requireSignedIn();
    const qint64 id = requireCloudId(playlist);
    QCoro::Task<Json> deleting = m_in.playlists.deletePlaylist({id}, user.accessToken);
    co_await std::move(deleting);
}

// Works in a fixed order: remove the track, write the playlist record with its new count and
// cover, push the cover if it changed, then remember the count. A failure in the first two steps
// throws, leaving the later ones undone; a removal that already went through is not taken back.
QCoro::Task<ContentItem> PlaylistAddUseCases::removePlaylistTrack(
    std::optional<int> index, ContentItem playlist, QList<ContentItem> tracks, ContentItem removed)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace playlist_body;
    const QString token = requireSignedIn().accessToken;
    const qint64 id = requireCloudId(playlist);

    Json removal = Json::array();
    removal.push_back(deleteTrackBody(removed));
    // The removal is sent a single time, unlike the record update further down.
    QCoro::Task<Json> removing = m_in.playlists.removePlaylistTracks(id, token, std::move(removal));
    co_await std::move(removing);
    alive.check();

    // The playlist's own count is preferred because `tracks` may hold just part of the list; its
    // size is the fallback. A count of 12 becomes 11, and a count of 0 stays 0 instead of turning
    // to -1.
    const qint64 count = playlistTrackCount(playlist).value_or(tracks.size());
    const qint64 newCount = std::max<qint64>(0, count - 1);
    const QString currentCover
        = playlist_records::firstNonEmpty({valueText(presentMember(playlist.raw, "thumbnailUrl")),
            valueText(presentMember(playlist.raw, "thumbnail")),
            playlist.imageUrl.value_or(QString())});
    const QString removedCover = persistableCoverUrl(removed).value_or(QString());
    // Removing the first track always counts as removing the cover's track. An unknown index
    // compares unequal to 0, so then the pictures decide: the current cover has to equal one of
    // the three forms in which the removed track may carry its picture. The outer test on
    // `removedCover` keeps an empty cover from matching an empty one.
    const bool coverFollowedRemoved = index == 0
        || (!removedCover.isEmpty()
            && (currentCover == removedCover
                || currentCover == removed.imageUrl.value_or(QString()).trimmed()
                || currentCover == memberText(removed.raw, "thumbnailUrl").trimmed()));

    QString newCover = currentCover;
    if (newCount == 0) {
        newCover.clear();
    } else if (coverFollowedRemoved) {
        // `tracks` still contains the removed track, so it is skipped by position or by identity;
        // further copies of it are skipped as well. The first other track is the sole candidate:
        // the loop ends there whether or not it has a usable cover.
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            if ((index && i == *index) || sameRemovedTrack(tracks.at(i), removed))
                continue;
            const QString next = persistableCoverUrl(tracks.at(i)).value_or(QString());
            if (!next.isEmpty())
                newCover = next;
            break;
        }
    }

    const Json &raw = playlist.raw;
    // The record is written whole, so fields this operation does not change are read back from the
    // raw playlist. Where it has none, share is written as "ALL" and type as "YOUTUBE".
    Json body = playlistMetaBody(PlaylistMeta{.clientKey = textOr(raw, "clientKey", QString()),
                                     .base = playlist,
                                     .id = QString::number(id),
                                     .intro = textOr(raw, "comment", QString()),
                                     .share = textOr(raw, "share", u"ALL"_s),
                                     .tags = tagTexts(presentMember(raw, "tags")),
                                     .cover = newCover,
                                     .title = textOr(raw, "title", playlist.title),
                                     .type = textOr(raw, "type", u"YOUTUBE"_s)},
        m_in.clock.now());
    body["trackCount"] = newCount;

    OrviaPlaylistDioService *service = &m_in.playlists;
    // `body` is copied into the request because it is needed again below. It holds the resulting
    // count, not a decrement, so sending it repeatedly leads to the same count; that is why a
    // retry on any failure is acceptable here.
    Request update = [service, body, token] { return service->updatePlaylist(body, token); };
    QCoro::Task<Json> updating = withRetry(std::move(update), RetryWhen::AnyFailure);
    co_await std::move(updating);
    alive.check();
    if (newCover != currentCover && !newCover.isEmpty()) {
        QCoro::Task<> pushing = pushPlaylistThumbnail(id, newCover, token);
        co_await std::move(pushing);
        alive.check();
    }
    // Reached only once the record update has succeeded, so a failed write leaves no hint of a
    // count the cloud never got.
    m_hints.remember(QString::number(id), newCount);

    ContentItem updated = playlist;
    updated.title = textOr(body, "title", playlist.title);
    if (!newCover.isEmpty())
        updated.imageUrl = newCover;
    // Starts from the old raw record so members the body does not know survive, then lays the
    // written fields over it. Id, count and both thumbnail members are set last and win over
    // either source. "tracks" is dropped because it could still list the removed track.
    Json merged = raw.is_object() ? raw : Json::object();
    for (const auto &[key, value] : body.items())
        merged[key] = value;
    merged["id"] = id;
    merged["trackCount"] = newCount;
    merged["thumbnail"] = toStd(newCover);
    merged["thumbnailUrl"] = toStd(newCover);
    merged.erase("tracks");
    updated.raw = std::move(merged);
    co_return updated;
}

// Takes the text key of likeKey() instead of the numeric id. `liked` is the wanted state, not a
// toggle, and is handed back once the request has succeeded; a failure is thrown.
QCoro::Task<bool> PlaylistAddUseCases::setPlaylistThumbup(ContentItem playlist, bool liked)
{
    const OrviaUser user = requireSignedIn();
    const QString key = likeKey(playlist);
    if (key.isEmpty())
        throw AppError(u"playlist_id_missing"_s);
    QCoro::Task<Json> liking = m_in.playlists.thumbup(key, liked, user.accessToken);
    co_await std::move(liking);
    co_return liked;
}

// The like state comes from the nested "playlist" object of a track read. Signed out or without a
// key, the answer is false and no request is sent.
QCoro::Task<bool> PlaylistAddUseCases::fetchPlaylistThumbup(ContentItem playlist)
{
    const std::optional<OrviaUser> user = signedIn();
    const QString key = likeKey(playlist);
    if (!user || key.isEmpty())
        co_return false;
    const bool isOrvia = isOrviaPlaylist(playlist);
    Json reply;
    try {
        QCoro::Task<Json> reading
            = m_in.playlists.playlistTracks(key, 0, 1, user->accessToken, isOrvia, QString());
        reply = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return false;
    }
    const Json *nested = presentMember(reply, "playlist");
    co_return nested && nested->is_object() && isTrue(presentMember(*nested, "thumbup"));
}

QList<ContentItem> PlaylistAddUseCases::applyTrackCountHints(QList<ContentItem> items)
{
    return m_hints.apply(std::move(items));
}

// Without a device getter the pictures are resolved against a default DeviceConnection.
QList<ContentItem> PlaylistAddUseCases::resolveTrackImageUrls(QList<ContentItem> tracks) const
{
    const DeviceConnection connection = m_in.device ? m_in.device() : DeviceConnection{};
    return withOrviaContentImages(std::move(tracks), connection);
}

QCoro::Task<QList<ContentItem>> PlaylistAddUseCases::fetchPlaylistTracks(ContentItem playlist)
{
    // The flag is cleared before the empty list is returned, so lastTrackLoadComplete() tells this
    // case from a playlist that really has no tracks.
    if (!m_in.serviceSync) {
        m_lastLoadComplete = false;
        co_return QList<ContentItem>();
    }
    QCoro::Task<QList<ContentItem>> reading
        = m_in.serviceSync->fetchPlaylistTracks(std::move(playlist));
    co_return co_await std::move(reading);
}

bool PlaylistAddUseCases::lastTrackLoadComplete() const
{
    // With `serviceSync` present its own flag counts and m_lastLoadComplete is ignored.
    return m_in.serviceSync ? m_in.serviceSync->lastTrackLoadComplete() : m_lastLoadComplete;
}

QCoro::Task<bool> PlaylistAddUseCases::syncEnabled()
{
    if (!m_in.serviceSync)
        co_return false;
    QCoro::Task<bool> reading = m_in.serviceSync->syncEnabled();
    co_return co_await std::move(reading);
}

} // namespace orvia
