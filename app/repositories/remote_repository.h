#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/records/vu_mode_data.h"
#include "services/streamer/orvia_remote_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's remote-control bar, sleep timer and VU-meter mode as results instead of
// exceptions. `base` is the control API base; a device token is left out when it is empty.
// Bar orders report data true once the streamer answered 2xx; they are never retried and give
// up after 10 s. See RepositoryMixin for the failure forms.
class RemoteRepository : private ServiceRepository<OrviaRemoteDioService>
{
public:
    // `service` must outlive the repository.
    explicit RemoteRepository(OrviaRemoteDioService &service)
        : ServiceRepository(service, "RemoteRepository")
    { }

    // POST "/remote_bar_order" {"barControl", "value", "strValue" when given, "orviaToken"}.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> remoteBarOrder(QString base, QString barControl,
        std::optional<QString> token, std::optional<QString> strValue, int value) const;
    // The time left on the sleep timer; 0 when none runs or the answer does not read.
    [[nodiscard]] QCoro::Task<ResultValue<int>> fetchSleepTimer(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<VuModeData>> fetchVuMode(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVuMode(QString base, int vuMode) const;
};

} // namespace orvia
