#include "services/cloud/cloud_services.h"

#include "services/http/orvia_http_dio.h"

namespace orvia {

void configureCloudServices(const OrviaHttpDio &http, const CloudBases &bases)
{
    for (DioService *service : http.services()) {
        if (auto *cloud = dynamic_cast<CloudDioService *>(service))
            cloud->setBases(bases);
    }
}

} // namespace orvia
