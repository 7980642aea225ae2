#pragma once

// Every Qobuz service class, for the composition root and the layers above.
#include "services/qobuz/qobuz_auth_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/qobuz/qobuz_device_dio_service.h"
#include "services/qobuz/qobuz_play_dio_service.h"

namespace orvia {

class OrviaHttpDio;

// Points every Qobuz web-API service of `http` at `config`.
void configureQobuzServices(const OrviaHttpDio &http, const QobuzConfig &config);

} // namespace orvia
