/*
 * Adds the app's interceptors to the shared HTTP client and turns what they notice in answers into
 * bus events, a health check or a cleared CD message. The callbacks given to the client can
 * outlive this object, so those that reach back share a flag which the destructor lowers. Without
 * a client both append calls do nothing.
 */
#include "orvia_one/app/app_request_interceptors.h"

#include "core/device_connection.h"
#include "core/env.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "services/http/http_client.h"
#include "services/interceptors/orvia_dio_answer_guards.h"

#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Going away publishes hidden and then paused; either one is enough to clear the flag, and resumed
// sets it again.
AppRequestInterceptors::AppRequestInterceptors(Inputs inputs) : m_in(std::move(inputs))
{
    // Only a window in front asks the health monitor for a check.
    m_resumed = m_in.events.subscribe<AppResumedEvent>(
        [this](const AppResumedEvent &) { m_foreground = true; });
    m_paused = m_in.events.subscribe<AppPausedEvent>(
        [this](const AppPausedEvent &) { m_foreground = false; });
    m_hidden = m_in.events.subscribe<AppHiddenEvent>(
        [this](const AppHiddenEvent &) { m_foreground = false; });
}

AppRequestInterceptors::~AppRequestInterceptors()
{
    *m_alive = false;
}

QList<ServiceEndpoint> AppRequestInterceptors::serviceEndpoints()
{
    return serviceEndpointsAt(ServiceApiBases::of(Env::current()));
}

void AppRequestInterceptors::appendTokenRefresh()
{
    if (!m_in.client)
        return;
    TokenRefreshInterceptor::Dependencies deps;
    deps.client = m_in.client;
    deps.clock = &m_in.clock;
    deps.endpoints = serviceEndpoints();
    deps.recoveries = m_in.recoveries;
    // Asked at each use, so the address follows the current streamer; without a getter or an
    // address it is an empty string.
    deps.controlApiBase = [connection = m_in.connection] {
        return connection ? connection().controlApiBase().value_or(QString()) : QString();
    };
    // An empty base is published as no base at all, so listeners need to test just one form of
    // absence.
    deps.sessionExpired = [events = &m_in.events, alive = m_alive](QString code, QString base) {
        if (!*alive)
            return;
        events->publish(ServiceSessionExpiredEvent{.service = code,
            .controlApiBase = base.isEmpty() ? std::nullopt : std::optional<QString>(base)});
    };
    m_in.client->addInterceptor(std::make_shared<TokenRefreshInterceptor>(std::move(deps)));
}

void AppRequestInterceptors::appendAnswerGuards()
{
    if (!m_in.client)
        return;
    m_in.client->addInterceptor(
        std::make_shared<OrviaDioCdPlayInterceptor>([guard = m_in.cdPlayGuard, alive = m_alive] {
            if (*alive && guard)
                guard->clearPlayFeedbackForCdBlock();
        }));
    // The flag is tested before `this` is used, as the object may be gone by the time an answer
    // arrives.
    m_in.client->addInterceptor(
        std::make_shared<OrviaDioSleepInterceptor>(m_in.clock, [this, alive = m_alive] {
            if (*alive)
                onSleepAnswer();
        }));
    // isKnownConnectedStreamer uses this registry without a null check, so the watch is added only
    // when there is one.
    if (!m_in.httpsDevices)
        return;
    m_in.client->addInterceptor(std::make_shared<OrviaDioCertificateWatch>(
        [this, alive = m_alive](
            const QString &host) { return *alive && isKnownConnectedStreamer(host); },
        [events = &m_in.events, alive = m_alive](const QString &host) {
            if (*alive)
                events->publish(DeviceCertificateRejectedEvent{.address = host});
        }));
}

// True only for the streamer connected right now; a rejected certificate from another host is not
// reported as the device's.
bool AppRequestInterceptors::isKnownConnectedStreamer(const QString &host) const
{
    const DeviceConnection connection = m_in.connection ? m_in.connection() : DeviceConnection{};
    const QString address = connection.ip.value_or(QString()).trimmed();
    // Parsed addresses are compared, not text, so two spellings of one IPv6 address match.
    if (address.isEmpty() || QHostAddress(address) != QHostAddress(host))
        return false;
    // Either entry is enough: a streamer that changed its address is still found by its id.
    return m_in.httpsDevices->contains(connection.deviceId.value_or(QString()).trimmed())
        || m_in.httpsDevices->isVerifiedAddress(address);
}

// Once the monitor's state is Sleep, further sleep answers add no more checks.
void AppRequestInterceptors::onSleepAnswer()
{
    if (!m_foreground || !m_in.health || m_in.health->state().status == DeviceHealthStatus::Sleep)
        return;
    m_in.health->add(DeviceHealthTickEvent{.fast = false});
}

} // namespace orvia
