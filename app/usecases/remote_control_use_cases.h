#pragma once

#include "core/result_value.h"
#include "repositories/remote_repository.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct DioServices;

// The buttons of the streamer's remote control as the app offers them: each is one remote bar
// order, sent as a device send (the busy overlay shows while it runs). Besides them the sleep
// timer read and the VU-meter mode.
//
// Without a connected streamer every operation sends nothing and answers no data with the
// error "no_connected_device". A refused or failed command answers data false with the
// repository's error; commands are never retried and give up after 10 s.
class RemoteControlUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    explicit RemoteControlUseCases(Inputs inputs);

    RemoteControlUseCases(const RemoteControlUseCases &) = delete;
    RemoteControlUseCases &operator=(const RemoteControlUseCases &) = delete;

    // Toggles mute.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> mute();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> clock();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> lcdOnOff();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> home();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> back();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> powerOff();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> reboot();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> standby();
    // Sets the sleep timer to option `option` of the picker (1 stops it, 2 is ten minutes, …).
    [[nodiscard]] QCoro::Task<ResultValue<bool>> timer(int option);
    // `resolution` goes out unchanged.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setHdmiResolution(QString resolution);
    // Restart the receiver with the on/off state it is to have afterwards.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> airplayRestart(bool enabled);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> dlnaRestart(bool enabled);

    // The time left on the sleep timer. Not a device send: no busy overlay.
    [[nodiscard]] QCoro::Task<ResultValue<int>> fetchSleepTimer();
    [[nodiscard]] QCoro::Task<ResultValue<VuModeData>> fetchVuMode();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVuMode(int vuMode);

private:
    [[nodiscard]] QCoro::Task<ResultValue<bool>> order(
        QString barControl, int value = -1, std::optional<QString> strValue = std::nullopt);

    RemoteRepository m_repository;
    DeviceCalls m_calls;
};

} // namespace orvia
