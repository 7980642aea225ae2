#pragma once

#include "core/clock.h"
#include "core/network_reply.h"
#include "services/http/device_security_context.h"
#include "services/http/http_response.h"

#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QUrl>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

// How HttpClient watches one hop of a request on the wire: its time-outs, its size bound, its
// cancellation and its TLS errors. Only the client uses it.
namespace orvia::http_client_detail {

enum class AbortReason {
    None,
    ConnectTimeout,
    ReceiveTimeout,
    AnswerTimeout,
    TooLarge,
    Cancelled,
    ClientClosed
};

// One hop in flight: what ended it early, its timer, its connections and the TLS errors it met.
// It lives in the frame of the call that sends the hop; leaving it, on whatever way out, drops
// its connections and its timer, so nothing of the reply calls into a watch that is gone.
struct ReplyWatch
{
    QNetworkReply *reply = nullptr;
    Clock *clock = nullptr;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    // The longest the whole answer may take, however steadily it arrives.
    std::chrono::milliseconds answerTimeout{0};
    // When that runs out: set when the request's first hop is on the wire, then carried on to
    // the hops of its redirects.
    std::optional<std::chrono::milliseconds> answerDeadline{};
    qint64 maxBodyBytes = 0;
    // A HEAD answer declares the length of a body it does not send.
    bool checksDeclaredLength = true;
    AbortReason reason = AbortReason::None;
    bool connected = false;
    std::chrono::milliseconds lastActivity{0};
    TimerHandle timer{};
    QList<QSslError> sslErrors{};
    // The body as it has come so far.
    ReplyBodyBound body{};
    // Dropped one by one when the hop ends: dropping "all of ours" from the reply walks every
    // connection the network manager made to it, which costs more than the timer.
    std::array<QMetaObject::Connection, 7> connections{};
    int connectionCount = 0;

    ~ReplyWatch() { stop(); }

    // Nothing of the watch is touched after the reply's abort: it finishes the reply at once,
    // and the call that owns the watch may resume there and end.
    void abort(AbortReason why)
    {
        if (reason == AbortReason::None)
            reason = why;
        if (reply && !reply->isFinished())
            reply->abort();
    }

    template<class Signal, class Slot>
    void listen(Signal signal, Slot slot)
    {
        keep(QObject::connect(reply, signal, reply, std::move(slot)));
    }

    void keep(QMetaObject::Connection connection) { connections[connectionCount++] = connection; }

    // Starts the timer and listens for the reply's signs of life and for its size; over https,
    // keeps the TLS errors that `context` does not accept (it must outlive the hop).
    void begin(const QUrl &url, bool uploads, const std::optional<DeviceSecurityContext> &context)
    {
        // Qt reads the socket on a thread of its own while the checks below run on this one:
        // the body is taken out of the reply as it comes, under the small read buffer the
        // reply was started with (startBounded), so that an answer that comes fast, or in tiny
        // chunks, cannot outrun them.
        body = ReplyBodyBound(maxBodyBytes);
        start();
        listen(&QNetworkReply::requestSent, [this] { heardFrom(); });
        listen(&QNetworkReply::metaDataChanged, [this] {
            heardFrom();
            checkDeclaredLength();
        });
        listen(&QNetworkReply::readyRead, [this] {
            heardFrom();
            checkReceived();
        });
        if (uploads)
            listen(&QNetworkReply::uploadProgress, [this] { heardFrom(); });
        if (url.scheme() != QLatin1StringView("https"))
            return;
        listen(&QNetworkReply::encrypted, [this] { heardFrom(); });
        listen(&QNetworkReply::sslErrors, [this, &context, url](const QList<QSslError> &errors) {
            const auto chain = reply->sslConfiguration().peerCertificateChain();
            if (context && context->acceptsErrors(url, errors, chain))
                reply->ignoreSslErrors(errors);
            else
                sslErrors = errors;
        });
    }

    // One timer guards every phase. Until the request is on the wire it stands for the connect
    // time-out; after that, whenever it fires it waits again for what is left of the receive
    // time-out since the last sign of life, and never past the answer's deadline. A receive
    // time-out (or answer time) shorter than the connect time-out re-arms it at once; otherwise
    // its first firing comes no later than the first receive deadline could. (A timer per
    // phase, let alone per chunk, costs more than the request.)
    void start()
    {
        // A redirect's hop connects within what is left of the answer's time.
        arm(answerDeadline ? std::min(connectTimeout, *answerDeadline - clock->monotonicNow())
                           : connectTimeout);
    }

    void heardFrom()
    {
        // A clock ends its timers when it goes (a test's clock at the end of the test): a hop
        // that outlives its clock is no longer timed, rather than ask a clock that is gone.
        if (!timer.isActive())
            return;
        const auto now = clock->monotonicNow();
        lastActivity = now;
        if (connected)
            return;
        connected = true;
        if (!answerDeadline)
            answerDeadline = now + answerTimeout;
        const auto due = std::min(receiveTimeout, *answerDeadline - now);
        if (due < connectTimeout)
            arm(due);
    }

    void arm(std::chrono::milliseconds delay)
    {
        timer = clock->singleShot(delay, reply, [this] { timerFired(); });
    }

    void timerFired()
    {
        if (!connected) {
            const bool late = answerDeadline && clock->monotonicNow() >= *answerDeadline;
            abort(late ? AbortReason::AnswerTimeout : AbortReason::ConnectTimeout);
            return;
        }
        const auto now = clock->monotonicNow();
        const auto silence = now - lastActivity;
        if (silence >= receiveTimeout)
            abort(AbortReason::ReceiveTimeout);
        else if (now >= *answerDeadline)
            abort(AbortReason::AnswerTimeout);
        else
            arm(std::min(receiveTimeout - silence, *answerDeadline - now));
    }

    // Reading stops as soon as the answer is known to be too large: by its declared length, or
    // by what has come so far (an answer without a length, or one that sends more).
    void checkDeclaredLength()
    {
        if (!checksDeclaredLength)
            return;
        bool declared = false;
        const qint64 length
            = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
        if (declared && length > maxBodyBytes)
            abort(AbortReason::TooLarge);
    }

    void checkReceived()
    {
        if (!body.take(*reply))
            abort(AbortReason::TooLarge);
    }

    void stop()
    {
        timer.cancel();
        for (int i = 0; i < connectionCount; ++i)
            QObject::disconnect(connections[i]);
        connectionCount = 0;
    }
};

// A hop that ended without an answer to read: aborted by its timer, a cancel or the client's
// close, refused by TLS, or broken on the way. Throws the failure that says which.
void throwIfBroken(const ReplyWatch &watch, const QNetworkReply &reply,
    const RequestOptions &options, const QUrl &url);

} // namespace orvia::http_client_detail
