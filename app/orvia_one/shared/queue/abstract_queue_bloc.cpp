/*
 * Seeds the bloc with a default QueueState: kind Initial, whose items() is empty.
 */
#include "orvia_one/shared/queue/abstract_queue_bloc.h"

namespace orvia {

AbstractQueueBloc::AbstractQueueBloc(QObject *parent) : Bloc(QueueState{}, parent)
{ }

AbstractQueueBloc::~AbstractQueueBloc() = default;

} // namespace orvia

#include "moc_abstract_queue_bloc.cpp"
