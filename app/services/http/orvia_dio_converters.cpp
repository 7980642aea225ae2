/*
 * Writes the converters' log lines and sets up their registries. The header's templates do the
 * conversion and call these functions with the whole response, whose URL goes through
 * redaction::urlForLog before it is written.
 */
#include "services/http/orvia_dio_converters.h"

#include "core/redaction.h"
#include "services/records/serializer_registries.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace dio_converter_detail {

constexpr qsizetype LoggedBodyLimit = 2024;

// Formats a dummy message and takes an empty result as "not logged", so the logger's own filter
// decides.
bool isWritten(const QString &level)
{
    return !Logging::format(level, u"-"_s, std::nullopt, std::nullopt).isEmpty();
}

QString bodyForLog(const ResponseBody &body)
{
    const BodyValue value(body);
    // The replace handler substitutes invalid UTF-8; the default one would throw, and logging
    // would then break the conversion.
    QString text
        = QString::fromStdString(value.get().dump(-1, ' ', false, Json::error_handler_t::replace));
    // A text of 2024 characters stays whole; one of 2025 loses its last character and gains the
    // ellipsis.
    if (text.size() > LoggedBodyLimit)
        text = text.left(LoggedBodyLimit) + u" …"_s;
    return text;
}

void logSuccess(const HttpResponse &response, const QString &typeName)
{
    // Success lines are info lines, which the logger drops: do not format large bodies for
    // nothing.
    if (!isWritten(u"I"_s))
        return;
    Logging::i(u"[OrviaHttp · success converter] "_s + typeName + u" from "_s
        + redaction::urlForLog(response.requestOptions.uri()) + u" | body: "_s
        + bodyForLog(response.data));
}

void logFailure(const HttpResponse &response, int status, const QString &typeName)
{
    Logging::w(u"[OrviaHttp · error converter] statusCode: "_s + QString::number(status)
        + u" for "_s + typeName + u" from "_s + redaction::urlForLog(response.requestOptions.uri())
        + u" | body: "_s + bodyForLog(response.data));
}

void logReadFailure(const QString &typeName, const std::exception &error)
{
    const auto *reading = dynamic_cast<const DeserializationError *>(&error);
    Logging::e(u"[OrviaHttp · success converter] "_s + typeName + u" not read"_s,
        reading ? reading->message() : QString::fromUtf8(error.what()));
}

} // namespace dio_converter_detail

// m_reading is built from the member, since the parameter has been moved from by then; m_registry
// must stay declared before it.
OrviaDioBuiltValueConverter::OrviaDioBuiltValueConverter(Serializers registry)
    : m_registry(std::move(registry)), m_reading(converterReadingSerializers(m_registry))
{ }

OrviaDioExceptionConverter::OrviaDioExceptionConverter(Serializers registry)
    : m_registry(std::move(registry)), m_reading(converterReadingSerializers(m_registry))
{ }

} // namespace orvia
