/*
 * Seeds the bloc with a default VideoQueueState; the destructor and moc code are compiled here.
 */
#include "orvia_one/shared/queue/abstract_video_queue_bloc.h"

namespace orvia {

AbstractVideoQueueBloc::AbstractVideoQueueBloc(QObject *parent) : Bloc(VideoQueueState{}, parent)
{ }

AbstractVideoQueueBloc::~AbstractVideoQueueBloc() = default;

} // namespace orvia

#include "moc_abstract_video_queue_bloc.cpp"
