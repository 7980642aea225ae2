/*
 * Keeps a local copy of the streamer's play type and changes it there on request. Both directions
 * first ask for the current device and do without a request when there is none. The copy is
 * written after a successful answer, so an exception leaves the previous value in place and is
 * logged, not passed on.
 */
#include "usecases/music_play_type_use_cases.h"

#include "core/busy_controller.h"
#include "core/logging.h"
#include "services/dio_services.h"
#include "services/streamer/orvia_music_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MusicPlayTypeUseCases::MusicPlayTypeUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaMusic)
    , m_busy(inputs.busy)
    , m_calls(std::move(inputs.connection))
{ }

QCoro::Task<int> MusicPlayTypeUseCases::fetch()
{
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device)
        co_return currentType();
    try {
        QCoro::Task<std::optional<int>> reading = m_repository.getMusicPlayType(device->base);
        // An answer without a type is no failure: the last known value stays and is returned
        // below.
        if (const std::optional<int> type = co_await std::move(reading))
            m_currentType = *type;
    } catch (const std::exception &error) {
        Logging::d(LogArea::Music, u"play type read failed: "_s + Logging::describe(error));
    }
    co_return currentType();
}

QCoro::Task<bool> MusicPlayTypeUseCases::setType(int type)
{
    QCoro::Task<bool> sending = m_busy.runSend([this, type] { return sendType(type); });
    co_return co_await std::move(sending);
}

QCoro::Task<bool> MusicPlayTypeUseCases::sendType(int type)
{
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device)
        co_return false;
    try {
        QCoro::Task<int> request = m_repository.setMusicPlayType(device->base, device->token, type);
        // The reported value is stored, which may differ from the one asked for.
        m_currentType = co_await std::move(request);
        co_return true;
    } catch (const std::exception &error) {
        Logging::d(LogArea::Music, u"play type change failed: "_s + Logging::describe(error));
    }
    co_return false;
}

} // namespace orvia
