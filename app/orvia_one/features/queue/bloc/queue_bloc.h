#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/features/queue/bloc/queue_events.h"
#include "orvia_one/features/queue/bloc/queue_position_hold.h"
#include "orvia_one/shared/queue/abstract_queue_bloc.h"
#include "orvia_one/shared/queue/queue_list_model.h"
#include "orvia_one/shared/queue/queue_state.h"
#include "ui_kit/qml_call.h"
#include "usecases/queue_use_cases.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class BusyController;
class QueueEdits;
class QueueLoading;
class QueuePlays;

// The connected streamer's play queue, the entry it plays, its related-track recommendations,
// and the queue tab's own view state (type filter, edit and sort modes).
//
// The streamer is the only source of truth: every load asks it (through the queue use case,
// which downloads the queue file only when its checksum changed) and every edit carries the
// checksum of the app's copy, so an edit against a queue changed meanwhile is refused; the
// holder then downloads the queue again and answers true, and the screen tells the user the
// queue was updated. Loads follow every device change and, 400 ms after the last of a burst,
// the streamer's queue notifications.
//
// An entry the user has just played stays current for 2 s against older position reports (the
// position hold); a recommended track played holds the current row for 2 s the same way.
//
// The rows the tab shows (the entries of the selected type, or sort mode's working copy) are
// `model`, updated as row moves, inserts and removes on every new state.
//
// One per player screen, made by the composition root and closed with the screen.
//
// The holder keeps the tab's view state, the rows and the replies; its parts, each with one
// reason to change, handle the rest: QueueLoading (loads, the position, the recommendations),
// QueueEdits (delete, reorder, sort mode), QueuePlays (entries and recommended tracks played)
// and QueuePositionHold (which row shows as playing while the reports lag).
class QueueBloc : public AbstractQueueBloc
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root for a player screen")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(int currentPosition READ currentPosition NOTIFY stateChanged)
    Q_PROPERTY(QString currentPlayType READ currentPlayType NOTIFY stateChanged)
    Q_PROPERTY(QString selectedType READ selectedType NOTIFY stateChanged)
    Q_PROPERTY(bool editMode READ isEditMode NOTIFY stateChanged)
    Q_PROPERTY(bool sortMode READ isSortMode NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(bool recommendMode READ isRecommendMode NOTIFY stateChanged)
    Q_PROPERTY(int recommendCount READ recommendCount NOTIFY stateChanged)
    Q_PROPERTY(bool positionLoading READ isPositionLoading NOTIFY stateChanged)
    Q_PROPERTY(bool didAutoScroll READ didAutoScroll NOTIFY stateChanged)
    Q_PROPERTY(int lastSeenPosition READ lastSeenPosition NOTIFY stateChanged)
    Q_PROPERTY(bool showMoveButton READ showMoveButton NOTIFY stateChanged)
    Q_PROPERTY(orvia::QueueListModel *model READ model CONSTANT)
    // The recommended tracks shown below the queue; a row's queueIndex is its place among them.
    Q_PROPERTY(orvia::QueueListModel *recommendModel READ recommendModel CONSTANT)

public:
    struct Inputs
    {
        // Required; both must outlive the holder.
        QueueUseCases &queue;
        BusyController &busy;
        EventController &events;
        Clock &clock;
        // The player's polling, held off around a play request and resumed after it; either
        // may be empty (no player).
        std::function<void()> suspendStatePoll = {};
        std::function<void()> scheduleStatePoll = {};
    };

    explicit QueueBloc(Inputs inputs, QObject *parent = nullptr);
    ~QueueBloc() override;

    // Stops the notification debounce (a reload still waiting never runs) and the
    // subscriptions, then the holder.
    void close() override;

    // True within 2 s of a recommended play; the first read after that ends the hold.
    [[nodiscard]] bool isRecommendHold();

    // The queue index of each row shown for `type` ("TOTAL": every entry), in queue order.
    [[nodiscard]] static QList<int> indicesOfType(
        const QList<QueueItem> &items, const QString &type);
    // The rows the queue tab shows for `state`: sort mode's working copy, else the entries of
    // the selected type, with their queue index and marks. The entries are the state's own
    // (shared, not copied).
    [[nodiscard]] static QueueShownRows shownRows(const QueueLoadedState &state);

    [[nodiscard]] bool isLoaded() const { return state().isLoaded(); }
    [[nodiscard]] bool isLoading() const { return state().kind == QueueState::Kind::Loading; }
    [[nodiscard]] int count() const { return int(state().items().size()); }
    [[nodiscard]] int currentPosition() const { return state().loaded.currentPosition; }
    [[nodiscard]] QString currentPlayType() const { return state().loaded.currentPlayType; }
    [[nodiscard]] QString selectedType() const { return state().loaded.selectedType; }
    [[nodiscard]] bool isEditMode() const { return state().loaded.editMode; }
    [[nodiscard]] bool isSortMode() const { return state().loaded.sortMode; }
    [[nodiscard]] int selectedCount() const { return int(state().loaded.selected.size()); }
    [[nodiscard]] bool isRecommendMode() const { return state().loaded.recommendMode; }
    [[nodiscard]] int recommendCount() const { return int(state().loaded.recommendItems.size()); }
    [[nodiscard]] bool isPositionLoading() const { return state().loaded.isPositionLoading; }
    [[nodiscard]] bool didAutoScroll() const { return state().loaded.didAutoScroll; }
    [[nodiscard]] int lastSeenPosition() const { return state().loaded.lastSeenPosition; }
    [[nodiscard]] bool showMoveButton() const { return state().loaded.showMoveButton; }
    [[nodiscard]] QueueListModel *model() { return &m_model; }
    [[nodiscard]] QueueListModel *recommendModel() { return &m_recommendModel; }
    // The toast key of a change's reply: "error_try_again" for an error,
    // "popup_queue_update_title" when the streamer refused it and the queue was read again.
    [[nodiscard]] static QCoro::Task<QString> toastKeyOf(QCoro::Task<ResultValue<bool>> reply);
    // A play reply's toast key: "track_not_exist_queue" when the entry is gone, else empty.
    [[nodiscard]] static QCoro::Task<QString> playToastKeyOf(QCoro::Task<ResultValue<int>> reply);
    // The clock the holder was made with, for the views over it.
    [[nodiscard]] Clock &clock() const { return m_inputs.clock; }

    // The QML helpers. Those with a reply answer a toast key, empty when there is nothing to
    // tell: "track_not_exist_queue" for an entry gone from the queue, "popup_queue_update_title"
    // when the streamer refused a change and the queue was read again, "error_try_again" when
    // a change failed. blocToFetch answers the number of entries loaded.
    Q_INVOKABLE QCoro::QmlTask blocToFetch(bool showLoading = false);
    Q_INVOKABLE QCoro::QmlTask blocToPlay(int globalIndex, const QString &playType,
        int modePosition, const QString &queueMode, const QString &data);
    // Sort mode over the rows shown now.
    void blocToEnterSortMode();
    void blocToReorderSort(int oldIndex, int newIndex);
    Q_INVOKABLE orvia::QmlCall blocToToggleRecommend();
    // Plays recommendation `index` of the state.
    QCoro::QmlTask blocToPlayRecommend(int index);
    void blocToSelectType(const QString &type);
    void blocToToggleEditMode();
    Q_INVOKABLE void blocToToggleSelection(int row);
    Q_INVOKABLE void blocToToggleSelectAll(int count);
    void blocToMarkAutoScrollCompleted();
    void blocToSetLastSeenPosition(int position);
    void blocToSetMoveButtonVisible(bool visible);

protected:
    void onStateChanged(const QueueState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(QueueBloc)
    using Ms = std::chrono::milliseconds;

    void makeParts();
    void registerHandlers();
    void subscribe();
    void onNotification(const QString &messageType);

    void onTypeSelected(QueueTypeSelectedEvent event, Emitter emitter);
    void onEditModeToggled(QueueEditModeToggledEvent event, Emitter emitter);
    void onSelectionToggled(QueueSelectionToggledEvent event, Emitter emitter);
    void onSelectAllToggled(QueueSelectAllToggledEvent event, Emitter emitter);
    void onAutoScrollCompleted(QueueAutoScrollCompletedEvent event, Emitter emitter);
    void onLastSeenPositionSet(QueueLastSeenPositionSetEvent event, Emitter emitter);
    void onMoveButtonVisibilityChanged(
        QueueMoveButtonVisibilityChangedEvent event, Emitter emitter);

    Inputs m_inputs;
    QueueListModel m_model;
    QueueListModel m_recommendModel;
    QueuePositionHold m_positions;
    std::unique_ptr<QueueLoading> m_loading;
    std::unique_ptr<QueueEdits> m_edits;
    std::unique_ptr<QueuePlays> m_plays;
    std::vector<EventSubscription> m_subscriptions;
    TimerHandle m_reloadTimer;
};

} // namespace orvia
