#pragma once

#include "core/lifetime.h"
#include "models/in_out_device_strategy.h"
#include "models/in_out_icon.h"
#include "models/orvia_device_model.h"
#include "repositories/in_out_setting_repository.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct DioServices;

// The streamer's input and output settings: which model the screens face (with its in/out
// strategy and icon grid), the current modes and settings, the DACs, and the commands that
// switch outputs, inputs, clock source, I2S mode and internal output flags. Which command a
// press leads to is the screen's and the strategy's decision; this carries it out.
//
// Reads give nothing without a streamer or on failure. Every change raises the busy overlay
// and answers whether the streamer took it (false without a streamer). Nothing is kept.
class InOutSettingUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    explicit InOutSettingUseCases(Inputs inputs);

    InOutSettingUseCases(const InOutSettingUseCases &) = delete;
    InOutSettingUseCases &operator=(const InOutSettingUseCases &) = delete;

    // Of the connection's type now; nothing for a streamer the app does not know.
    [[nodiscard]] std::optional<OrviaDeviceModel> currentDeviceModel() const;
    [[nodiscard]] const InOutDeviceStrategy *currentStrategy() const;
    [[nodiscard]] const InOutIconGrid *currentIconGrid() const;

    [[nodiscard]] QCoro::Task<std::optional<InOutModeData>> fetchInOutMode();
    [[nodiscard]] QCoro::Task<std::optional<LocalInputSetting>> fetchInputSetting();
    [[nodiscard]] QCoro::Task<std::optional<LocalOutputSetting>> fetchOutputSetting(int outputMode);
    [[nodiscard]] QCoro::Task<std::optional<UsbDacListData>> fetchUsbDac();
    [[nodiscard]] QCoro::Task<std::optional<UsbDacListData>> fetchSfpDac();
    [[nodiscard]] QCoro::Task<std::optional<XlrHpData>> fetchXlrHp();

    [[nodiscard]] QCoro::Task<bool> setInputSetting(LocalInputSetting setting);
    [[nodiscard]] QCoro::Task<bool> setOutputSetting(LocalOutputSetting setting, int outputMode);
    [[nodiscard]] QCoro::Task<bool> setUsbDac(UsbDacItem item);
    [[nodiscard]] QCoro::Task<bool> setOutputMode(int outputMode);
    [[nodiscard]] QCoro::Task<bool> setInternalMode(QString internalMode);
    [[nodiscard]] QCoro::Task<bool> setI2sMode(int mode);
    [[nodiscard]] QCoro::Task<bool> setInputMode(int funcMode);
    [[nodiscard]] QCoro::Task<bool> setClockMode(int clockMode);

    // The output switch, then the internal flags (also after a failed switch), each as its own
    // send; true only when every part sent went through. Neither part: nothing sent, true.
    [[nodiscard]] QCoro::Task<bool> applyConfirmRequest(OutputModeConfirmRequest request);

private:
    InOutSettingRepository m_repository;
    DeviceCalls m_calls;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
