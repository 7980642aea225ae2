#pragma once

// A fake of what a change of streamer asks of the app, shared by the area's switch tests.

#include "core/clock.h"
#include "orvia_one/app_state/connection/device_switch_support.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace orvia::test {

// The app's client as a test sets it (`httpClient`; null: none), a reset that does nothing, a
// home screen painted on the next turn of the clock, and the cache clears counted.
class FakeSwitchSupport final : public NetworkClients, public DeviceSwitchAppSteps
{
public:
    explicit FakeSwitchSupport(Clock &clock) : m_clock(clock) { }

    QCoro::Task<> resetNetworkClients() override { co_return; }
    [[nodiscard]] std::shared_ptr<HttpClient> client() const override { return httpClient; }
    QCoro::Task<> waitHomePainted() override { return m_clock.delay(std::chrono::milliseconds(0)); }
    QCoro::Task<> invalidateCaches() override
    {
        ++invalidations;
        co_return;
    }

    std::shared_ptr<HttpClient> httpClient;
    int invalidations = 0;

private:
    Clock &m_clock;
};

} // namespace orvia::test
