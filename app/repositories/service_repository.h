#pragma once

#include "core/logging.h"

#include <QString>

namespace orvia {

// What every repository over one service class shares: the service the composition root made
// (it sends through the app's current connection, so a network reset needs nothing here), and
// the debug line "<name> Init" when the repository is made. Repositories keep no other state.
template<class Service>
class ServiceRepository
{
public:
    ServiceRepository(const ServiceRepository &) = delete;
    ServiceRepository &operator=(const ServiceRepository &) = delete;

protected:
    // `service` must outlive the repository.
    ServiceRepository(Service &service, const char *name) : m_service(service)
    {
        Logging::d(QString::fromLatin1(name) + QStringLiteral(" Init"));
    }
    ~ServiceRepository() = default;

    [[nodiscard]] Service &service() const { return m_service; }

private:
    Service &m_service;
};

} // namespace orvia
