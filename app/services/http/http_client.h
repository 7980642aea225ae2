#pragma once

#include "services/http/device_security_context.h"
#include "services/http/http_response.h"
#include "services/http/interceptor.h"
#include "services/http/request_options.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace orvia {

class Clock;

struct HttpClientOptions
{
    // Until the request is on the wire (connection and TLS handshake included).
    std::chrono::milliseconds connectTimeout{10'000};
    // The longest silence while waiting for and receiving the answer.
    std::chrono::milliseconds receiveTimeout{30'000};
    // The content type of requests that do not set their own.
    QString contentType = QStringLiteral("application/json; charset=utf-8");
    // Unset: the platform's default verification.
    std::optional<DeviceSecurityContext> securityContext = {};
};

// The app's HTTP client over QNetworkAccessManager, with an ordered chain of interceptors.
//
// Chain rules. A request passes the request side of every interceptor in list order and is
// then sent; its answer passes the response side of every interceptor in the same order; a
// failure (transport error, time-out, cancellation, or a status the request's rule does not
// accept) passes the error side of every interceptor in the same order. At each step an
// interceptor passes on, answers or fails:
// - answering on the request side ends the request with that answer: the remaining request
//   steps, the sending and the whole response side are skipped;
// - answering on the response side replaces the answer and skips the remaining response steps;
// - answering on the error side turns the failure into that answer and skips the remaining
//   error steps (no response side runs for it);
// - failing on the request or the response side hands the failure straight to the caller: the
//   error side is skipped; failing on the error side ends the error side with that failure.
// A request whose cancel token is cancelled before it is sent fails as a cancellation that
// passes the error side.
//
// fetch() may be called again with the options of an answer or failure (a re-send): the new
// attempt runs the whole chain again and keeps the request's extras and lifetime.
//
// Redirects are followed by the client itself (GET and HEAD, and 303 for any method), at most
// `maxRedirects` hops; a hop to another origin never carries the Authorization header. A
// redirect from https to plain http is never followed, nor one from a device (a host addressed
// by its IP address: the streamer, the amplifier) to another host; the cloud and the services,
// addressed by name, may send a request on to another of their hosts. A redirect that is not
// followed fails the request.
//
// Bounds on every answer: besides the receive time-out, which restarts with each sign of life,
// the whole answer must arrive within the request's answer time-out, counted from the request
// going out (redirects included); its body may not hold more than its `maxBodyBytes`, and
// reading stops as soon as it would (a declared length is believed at once).
class HttpClient : public std::enable_shared_from_this<HttpClient>
{
public:
    // `clock` times every request. A request in flight whose clock goes is no longer timed (a
    // clock ends its timers when it goes); close the client first.
    [[nodiscard]] static std::shared_ptr<HttpClient> create(
        Clock &clock, HttpClientOptions options = {});
    ~HttpClient();

    // Sends `options` through the chain. Returns the answer or throws HttpFailure.
    QCoro::Task<HttpResponse> fetch(RequestOptions options);

    // The clock that times this client's requests.
    [[nodiscard]] Clock &clock() const { return m_clock; }
    [[nodiscard]] const QList<std::shared_ptr<Interceptor>> &interceptors() const
    {
        return m_interceptors;
    }
    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    void setInterceptors(QList<std::shared_ptr<Interceptor>> interceptors);

    // Closes the client: every request in flight is cancelled (its failure still passes this
    // client's interceptors) and later requests fail as connection errors.
    void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // For an owner that goes while requests may still be in flight, or waiting to be retried:
    // every later request fails at once as a connection error, before any interceptor runs
    // (their state may have gone with the owner). Requests in flight go on, and their outcomes
    // reach their callers past no interceptor, nor past the rest of the error side of a
    // request whose retry was waiting.
    void retire();

    // Cancelled when the client is closed or retired: a wait between two attempts of one of
    // its requests (a retry's pause) ends with it rather than hold the request, and the client
    // with it, until its time comes.
    [[nodiscard]] const CancelToken &ending() const { return *m_ending; }

    [[nodiscard]] const HttpClientOptions &options() const { return m_options; }

private:
    HttpClient(Clock &clock, HttpClientOptions options);

    class Transport;
    struct ChainProgress;

    // The phases of fetch(), in their order.
    std::shared_ptr<RequestLifetime> prepare(RequestOptions &options) const;
    static QCoro::Task<ChainProgress> runRequestSide(
        QList<std::shared_ptr<Interceptor>> chain, RequestOptions options);
    QCoro::Task<ChainProgress> send(RequestOptions options);
    static QCoro::Task<ChainProgress> runResponseSide(
        QList<std::shared_ptr<Interceptor>> chain, HttpResponse response);
    QCoro::Task<ChainProgress> runErrorSide(
        QList<std::shared_ptr<Interceptor>> chain, HttpFailure failure, RequestOptions received);

    void throwIfUnsendable(const RequestOptions &options) const;

    Clock &m_clock;
    HttpClientOptions m_options;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<Transport> m_transport;
    std::unique_ptr<CancelToken> m_ending;
    bool m_closed = false;
    bool m_retired = false;
};

} // namespace orvia
