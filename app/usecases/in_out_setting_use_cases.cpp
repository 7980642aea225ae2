/*
 * Carries reads and changes of the input and output settings to the streamer, and looks up what
 * belongs to its model. The requests share one shape: a lambda receives the device target from
 * DeviceCalls and calls one repository method with its base, through `read` for an optional result
 * or `busyWrite` for a yes or no. The model lookups send no request of their own and start from
 * currentDeviceModel. applyConfirmRequest combines two of the setters, one after the other.
 */
#include "usecases/in_out_setting_use_cases.h"
#include "services/dio_services.h"

namespace orvia {

// `inputs` is the constructor's own object, so the connection can be moved out of it.
InOutSettingUseCases::InOutSettingUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaInOutSetting)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

std::optional<OrviaDeviceModel> InOutSettingUseCases::currentDeviceModel() const
{
    return orviaDeviceModelFromConnectionType(m_calls.connection().type);
}

const InOutDeviceStrategy *InOutSettingUseCases::currentStrategy() const
{
    // The model is worked out anew on each call, so a pointer fetched earlier may belong to
    // another model once the connection has changed. Null when the model is unknown.
    const std::optional<OrviaDeviceModel> model = currentDeviceModel();
    return model ? strategyFor(model) : nullptr;
}

const InOutIconGrid *InOutSettingUseCases::currentIconGrid() const
{
    const std::optional<OrviaDeviceModel> model = currentDeviceModel();
    // Goes in two steps, from the model to its grid code and from the code to the grid.
    return model ? iconGridFor(iconGridCode(*model)) : nullptr;
}

QCoro::Task<std::optional<InOutModeData>> InOutSettingUseCases::fetchInOutMode()
{
    // The lambda gets a pointer to the const repository instead of `this`, so it can reach nothing
    // else of the object. The pointer is valid only while this object lives; the methods below do
    // the same.
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.read<InOutModeData>([repository](const DeviceTarget &device) {
        return repository->fetchInOutMode(device.base);
    });
}

QCoro::Task<std::optional<LocalInputSetting>> InOutSettingUseCases::fetchInputSetting()
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.read<LocalInputSetting>([repository](const DeviceTarget &device) {
        return repository->fetchInputSetting(device.base);
    });
}

QCoro::Task<std::optional<LocalOutputSetting>> InOutSettingUseCases::fetchOutputSetting(
    int outputMode)
{
    const InOutSettingRepository *repository = &m_repository;
    // The mode is captured by value, since the parameter ends when this function returns its task.
    return m_calls.read<LocalOutputSetting>([repository, outputMode](const DeviceTarget &device) {
        return repository->fetchOutputSetting(device.base, outputMode);
    });
}

QCoro::Task<std::optional<UsbDacListData>> InOutSettingUseCases::fetchUsbDac()
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.read<UsbDacListData>(
        [repository](const DeviceTarget &device) { return repository->fetchUsbDac(device.base); });
}

// The result has the same type as the USB list, so the caller has to keep track of which list it
// holds.
QCoro::Task<std::optional<UsbDacListData>> InOutSettingUseCases::fetchSfpDac()
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.read<UsbDacListData>(
        [repository](const DeviceTarget &device) { return repository->fetchSfpDac(device.base); });
}

QCoro::Task<std::optional<XlrHpData>> InOutSettingUseCases::fetchXlrHp()
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.read<XlrHpData>(
        [repository](const DeviceTarget &device) { return repository->fetchXlrHp(device.base); });
}

QCoro::Task<bool> InOutSettingUseCases::setInputSetting(LocalInputSetting setting)
{
    const InOutSettingRepository *repository = &m_repository;
    // The setting moves into the lambda because this function is no coroutine: its parameter is
    // gone once the task is returned, while the request may still need it.
    return m_calls.busyWrite(
        [repository, setting = std::move(setting)](const DeviceTarget &device) {
            return repository->setInputSetting(device.base, setting);
        });
}

QCoro::Task<bool> InOutSettingUseCases::setOutputSetting(LocalOutputSetting setting, int outputMode)
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.busyWrite(
        [repository, setting = std::move(setting), outputMode](const DeviceTarget &device) {
            return repository->setOutputSetting(device.base, setting, outputMode);
        });
}

QCoro::Task<bool> InOutSettingUseCases::setUsbDac(UsbDacItem item)
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, item = std::move(item)](const DeviceTarget &device) {
        return repository->setUsbDac(device.base, item);
    });
}

QCoro::Task<bool> InOutSettingUseCases::setOutputMode(int outputMode)
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, outputMode](const DeviceTarget &device) {
        return repository->setOutputMode(device.base, outputMode);
    });
}

QCoro::Task<bool> InOutSettingUseCases::setInternalMode(QString internalMode)
{
    const InOutSettingRepository *repository = &m_repository;
    // Copying a QString shares its data, so the capture by value costs little.
    return m_calls.busyWrite([repository, internalMode](const DeviceTarget &device) {
        return repository->setInternalMode(device.base, internalMode);
    });
}

QCoro::Task<bool> InOutSettingUseCases::setI2sMode(int mode)
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, mode](const DeviceTarget &device) {
        return repository->setI2sMode(device.base, mode);
    });
}

QCoro::Task<bool> InOutSettingUseCases::setInputMode(int funcMode)
{
    const InOutSettingRepository *repository = &m_repository;
    // The number is passed on as it came, with no range check here; the other setters that take an
    // int do the same.
    return m_calls.busyWrite([repository, funcMode](const DeviceTarget &device) {
        return repository->setInputMode(device.base, funcMode);
    });
}

QCoro::Task<bool> InOutSettingUseCases::setClockMode(int clockMode)
{
    const InOutSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, clockMode](const DeviceTarget &device) {
        return repository->setClockMode(device.base, clockMode);
    });
}

QCoro::Task<bool> InOutSettingUseCases::applyConfirmRequest(OutputModeConfirmRequest request)
{
    // Taken before the first co_await, because this object may go while the coroutine is
    // suspended. `request` is a by-value parameter and so lives in the coroutine itself.
    const Lifetime::Guard alive = m_lifetime.guard();
    bool succeeded = true;
    if (request.outputMode) {
        QCoro::Task<bool> switching = setOutputMode(*request.outputMode);
        succeeded = co_await std::move(switching);
        // Has to come before the next use of a member: setInternalMode below would otherwise run
        // on an object that is gone.
        alive.check();
    }
    if (request.internalMode) {
        QCoro::Task<bool> flagging = setInternalMode(*request.internalMode);
        // The result is only ever lowered here, so flags that went through do not hide a failed
        // switch: false then true still answers false.
        if (!co_await std::move(flagging))
            succeeded = false;
        // No member is used after this, but the caller gets OwnerGone instead of an answer when
        // the object went during the wait.
        alive.check();
    }
    co_return succeeded;
}

} // namespace orvia
