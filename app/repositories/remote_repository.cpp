/*
 * Sends the streamer's remote-bar orders and reads or sets its sleep timer and VU mode, giving
 * each outcome as a ResultValue. The request methods take the service from service(), move their
 * arguments into its call and hand the resulting task to a RepositoryMixin shape: command for the
 * two that send, plainValue for the two that read.
 */
#include "repositories/remote_repository.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_remote_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteRepository::RemoteRepository(OrviaHttpDio &http) : m_http(http)
{
    Logging::d(u"RemoteRepository Init"_s);
}

OrviaRemoteDioService &RemoteRepository::service() const
{
    // Asked of the client at each call, so no service reference is kept between requests.
    return m_http.getService<OrviaRemoteDioService>();
}

QCoro::Task<ResultValue<bool>> RemoteRepository::remoteBarOrder(QString base, QString barControl,
    std::optional<QString> token, std::optional<QString> strValue, int value) const
{
    return RepositoryMixin::command(service().remoteBarOrder(
        std::move(base), std::move(barControl), std::move(token), std::move(strValue), value));
}

QCoro::Task<ResultValue<int>> RemoteRepository::fetchSleepTimer(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchSleepTimer(std::move(base)));
}

QCoro::Task<ResultValue<VuModeData>> RemoteRepository::fetchVuMode(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchVuMode(std::move(base)));
}

QCoro::Task<ResultValue<bool>> RemoteRepository::setVuMode(QString base, int vuMode) const
{
    return RepositoryMixin::command(service().setVuMode(std::move(base), vuMode));
}

} // namespace orvia
