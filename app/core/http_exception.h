#pragma once

#include "core/json.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace orvia {

// The base of the exceptions that stand for a failed HTTP answer: its status, the status
// message or the answer's error text, and the body as received (absent when there was none).
class HTTPException : public std::exception
{
public:
    HTTPException(int statusCode, QString message, std::optional<Json> value = std::nullopt);

    [[nodiscard]] int statusCode() const { return m_statusCode; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const std::optional<Json> &value() const { return m_value; }

    // Three labelled lines, each begun by a line break; "null" stands for an absent body.
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char *what() const noexcept override;

private:
    int m_statusCode;
    QString m_message;
    std::optional<Json> m_value;
    std::string m_what;
};

} // namespace orvia
