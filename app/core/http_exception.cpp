/*
 * Carries a failed HTTP answer and renders its text once, at construction, so that the pointer
 * from what() lasts as long as the object.
 */
#include "core/http_exception.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// m_what is declared last in the class and so initialized last: toString() reads the other three
// members.
HTTPException::HTTPException(int statusCode, QString message, std::optional<Json> value)
    : m_statusCode(statusCode)
    , m_message(std::move(message))
    , m_value(std::move(value))
    , m_what(toString().toStdString())
{ }

QString HTTPException::toString() const
{
    const QString valueText = m_value
        ? (m_value->is_string() ? *stringValue(*m_value) : toJsonText(*m_value))
        : QStringLiteral("null");
    return u"\n[*] statusCode: "_s + QString::number(m_statusCode) + u"\n[*] message: "_s
        + m_message + u"\n[*] value: "_s + valueText;
}

const char *HTTPException::what() const noexcept
{
    return m_what.c_str();
}

} // namespace orvia
