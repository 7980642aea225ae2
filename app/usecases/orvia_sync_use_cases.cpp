/*
 * Runs the streamer's playlist-sync requests. Each operation takes a fresh copy of the connection,
 * turns it into an API base or fails, and passes the call to the service; the two reads then
 * convert the JSON answer. After a wait only locals are used, so no member is touched once the
 * answer is in.
 */
#include "usecases/orvia_sync_use_cases.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "services/streamer/orvia_sync_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString baseOrFail(const DeviceConnection &connection)
{
    const std::optional<QString> base = connection.controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    return *base;
}

} // namespace ORVIA_UNIT
} // namespace

// The service is kept as a plain pointer and not owned, so it must outlive this object.
OrviaSyncUseCases::OrviaSyncUseCases(
    std::function<DeviceConnection()> connection, OrviaSyncDioService &sync)
    : m_connection(std::move(connection)), m_sync(&sync)
{ }

bool OrviaSyncUseCases::syncModeOf(const Json &deviceInfo)
{
    const Json &info = dataPayload(deviceInfo);
    // The first key present decides alone: with "isSyncMode" false and "syncMode" true the mode is
    // off.
    const Json *mode = firstPresentMember(info, {"isSyncMode", "sync_mode", "syncMode"});
    if (!mode)
        return false;
    if (mode->is_boolean())
        return mode->get<bool>();
    if (mode->is_number_integer())
        return mode->get<qint64>() == 1;
    if (mode->is_number_float())
        return mode->get<double>() == 1.0;
    if (mode->is_string()) {
        const QString text = fromStd(mode->get<std::string>());
        // The match is exact, so "TRUE", "y" and the text "1" all read as off.
        return text == u"true"_s || text == u"Y"_s;
    }
    return false;
}

// Coroutines rather than plain calls, so that a missing streamer fails the task and never the
// call that starts it.
QCoro::Task<bool> OrviaSyncUseCases::fetchSyncMode()
{
    const DeviceConnection connection = m_connection();
    const QString address = connection.ip.value_or(QString()).trimmed();
    // This request needs the streamer's address besides the API base, so a missing or blank one
    // already counts as no device.
    if (address.isEmpty())
        throw AppError(u"no_connected_device"_s);
    const QString base = ORVIA_UNIT::baseOrFail(connection);
    const Json answer = co_await m_sync->deviceInfo(base, address);
    co_return syncModeOf(answer);
}

QCoro::Task<Json> OrviaSyncUseCases::setSyncMode(bool on)
{
    const DeviceConnection connection = m_connection();
    const QString base = ORVIA_UNIT::baseOrFail(connection);
    co_return co_await m_sync->setSyncMode(base, connection.orviaToken, on);
}

QCoro::Task<TidalSyncState> OrviaSyncUseCases::fetchState(QString type)
{
    const DeviceConnection connection = m_connection();
    const QString base = ORVIA_UNIT::baseOrFail(connection);
    const Json answer = co_await m_sync->syncState(base, connection.orviaToken, type);
    co_return TidalSyncState::fromJson(answer);
}

QCoro::Task<Json> OrviaSyncUseCases::startSync(QString type)
{
    const DeviceConnection connection = m_connection();
    const QString base = ORVIA_UNIT::baseOrFail(connection);
    co_return co_await m_sync->syncApp(base, connection.orviaToken, type);
}

} // namespace orvia
