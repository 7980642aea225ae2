#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvia {

// One finished HTTP exchange as the network log keeps it.
struct NetworkLogEntry
{
    // When the exchange finished, local time.
    QDateTime time;
    QString method;
    // No scheme, no port.
    QString host;
    // No query.
    QString path;
    // Absent when there was no answer.
    std::optional<int> statusCode;
    // From the start of the request to the end of the exchange; 0 when unknown.
    qint64 durationMs = 0;
    // The client's name for the kind of failure; absent on success.
    std::optional<QString> errorType;
    // Absent when the detail mode does not capture it.
    std::optional<QString> requestText;
    std::optional<QString> responseText;
    // How many like exchanges in a row this entry stands for.
    int repeatCount = 1;

    [[nodiscard]] NetworkLogEntry copyWith(int newRepeatCount) const
    {
        NetworkLogEntry copy = *this;
        copy.repeatCount = newRepeatCount;
        return copy;
    }

    // "09:05:41"
    [[nodiscard]] QString timeLabel() const;
    // "09:05:41 POST 200 42ms 192.168.0.10/get_current_state ×3": the outcome is the failure
    // kind, else the status, else "-"; the count only from 2 on.
    [[nodiscard]] QString line() const;
    // "--- " + line, then "[request]" and "[response]" sections for the captured texts, each
    // text on its own lines ("(empty)" for an empty one). Every line ends with a line break.
    [[nodiscard]] QString block() const;

    friend bool operator==(const NetworkLogEntry &, const NetworkLogEntry &) = default;
};

} // namespace orvia
