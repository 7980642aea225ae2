#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class OrviaAppUpdateDioService;

// Asks the maker's cloud which version of this app belongs to a streamer firmware version, for
// the app-update check. Keeps nothing between calls and never looks at the connection: the
// caller passes the connected streamer's firmware version.
class AppUpdateUseCases
{
public:
    // `service` must outlive the use case; its cloud base is the one of the running build.
    explicit AppUpdateUseCases(OrviaAppUpdateDioService &service) : m_service(service) { }

    AppUpdateUseCases(const AppUpdateUseCases &) = delete;
    AppUpdateUseCases &operator=(const AppUpdateUseCases &) = delete;

    // The version the cloud lists first for `otaVersion`, or nothing: also when the request
    // fails, since a missed update check must not stop anything else.
    [[nodiscard]] QCoro::Task<std::optional<QString>> fetchTargetVersion(QString otaVersion);

private:
    OrviaAppUpdateDioService &m_service;
};

} // namespace orvia
