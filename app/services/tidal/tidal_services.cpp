/*
 * Passes the addresses and client settings to the Tidal services; the play service takes none, as
 * its calls go to the streamer address given each time.
 */
#include "services/tidal/tidal_services.h"

#include "services/dio_services.h"

namespace orvia {

void configureTidalServices(
    DioServices &services, const TidalBases &bases, const TidalClientConfig &client)
{
    services.tidalAuth.setBases(bases);
    services.tidalContent.setBases(bases);
    services.tidalAuth.setClientConfig(client);
}

} // namespace orvia
