// The browse client's sending half, which the DLNA answer target never calls: the target reads
// answers and sends nothing.
#include "services/http/http_client.h"

#include <cstdlib>

namespace orvia {

std::shared_ptr<HttpClient> HttpClient::create(Clock &, HttpClientOptions)
{
    std::abort();
}

QCoro::Task<HttpResponse> HttpClient::fetch(RequestOptions)
{
    std::abort();
    co_return HttpResponse{};
}

void HttpClient::close()
{
    std::abort();
}

} // namespace orvia
