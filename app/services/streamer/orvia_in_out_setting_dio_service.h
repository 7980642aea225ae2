#pragma once

#include "services/records/in_out_mode_data.h"
#include "services/streamer/local_in_out_setting.h"
#include "services/streamer/streamer_dio_service.h"

namespace orvia {

// The streamer's input and output configuration: the active input and output, the internal,
// clock and I2S modes, the settings of one output, the input settings, the USB and SFP DAC
// choice and the balanced headphone output. Every call is one POST on the base as passed; the
// codes are the streamer's own and go out unchecked.
class OrviaInOutSettingDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    QCoro::Task<InOutModeData> fetchInOutMode(QString base);
    QCoro::Task<LocalOutputSetting> fetchOutputSetting(QString base, int outputMode);
    // {"data": the whole record, "outputMode"}: the streamer receives every field.
    QCoro::Task<> setOutputSetting(QString base, LocalOutputSetting setting, int outputMode);
    QCoro::Task<LocalInputSetting> fetchInputSetting(QString base);
    QCoro::Task<> setInputSetting(QString base, LocalInputSetting setting);
    QCoro::Task<> setOutputMode(QString base, int outputMode);
    QCoro::Task<> setInputMode(QString base, int funcMode);
    QCoro::Task<> setInternalMode(QString base, QString internalMode);
    QCoro::Task<> setClockMode(QString base, int clockMode);
    QCoro::Task<> setI2sMode(QString base, int mode);
    QCoro::Task<UsbDacListData> fetchUsbDac(QString base);
    QCoro::Task<UsbDacListData> fetchSfpDac(QString base);
    // Either port's DAC: the item says whether it sits on the SFP port.
    QCoro::Task<> setUsbDac(QString base, UsbDacItem item);
    QCoro::Task<XlrHpData> fetchXlrHp(QString base);

private:
    QCoro::Task<Json> read(QString base, QString path, Json body);
    QCoro::Task<> write(QString base, QString path, const char *key, Json value);
};

} // namespace orvia
