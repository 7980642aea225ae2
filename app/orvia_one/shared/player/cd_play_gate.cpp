/*
 * Gives the interface its virtual destructor out of line.
 */
#include "orvia_one/shared/player/cd_play_gate.h"

namespace orvia {

CdPlayGate::~CdPlayGate() = default;

} // namespace orvia
