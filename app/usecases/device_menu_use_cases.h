#pragma once

#include "core/completer.h"
#include "core/lifetime.h"
#include "repositories/device_repositories.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
struct DioServices;

// The streamer's editable home menu, read with retries and one shared read at a time, and
// saved after an edit.
//
// A read tries up to 4 times, pausing 600, 1200 and 1800 ms between attempts; an empty menu
// counts as a miss. It stops early when the client's offline gate refused the request, when
// the read was invalidated, and when the connected streamer changed meanwhile, so that one
// streamer's menu never reaches another's shell. Calls for the same streamer while a read
// runs join it.
class DeviceMenuUseCases
{
public:
    using Menu = QList<DeviceMenuItem>;

    struct Inputs
    {
        // Both must outlive the use case. The clock times the pauses between attempts.
        DioServices &services;
        Clock &clock;
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection = {};
    };

    explicit DeviceMenuUseCases(Inputs inputs);

    DeviceMenuUseCases(const DeviceMenuUseCases &) = delete;
    DeviceMenuUseCases &operator=(const DeviceMenuUseCases &) = delete;

    // The menu; nothing without a streamer or when every attempt failed or found it empty.
    // `force` invalidates first, so a read after a save is not answered by an older one.
    // `initialDelay` waits before the first attempt. Only an UnauthorisedException throws.
    [[nodiscard]] QCoro::Task<std::optional<Menu>> fetchMenu(
        bool force = false, std::chrono::milliseconds initialDelay = {});
    // Ends the sharing of the running read; its attempts stop before their next request.
    void invalidate();
    // False without a streamer or when the streamer did not take it.
    [[nodiscard]] QCoro::Task<bool> setMenu(Menu menu);

    [[nodiscard]] int generation() const { return m_generation; }

private:
    struct Pending
    {
        QString base;
        Completer<std::optional<Menu>> reply;
    };

    [[nodiscard]] QCoro::Task<std::optional<Menu>> attempts(
        QString base, int generation, std::chrono::milliseconds initialDelay);

    DeviceMenuRepository m_repository;
    Clock &m_clock;
    DeviceCalls m_calls;
    std::optional<Pending> m_pending;
    int m_generation = 0;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
