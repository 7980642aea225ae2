#pragma once

// Every Apple Music service class, for the composition root and the layers above.
#include "services/apple_music/apple_music_auth_dio_service.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/apple_music/apple_music_play_dio_service.h"

namespace orvia {

class OrviaHttpDio;

// Points every Apple Music service of `http` at `bases`.
void configureAppleMusicServices(const OrviaHttpDio &http, const AppleMusicBases &bases);

} // namespace orvia
