#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/queue/video_queue_state.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The video queue of one player screen as the features other than the queue see it: its state
// and its change signal. VideoQueueBloc (the queue feature) is the one; the composition root
// makes one per player screen and hands it to the screen's video queue pane.
class AbstractVideoQueueBloc : public ORVIA_BLOC(VideoQueueState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root for a player screen")

public:
    ~AbstractVideoQueueBloc() override;

protected:
    explicit AbstractVideoQueueBloc(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(AbstractVideoQueueBloc)
};

} // namespace orvia
