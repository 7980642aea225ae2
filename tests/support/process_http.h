#pragma once

#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"

namespace orvia::test {

// A log of exchanges and an HTTP client that live until the process ends, for the rigs whose
// requests may still be in flight when a test ends (the app's run owns one of each; a test
// that ends its own requests makes its own).
inline NetworkLog &processNetworkLog()
{
    static NetworkLog log;
    return log;
}

inline OrviaHttpDio &processHttp()
{
    static OrviaHttpDio dio;
    return dio;
}

} // namespace orvia::test
