/*
 * Builds the empty loaded state and compares two playbacks with their progress levelled.
 */
#include "orvia_one/shared/player/player_bloc_state.h"

namespace orvia {

PlayerBlocState PlayerBlocState::emptyLoaded()
{
    return PlayerBlocState{.isLoaded = true};
}

bool playbackSameExceptProgress(const PlaybackState &a, const PlaybackState &b)
{
    if (&a == &b)
        return true;
    // Positions 1000 and 2000 both become 0, so neither counts.
    const PlaybackState::Patch still{
        .positionMs = 0, .positionSec = 0, .bufferSec = 0, .volume = 0};
    return a.copyWith(still) == b.copyWith(still);
}

} // namespace orvia
