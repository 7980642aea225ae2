#pragma once

#include "services/http/interceptor.h"

#include <QString>

#include <functional>

namespace orvia {

class OrviaDioRequestHeader;

class MapEmptyValueHelper
{
public:
    // Removes, in place, the top-level members of `map` that are null or an empty text.
    static void removeEmptyValue(Json &map);
};

// True for 192.168.x, 10.x and 172.16–31.x hosts (IPv4 only): the streamer's LAN.
[[nodiscard]] bool isPrivateLanHost(const QString &host);

// The first member of the chain: refuses LAN requests while the computer's network is down,
// puts the default headers under the request's own, drops absent query values and absent or
// empty body values.
class OrviaDioRequestInterceptor final : public Interceptor
{
public:
    // Answers true while requests to the local network are allowed. Unset: always allowed.
    using AllowDeviceLan = std::function<bool()>;

    // `header` and `allowDeviceLan` (read at every request) must outlive the interceptor.
    OrviaDioRequestInterceptor(
        const OrviaDioRequestHeader &header, const AllowDeviceLan &allowDeviceLan)
        : m_header(header), m_allowDeviceLan(allowDeviceLan)
    { }

    QCoro::Task<RequestStep> onRequest(RequestOptions options) override;

private:
    const OrviaDioRequestHeader &m_header;
    const AllowDeviceLan &m_allowDeviceLan;
};

} // namespace orvia
