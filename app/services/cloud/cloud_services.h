#pragma once

#include "services/cloud/cloud_dio_service.h"

namespace orvia {

class OrviaHttpDio;

// Points every cloud service of `http` at `bases`.
void configureCloudServices(const OrviaHttpDio &http, const CloudBases &bases);

} // namespace orvia
