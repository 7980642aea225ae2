#pragma once

#include "core/clock.h"
#include "models/playback_state.h"
#include "orvia_one/features/queue/bloc/queue_list_scroller.h"
#include "orvia_one/features/queue/bloc/video_queue_bloc.h"
#include "orvia_one/shared/queue/abstract_video_queue_tab.h"
#include "orvia_one/shared/queue/queue_tile_face.h"
#include "ui_kit/qml_call.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace orvia {

class DialogService;
class AbstractPlayerBloc;
class ToastBloc;

// The video-queue tab's rules over its VideoQueueBloc and what the player plays: which row is
// current (kept through a play request the player still confirms) and how it looks with what
// the player reports, keeping it in view (the first jump, the move-to-current button), playing
// a tapped row and restarting the player's polling after it, the delete confirmation, and
// reloading the queue when the playing video changes. The player's state comes in through
// setPlayback().
class VideoQueueTabController : public AbstractVideoQueueTab
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the video-queue tab")

    Q_PROPERTY(orvia::VideoQueueBloc *bloc READ bloc CONSTANT)
    // The ListView of the videos.
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(int currentRow READ currentRow NOTIFY changed)
    // The current row's face merged with what the player reports of it.
    Q_PROPERTY(orvia::QueueTileFace currentFace READ currentFace NOTIFY changed)
    Q_PROPERTY(bool playingNow READ playingNow NOTIFY changed)
    Q_PROPERTY(bool moveButtonShown READ isMoveButtonShown NOTIFY changed)
    // Pulling the list down reads the video queue again, except in edit mode.
    Q_PROPERTY(bool pullRefreshEnabled READ pullRefreshEnabled NOTIFY changed)

public:
    struct Inputs
    {
        // Must outlive the controller.
        VideoQueueBloc &bloc;
        Clock &clock;
        // Restarts the player's state polling with one poll at once; may be empty.
        std::function<void()> startPlayer = {};
        // Null: no delete dialog, no toasts.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
    };

    explicit VideoQueueTabController(Inputs inputs, QObject *parent = nullptr);
    ~VideoQueueTabController() override;

    [[nodiscard]] VideoQueueBloc *bloc() const { return m_bloc; }
    [[nodiscard]] QQuickItem *list() const { return m_scroller.list(); }
    void setList(QQuickItem *list);
    [[nodiscard]] QueueTileFace currentFace() const { return m_currentFace; }
    // The row marked current; -1 none.
    [[nodiscard]] int currentRow() const { return m_currentRow; }
    [[nodiscard]] bool playingNow() const { return m_playingNow; }
    [[nodiscard]] bool isMoveButtonShown() const;
    [[nodiscard]] bool pullRefreshEnabled() const { return m_bloc && !m_bloc->isEditMode(); }

    // A new player state. `optimisticHold`: a play request the streamer has not confirmed yet.
    void setPlayback(const PlaybackState &playback, bool loaded, bool optimisticHold);
    // setPlayback() with every new state of `player`, from now on.
    void followPlayer(AbstractPlayerBloc &player);

    Q_INVOKABLE void blocToPlayAt(int index);
    Q_INVOKABLE void blocToConfirmDelete();
    Q_INVOKABLE void toggleEdit();
    // The move-to-current button: scrolls to the current video from just above it.
    Q_INVOKABLE void moveToCurrent();
    // The player screen asks for the current video (its scroll-to-current token changed).
    Q_INVOKABLE void jumpToCurrent();
    // The list was pulled down: reads the video queue again and answers once it is read (or
    // the read failed). Answers at once while pulling is off.
    Q_INVOKABLE orvia::QmlCall refresh();

    [[nodiscard]] QueueAutoScrollController &autoScroll() { return m_scroller.autoScroll(); }

Q_SIGNALS:
    void changed();
    void listChanged();

private:
    Q_DISABLE_COPY_MOVE(VideoQueueTabController)

    void follow();
    void maybeAutoScroll(const VideoQueueState &state);
    void scheduleInitialAutoScroll();
    QCoro::Task<> playAt(int index);
    QCoro::Task<> confirmDelete();
    QCoro::Task<> refreshQueue();

    QPointer<VideoQueueBloc> m_bloc;
    Clock &m_clock;
    std::function<void()> m_startPlayer;
    QPointer<DialogService> m_dialogs;
    QPointer<ToastBloc> m_toasts;
    PlaybackState m_playback;
    bool m_optimisticHold = false;
    bool m_playingNow = false;
    int m_rememberedRow = -1;
    int m_currentRow = -1;
    QueueTileFace m_currentFace;
    bool m_firstJump = true;
    bool m_initialJumpScheduled = false;
    TimerHandle m_toastTimer;
    QueueListScroller m_scroller;
};

} // namespace orvia
