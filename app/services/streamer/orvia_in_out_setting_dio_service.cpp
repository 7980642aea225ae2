/*
 * Maps each setting to its own path and body key. Reads post a body through read and hand the
 * whole answer to the record's fromJson; writes post one key through write and ignore the answer's
 * content. No state is kept between calls, so a caller that wants to see the effect of a write has
 * to fetch again.
 */
#include "services/streamer/orvia_in_out_setting_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// A plain function that passes on the task of postReading, so the address is built at the call
// itself.
QCoro::Task<Json> OrviaInOutSettingDioService::read(QString base, QString path, Json body)
{
    return postReading(device_call::joinedUrl(base, path), std::move(body));
}

// Wraps the value under one key: "clockMode" with 2 gives {"clockMode": 2}. The path and value are
// taken by value because a coroutine can outlive the caller's temporaries; key is a bare pointer,
// so it must stay valid as the string literals passed below do.
QCoro::Task<> OrviaInOutSettingDioService::write(
    QString base, QString path, const char *key, Json value)
{
    Json body = Json::object();
    body[key] = std::move(value);
    co_await post(device_call::joinedUrl(base, path), std::move(body));
}

QCoro::Task<InOutModeData> OrviaInOutSettingDioService::fetchInOutMode(QString base)
{
    // Json::object() sends an empty object; a default Json would be null.
    const Json answer = co_await read(std::move(base), u"/in.out.mode.get"_s, Json::object());
    co_return InOutModeData::fromJson(answer);
}

QCoro::Task<LocalOutputSetting> OrviaInOutSettingDioService::fetchOutputSetting(
    QString base, int outputMode)
{
    Json body = Json::object();
    // Names the output whose settings are wanted; the other reads here send an empty object.
    body["outputMode"] = outputMode;
    const Json answer = co_await read(std::move(base), u"/output.setting.get"_s, std::move(body));
    co_return LocalOutputSetting::fromJson(answer);
}

QCoro::Task<> OrviaInOutSettingDioService::setOutputSetting(
    QString base, LocalOutputSetting setting, int outputMode)
{
    // Built by hand because write carries a single key and this body needs two, the record and the
    // output it belongs to.
    Json body = Json::object();
    body["data"] = setting.toJson();
    body["outputMode"] = outputMode;
    co_await post(device_call::joinedUrl(base, u"/output.setting.set"_s), std::move(body));
}

QCoro::Task<LocalInputSetting> OrviaInOutSettingDioService::fetchInputSetting(QString base)
{
    const Json answer = co_await read(std::move(base), u"/input.setting.get"_s, Json::object());
    co_return LocalInputSetting::fromJson(answer);
}

QCoro::Task<> OrviaInOutSettingDioService::setInputSetting(QString base, LocalInputSetting setting)
{
    co_await write(std::move(base), u"/input.setting.set"_s, "data", setting.toJson());
}

QCoro::Task<> OrviaInOutSettingDioService::setOutputMode(QString base, int outputMode)
{
    co_await write(std::move(base), u"/output.mode.set"_s, "outputMode", Json(outputMode));
}

QCoro::Task<> OrviaInOutSettingDioService::setInputMode(QString base, int funcMode)
{
    co_await write(std::move(base), u"/input.mode.set"_s, "funcMode", Json(funcMode));
}

QCoro::Task<> OrviaInOutSettingDioService::setInternalMode(QString base, QString internalMode)
{
    co_await write(std::move(base), u"/internal.set"_s, "internalMode", Json(internalMode));
}

QCoro::Task<> OrviaInOutSettingDioService::setClockMode(QString base, int clockMode)
{
    co_await write(std::move(base), u"/clock.mode.set"_s, "clockMode", Json(clockMode));
}

QCoro::Task<> OrviaInOutSettingDioService::setI2sMode(QString base, int mode)
{
    // The key on the wire is "javsMode", which matches neither the method nor the path, so keep it
    // as it is.
    co_await write(std::move(base), u"/i2s.mode.set"_s, "javsMode", Json(mode));
}

QCoro::Task<UsbDacListData> OrviaInOutSettingDioService::fetchUsbDac(QString base)
{
    const Json answer = co_await read(std::move(base), u"/usb.dac.get"_s, Json::object());
    co_return UsbDacListData::fromJson(answer);
}

QCoro::Task<UsbDacListData> OrviaInOutSettingDioService::fetchSfpDac(QString base)
{
    // Gives the same record type as fetchUsbDac, from the SFP path. There is no matching setter
    // for this path; a choice from either list goes out through setUsbDac.
    const Json answer = co_await read(std::move(base), u"/sfp.dac.get"_s, Json::object());
    co_return UsbDacListData::fromJson(answer);
}

QCoro::Task<> OrviaInOutSettingDioService::setUsbDac(QString base, UsbDacItem item)
{
    co_await write(std::move(base), u"/usb.dac.set"_s, "usbDacItem", item.toJson());
}

QCoro::Task<XlrHpData> OrviaInOutSettingDioService::fetchXlrHp(QString base)
{
    const Json answer = co_await read(std::move(base), u"/xlr.hp.get"_s, Json::object());
    co_return XlrHpData::fromJson(answer);
}

} // namespace orvia
