/*
 * Reads the streamer's per-source volume settings into a record and posts changed ones back as one
 * JSON object.
 */
#include "services/streamer/orvia_source_volume_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<SourceVolumeSettingData> OrviaSourceVolumeDioService::fetch(QString base)
{
    const Json answer = co_await postReading(
        device_call::joinedUrl(base, u"/remote_get_source_volume_setting"_s));
    co_return SourceVolumeSettingData::fromJson(answer);
}

QCoro::Task<> OrviaSourceVolumeDioService::set(
    QString base, int isReset, int isSave, int onOffValue, int srcType, QList<int> srcVol)
{
    Json volumes = Json::array();
    for (const int volume : srcVol)
        volumes.push_back(volume);
    // The members follow the documented body order, not the parameter order. The four int
    // parameters stand side by side in the signature, so swapped arguments would still compile.
    Json body = Json::object();
    body["onOffValue"] = onOffValue;
    body["isReset"] = isReset;
    body["srcVol"] = std::move(volumes);
    body["srcType"] = srcType;
    body["isSave"] = isSave;
    co_await post(
        device_call::joinedUrl(base, u"/remote_set_source_volume_setting"_s), std::move(body));
}

} // namespace orvia
