#pragma once

#include "core/logging.h"
#include "services/http/orvia_http_dio.h"

#include <QString>

namespace orvia {

// What every repository over one service class shares: the app's HTTP client, asked for the
// service at every call (so a network reset's new client is always the one used), and the
// debug line "<name> Init" when the repository is made. Repositories keep no other state.
template<class Service>
class ServiceRepository
{
public:
    ServiceRepository(const ServiceRepository &) = delete;
    ServiceRepository &operator=(const ServiceRepository &) = delete;

protected:
    // `http` must outlive the repository.
    ServiceRepository(OrviaHttpDio &http, const char *name) : m_http(http)
    {
        Logging::d(QString::fromLatin1(name) + QStringLiteral(" Init"));
    }
    ~ServiceRepository() = default;

    [[nodiscard]] Service &service() const { return m_http.template getService<Service>(); }

private:
    OrviaHttpDio &m_http;
};

} // namespace orvia
