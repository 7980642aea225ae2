#pragma once

// What the desktop shell asks of the app around it: the targets of the window's shortcuts (the
// tabs and back, the player, the volume with the amplifier), the header's search, and the
// guards of a leave, and where the shell's screen views go. The composition root implements all
// but the navigation and the screen views, which the shell keeps over its own tabs and its
// tracker.

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

struct OrviaScreenView;

// The shell's tabs and back as the shortcuts move them.
class ShortcutNavigation
{
public:
    virtual ~ShortcutNavigation() = default;

    // The next tab (the previous one when `reverse`).
    virtual void cycleTab(bool reverse) = 0;
    virtual void back() = 0;
    // Escape: the page on top of the shell or of the shown branch leaves; false when there is
    // none (a branch's first page).
    virtual bool closeTopmost() = 0;
    // The branch shown now, for the soft refresh.
    [[nodiscard]] virtual int currentBranch() const = 0;

protected:
    ShortcutNavigation() = default;
};

// The player's keys: play or pause, next, previous, each as the screens' buttons send it, and
// whether a streamer is there to take them.
class ShortcutPlayback
{
public:
    virtual ~ShortcutPlayback() = default;

    [[nodiscard]] virtual bool isStreamerConnected() const = 0;
    virtual void playPause() = 0;
    virtual void nextTrack() = 0;
    virtual void previousTrack() = 0;

protected:
    ShortcutPlayback() = default;
};

// The volume keys: the streamer's mute and volume, or the amplifier's while it is the volume
// target.
class ShortcutVolume
{
public:
    virtual ~ShortcutVolume() = default;

    // The streamer's mute order (the remote bar's); true when the streamer took it. Then
    // `showMuteToggled` flips the shown mute flag at once.
    virtual QCoro::Task<bool> sendMute() = 0;
    virtual void showMuteToggled() = 0;
    // Whether the amplifier is the volume target; then mute and volume steps go to it.
    [[nodiscard]] virtual bool isAmpTarget() const = 0;
    virtual void toggleAmpMute() = 0;
    virtual void stepAmpVolume(int direction) = 0;
    // The shown volume (0..99), and how a new one is sent. Without a volume no step is made.
    [[nodiscard]] virtual std::optional<int> volume() const = 0;
    virtual void setVolume(int volume) = 0;
    // Whether the streamer's volume may be touched (a fixed pre-out level refuses, with its
    // own toast).
    virtual bool allowVolumeTouch() = 0;

protected:
    ShortcutVolume() = default;
};

// What the header's search box asks: suggestions for a typed text, where the app is, and the
// global search page, open or to open.
class PcHeaderSearch
{
public:
    virtual ~PcHeaderSearch() = default;

    // The suggestions for a text; empty on failure.
    virtual QCoro::Task<QStringList> suggestions(QString text) = 0;
    // The location path shown now.
    [[nodiscard]] virtual QString currentPath() const = 0;
    // Whether a global search screen is open, and how it takes the header's text.
    [[nodiscard]] virtual bool isGlobalSearchOpen() const = 0;
    virtual void updateOpenSearch(const QString &text) = 0;
    virtual void submitToOpenSearch(const QString &query) = 0;
    // Opens the global search with `service` preselected.
    virtual void showGlobalSearch(const QString &service, const QString &query) = 0;

protected:
    PcHeaderSearch() = default;
};

// What a leave of the shown page must pass: the tab taps' confirmation, what follows a branch
// switch, and the keyboard's back.
class ShellLeaveGuards
{
public:
    virtual ~ShellLeaveGuards() = default;

    // Asked before a tab tap leaves the shown branch.
    virtual QCoro::Task<bool> confirmLeave() = 0;
    // Run after a tab tap switched branches.
    virtual void afterBranchSwitch() = 0;
    // Whether the keyboard's back shortcut is refused now (a wait that covers the whole
    // window, whose on-screen back cannot be reached either).
    [[nodiscard]] virtual bool refusesBack() const = 0;

protected:
    ShellLeaveGuards() = default;
};

// Where the shell's screen views go (the app's screen-view tracker).
class ShellScreenViews
{
public:
    virtual ~ShellScreenViews() = default;

    virtual void reportScreen(const OrviaScreenView &view) = 0;

protected:
    ShellScreenViews() = default;
};

} // namespace orvia
