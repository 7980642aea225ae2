#pragma once

// Every Qobuz service class, for the composition root and the layers above.
#include "services/qobuz/qobuz_auth_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/qobuz/qobuz_device_dio_service.h"
#include "services/qobuz/qobuz_play_dio_service.h"

namespace orvia {

struct DioServices;

// Points every Qobuz web-API service of `services` at `config`.
void configureQobuzServices(DioServices &services, const QobuzConfig &config);

} // namespace orvia
