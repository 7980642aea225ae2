#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/event_controller.h"
#include "core/json.h"
#include "orvia_one/features/queue/bloc/video_queue_list_model.h"
#include "orvia_one/shared/queue/abstract_video_queue_bloc.h"
#include "orvia_one/shared/queue/video_queue_state.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <vector>

namespace orvia {

class QueueUseCases;

// The streamer's video queue (what it plays from its own storage), the playing entry, the
// mounted USB storages that tell which files can still be played, and the video-queue tab's
// edit mode, selection and scroll bookkeeping.
//
// Loads follow the streamer's video-queue notifications and every device change (a change ends
// edit mode; a notification keeps the rows and the selection the user is working on). Deleting
// needs a streamer of API version 10 or later: older ones have no delete, and the holder says
// so instead of pretending the queue changed.
//
// One per player screen, made by the composition root and closed with the screen.
class VideoQueueBloc : public AbstractVideoQueueBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root for a player screen")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(int position READ position NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    Q_PROPERTY(bool didAutoScroll READ didAutoScroll NOTIFY stateChanged)
    Q_PROPERTY(int lastSeenPosition READ lastSeenPosition NOTIFY stateChanged)
    Q_PROPERTY(bool showMoveButton READ showMoveButton NOTIFY stateChanged)
    Q_PROPERTY(bool editMode READ isEditMode NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(bool allSelected READ isAllSelected NOTIFY stateChanged)
    Q_PROPERTY(int selectionEpoch READ selectionEpoch NOTIFY stateChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY stateChanged)
    Q_PROPERTY(orvia::VideoQueueListModel *model READ model CONSTANT)

public:
    struct Inputs
    {
        // Required; all must outlive the holder.
        QueueUseCases &queue;
        EventController &events;
        Clock &clock;
        // The connected streamer's API version, 0 when unknown or none.
        std::function<int()> apiVersion = {};
    };

    explicit VideoQueueBloc(Inputs inputs, QObject *parent = nullptr);
    ~VideoQueueBloc() override;

    // Ends the notification and device subscriptions, then the holder.
    void close() override;

    [[nodiscard]] bool isLoading() const { return state().isLoading; }
    [[nodiscard]] int count() const { return int(state().items.size()); }
    [[nodiscard]] int position() const { return state().position; }
    [[nodiscard]] int currentIndex() const { return state().currentIndex(); }
    [[nodiscard]] bool didAutoScroll() const { return state().didAutoScroll; }
    [[nodiscard]] int lastSeenPosition() const { return state().lastSeenPosition; }
    [[nodiscard]] bool showMoveButton() const { return state().showMoveButton; }
    [[nodiscard]] bool isEditMode() const { return state().editMode; }
    [[nodiscard]] int selectedCount() const { return int(state().selected.size()); }
    [[nodiscard]] bool isAllSelected() const
    {
        return !state().items.isEmpty() && state().selected.size() == state().items.size();
    }
    [[nodiscard]] int selectionEpoch() const { return state().selectionEpoch; }
    // The streamer can delete from its video queue.
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] VideoQueueListModel *model() { return &m_model; }
    // Deletes the selected rows, ascending, when the selection is still the one of
    // `selectionEpoch` (the one the user confirmed); answers false, deleting nothing, otherwise.
    [[nodiscard]] QCoro::Task<bool> deleteSelected(int selectionEpoch);
    // Whether row `index` is a file the streamer can no longer reach.
    Q_INVOKABLE [[nodiscard]] bool isUnavailable(int index) const;

    void blocToToggleEditMode();
    Q_INVOKABLE void blocToToggleSelection(int index);
    Q_INVOKABLE void blocToToggleSelectAll(int count);
    void blocToMarkAutoScrollCompleted();
    void blocToSetLastSeenPosition(int position);
    void blocToSetMoveButtonVisible(bool visible);

protected:
    void onStateChanged(const VideoQueueState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(VideoQueueBloc)

    void onNotification(const QString &messageType, const Json &body);
    [[nodiscard]] QList<bool> unavailableFlags(const VideoQueueState &s) const;

    QCoro::Task<> onFetch(VideoQueueFetchEvent event, Emitter emitter);
    QCoro::Task<> onPlayAt(VideoQueuePlayAtEvent event, Emitter emitter);
    QCoro::Task<> onDelete(VideoQueueDeleteEvent event, Emitter emitter);
    void onPositionUpdated(VideoQueuePositionUpdatedEvent event, Emitter emitter);
    void onEditModeToggled(VideoQueueEditModeToggledEvent event, Emitter emitter);
    void onSelectionToggled(VideoQueueSelectionToggledEvent event, Emitter emitter);
    void onSelectAllToggled(VideoQueueSelectAllToggledEvent event, Emitter emitter);
    void onAutoScrollCompleted(VideoQueueAutoScrollCompletedEvent event, Emitter emitter);
    void onLastSeenPositionSet(VideoQueueLastSeenPositionSetEvent event, Emitter emitter);
    void onMoveButtonVisibilityChanged(
        VideoQueueMoveButtonVisibilityChangedEvent event, Emitter emitter);
    void onPendingScrollSet(VideoQueuePendingScrollSetEvent event, Emitter emitter);

    Inputs m_inputs;
    VideoQueueListModel m_model;
    std::vector<EventSubscription> m_subscriptions;
};

} // namespace orvia
