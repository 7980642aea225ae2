/*
 * Exchanges typed JSON bodies with the hardware equaliser through three paths: get, set and apply.
 * Every call ends in exchange, which logs and posts; read and write then judge the answer
 * differently. A refused read becomes an empty optional, while a refused write or apply throws.
 * The named setters only build a body and hand it to set.
 */
#include "services/streamer/orvia_hw_equalizer_dio_service.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The kind of a JSON value, as the exchange log names what came back.
QString kindName(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

// Absent, 200 or "200".
bool isAccepted(const Json &answer)
{
    const Json *code = member(answer, "code");
    if (!code)
        return true;
    // Numbers are compared as doubles, so 200 and 200.0 both pass. A code of any other kind, such
    // as true, counts as a refusal.
    return (code->is_number() && code->get<double>() == 200.0)
        || (code->is_string() && code->get<std::string>() == "200");
}

// Shown in the log and in the console whatever the log level: the use cases rely on it
// when a streamer's DSP misbehaves.
void logLine(const QString &line)
{
    Logging::d(line);
    Logging::i(LogArea::Equalizer, line);
}

// Starts the body of each named call. The number has meaning only together with the path: 3 reads
// the bands on the get path and carries a preset choice or custom bands on the set path.
Json typed(int type)
{
    Json body = Json::object();
    body["type"] = type;
    return body;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<Json> OrviaHwEqualizerDioService::readPayload(const Json &answer)
{
    // An answer that is not an object is treated like a refusal, so callers of the reads cannot
    // tell the two apart.
    if (!answer.is_object() || !ORVIA_UNIT::isAccepted(answer))
        return std::nullopt;
    return dataPayload(answer);
}

std::optional<bool> OrviaHwEqualizerDioService::readTriState(
    const std::optional<Json> &payload, std::string_view key)
{
    // An empty payload is accepted, so the result of read can be passed in unchecked.
    const Json *value = payload ? member(*payload, key) : nullptr;
    if (!value)
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>();
    // Json compares numbers by value, so 1.0 matches too. A value such as 2 or "true" falls
    // through to nothing instead of being taken as on or off.
    if (*value == 1 || *value == "1")
        return true;
    if (*value == 0 || *value == "0")
        return false;
    return std::nullopt;
}

void OrviaHwEqualizerDioService::checkAccepted(const Json &answer)
{
    // member() can be dereferenced here because isAccepted is false only when a code exists. An
    // answer that is not an object has no code and passes without an exception.
    if (answer.is_object() && !ORVIA_UNIT::isAccepted(answer))
        throw HwEqualizerCommandError(
            "HW EQ command failed: " + lenientTextForm(*member(answer, "code")).toStdString());
}

QCoro::Task<Json> OrviaHwEqualizerDioService::exchange(
    QString base, QString path, QString operation, Json body)
{
    // Built before the body is moved into the request, and used again as the start of the answer
    // line, so both lines of an exchange can be matched.
    const QString line = u"[HwEQ] "_s + operation + u' ' + toJsonText(body);
    ORVIA_UNIT::logLine(line);
    const Json answer = co_await postReading(device_call::joinedUrl(base, path), std::move(body));
    QString result;
    // The result is the kind for an answer that is not an object, such as "array", the code when
    // there is one, and stays empty for an object without a code. If the request throws, only the
    // first line is logged.
    if (!answer.is_object())
        result = ORVIA_UNIT::kindName(answer);
    else if (const Json *code = member(answer, "code"))
        result = lenientTextForm(*code);
    ORVIA_UNIT::logLine(line + u" → "_s + result);
    co_return answer;
}

QCoro::Task<std::optional<Json>> OrviaHwEqualizerDioService::read(QString base, Json body)
{
    const Json answer = co_await exchange(
        std::move(base), u"/remote_equalizer_hw_get"_s, u"GET"_s, std::move(body));
    co_return readPayload(answer);
}

QCoro::Task<> OrviaHwEqualizerDioService::write(
    QString base, QString path, QString operation, Json body)
{
    const Json answer = co_await exchange(
        std::move(base), std::move(path), std::move(operation), std::move(body));
    checkAccepted(answer);
}

QCoro::Task<std::optional<bool>> OrviaHwEqualizerDioService::fetchEnable(QString base)
{
    Json body = ORVIA_UNIT::typed(0);
    const std::optional<Json> payload = co_await read(std::move(base), std::move(body));
    co_return readTriState(payload, "enable");
}

QCoro::Task<std::optional<bool>> OrviaHwEqualizerDioService::fetchDspEnable(QString base)
{
    Json body = ORVIA_UNIT::typed(1);
    const std::optional<Json> payload = co_await read(std::move(base), std::move(body));
    co_return readTriState(payload, "dspEnable");
}

QCoro::Task<std::optional<Json>> OrviaHwEqualizerDioService::fetchAdvanced(QString base)
{
    Json body = ORVIA_UNIT::typed(2);
    co_return co_await read(std::move(base), std::move(body));
}

QCoro::Task<std::optional<Json>> OrviaHwEqualizerDioService::fetchBands(QString base)
{
    Json body = ORVIA_UNIT::typed(3);
    co_return co_await read(std::move(base), std::move(body));
}

QCoro::Task<std::optional<Json>> OrviaHwEqualizerDioService::fetchPresetDetail(
    QString base, int presetIndex)
{
    Json body = ORVIA_UNIT::typed(4);
    body["presetIndex"] = presetIndex;
    co_return co_await read(std::move(base), std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::setEnable(QString base, Json enable)
{
    // The value goes out in whatever JSON form the caller chose; nothing turns it into a boolean.
    Json body = ORVIA_UNIT::typed(0);
    body["enable"] = std::move(enable);
    co_await set(std::move(base), std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::setDspEnable(QString base, Json dspEnable)
{
    Json body = ORVIA_UNIT::typed(1);
    body["dspEnable"] = std::move(dspEnable);
    co_await set(std::move(base), std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::setPreset(QString base, int presetIndex)
{
    Json body = ORVIA_UNIT::typed(3);
    body["presetIndex"] = presetIndex;
    co_await set(std::move(base), std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::setCustomBands(QString base, Json bands, int presetIndex)
{
    Json body = ORVIA_UNIT::typed(3);
    body["presetIndex"] = presetIndex;
    // The "bands" key is all that sets this body apart from the one setPreset sends, which has the
    // same type and index.
    body["bands"] = std::move(bands);
    co_await set(std::move(base), std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::set(QString base, Json body)
{
    co_await write(std::move(base), u"/remote_equalizer_hw_set"_s, u"SET"_s, std::move(body));
}

QCoro::Task<> OrviaHwEqualizerDioService::apply(QString base, Json body)
{
    // Has to be read before the body is moved below, as the pointer refers into it. The label only
    // changes the log: INIT for type 3, APPLY for another type or none, on the same path.
    const Json *type = member(body, "type");
    const QString operation = type && *type == 3 ? u"INIT"_s : u"APPLY"_s;
    co_await write(std::move(base), u"/remote_equalizer_hw_apply"_s, operation, std::move(body));
}

} // namespace orvia
