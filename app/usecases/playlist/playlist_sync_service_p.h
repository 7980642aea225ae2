#pragma once

#include "services/bugs/bugs_content_dio_service.h"
#include "usecases/playlist/playlist_sync_service.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// What the playlist sync's two source files share: its state and the reads both the check and
// the copies make.
namespace orvia {

struct PlaylistSyncService::State
{
    Inputs in;
};

namespace playlist_sync_detail {

using StatePtr = std::shared_ptr<PlaylistSyncService::State>;

// The getters' values, trimmed; empty when a getter is missing or gives none.
[[nodiscard]] QString cloudToken(const PlaylistSyncService::State &state);
[[nodiscard]] QString qobuzToken(const PlaylistSyncService::State &state);
[[nodiscard]] std::optional<TidalUser> tidalLogin(const PlaylistSyncService::State &state);
// The Bugs token and the streamer's key; none unless both are there.
[[nodiscard]] std::optional<BugsCaller> bugsCaller(const PlaylistSyncService::State &state);

// The cloud playlist's member id as a number; none when it does not read as one.
[[nodiscard]] std::optional<qint64> memberPlaylistNumber(const ContentItem &item);

// A read of the linked service playlist: the snapshot, or why there is none.
struct ThirdPartyRead
{
    enum class Outcome { Found, NotFound, SignedOut, ReadFailed };
    Outcome outcome = Outcome::ReadFailed;
    std::optional<PlaylistSyncSnapshot> snapshot = {};
};

// The service playlist `key` of `provider`. Never fails: a failing request gives ReadFailed,
// except one that says the playlist is gone.
QCoro::Task<ThirdPartyRead> fetchThirdParty(
    StatePtr state, PlaylistSyncProvider provider, QString key);

// The cloud playlist's tracks as the cloud stores them, in the cloud's order, and whether the
// read held them all (false when it stopped at its page cap).
struct CloudTracks
{
    QList<Json> tracks = {};
    bool complete = true;
};
// Empty without a cloud token or member id. Failures propagate.
QCoro::Task<CloudTracks> orviaTracksAll(StatePtr state, ContentItem item);

// orviaTracksAll, refused with PlaylistSyncService::TooLongKey when the read stopped at its cap.
QCoro::Task<QList<Json>> completeOrviaTracks(StatePtr state, ContentItem item);
// Reads the service playlist `clientKey` (else the item's raw "clientKey") again and writes its
// id and last-update value into the cloud playlist, with a picture; gives that value, none
// when the service playlist could not be read. The cloud's part may fail unsaid.
QCoro::Task<std::optional<QString>> refreshOrviaTimestamp(StatePtr state, ContentItem item,
    PlaylistSyncProvider provider, std::optional<QString> clientKey);

// The "clientKey" texts of `tracks`, trimmed, empty ones dropped, in order; only those whose
// "type", upper-cased, is `type` when it is given.
[[nodiscard]] QStringList cloudClientKeys(
    const QList<Json> &tracks, const std::optional<QString> &type = std::nullopt);
// The "clientKey"s that read as integers, in order.
[[nodiscard]] QList<qint64> cloudIntegerKeys(const QList<Json> &tracks);

// The first candidate whose text, trimmed, is non-empty and holds no "undefined"; else empty.
[[nodiscard]] QString firstThumbnail(const QList<std::optional<QString>> &candidates);
// The service playlist's own picture, else the first usable track picture ("500" alone is
// Bugs' size slot without a picture, never one).
[[nodiscard]] QString playlistThumbnail(
    const PlaylistSyncSnapshot &snapshot, const QList<Json> &tracks);

// Throws PlaylistSyncService::TooLongKey when `count` items would not all fit `limit`.
void refuseOver(qsizetype count, qsizetype limit, const QString &what);
// Throws PlaylistSyncService::TooLongKey: `what` stopped at its cap with more to read.
[[noreturn]] void refuseCut(const QString &what);

} // namespace playlist_sync_detail
} // namespace orvia
