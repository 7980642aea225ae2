#pragma once

#include "services/http/dio_service.h"

namespace orvia {

// Registered in its place of the registry like every service; it sends no request of its own.
class OrviaMediaMetadataDioService : public DioService
{
public:
    using DioService::DioService;

private:
};

} // namespace orvia
