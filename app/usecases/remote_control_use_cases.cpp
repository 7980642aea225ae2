/*
 * Sends one named order to the connected streamer for each remote-control button, and handles the
 * sleep timer reading and the VU mode beside them. Button methods meet in order(), which gives
 * m_calls a callback; m_calls runs it with the target device, and the repository call made there
 * yields the result. The timer reading and the VU mode skip order() and call their own repository
 * methods.
 */
#include "usecases/remote_control_use_cases.h"
#include "services/dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteControlUseCases::RemoteControlUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaRemote), m_calls(std::move(inputs.connection), &inputs.busy)
{ }

// With the defaults a plain button such as mute() sends value -1 and no text. The callback copies
// the parameters because they end when this function returns, which may be before it runs.
QCoro::Task<ResultValue<bool>> RemoteControlUseCases::order(
    QString barControl, int value, std::optional<QString> strValue)
{
    // The callback reaches m_repository through this pointer, so this object must outlive the
    // task.
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<bool>([repository, barControl, value, strValue](
                                        const DeviceTarget &device) {
        return repository->remoteBarOrder(device.base, barControl, device.token, strValue, value);
    });
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::mute()
{
    return order(u"remote_bar_order.mute"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::clock()
{
    return order(u"remote_bar_order.clock"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::lcdOnOff()
{
    return order(u"remote_bar_order.screen_onoff"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::home()
{
    return order(u"remote_bar_order.home"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::back()
{
    return order(u"remote_bar_order.back"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::powerOff()
{
    return order(u"remote_bar_order.power_onoff"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::reboot()
{
    return order(u"remote_bar_order.reboot"_s);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::standby()
{
    // Spelled with an underscore before "sleep": the streamer knows it only so.
    return order(u"remote_bar_order_sleep_on_off"_s);
}

// The option becomes the order's value unchanged: timer(2) sends 2 and no text.
QCoro::Task<ResultValue<bool>> RemoteControlUseCases::timer(int option)
{
    return order(u"remote_bar_order.timer"_s, option);
}

// The resolution travels as the order's text. The 0 has to be given because the value comes before
// the text in order()'s parameters.
QCoro::Task<ResultValue<bool>> RemoteControlUseCases::setHdmiResolution(QString resolution)
{
    return order(u"remote_bar_order.hdmi"_s, 0, std::move(resolution));
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::airplayRestart(bool enabled)
{
    return order(u"remote_bar_order_airplay_restart"_s, enabled ? 1 : 0);
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::dlnaRestart(bool enabled)
{
    return order(u"remote_bar_order_dlna_restart"_s, enabled ? 1 : 0);
}

// Uses result() so that a reading does not raise the busy overlay.
QCoro::Task<ResultValue<int>> RemoteControlUseCases::fetchSleepTimer()
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.result<int>([repository](const DeviceTarget &device) {
        return repository->fetchSleepTimer(device.base);
    });
}

QCoro::Task<ResultValue<VuModeData>> RemoteControlUseCases::fetchVuMode()
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<VuModeData>(
        [repository](const DeviceTarget &device) { return repository->fetchVuMode(device.base); });
}

QCoro::Task<ResultValue<bool>> RemoteControlUseCases::setVuMode(int vuMode)
{
    const RemoteRepository *repository = &m_repository;
    return m_calls.busyResult<bool>([repository, vuMode](const DeviceTarget &device) {
        return repository->setVuMode(device.base, vuMode);
    });
}

} // namespace orvia
