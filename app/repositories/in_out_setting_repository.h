#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/records/in_out_mode_data.h"
#include "services/streamer/local_in_out_setting.h"
#include "services/streamer/orvia_in_out_setting_dio_service.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// The streamer's input and output endpoints: the current modes, the per-output and input
// settings, the DAC lists and choice, the balanced headphone state, and the commands that
// switch output, input, clock source, I2S mode and the internal output flags. `base` is the
// control API base; no request carries the device token. Reads of another shape give the
// records' defaults; writes are true once the streamer answered 2xx.
class InOutSettingRepository : private ServiceRepository<OrviaInOutSettingDioService>
{
public:
    // `service` must outlive the repository.
    explicit InOutSettingRepository(OrviaInOutSettingDioService &service)
        : ServiceRepository(service, "InOutSettingRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<InOutModeData>> fetchInOutMode(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<LocalInputSetting>> fetchInputSetting(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<LocalOutputSetting>> fetchOutputSetting(
        QString base, int outputMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<UsbDacListData>> fetchUsbDac(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<UsbDacListData>> fetchSfpDac(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<XlrHpData>> fetchXlrHp(QString base) const;

    [[nodiscard]] QCoro::Task<ResultValue<bool>> setInputSetting(
        QString base, LocalInputSetting setting) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setOutputSetting(
        QString base, LocalOutputSetting setting, int outputMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setUsbDac(QString base, UsbDacItem item) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setOutputMode(QString base, int outputMode) const;
    // The comma-separated 0/1 flags, e.g. "1,1,0,0".
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setInternalMode(
        QString base, QString internalMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setI2sMode(QString base, int mode) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setInputMode(QString base, int funcMode) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setClockMode(QString base, int clockMode) const;
};

} // namespace orvia
