#pragma once

// Every Tidal service class, for the composition root and the layers above.
#include "services/tidal/tidal_auth_dio_service.h"
#include "services/tidal/tidal_config.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "services/tidal/tidal_play_dio_service.h"

namespace orvia {

struct DioServices;

// Points every Tidal service of `services` at `bases`, and the sign-in at `client`.
void configureTidalServices(
    DioServices &services, const TidalBases &bases, const TidalClientConfig &client);

} // namespace orvia
