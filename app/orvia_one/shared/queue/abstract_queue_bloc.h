#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/queue/queue_state.h"

#include <QObject>
#include <QQmlEngine>

namespace orvia {

// The play queue of one player screen as the features other than the queue see it: its state
// and its change signal. QueueBloc (the queue feature) is the one; the composition root makes
// one per player screen and hands it to the screen's queue pane.
class AbstractQueueBloc : public ORVIA_BLOC(QueueState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root for a player screen")

public:
    ~AbstractQueueBloc() override;

protected:
    explicit AbstractQueueBloc(QObject *parent = nullptr);

private:
    Q_DISABLE_COPY_MOVE(AbstractQueueBloc)
};

} // namespace orvia
