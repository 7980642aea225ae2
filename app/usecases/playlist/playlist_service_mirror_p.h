#pragma once

#include "services/bugs/bugs_content_dio_service.h"
#include "usecases/playlist/playlist_service_failures.h"
#include "usecases/playlist/playlist_service_mirror.h"

#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

// What the mirror's two source files share: its state and the service steps both the mirrors
// and the member's own playlists take.
namespace orvia {

struct PlaylistServiceMirror::State
{
    Inputs in;
    bool lastLoadComplete = true;
};

namespace playlist_mirror_detail {

using StatePtr = std::shared_ptr<PlaylistServiceMirror::State>;

using playlist_failures::describe;
using playlist_failures::remoteFault;
using playlist_failures::RemoteFault;
using playlist_failures::ServiceRefusal;

// Throws the failure as it is when it is an AppError, else AppError(prefix + ": " + its text).
[[noreturn]] void failWith(const QString &prefix, std::exception_ptr failure);

// The logins, or AppError("tidal_login_required"), "qobuz_login_required",
// "bugs_login_required", "bugs_device_id_missing". The Tidal user comes with its user id set
// (from the token when the stored one is 0).
[[nodiscard]] TidalUser requireTidalUser(const PlaylistServiceMirror::State &state);
[[nodiscard]] QString requireQobuzToken(const PlaylistServiceMirror::State &state);
[[nodiscard]] BugsCaller requireBugsSession(const PlaylistServiceMirror::State &state);

// Throws AppError(key) when `ids` are more than a Qobuz playlist holds.
void refuseLongQobuzList(qsizetype ids);

// The ids in requests of 500, the first at `toIndex`.
QCoro::Task<> addTidalItems(
    StatePtr state, QStringList ids, QString playlistId, QString token, int toIndex = 0);
// Highest position first, 200 per request.
QCoro::Task<> deleteTidalPositions(
    StatePtr state, QList<int> positions, QString playlistId, QString token);
// "numberOfTracks" + "numberOfVideos"; throws ServiceRefusal (404) when the playlist is gone.
QCoro::Task<qint64> tidalItemCount(StatePtr state, TidalUser user, QString playlistId);

// Only the first 2,000 ids, 500 per request; nothing for no ids.
QCoro::Task<> addQobuzIds(StatePtr state, QStringList ids, QString playlistId, QString token);
// The identity the inputs name for a track, else its Qobuz key.
[[nodiscard]] QString identityOf(
    const PlaylistServiceMirror::State &state, const ContentItem &track);

// Replaces a Qobuz playlist's title, intro and tracks (`added` empty), or adds only the added
// tracks the playlist does not hold yet.
QCoro::Task<> editQobuz(StatePtr state, QList<ContentItem> added, QString playlistId, QString intro,
    QString title, QList<ContentItem> tracks);

} // namespace playlist_mirror_detail
} // namespace orvia
