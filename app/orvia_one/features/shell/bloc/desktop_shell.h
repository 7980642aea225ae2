#pragma once

#include "orvia_one/router/url_router.h"

#include <QObject>

#include <memory>

class QQuickWindow;

namespace orvia {

class AppUpdateStatusController;
class AuthBloc;
class Clock;
class DesktopKeyboardControl;
class DesktopZoom;
class EventController;
class MainShellController;
class MemberUseCases;
class OrviaAnalytics;
class OrviaPreferences;
class PcHeaderController;
class PcHeaderSearch;
class PcWindowChannel;
class PcUpdateStatusController;
class PcUserRowController;
class SearchHistoryStore;
class ServicesBloc;
class ShellLeaveGuards;
class ShellScreenViews;
class ShortcutNavigation;
class ShortcutPlayback;
class ShortcutVolume;
class UserProfileOpener;

namespace engine {
class Messenger;
}

// The desktop shell's parts, made once by the app object: the content zoom, the tab inputs,
// the header's search box, the shell's controller, the window's shortcuts, the side
// navigation's member row and update status, and the app's end of the window channel.
class DesktopShell : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        UrlRouter *router = nullptr;
        OrviaPreferences *preferences = nullptr;
        EventController *events = nullptr;
        Clock *clock = nullptr;
        // The main window, whose key events the shortcuts watch; null in tests without one.
        QQuickWindow *window = nullptr;
        // The runner's channels; null in tests without one.
        engine::Messenger *messenger = nullptr;
        // "orvia/window", listened to over `messenger` for the zoom commands; null: not
        // listened to. Must outlive the shell.
        PcWindowChannel *windowChannel = nullptr;
        // What the player's and the volume's shortcuts act on; null: those keys do nothing.
        // Each must outlive the shell.
        ShortcutPlayback *playback = nullptr;
        ShortcutVolume *volume = nullptr;
        // The app's own update, for the side navigation's foot; null: the version alone.
        AppUpdateStatusController *appUpdate = nullptr;
        // The version the app shows; empty hides the foot.
        QString appVersion = {};
        // The screen-view tracker the shell reports branch changes to; null: none.
        OrviaAnalytics *analytics = nullptr;
        // The sign-in state and the member profiles, for the side navigation's member row;
        // either null: no member row.
        AuthBloc *auth = nullptr;
        MemberUseCases *members = nullptr;
        // The streamer's menus as the tabs need them, kept up to date by the composition root;
        // null: the shell's own, fed by the account sync's requests alone.
        ServicesBloc *services = nullptr;
        // What the header's search box asks; null: no suggestions, and a search opens
        // nothing. Must outlive the shell.
        PcHeaderSearch *search = nullptr;
        // The tab taps' leave confirmation, what follows a branch switch, and the back
        // shortcut's refusal; null: leaving is always allowed. Must outlive the shell.
        ShellLeaveGuards *leaveGuards = nullptr;
        // Opens a member's profile (the member row's tap); null: the row opens nothing.
        UserProfileOpener *profiles = nullptr;
    };

    explicit DesktopShell(Inputs inputs, QObject *parent = nullptr);
    ~DesktopShell() override;

    [[nodiscard]] DesktopZoom &zoom() const { return *m_zoom; }
    [[nodiscard]] MainShellController &shell() const { return *m_shell; }
    [[nodiscard]] ServicesBloc &services() const { return *m_services; }
    [[nodiscard]] DesktopKeyboardControl &keyboard() const { return *m_keyboard; }
    [[nodiscard]] PcUpdateStatusController &updateStatus() const { return *m_updateStatus; }
    // Null without the sign-in state or the member profiles.
    [[nodiscard]] PcUserRowController *userRow() const { return m_userRow.get(); }
    // The shell's page for the router's screen pages.
    [[nodiscard]] UrlRouter::ScreenPage shellPage() const;

private:
    Q_DISABLE_COPY_MOVE(DesktopShell)

    std::unique_ptr<DesktopZoom> m_zoom;
    std::unique_ptr<ServicesBloc> m_ownServices;
    ServicesBloc *m_services = nullptr;
    std::unique_ptr<SearchHistoryStore> m_history;
    std::unique_ptr<PcHeaderController> m_header;
    // Where m_shell's screen views go: the tracker.
    std::unique_ptr<ShellScreenViews> m_screenViews;
    std::unique_ptr<MainShellController> m_shell;
    // The shortcuts' tabs and back, over m_shell.
    std::unique_ptr<ShortcutNavigation> m_navigation;
    std::unique_ptr<DesktopKeyboardControl> m_keyboard;
    std::unique_ptr<PcUpdateStatusController> m_updateStatus;
    std::unique_ptr<PcUserRowController> m_userRow;
};

} // namespace orvia
