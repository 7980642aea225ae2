#pragma once

#include "core/event_controller.h"
#include "services/interceptors/token_refresh_interceptor.h"

#include <functional>
#include <memory>

namespace orvia {

class CdPlayGuard;
class Clock;
class DeviceHealthBloc;
class HttpClient;
class VerifiedHttpsDevices;
struct DeviceConnection;

// The app's own members of the shared client's chain: the token refresh (appended before the
// per-streamer gate) and the CD-play, sleep and certificate guards (after it), with what they
// call back.
class AppRequestInterceptors
{
public:
    struct Inputs
    {
        std::shared_ptr<HttpClient> client;
        Clock &clock;
        EventController &events;
        std::function<DeviceConnection()> connection;
        const CdPlayGuard *cdPlayGuard = nullptr;
        DeviceHealthBloc *health = nullptr;
        // The streamers known over verified HTTPS; null: a certificate that stops verifying is
        // not told.
        const VerifiedHttpsDevices *httpsDevices = nullptr;
        // How the token refresh gets a new token for a service's expired one.
        QHash<ServiceKind, TokenRefreshInterceptor::SessionRecovery> recoveries = {};
    };

    explicit AppRequestInterceptors(Inputs inputs);
    ~AppRequestInterceptors();

    // The production hosts of the services whose tokens the refresh looks after.
    [[nodiscard]] static QList<ServiceEndpoint> serviceEndpoints();

    void appendTokenRefresh();
    void appendAnswerGuards();

private:
    void onSleepAnswer();
    [[nodiscard]] bool isKnownConnectedStreamer(const QString &host) const;

    Inputs m_in;
    bool m_foreground = true;
    // The client outlives the root: its guards call back only while this lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    EventSubscription m_resumed;
    EventSubscription m_paused;
    EventSubscription m_hidden;
};

} // namespace orvia
