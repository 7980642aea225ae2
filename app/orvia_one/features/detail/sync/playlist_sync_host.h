#pragma once

#include "models/content_item.h"
#include "models/orvia_user.h"
#include "models/tidal_user.h"
#include "orvia_one/features/detail/bloc/detail_events.h"
#include "usecases/playlist/playlist_sync_service.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class Clock;
class DialogService;
class EventController;
class ServiceSessions;
class ToastBloc;

// What the host keeps of the page it watches.
struct PlaylistSyncHostState
{
    // The header id it last saw.
    QString headerId = {};
    // The check for this header id has reached its result; it is not made again.
    bool done = false;
    // A check is under way.
    bool running = false;

    friend bool operator==(const PlaylistSyncHostState &, const PlaylistSyncHostState &) = default;
};

// The signed-in cloud member, read anew at every use.
class CloudMemberSession
{
public:
    virtual ~CloudMemberSession() = default;

    // The signed-in member; none without one.
    [[nodiscard]] virtual std::optional<OrviaUser> member() const = 0;

protected:
    CloudMemberSession() = default;
};

// The way off the page of a playlist the host deleted: one step back on the app's router.
class PlaylistPageExit
{
public:
    virtual ~PlaylistPageExit() = default;

    virtual void leavePage() = 0;

protected:
    PlaylistPageExit() = default;
};

// What every host shares, made once by the composition root; everything must outlive the
// hosts. The sessions' Bugs key is the connected streamer's, never the member's cloud token.
struct PlaylistSyncHostServices
{
    PlaylistSyncService::Services services;
    Clock &clock;
    DialogService &dialogs;
    ToastBloc &toasts;
    EventController &events;
    ServiceSessions &sessions;
    CloudMemberSession &member;
    PlaylistPageExit &exit;
};

// Watches a loaded detail page whose header is one of the member's own cloud playlists linked
// to a Tidal, Qobuz or Bugs playlist. Once per header id, while the streamer's playlist-sync
// mode is on, it compares the two sides (PlaylistSyncService), asks the member what to do when
// they differ or the service playlist is gone, runs the choice behind a busy dialog, then
// corrects and reloads the page and tells the app that the playlist changed. It draws nothing:
// it talks to the member through dialogs and toasts only.
//
// A check that cannot read the service playlist (no sign-in, no streamer key for Bugs, a failed
// request) says so in a toast and offers nothing; only a service playlist that the service says
// is gone offers to make it again or to delete the cloud playlist, and deleting asks once more.
// A playlist of another member, no member, an unlinked playlist or the sync mode off leave the
// host as it was: the check is tried again only for another header id or by a new host.
//
// Destroying the host (the page closed) drops whatever is under way silently: no dialog, toast,
// patch or event follows, and a busy dialog it opened is closed once its operation ends.
class PlaylistSyncHost : public QObject
{
    Q_OBJECT

public:
    // What the host asks of the page it watches (its state holder).
    struct Page
    {
        std::function<void(DetailHeaderPatched)> patchHeader = {};
        // Loads the page again with its header.
        std::function<void()> reload = {};
    };

    PlaylistSyncHost(
        const PlaylistSyncHostServices &services, Page page, QObject *parent = nullptr);
    ~PlaylistSyncHost() override;

    // The page's header: its first one (after the page's first frame) and every later one. A
    // header id not seen before clears done and checks; the same id does nothing.
    void setHeader(ContentItem header);

    [[nodiscard]] const PlaylistSyncHostState &state() const { return m_state; }

    // The Bugs device id of a streamer token: the token without its last 4 characters; empty
    // for none and for a token of 4 characters or fewer. The member's cloud token never stands
    // in for the streamer's.
    [[nodiscard]] static QString bugsDeviceId(const std::optional<QString> &streamerToken);

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(PlaylistSyncHost)

    struct BusyOutcome
    {
        bool succeeded = false;
        std::optional<QString> lastUpdate = {};
    };

    void setState(const PlaylistSyncHostState &next);
    [[nodiscard]] std::shared_ptr<PlaylistSyncService> buildService() const;
    [[nodiscard]] bool isOwnLinkedPlaylist(const ContentItem &header) const;
    QCoro::Task<> maybeCheck();
    QCoro::Task<bool> readSyncMode();
    QCoro::Task<> checkAndAsk(ContentItem header, PlaylistSyncProvider provider);
    void patchStaleOrviaTrackCount(const ContentItem &header, qint64 count);
    void toastUnavailable(const PlaylistSyncCheck &check, PlaylistSyncProvider provider);
    QCoro::Task<> showMismatchFlow(
        std::shared_ptr<PlaylistSyncService> service, ContentItem header, PlaylistSyncCheck check);
    QCoro::Task<> showNotFoundFlow(std::shared_ptr<PlaylistSyncService> service, ContentItem header,
        PlaylistSyncProvider provider);
    QCoro::Task<std::optional<int>> showRadioDialog(QString message, QStringList options);
    QCoro::Task<bool> confirm(QString message);
    QCoro::Task<BusyOutcome> runWithBusy(
        std::function<QCoro::Task<std::optional<QString>>()> operation);
    void applySyncSuccess(const ContentItem &header, const std::optional<QString> &lastUpdate,
        const std::optional<QString> &clientKey = std::nullopt,
        const std::optional<QString> &title = std::nullopt,
        const std::optional<qint64> &trackCount = std::nullopt);

    const PlaylistSyncHostServices &m_services;
    Page m_page;
    ContentItem m_header;
    bool m_hasHeader = false;
    PlaylistSyncHostState m_state;
};

} // namespace orvia
