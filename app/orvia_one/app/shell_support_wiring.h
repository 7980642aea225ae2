#pragma once

// The app's side of the desktop shell: what its shortcuts, its header's search and its leaves
// ask of the app.

#include "orvia_one/app/hw_eq_leave_wiring.h"
#include "orvia_one/features/shell/bloc/shell_support.h"

#include <QPointer>

#include <functional>

namespace orvia {

class AbstractPlayerBloc;
class ConnectionBloc;
class DudovOradeWaiting;
class GlobalSearchRegistration;
class RemoteAmpBloc;
class UrlRouter;
class VolumeHardwareController;

// Answers the shell from the root's objects: the player's keys through the player state holder
// while a streamer is connected, the volume keys through the streamer's volume guard and mute
// order or the linked amplifier, the header's search through the router and the open search
// page's registration, and the leaves through the hardware equaliser's guard and the
// DudovOrade waiting page, registered once the app object made it (after the shell). Each
// object it reaches may go first: then what needed it does nothing. Made once by the app object
// before the shell, so it outlives it.
class AppShellSupport final : public ShortcutPlayback,
                              public ShortcutVolume,
                              public PcHeaderSearch,
                              public ShellLeaveGuards
{
public:
    struct Inputs
    {
        AbstractPlayerBloc *player = nullptr;
        ConnectionBloc *connection = nullptr;
        // The linked amplifier, steered while it is the volume target; null: always the
        // streamer.
        RemoteAmpBloc *amp = nullptr;
        // The guard the streamer's volume passes; null: never refused.
        VolumeHardwareController *volumeKeys = nullptr;
        // The streamer's mute order (the remote bar's); empty: never taken.
        std::function<QCoro::Task<bool>()> sendMute = {};
        UrlRouter *router = nullptr;
        // The open search page's registration; null: a search always opens a new page.
        GlobalSearchRegistration *search = nullptr;
        // The header's suggestions for a typed text; empty: none.
        std::function<QCoro::Task<QStringList>(QString text)> suggestions = {};
        // The hardware equaliser's leave confirmation and branch-switch step; empty: leaving
        // is always allowed.
        HwEqLeaveHooks hwEqLeave = {};
    };

    explicit AppShellSupport(Inputs inputs);
    ~AppShellSupport() override;
    AppShellSupport(const AppShellSupport &) = delete;
    AppShellSupport &operator=(const AppShellSupport &) = delete;

    // The waiting page that refuses the back shortcut while shown; none, or once it went:
    // never refused.
    void setDudovOradeWaiting(DudovOradeWaiting *waiting);

    [[nodiscard]] bool isStreamerConnected() const override;
    void playPause() override;
    void nextTrack() override;
    void previousTrack() override;

    QCoro::Task<bool> sendMute() override;
    void showMuteToggled() override;
    [[nodiscard]] bool isAmpTarget() const override;
    void toggleAmpMute() override;
    void stepAmpVolume(int direction) override;
    [[nodiscard]] std::optional<int> volume() const override;
    void setVolume(int volume) override;
    bool allowVolumeTouch() override;

    QCoro::Task<QStringList> suggestions(QString text) override;
    [[nodiscard]] QString currentPath() const override;
    [[nodiscard]] bool isGlobalSearchOpen() const override;
    void updateOpenSearch(const QString &text) override;
    void submitToOpenSearch(const QString &query) override;
    void showGlobalSearch(const QString &service, const QString &query) override;

    QCoro::Task<bool> confirmLeave() override;
    void afterBranchSwitch() override;
    [[nodiscard]] bool refusesBack() const override;

private:
    QPointer<AbstractPlayerBloc> m_player;
    QPointer<ConnectionBloc> m_connection;
    QPointer<RemoteAmpBloc> m_amp;
    QPointer<VolumeHardwareController> m_volumeKeys;
    std::function<QCoro::Task<bool>()> m_sendMute;
    QPointer<UrlRouter> m_router;
    QPointer<GlobalSearchRegistration> m_search;
    std::function<QCoro::Task<QStringList>(QString text)> m_suggestions;
    HwEqLeaveHooks m_hwEqLeave;
    QPointer<DudovOradeWaiting> m_dudovOradeWaiting;
};

} // namespace orvia
