#include "services/tidal/tidal_services.h"

#include "services/http/orvia_http_dio.h"

namespace orvia {

void configureTidalServices(
    const OrviaHttpDio &http, const TidalBases &bases, const TidalClientConfig &client)
{
    for (DioService *service : http.services()) {
        if (auto *tidal = dynamic_cast<TidalDioService *>(service))
            tidal->setBases(bases);
        if (auto *auth = dynamic_cast<TidalAuthDioService *>(service))
            auth->setClientConfig(client);
    }
}

} // namespace orvia
