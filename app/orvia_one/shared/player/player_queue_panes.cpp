/*
 * Gives the interface its virtual destructor out of line.
 */
#include "orvia_one/shared/player/player_queue_panes.h"

namespace orvia {

PlayerQueuePanes::~PlayerQueuePanes() = default;

} // namespace orvia
