/*
 * Passes one Qobuz configuration to the login service and the content service in turn.
 */
#include "services/qobuz/qobuz_services.h"

#include "services/dio_services.h"

namespace orvia {

void configureQobuzServices(DioServices &services, const QobuzConfig &config)
{
    services.qobuzAuth.setConfig(config);
    services.qobuzContent.setConfig(config);
}

} // namespace orvia
