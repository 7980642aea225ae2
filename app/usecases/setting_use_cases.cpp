/*
 * Carries the settings screens' reads and changes to the streamer through one repository per area.
 * The display and streaming classes hand a lambda to DeviceCalls, whose read and busyWrite supply
 * the device's base address and token. SourceVolumeUseCases does these steps itself, since only
 * some of its changes raise the busy overlay: its four public changes fill in a Change, send picks
 * the route, and sendChange makes the request and turns exceptions into false.
 */
#include "usecases/setting_use_cases.h"

#include "core/logging.h"
#include "services/dio_services.h"
#include "services/streamer/orvia_source_volume_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DisplaySettingUseCases::DisplaySettingUseCases(DeviceUseCaseInputs inputs)
    : m_repository(inputs.services.orviaDisplaySetting)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

QCoro::Task<std::optional<DisplayBrightnessData>> DisplaySettingUseCases::fetchBrightness()
{
    // The lambda captures a pointer to the member repository, so this object has to stay alive
    // until the returned task has finished.
    const DisplaySettingRepository *repository = &m_repository;
    return m_calls.read<DisplayBrightnessData>([repository](const DeviceTarget &device) {
        return repository->fetchBrightness(device.base, device.token);
    });
}

QCoro::Task<bool> DisplaySettingUseCases::setBrightness(
    bool aodValue, std::optional<int> aodBrightness, std::optional<int> brightness)
{
    const DisplaySettingRepository *repository = &m_repository;
    return m_calls.busyWrite(
        [repository, aodValue, aodBrightness, brightness](const DeviceTarget &device) {
            // The repository takes aodBrightness before aodValue, unlike this method's own
            // parameters; keep the order when editing.
            return repository->setBrightness(
                device.base, aodBrightness, aodValue, brightness, device.token);
        });
}

QCoro::Task<std::optional<DisplayControlInfo>> DisplaySettingUseCases::fetchControlInfo()
{
    const DisplaySettingRepository *repository = &m_repository;
    return m_calls.read<DisplayControlInfo>([repository](const DeviceTarget &device) {
        return repository->fetchControlInfo(device.base);
    });
}

StreamingSettingUseCases::StreamingSettingUseCases(DeviceUseCaseInputs inputs)
    : m_repository(inputs.services.orviaStreamingSetting)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

QCoro::Task<std::optional<StreamingControlInfo>> StreamingSettingUseCases::fetchControlInfo()
{
    const StreamingSettingRepository *repository = &m_repository;
    return m_calls.read<StreamingControlInfo>([repository](const DeviceTarget &device) {
        return repository->fetchControlInfo(device.base);
    });
}

QCoro::Task<bool> StreamingSettingUseCases::restartSpotify(bool enable)
{
    const StreamingSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        // The switch travels as a number: true becomes 1 and false 0.
        return repository->restartSpotify(device.base, enable ? 1 : 0);
    });
}

QCoro::Task<bool> StreamingSettingUseCases::restartQobuzConnect(bool enable)
{
    const StreamingSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        return repository->restartQobuzConnect(device.base, enable ? 1 : 0);
    });
}

// DeviceCalls gets no busy controller here, unlike in the two classes above; the overlay is raised
// only by send, through m_busy.
SourceVolumeUseCases::SourceVolumeUseCases(DeviceUseCaseInputs inputs)
    : m_repository(inputs.services.orviaSourceVolume)
    , m_busy(inputs.busy)
    , m_calls(std::move(inputs.connection))
{ }

QCoro::Task<std::optional<SourceVolumeSettingData>> SourceVolumeUseCases::fetch()
{
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device)
        co_return std::nullopt;
    // A failed read is only logged at debug level and answered like a missing streamer, so the
    // caller cannot tell the two apart.
    try {
        QCoro::Task<SourceVolumeSettingData> reading = m_repository.fetch(device->base);
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Settings, u"read failed: "_s + Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> SourceVolumeUseCases::send(Change change, bool stored)
{
    // Before the overlay: without a streamer it is not raised at all.
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device)
        co_return false;
    const SourceVolumeRepository *repository = &m_repository;
    // Holds its own copies of the base address and the change, and sendChange takes both by value
    // into its frame. The request therefore does not depend on how long this lambda lives.
    auto sending = [repository, base = device->base, change] {
        return sendChange(repository, base, change);
    };
    // Unstored changes go straight out, with no overlay over the screen while the user tries
    // values.
    if (!stored) {
        QCoro::Task<bool> request = sending();
        co_return co_await std::move(request);
    }
    // runSend gets the callable rather than a started request, so it is runSend that starts the
    // sending.
    QCoro::Task<bool> request = m_busy.runSend(std::move(sending));
    co_return co_await std::move(request);
}

QCoro::Task<bool> SourceVolumeUseCases::sendChange(
    const SourceVolumeRepository *repository, QString base, Change change)
{
    try {
        // The first four values are plain ints in Change, so their order here has to be kept by
        // hand: reset, save, on/off, source, then the volumes.
        QCoro::Task<> request = repository->set(
            base, change.isReset, change.isSave, change.onOffValue, change.srcType, change.srcVol);
        co_await std::move(request);
        co_return true;
    } catch (const std::exception &error) {
        Logging::d(LogArea::Settings, u"change failed: "_s + Logging::describe(error));
    }
    co_return false;
}

QCoro::Task<bool> SourceVolumeUseCases::reset(QList<int> srcVol)
{
    // Sends both flags as 1 with the switch off and -1 for all sources.
    return send(
        {.isReset = 1, .isSave = 1, .onOffValue = 0, .srcType = -1, .srcVol = srcVol}, true);
}

QCoro::Task<bool> SourceVolumeUseCases::apply(bool enabled, QList<int> srcVol)
{
    // The fields left out keep the defaults of Change: apply(true, {3, 0}) sends isReset 0, isSave
    // 1, onOffValue 1, srcType -1 and the volumes 3 and 0.
    return send({.isSave = 1, .onOffValue = enabled ? 1 : 0, .srcVol = srcVol}, true);
}

QCoro::Task<bool> SourceVolumeUseCases::preview(bool enabled, QList<int> srcVol, int srcType)
{
    // isSave stays 0, which together with the false argument marks the change as a trial: not
    // stored and without the overlay.
    return send({.onOffValue = enabled ? 1 : 0, .srcType = srcType, .srcVol = srcVol}, false);
}

QCoro::Task<bool> SourceVolumeUseCases::revert(bool enabled, QList<int> srcVol)
{
    // The same request as a preview for all sources; it differs only in that the caller passes the
    // earlier values.
    return send({.onOffValue = enabled ? 1 : 0, .srcVol = srcVol}, false);
}

} // namespace orvia
