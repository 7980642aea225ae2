/*
 * Gives the playlist opener's virtual destructor its single definition.
 */
#include "orvia_one/shared/content_actions/playlist_screen_opener.h"

namespace orvia {

PlaylistScreenOpener::~PlaylistScreenOpener() = default;

} // namespace orvia
