#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/player/player_bloc_state.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace orvia {

// The app-wide player state as the features other than the player itself see it: its state,
// the events they add to it (player_events.h), its change signals and the transport commands
// they send. PlayerBloc (the player feature) implements it; the composition root hands it to
// the screens that show or steer playback, so they need not know the player feature.
class AbstractPlayerBloc : public ORVIA_BLOC(PlayerBlocState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

public:
    ~AbstractPlayerBloc() override;

    [[nodiscard]] bool isLoaded() const { return state().isLoaded; }
    [[nodiscard]] bool isOptimisticHold() const { return state().isOptimisticHold; }

    // Runs `action` as a queue play (see PlayerQueuePlayEvent): its result, its failure, or
    // nothing when another queue play was running.
    template<typename T>
    QCoro::Task<std::optional<T>> queuePlay(std::function<QCoro::Task<T>()> action)
    {
        Completer<std::optional<T>> reply;
        add(PlayerQueuePlayEvent::of<T>(std::move(action), reply));
        return reply.future();
    }

    // The transport commands; each task answers a toast key (empty unless the command failed
    // with a message to show).
    virtual QCoro::QmlTask blocToToggle() = 0;
    virtual QCoro::QmlTask blocToNext() = 0;
    virtual QCoro::QmlTask blocToPrev() = 0;

Q_SIGNALS:
    // Raised beside stateChanged() only when the playback changed in more than position,
    // buffer and volume.
    void playbackChanged();
    // Position or buffer changed.
    void progressChanged();
    void volumeChanged();
    // A transport command (play/pause, next, previous, shuffle, repeat, HDMI, the radio
    // favourite) or a seek was refused with a reason to show: its toast key.
    void commandRefused(const QString &toastKey);

protected:
    explicit AbstractPlayerBloc(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(AbstractPlayerBloc)
};

} // namespace orvia
