#include "services/qobuz/qobuz_services.h"

#include "services/http/orvia_http_dio.h"

namespace orvia {

void configureQobuzServices(const OrviaHttpDio &http, const QobuzConfig &config)
{
    for (DioService *service : http.services()) {
        if (auto *qobuz = dynamic_cast<QobuzDioService *>(service))
            qobuz->setConfig(config);
    }
}

} // namespace orvia
