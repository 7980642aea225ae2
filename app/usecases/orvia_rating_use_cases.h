#pragma once

#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace orvia {

class OrviaPlaylistDioService;
class OrviaRatingDioService;

// Thrown by setStar when a level of 0 is written for an item the cloud holds no rating record
// for (the message names its key): nothing was sent that removes anything, and the cloud's
// level of the item is 0 already.
class RatingRecordNotFound : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The member's star rating (0 … 3; 0: not a favourite) of albums, artists, playlists, mixes,
// tracks and videos of any source, kept on the maker's cloud. Each item is named there by a
// media type (the caller's upper-case source tag: "MUSIC", "YOUTUBE", "TIDAL" …) and a client key
// worked out from its raw record. Levels read or written are kept in memory for the signed-in
// member: they are dropped when another member signs in or the member signs out. A read that
// fails is not kept. The hearts set and restore levels around their optimistic display.
class OrviaRatingUseCases
{
public:
    // The album and its tracks as the cloud's favourite record wants them, for an album of the
    // streamer's library; nothing when there are none.
    using FavoriteTracksPayload = std::function<QCoro::Task<std::optional<Json>>(ContentItem item)>;
    // Hands a favourite album's picture record to the streamer; the rating does not wait for it.
    using UploadFavoriteImage = std::function<QCoro::Task<>(Json record)>;

    // Its functions stay functions: the member (id and token), the connection and the streamer
    // library (payload and picture) belong to different owners.
    struct Inputs
    {
        // Must outlive the use case.
        OrviaRatingDioService &ratings;
        OrviaPlaylistDioService &playlists;
        // Read at each call: the signed-in member's id and access token (empty or nothing while
        // nobody is signed in), the connected streamer's device id.
        std::function<QString()> memberId;
        std::function<QString()> deviceId;
        std::function<std::optional<QString>()> accessToken;
        // The streamer library's part of a library rating; unset, a library album is rated
        // without its tracks and no picture is handed over.
        FavoriteTracksPayload favoriteTracksPayload = {};
        UploadFavoriteImage uploadFavoriteImage = {};
    };

    explicit OrviaRatingUseCases(Inputs inputs);

    OrviaRatingUseCases(const OrviaRatingUseCases &) = delete;
    OrviaRatingUseCases &operator=(const OrviaRatingUseCases &) = delete;

    // A member token is there.
    [[nodiscard]] bool available() const;
    // Albums, artists, playlists, mixes, tracks and videos are rated; nothing else is.
    [[nodiscard]] static bool supports(ContentItemKind kind);

    [[nodiscard]] std::optional<int> cachedStar(
        const ContentItem &item, const QString &mediaType) const;
    // Stores the level, limited to 0 … 3.
    void cacheStar(const ContentItem &item, const QString &mediaType, int level);

    // From memory, else from the cloud; never fails (a failed read answers 0 and is not kept).
    [[nodiscard]] QCoro::Task<int> getStar(ContentItem item, QString mediaType);
    // Keeps the new level in memory first, whatever the cloud answers; a failed write throws,
    // RatingRecordNotFound for a level of 0 without a record to take it off.
    [[nodiscard]] QCoro::Task<> setStar(ContentItem item, QString mediaType, int level);

private:
    [[nodiscard]] std::optional<QString> token() const;
    // {"macAddress": the streamer's device id, "trackId": 0}: a library rating's device.
    [[nodiscard]] Json deviceData() const;

    // Empties the levels kept when the signed-in member is not the one they were kept for;
    // true when it did.
    bool followMember() const;
    void keepStar(const QString &key, int level) const;
    // The cloud's level; nothing when the read failed.
    QCoro::Task<std::optional<int>> getRatingStar(
        QString type, ContentItem item, QString mediaType, QString token);
    QCoro::Task<std::optional<int>> getMemberStar(QString type, QString id, QString token);
    QCoro::Task<std::optional<int>> tryGetMemberPlaylistStar(ContentItem item, QString token);
    QCoro::Task<> setRecordStar(
        QString type, ContentItem item, QString mediaType, int level, QString token);
    // A new record of the rating, and the album's picture handed to the streamer after it.
    QCoro::Task<> createRecordStar(
        QString type, ContentItem item, QString mediaType, int level, QString token);
    // The record a rating check asks for, and the one a new rating writes.
    [[nodiscard]] Json ratingCheckRecord(const QString &key, const QString &mediaType) const;
    [[nodiscard]] Json newRatingRecord(const ContentItem &item, const QString &key,
        const QString &mediaType, int level, const std::optional<Json> &tracks) const;
    QCoro::Task<> setOwnPlaylistStar(ContentItem item, QString mediaType, int level, QString token);
    QCoro::Task<> setTrackStar(QString mediaType, ContentItem item, int level, QString token);
    QCoro::Task<> setMusicTrackStar(ContentItem item, int level, QString token);
    // Hands `record` to the streamer without waiting; a failure is logged, never thrown.
    void uploadMusicImage(Json record) const;

    Inputs m_in;
    // The levels kept, and the member they were kept for.
    mutable QHash<QString, int> m_stars;
    static constexpr qsizetype MaxStars = 4096;
    mutable QString m_starsMember;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
