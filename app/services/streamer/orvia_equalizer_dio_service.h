#pragma once

#include "services/records/equalizer_records.h"
#include "services/streamer/streamer_dio_service.h"

#include <QList>

namespace orvia {

// The streamer's software equaliser: modes, six gains and five band frequencies and widths per
// mode, read through "/remote_equalizer_get" and written through "/remote_equalizer_set", a
// numeric "type" choosing what. Bases are used as passed; values go out unchecked.
class OrviaEqualizerDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    QCoro::Task<EqualizerToggleData> fetchToggle(QString base);
    QCoro::Task<EqualizerGainData> fetchGain(QString base, int eqMode);
    QCoro::Task<EqualizerFreqData> fetchFreq(QString base, int eqMode);
    QCoro::Task<EqualizerWidthData> fetchWidth(QString base, int eqMode);
    QCoro::Task<EqualizerVisibilityData> fetchVisibility(QString base);

    QCoro::Task<> setEnable(QString base, bool enable);
    QCoro::Task<> selectMode(QString base, int eqMode);
    QCoro::Task<> setGain(QString base, int hzType, int value);
    // All bands of one mode at once.
    QCoro::Task<> saveExplicit(QString base, QList<int> bandFreqArr, QList<double> bandWidthArr,
        int eqMode, QList<int> gainValue);
    // Heard at once, not stored.
    QCoro::Task<> pushFreq(QString base, int eqMode, QList<int> bandFreqArr);
    QCoro::Task<> pushWidth(QString base, int eqMode, QList<double> bandWidthArr);
    // Stores the bands under the mode and selects it.
    QCoro::Task<> savePreset(QString base, QList<int> bandFreqArr, QList<double> bandWidthArr,
        int eqMode, QList<int> gainValue);

    // What a read hands to its record: the answer's "data" object, or the answer itself when
    // it is an object without one (some firmware answers flat), else null. Reading a flat
    // answer as "nothing" would give default gains, which a later save would write back over
    // the streamer's real ones.
    [[nodiscard]] static Json readPayload(const Json &answer);

private:
    QCoro::Task<Json> read(QString base, Json body);
    QCoro::Task<> write(QString base, Json body);
    // The bands under `key`, heard at once and not stored.
    QCoro::Task<> pushBands(QString base, int eqMode, const char *key, Json bands, int type);
};

} // namespace orvia
