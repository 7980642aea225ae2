#pragma once

// Every Apple Music service class, for the composition root and the layers above.
#include "services/apple_music/apple_music_auth_dio_service.h"
#include "services/apple_music/apple_music_content_dio_service.h"
#include "services/apple_music/apple_music_play_dio_service.h"

namespace orvia {

struct DioServices;

// Points every Apple Music service of `services` at `bases`.
void configureAppleMusicServices(DioServices &services, const AppleMusicBases &bases);

} // namespace orvia
