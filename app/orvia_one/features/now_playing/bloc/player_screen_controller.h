#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/now_playing/bloc/player_screen_support.h"
#include "orvia_one/features/now_playing/bloc/player_tab_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_tab_controller.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/shared/cd/abstract_cd_bloc.h"
#include "orvia_one/shared/player/player_queue_panes.h"
#include "orvia_one/shared/queue/abstract_queue_bloc.h"
#include "orvia_one/shared/queue/abstract_video_queue_bloc.h"
#include "orvia_one/shared/queue/abstract_video_queue_tab.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class AppResumeRefresh;
class ServicesBloc;
class VolumeHardwareController;
class VolumePlaybackScreenScope;

class BugsLyricsController;
class BusyController;
class Clock;
class ToastBloc;
class PlayerBloc;

// One open player screen: its tab, the queue holders of its queue pane, the pane that suits
// what plays (the play queue, the video queue or the CD), and whether the lyrics tab is
// offered. Loads the queue when the screen opens (under the busy overlay when it opens on the
// queue, unless a device error covers the window), again on each entry into the queue tab.
// On an app resume while it is on display and a background refresh makes sense, it reloads
// the amplifier and the streamer's volume information, and the queue while the queue shows.
// The holders are its children and close with it.
class PlayerScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerScreens for its page")

    // The tab shown: the lyrics tab counts as now playing while no lyrics are available.
    Q_PROPERTY(int tab READ effectiveTab NOTIFY tabChanged)
    Q_PROPERTY(int scrollToCurrentToken READ scrollToCurrentToken NOTIFY tabChanged)
    Q_PROPERTY(bool lyricsAvailable READ isLyricsAvailable NOTIFY tabChanged)
    // "queue", "video" or "cd".
    Q_PROPERTY(QString queuePane READ queuePane NOTIFY queuePaneChanged)
    // The queue pane's holders (PlayerQueuePanes); each may be null.
    Q_PROPERTY(orvia::AbstractQueueBloc *queueBloc READ queueBloc CONSTANT)
    Q_PROPERTY(orvia::AbstractVideoQueueBloc *videoQueueBloc READ videoQueueBloc CONSTANT)
    Q_PROPERTY(orvia::AbstractCdBloc *cdBloc READ cdBloc CONSTANT)
    // The video queue pane's controller; null without a video queue holder.
    Q_PROPERTY(orvia::AbstractVideoQueueTab *videoQueueTab READ videoQueueTab CONSTANT)
    // The menu codes the streamer enables, in its order: the queue's type tabs. Empty while
    // none are known (the queue then offers every type).
    Q_PROPERTY(QStringList queueMenuCodes READ queueMenuCodes NOTIFY queueMenuCodesChanged)
    Q_PROPERTY(orvia::PlayingTabController *playing READ playing CONSTANT)
    // The full-window player over the shell ("/player"), which carries its own mini player bar;
    // a branch's player page sits above the shell's.
    Q_PROPERTY(bool overlay READ isOverlay CONSTANT)
    Q_PROPERTY(orvia::PlayingRelatedPanels *relatedPanels READ relatedPanels CONSTANT)

public:
    struct Inputs
    {
        // Required; must outlive the controller.
        PlayerBloc &player;
        BusyController &busy;
        // App resumes; may be null.
        EventController *events = nullptr;
        // The screen's own queue pane holders, made for it; taken over. May be null.
        std::unique_ptr<PlayerQueuePanes> panes;
        PlayingTabController::Inputs playing;
        // The tab the route asked for.
        int initialTab = 0;
        bool overlay = false;
        // The header's back button and remote-control button; either may be empty.
        std::function<void()> close = {};
        std::function<void()> openRemote = {};
        // Whether the screen is on display (not covered by another page); absent: always.
        std::function<bool()> isActive = {};
        // The app's background-refresh test: true while a reload on resume would fail anyway
        // (device not checked, in error, or offline); absent: never skip.
        std::function<QCoro::Task<bool>()> shouldSkipBackgroundRefresh = {};
        // Whether a device error covers the window, so the queue loads without the busy
        // overlay; absent: never.
        std::function<bool()> deviceErrorCovers = {};
        // Refreshes the volume information while the screen is open and on each resume; may
        // be null.
        VolumeHardwareController *volume = nullptr;
        // The streamer's enabled menus; may be null.
        ServicesBloc *services = nullptr;
        // What the related panel shows and acts through; null: no related panel.
        PlayingRelatedPanels *related = nullptr;
    };

    explicit PlayerScreenController(Inputs inputs, QObject *parent = nullptr);
    ~PlayerScreenController() override;

    [[nodiscard]] int effectiveTab() const;
    [[nodiscard]] int requestedTab() const { return m_tab.tab(); }
    [[nodiscard]] bool isOverlay() const { return m_inputs.overlay; }
    [[nodiscard]] PlayingRelatedPanels *relatedPanels() const { return m_inputs.related; }
    [[nodiscard]] int scrollToCurrentToken() const { return m_tab.scrollToCurrentToken(); }
    [[nodiscard]] bool isLyricsAvailable() const { return m_lyricsAvailable; }
    [[nodiscard]] QString queuePane() const;
    [[nodiscard]] AbstractQueueBloc *queueBloc() const
    {
        return m_panes ? m_panes->queueBloc() : nullptr;
    }
    [[nodiscard]] AbstractVideoQueueBloc *videoQueueBloc() const
    {
        return m_panes ? m_panes->videoQueueBloc() : nullptr;
    }
    [[nodiscard]] AbstractCdBloc *cdBloc() const { return m_panes ? m_panes->cdBloc() : nullptr; }
    [[nodiscard]] PlayingTabController *playing() const { return m_playing.get(); }
    [[nodiscard]] AbstractVideoQueueTab *videoQueueTab() const
    {
        return m_panes ? m_panes->videoQueueTab() : nullptr;
    }
    [[nodiscard]] QStringList queueMenuCodes() const;

    // A tab pill, or the mini player's queue button: nothing when it is the tab already.
    Q_INVOKABLE void applyTab(int index);
    // The lyrics view says whether it has lyrics; none while the lyrics tab was asked for
    // returns to now playing.
    void setLyricsAvailable(bool available);
    // Follows the lyrics view's availability reports; null: no lyrics.
    Q_INVOKABLE void followLyrics(orvia::BugsLyricsController *lyrics);
    // Leaves the player.
    Q_INVOKABLE void close();
    // Leaves the player for the remote control.
    Q_INVOKABLE void openRemote();

    // Loads what the queue pane shows; with `showBusy` under the busy overlay. Ends when the
    // answer is in.
    QCoro::Task<> loadQueue(bool showBusy);

