#pragma once

#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "test_time_scale.h"

namespace orvia::test {

// A log of exchanges and an HTTP client that live until the process ends, for the rigs whose
// requests may still be in flight when a test ends (the app's run owns one of each; a test
// that ends its own requests makes its own).
inline NetworkLog &processNetworkLog()
{
    static NetworkLog log;
    return log;
}

// The app's client options with their connection budget stretched by testTimeScale(): a fake
// slow to accept on a loaded machine is not taken for a streamer that cannot be reached.
[[nodiscard]] inline OrviaHttpDio::Options testHttpOptions(OrviaHttpDio::Options options = {})
{
    options.connectTimeout = scaledBudget(options.connectTimeout);
    return options;
}

inline OrviaHttpDio &processHttp()
{
    static OrviaHttpDio dio(testHttpOptions());
    return dio;
}

} // namespace orvia::test
