/*
 * Adds no state to QObject; a parent, when given, deletes the object with itself.
 */
#include "orvia_one/shared/queue/abstract_video_queue_tab.h"

namespace orvia {

AbstractVideoQueueTab::AbstractVideoQueueTab(QObject *parent) : QObject(parent)
{ }

AbstractVideoQueueTab::~AbstractVideoQueueTab() = default;

} // namespace orvia

#include "moc_abstract_video_queue_tab.cpp"
