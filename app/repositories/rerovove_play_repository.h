#pragma once

#include "repositories/service_repository.h"
#include "services/records/rerovove_subtitle.h"
#include "services/streamer/rerovove_play_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The subtitles of the classical video service's playback on the streamer, as the streamer
// answers them; failures are thrown, for the subtitle button, which logs them and keeps (or
// restores) the choice it showed.
class RerovovePlayRepository : private ServiceRepository<RerovovePlayDioService>
{
public:
    // `service` must outlive the repository.
    explicit RerovovePlayRepository(RerovovePlayDioService &service)
        : ServiceRepository(service, "RerovovePlayRepository")
    { }

    [[nodiscard]] QCoro::Task<RerovoveSubtitleResult> getSubtitle(QString base) const
    {
        return service().getSubtitle(std::move(base));
    }
    [[nodiscard]] QCoro::Task<> setSubtitle(QString base, RerovoveSubtitleItem item) const
    {
        return service().setSubtitle(std::move(base), std::move(item));
    }
};

} // namespace orvia
