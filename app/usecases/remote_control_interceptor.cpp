/*
 * Turns the buttons of a remote control into orders for the connected streamer, reads its sleep
 * timer, and reads or sets its VU mode. A button method only picks an order name and at times a
 * value or a text; order() wraps them in a callback for m_calls, which supplies the device, and
 * the repository sends them to that device's base. The repository and m_calls are set up once in
 * the constructor and shared by the operations, which need no order among themselves.
 */
#include "usecases/remote_control_interceptor.h"
#include "services/dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteControlInterceptor::RemoteControlInterceptor(Inputs inputs)
    : m_repository(inputs.services.orviaRemote), m_calls(std::move(inputs.connection), &inputs.busy)
{ }

// A plain function that returns the task: its parameters end on return, while the callback may
// still be waiting. The callback therefore holds copies of them, not references.
QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::order(
    QString barControl, int value, std::optional<QString> strValue)
{
    // Leads to a member of this object, so the object must stay alive until the callback has run.
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<bool>([repository, barControl, value, strValue](
                                        const DeviceTarget &device) {
        return repository->remoteBarOrder(device.base, barControl, device.token, strValue, value);
    });
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::mute()
{
    return order(u"remote_bar_order.mute"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::clock()
{
    return order(u"remote_bar_order.clock"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::lcdOnOff()
{
    return order(u"remote_bar_order.screen_onoff"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::home()
{
    return order(u"remote_bar_order.home"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::back()
{
    return order(u"remote_bar_order.back"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::powerOff()
{
    return order(u"remote_bar_order.power_onoff"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::reboot()
{
    return order(u"remote_bar_order.reboot"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::standby()
{
    // Spelled with an underscore before "sleep": the streamer knows it only so.
    return order(u"remote_bar_order_sleep_on_off"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::timer(int option)
{
    return order(u"remote_bar_order.timer"_s, option);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::setHdmiResolution(QString resolution)
{
    return order(u"remote_bar_order.hdmi"_s, 0, std::move(resolution));
}

// The order carries the state as a number: true goes out as 1, false as 0.
QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::airplayRestart(bool enabled)
{
    return order(u"remote_bar_order_airplay_restart"_s, enabled ? 1 : 0);
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::dlnaRestart(bool enabled)
{
    return order(u"remote_bar_order_dlna_restart"_s, enabled ? 1 : 0);
}

// Runs through result(), not busyResult() as the other operations do, and needs only the device's
// base, no token.
QCoro::Task<ResultValue<int>> RemoteControlInterceptor::fetchSleepTimer()
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.result<int>([repository](const DeviceTarget &device) {
        return repository->fetchSleepTimer(device.base);
    });
}

QCoro::Task<ResultValue<VuModeData>> RemoteControlInterceptor::fetchVuMode()
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<VuModeData>(
        [repository](const DeviceTarget &device) { return repository->fetchVuMode(device.base); });
}

QCoro::Task<ResultValue<bool>> RemoteControlInterceptor::setVuMode(int vuMode)
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<bool>([repository, vuMode](const DeviceTarget &device) {
        return repository->setVuMode(device.base, vuMode);
    });
}

} // namespace orvia
