#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "models/tidal_user.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BugsContentDioService;
class Clock;
class OrviaPlaylistDioService;
class QobuzContentDioService;
class TidalContentDioService;

// The streaming services a member's cloud playlist may be linked to, in this order.
enum class PlaylistSyncProvider { qobuz, tidal, bugs };

// "qobuz", "tidal", "bugs".
[[nodiscard]] QString playlistSyncProviderName(PlaylistSyncProvider provider);
// "Qobuz", "TIDAL", "Bugs": the name the texts shown to the user give the service.
[[nodiscard]] QString playlistSyncDisplayName(PlaylistSyncProvider provider);

// The linked service playlist as just read.
struct PlaylistSyncSnapshot
{
    PlaylistSyncProvider provider = PlaylistSyncProvider::qobuz;
    QString displayName = {};
    // The service's last-update value in its text form, compared as text only.
    QString lastUpdate = {};
    // 0 when the service gives none.
    qint64 trackCount = 0;
    // The service's playlist record as it came.
    Json raw = Json::object();

    friend bool operator==(const PlaylistSyncSnapshot &, const PlaylistSyncSnapshot &) = default;
};

// The id the service knows the snapshot's playlist by: Bugs "playlist_id"; Tidal "uuid", else
// "id"; Qobuz "id"; as text, empty when absent.
[[nodiscard]] QString playlistSyncClientKey(const PlaylistSyncSnapshot &snapshot);
// The service playlist's title: Qobuz "name", the others "title", as text and trimmed; empty
// when it has none.
[[nodiscard]] QString playlistSyncServiceTitle(const PlaylistSyncSnapshot &snapshot);

// What a check found. `unavailable` comes after the other three: the service playlist could
// not be read (no sign-in, no streamer key for Bugs, a failed request), so nothing is known
// of it, and in particular not that it is gone.
enum class PlaylistSyncCheckResult { none, mismatch, notFound, unavailable };

// Why a check came back `unavailable`.
enum class PlaylistSyncUnavailable {
    // The service is not signed in, or (Bugs) no streamer key is there to ask it with.
    signedOut,
    // The request failed or its answer could not be read.
    readFailed,
};

struct PlaylistSyncCheck
{
    PlaylistSyncCheckResult result = PlaylistSyncCheckResult::none;
    // Present with `mismatch` only.
    std::optional<PlaylistSyncSnapshot> snapshot = {};
    // The cloud playlist's track count as the cloud reports it now (the stored count when it
    // cannot be read); 0 for the check of a playlist that has nothing to compare.
    qint64 orviaTrackCount = 0;
    // Read with `unavailable` only.
    PlaylistSyncUnavailable unavailable = PlaylistSyncUnavailable::readFailed;

    friend bool operator==(const PlaylistSyncCheck &, const PlaylistSyncCheck &) = default;
};

// Keeps a member's cloud playlist and its linked Tidal, Qobuz or Bugs playlist in step. The
// cloud playlist is a detail page's header: raw "type" names the service, raw "clientKey" holds
// the service playlist's id and raw "lastUpdateDateTime" the service playlist's last-update
// value as of the last synchronisation. It holds nothing between calls: the getters are read at
// every use, and every operation reads the whole side it copies from first. Inside an operation
// the requests run one after another. An operation may be left running by its caller; it keeps
// what it needs alive itself. The services and whatever the getters reach must outlive it.
//
// Failures reach the caller as AppError keys: "invalid_orvia_id" and "no_orvia_token" (copying
// from the service without a numeric cloud id or a cloud token), "delete_failed", and
// "recreate_failed:" with the provider's name. A copy refuses with TooLongKey before it writes
// anything when a read stopped at its cap or the target takes fewer tracks than the source
// holds, and with SignedOutKey when the target's sign-in went away since the check. Every
// other failure of a write is passed on as it is. Nothing is rolled back: a copy that fails
// half-way leaves the cloud's "lastUpdateDateTime" as it was, so the next check finds the two
// sides differing again.
class PlaylistSyncService
{
public:
    struct Services
    {
        OrviaPlaylistDioService &cloud;
        QobuzContentDioService &qobuz;
        TidalContentDioService &tidal;
        BugsContentDioService &bugs;
    };

    struct Inputs
    {
        Services services;
        // The pauses after a copy to the service and after recreating one.
        Clock &clock;
        // The signed-in member's cloud access token; none without a member.
        std::function<std::optional<QString>()> cloudToken = {};
        std::function<std::optional<QString>()> qobuzToken = {};
        // Its authorization token, country code and user id are used.
        std::function<std::optional<TidalUser>()> tidalUser = {};
        std::function<std::optional<QString>()> bugsToken = {};
        // The streamer's key toward Bugs; empty when there is none, and every Bugs step is then
        // left out.
        std::function<QString()> bugsDeviceId = {};
    };

    static inline const QString TooLongKey = QStringLiteral("sync_playlist_too_long");
    static inline const QString SignedOutKey = QStringLiteral("sync_fail");

    static constexpr int CloudPageSize = 500;
    static constexpr int CloudMaxPages = 41;
    static constexpr int TidalBatch = 500;
    static constexpr int TidalMaxIds = 10000;
    static constexpr int QobuzBatch = 500;
    static constexpr int QobuzMaxIds = 2000;
    static constexpr int QobuzReadPage = 200;
    static constexpr int BugsMaxIds = 1000;
    // The pause after a write to a service before its last-update value is read back.
    static constexpr std::chrono::milliseconds SettlePause{1500};

    explicit PlaylistSyncService(Inputs inputs);
    ~PlaylistSyncService();
    PlaylistSyncService(const PlaylistSyncService &) = delete;
    PlaylistSyncService &operator=(const PlaylistSyncService &) = delete;

    // The service raw "type" names, upper-cased: "QOBUZ", "TIDAL", "BUGS"; none for any other.
    [[nodiscard]] static std::optional<PlaylistSyncProvider> providerOf(const ContentItem &item);
    // The text form of a last-update value, unchanged; empty for none and null.
    [[nodiscard]] static QString normalizeUpdateTime(const Json *value);

    // Compares the two sides. A playlist with no provider or no client key gives the constant
    // check (none, no snapshot, count 0) without a request. The update values are compared as
    // texts; the track counts take no part. Only an answer that the service playlist is gone
    // (Tidal and Qobuz 404, Bugs 400, 404 or "ret_code" 2) gives notFound. Never fails.
    [[nodiscard]] QCoro::Task<PlaylistSyncCheck> check(ContentItem item);

    // Copies one side over the other: `fromService` the service playlist over the cloud one,
    // else the other way. Gives the last-update value the cloud playlist now carries (none when
    // the service playlist could not be read back after a copy to it).
    [[nodiscard]] QCoro::Task<std::optional<QString>> syncDirection(
        ContentItem item, PlaylistSyncSnapshot snapshot, bool fromService);

    // `recreate`: makes the service playlist again from the cloud one and links the cloud
    // playlist to it; gives the new last-update value. Else deletes the cloud playlist and
    // gives none.
    [[nodiscard]] QCoro::Task<std::optional<QString>> recreateThirdPartyOrDeleteOrvia(
        PlaylistSyncProvider provider, bool recreate, ContentItem item);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
