#include "services/streamer/orvia_equalizer_dio_service.h"

#include "core/lenient_json.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

template<class T>
Json arrayOf(const QList<T> &values)
{
    Json array = Json::array();
    for (const T &value : values)
        array.push_back(value);
    return array;
}

Json typed(int type)
{
    Json body = Json::object();
    body["type"] = type;
    return body;
}

Json modeTyped(int eqMode, int type)
{
    Json body = Json::object();
    body["eqMode"] = eqMode;
    body["type"] = type;
    return body;
}

} // namespace ORVIA_UNIT
} // namespace

Json OrviaEqualizerDioService::readPayload(const Json &answer)
{
    if (!answer.is_object())
        return nullptr;
    return dataPayload(answer);
}

QCoro::Task<Json> OrviaEqualizerDioService::read(QString base, Json body)
{
    const Json answer = co_await postReading(
        device_call::joinedUrl(base, u"/remote_equalizer_get"_s), std::move(body));
    co_return readPayload(answer);
}

QCoro::Task<> OrviaEqualizerDioService::write(QString base, Json body)
{
    co_await post(device_call::joinedUrl(base, u"/remote_equalizer_set"_s), std::move(body));
}

QCoro::Task<EqualizerToggleData> OrviaEqualizerDioService::fetchToggle(QString base)
{
    Json body = ORVIA_UNIT::typed(0);
    const Json payload = co_await read(std::move(base), std::move(body));
    co_return EqualizerToggleData::fromJson(payload);
}

QCoro::Task<EqualizerGainData> OrviaEqualizerDioService::fetchGain(QString base, int eqMode)
{
    Json body = ORVIA_UNIT::modeTyped(eqMode, 1);
    const Json payload = co_await read(std::move(base), std::move(body));
    co_return EqualizerGainData::fromJson(payload);
}

QCoro::Task<EqualizerFreqData> OrviaEqualizerDioService::fetchFreq(QString base, int eqMode)
{
    Json body = ORVIA_UNIT::modeTyped(eqMode, 2);
    const Json payload = co_await read(std::move(base), std::move(body));
    co_return EqualizerFreqData::fromJson(payload);
}

QCoro::Task<EqualizerWidthData> OrviaEqualizerDioService::fetchWidth(QString base, int eqMode)
{
    Json body = ORVIA_UNIT::modeTyped(eqMode, 3);
    const Json payload = co_await read(std::move(base), std::move(body));
    co_return EqualizerWidthData::fromJson(payload);
}

QCoro::Task<EqualizerVisibilityData> OrviaEqualizerDioService::fetchVisibility(QString base)
{
    Json body = ORVIA_UNIT::typed(4);
    const Json payload = co_await read(std::move(base), std::move(body));
    co_return EqualizerVisibilityData::fromJson(payload);
}

QCoro::Task<> OrviaEqualizerDioService::setEnable(QString base, bool enable)
{
    Json body = Json::object();
    // The streamer reads the switch as a number: 1 on, 0 off.
    body["enable"] = enable ? 1 : 0;
    body["type"] = 0;
    co_await write(std::move(base), std::move(body));
}

QCoro::Task<> OrviaEqualizerDioService::selectMode(QString base, int eqMode)
{
    Json body = ORVIA_UNIT::modeTyped(eqMode, 1);
    body["isModeSave"] = true;
    co_await write(std::move(base), std::move(body));
}

QCoro::Task<> OrviaEqualizerDioService::setGain(QString base, int hzType, int value)
{
    Json body = Json::object();
    body["hzType"] = hzType;
    body["value"] = value;
    body["type"] = 2;
    co_await write(std::move(base), std::move(body));
}

QCoro::Task<> OrviaEqualizerDioService::saveExplicit(QString base, QList<int> bandFreqArr,
    QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    Json body = Json::object();
    body["bandFreqArr"] = ORVIA_UNIT::arrayOf(bandFreqArr);
    body["bandWidthArr"] = ORVIA_UNIT::arrayOf(bandWidthArr);
    body["eqMode"] = eqMode;
    body["gainValue"] = ORVIA_UNIT::arrayOf(gainValue);
    body["type"] = 3;
    co_await write(std::move(base), std::move(body));
}

QCoro::Task<> OrviaEqualizerDioService::pushBands(
    QString base, int eqMode, const char *key, Json bands, int type)
{
    Json body = Json::object();
    body["eqMode"] = eqMode;
    body[key] = std::move(bands);
    body["isSave"] = false;
    body["type"] = type;
    co_await write(std::move(base), std::move(body));
}

QCoro::Task<> OrviaEqualizerDioService::pushFreq(QString base, int eqMode, QList<int> bandFreqArr)
{
    co_await pushBands(std::move(base), eqMode, "bandFreqArr", ORVIA_UNIT::arrayOf(bandFreqArr), 6);
}

QCoro::Task<> OrviaEqualizerDioService::pushWidth(
    QString base, int eqMode, QList<double> bandWidthArr)
{
    co_await pushBands(
        std::move(base), eqMode, "bandWidthArr", ORVIA_UNIT::arrayOf(bandWidthArr), 7);
}

QCoro::Task<> OrviaEqualizerDioService::savePreset(QString base, QList<int> bandFreqArr,
    QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    Json body = Json::object();
    body["eqMode"] = eqMode;
    body["bandFreqArr"] = ORVIA_UNIT::arrayOf(bandFreqArr);
    body["bandWidthArr"] = ORVIA_UNIT::arrayOf(bandWidthArr);
    body["gainValue"] = ORVIA_UNIT::arrayOf(gainValue);
    body["isSave"] = true;
    body["type"] = 0;
    body["isModeSave"] = true;
    co_await write(std::move(base), std::move(body));
}

} // namespace orvia
