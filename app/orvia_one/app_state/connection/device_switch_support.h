#pragma once

// What a change of streamer asks of the app around it, one interface per concern: the app's
// HTTP clients, and the screens and account the switch hands over. The composition root
// implements both.

#include <QCoroTask>

#include <memory>

namespace orvia {

class HttpClient;

// The app's HTTP clients as a change of streamer or of network needs them.
class NetworkClients
{
public:
    virtual ~NetworkClients() = default;

    // Rebuilds the clients (OrviaHttpDio::resetNetworkClients).
    virtual QCoro::Task<> resetNetworkClients() = 0;
    // The app's client; null: none.
    [[nodiscard]] virtual std::shared_ptr<HttpClient> client() const = 0;

protected:
    NetworkClients() = default;
};

// What the rest of the app does for a change of streamer: the home screen painted after it, and
// the previous streamer's account forgotten.
class DeviceSwitchAppSteps
{
public:
    virtual ~DeviceSwitchAppSteps() = default;

    // Completes once the home screen has painted (two frames).
    virtual QCoro::Task<> waitHomePainted() = 0;
    // Clears what belongs to the previous streamer's account (invalidateCachesOnDeviceSwitch
    // over the app's account parts).
    virtual QCoro::Task<> invalidateCaches() = 0;

protected:
    DeviceSwitchAppSteps() = default;
};

} // namespace orvia
