#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace orvia {

class Clock;

// A raw request that did not bring a whole answer: the connection failed, timed out, or the
// answer was cut off.
class RawHttpError : public std::runtime_error
{
public:
    explicit RawHttpError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

class RawHttpTimeoutError : public RawHttpError
{
public:
    using RawHttpError::RawHttpError;
};

// One minimal HTTP/1.1 POST without a body over a plain TCP socket, for the streamer's queue
// file, which its HTTP server answers in a way the regular client does not take. It carries
// none of the client's interceptors, headers or logging and speaks plain http only.
class RawHttp
{
public:
    static constexpr std::chrono::milliseconds connectTimeout{6'000};
    static constexpr std::chrono::milliseconds idleTimeout{30'000};
    static constexpr std::chrono::milliseconds overallTimeout{30'000};

    // The answer's body as UTF-8 text (malformed sequences replaced). Throws
    // std::invalid_argument for a URL that is not http (nothing is sent), RawHttpError for a
    // connection that fails, an answer whose header never completes or whose body is shorter
    // than its Content-Length (or a chunked body cut off), RawHttpTimeoutError after 30 s, and
    // HTTPException "HTTP <status>" for a status outside 200 to 299. A chunked body is decoded.
    // A body larger than RawHttpAnswer::MaximumBodyBytes, or a chunk size that is no number,
    // fails at once with RawHttpError and the rest of the answer is not read.
    // `clock` times the connect and the answer.
    static QCoro::Task<QString> request(
        Clock &clock, QString url, QStringList extraHeaderLines = {});
    // The same, with the body as the bytes that came: nothing is decoded, so a large body
    // costs the caller's thread no conversion.
    static QCoro::Task<QByteArray> requestBytes(
        Clock &clock, QString url, QStringList extraHeaderLines = {});
};

} // namespace orvia