Q_SIGNALS:
    void tabChanged();
    void queuePaneChanged();
    void queueMenuCodesChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayerScreenController)

    QCoro::Task<> fetchQueue();
    void onResumed();
    [[nodiscard]] bool isActive() const;

    Inputs m_inputs;
    PlayerTabBloc m_tab;
    std::unique_ptr<PlayerQueuePanes> m_panes;
    std::unique_ptr<VolumePlaybackScreenScope> m_volumeScope;
    std::unique_ptr<PlayingTabController> m_playing;
    bool m_lyricsAvailable = false;
    QString m_queuePane;
    // The app object's; it may go before a page's controller.
    QPointer<ServicesBloc> m_services;
    std::unique_ptr<AppResumeRefresh> m_resumed;
};

// Makes each player screen's controller from what the app object gave it once, and routes the
// mini player's tab requests to the screen mounted last (a screen that goes keeps the route
// when a newer one took it over).
class PlayerScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        PlayerBloc *player = nullptr;
        BusyController *busy = nullptr;
        EventController *events = nullptr;
        // What the now-playing tab's controls act through; `player` is taken from above.
        PlayerUseCases *interceptor = nullptr;
        ShazamController *shazam = nullptr;
        DialogService *dialogs = nullptr;
        PlayerAwareGoRouter *router = nullptr;
        Clock *clock = nullptr;
        ToastBloc *toasts = nullptr;
        VolumeHardwareController *volume = nullptr;
        ServicesBloc *services = nullptr;
        // The member's star ratings for the playing track's heart (with `events` and `clock`);
        // null: no heart.
        FavoriteRatings *ratings = nullptr;
        // Handed to each screen's related panel; null: none.
        PlayingRelatedPanels *related = nullptr;
        // What each screen and its now-playing tab ask of the app. Either may be null: screens
        // without a queue pane that never skip a resume reload and load under the busy overlay,
        // and tabs that open detail pages through the router and look nothing up. Both must
        // outlive this object; the screens it made stop asking once it is gone.
        PlayerScreenSupport *screenSupport = nullptr;
        PlayingTabSupport *tabSupport = nullptr;
    };

    explicit PlayerScreens(QObject *parent = nullptr);
    ~PlayerScreens() override;

    void setInputs(Inputs inputs) { m_inputs = std::move(inputs); }

    // The controller of a player screen page at `location` ("/player?tab=1": the tab the route
    // asks for), a child of `page`; null until the inputs are set.
    Q_INVOKABLE orvia::PlayerScreenController *createPlayerScreen(
        QObject *page, const QString &location);
    // Switches the mounted player screen to `index`; nothing when none is mounted.
    void requestTab(int index);
    [[nodiscard]] PlayerScreenController *mounted() const { return m_mounted; }

private:
    Q_DISABLE_COPY_MOVE(PlayerScreens)

    [[nodiscard]] PlayingTabController::Inputs tabInputs() const;
    [[nodiscard]] PlayerScreenController::Inputs screenInputs(
        QObject *page, const QString &location) const;

    Inputs m_inputs;
    QPointer<PlayerScreenController> m_mounted;
};

} // namespace orvia
