#pragma once

#include "core/delete_later.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkReply>
#include <QSemaphore>
#include <QUrl>

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace orvia {

// A reply must not be deleted inside its own signals, where the coroutine that owns it resumes.
using ReplyPtr = DeleteLaterPtr<QNetworkReply>;

// `co_await replyFinished(reply)` resumes the caller once, when the reply finishes (at once if
// it has), inside its "finished". Awaiting the reply itself resumes on every "finished" it
// emits, and Qt emits a second one for a reply whose connection broke just before it was
// aborted: that resumed the caller again, at a later suspension or after its frame was gone.
// A caller that may end where it resumes must not let go of the reply's network manager there:
// the manager deletes its replies, this one in the middle of its signal (see HttpClient).
class ReplyFinished
{
public:
    explicit ReplyFinished(QNetworkReply *reply) : m_reply(reply) { }

    [[nodiscard]] bool await_ready() const noexcept { return m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> caller) const
    {
        QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [caller] { caller.resume(); },
            Qt::SingleShotConnection);
    }

    void await_resume() const noexcept { }

private:
    QNetworkReply *m_reply;
};

[[nodiscard]] inline ReplyFinished replyFinished(QNetworkReply *reply)
{
    return ReplyFinished(reply);
}

// Whether a request may go on from `from` to the redirect's `to`: only to http(s), never from
// https down to plain http, and from a device, addressed by its IP address, never to another
// host (the device gate's ports would miss the streamer's state port and the amplifier).
[[nodiscard]] inline bool mayFollowRedirect(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1StringView("http") && scheme != QLatin1StringView("https"))
        return false;
    if (from.scheme().compare(QLatin1StringView("https"), Qt::CaseInsensitive) == 0
        && scheme != QLatin1StringView("https"))
        return false;
    const bool fromDevice = !QHostAddress(from.host()).isNull();
    return !fromDevice || from.host().compare(to.host(), Qt::CaseInsensitive) == 0;
}

// Lets the redirects of a reply requested with UserVerifiedRedirectPolicy go on by
// mayFollowRedirect's rule, each hop judged from the one before it. A redirect refused is
// handed to `refused` (called in `context`), which ends the reply: it would wait otherwise.
template<class Refused>
void followAllowedRedirects(QNetworkReply *reply, const QObject *context, Refused refused)
{
    QObject::connect(reply, &QNetworkReply::redirected, context,
        [reply, refused, hop = reply->url()](const QUrl &to) mutable {
            if (!mayFollowRedirect(hop, to)) {
                refused(to);
                return;
            }
            hop = to;
            Q_EMIT reply->redirectAllowed();
        });
}

// How a reply's body is kept within its cap, whatever its transfer encoding and however busy
// this thread is. Qt reads the socket on a thread of its own and hands each piece it decoded
// (a chunk of a chunked body) to this thread in an event of its own, and it reads on only
// while the reply holds less than its read buffer: so that buffer is kept small, and the body
// is taken out of the reply as it comes and counted here. Whatever waits for this thread is
// then at most a read buffer's worth of pieces, and the socket stops there.
class ReplyBodyBound
{
public:
    // What the reply may hold before this thread has taken it: also the most that waits in
    // events for this thread (Qt posts each decoded piece, a chunk of a byte as well, in an
    // event of its own), so what one turn of its event loop may have to go through.
    static constexpr qint64 ReadBufferBytes = 64 * 1024;

    ReplyBodyBound() = default;
    explicit ReplyBodyBound(qint64 maxBytes) : m_maxBytes(maxBytes) { }

    // Sets the reply's read buffer once it has started: the answer's first bytes may outrun
    // it (see startBounded, which does not let them).
    void attach(QNetworkReply &reply) const
    {
        if (m_maxBytes > 0)
            reply.setReadBufferSize(ReadBufferBytes);
    }

    // Takes what the reply holds; false once the body has gone past its cap (then nothing
    // more is taken, and what was is let go).
    bool take(QNetworkReply &reply)
    {
        if (m_over)
            return false;
        if (!reply.isOpen() || reply.bytesAvailable() <= 0)
            return true;
        QByteArray piece = reply.readAll();
        m_size += piece.size();
        if (m_maxBytes > 0 && m_size > m_maxBytes) {
            m_over = true;
            m_pieces = {};
            return false;
        }
        // Kept apart and joined once at the end: a body grown in place would leave a trail of
        // ever larger copies behind it.
        m_pieces.append(std::move(piece));
        return true;
    }

    [[nodiscard]] bool isOver() const { return m_over; }
    // The body so far, with what the reply still holds; empty once past its cap.
    [[nodiscard]] QByteArray takeBody(QNetworkReply &reply)
    {
        take(reply);
        const QList<QByteArray> pieces = std::exchange(m_pieces, {});
        if (pieces.size() == 1)
            return pieces.first(); // most answers come in one piece: kept as it is
        QByteArray body;
        body.reserve(m_size);
        for (const QByteArray &piece : pieces)
            body.append(piece);
        return body;
    }

private:
    qint64 m_maxBytes = 0;
    qint64 m_size = 0;
    bool m_over = false;
    QList<QByteArray> m_pieces;
};

namespace network_reply_detail {

// Holds Qt's network thread while a request starts, until its reply has been given its read
// buffer. A network manager starts a request inside get() (and its kin): it makes the object
// that runs the request on its thread, moves it there and posts it the start. The read buffer
// set on the reply after that is posted to it too, but a start that arrives before it runs
// without one; and without one that thread reads a body that comes faster than it can decode
// it without ever going back to its event loop, so the read buffer never reaches it and the
// body grows past any cap. That happens whenever this thread is put aside between the two
// posts, as the start's own wake-up does to it on a busy machine.
//
// While installed on the application, the gate sees the move of that object (the event
// announcing it is sent on this thread, once its connections to the reply are made and
// before its start is posted), and posts it a call of its own, which goes along with it and
// runs first on Qt's thread: it waits until open() and then hands the object, at once, its
// start and the read buffer that followed it. Only the application's thread is seen so; a
// request started from another thread, or by a Qt whose classes are named otherwise, gets
// its read buffer as before.
class ReadBufferGate : public QObject
{
public:
    ReadBufferGate()
    {
        if (QCoreApplication *app = QCoreApplication::instance(); app && app->thread() == thread())
            app->installEventFilter(this);
    }
    ~ReadBufferGate() override { open(); }
    ReadBufferGate(const ReadBufferGate &) = delete;
    ReadBufferGate &operator=(const ReadBufferGate &) = delete;

    // Whether a request's start has been seen and is held.
    [[nodiscard]] bool holds() const { return m_held > 0; }

    // Calls `then` from the event loop once the gate holds a start: after the call of the
    // network manager that made it has returned.
    void whenHolding(std::function<void()> then) { m_then = std::move(then); }

    // Lets every request held go on; the read buffer must have been set by then.
    void open()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
        m_released->release(std::exchange(m_held, 0));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThreadChange && runsARequest(*watched))
            hold(watched);
        return false;
    }

private:
    static bool runsARequest(const QObject &object)
    {
        const QMetaObject *meta = object.metaObject();
        return qstrcmp(meta->className(), "QHttpThreadDelegate") == 0
            && meta->indexOfSlot("startRequest()") >= 0
            && meta->indexOfSlot("readBufferSizeChanged(qint64)") >= 0;
    }

    void hold(QObject *request)
    {
        if (m_then)
            QMetaObject::invokeMethod(this, std::exchange(m_then, {}), Qt::QueuedConnection);
        ++m_held;
        QMetaObject::invokeMethod(
            request,
            [request, released = m_released] {
                // Bounded, so that no mistake here can stall Qt's thread for good.
                if (released->tryAcquire(1, 2'000))
                    QCoreApplication::sendPostedEvents(request, QEvent::MetaCall);
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<QSemaphore> m_released = std::make_shared<QSemaphore>();
    int m_held = 0;
    std::function<void()> m_then;
};

// Gives `reply` its read buffer again once the network manager has started a request for it
// from the event loop (a request with a body, the next hop of a redirect): `gate` holds that
// start on Qt's thread until then. The gate goes with the reply, should no start come.
inline void attachAfterStart(
    QNetworkReply &reply, ReplyBodyBound bound, std::unique_ptr<ReadBufferGate> gate)
{
    ReadBufferGate *waiting = gate.release();
    waiting->setParent(&reply);
    waiting->whenHolding([waiting, started = &reply, bound] {
        bound.attach(*started);
        waiting->open();
        waiting->deleteLater();
    });
}

// The bound of a reply read by limitReplyBody, kept with the reply.
class ReplyBodyHolder : public QObject
{
public:
    ReplyBodyHolder(QNetworkReply *reply, qint64 maxBytes) : QObject(reply), bound(maxBytes) { }
    ReplyBodyBound bound;
};

} // namespace network_reply_detail

// Starts a request with `start` (a call of the network manager that returns the reply) so that
// a body capped at `maxBytes` is read under the small read buffer from its first byte on, however
// long this thread is kept from setting it. A request without a body starts inside `start`; one
// with a body starts from the event loop, and the read buffer set before that does not reach
// it: it is given again once the start has been made (attachAfterStart).
template<class Start>
auto startBounded(qint64 maxBytes, Start start) -> decltype(start())
{
    if (maxBytes <= 0)
        return start();
    auto gate = std::make_unique<network_reply_detail::ReadBufferGate>();
    auto reply = start();
    if (!reply)
        return reply;
    const ReplyBodyBound bound(maxBytes);
    bound.attach(*reply);
    if (!gate->holds() && !reply->isFinished())
        network_reply_detail::attachAfterStart(*reply, bound, std::move(gate));
    return reply;
}

// Bounds the body of a reply that is read whole once it finishes: the body is taken from the
// reply as it arrives, into the bound returned (which lives as long as the reply; its
// takeBody() gives the whole body at the end). `tooLarge` is called once the declared length or
// what has arrived passes `maxBytes`. `tooLarge` ends the reply (by default it aborts it); it may
// be called more than once.
template<class TooLarge>
ReplyBodyBound &limitReplyBody(QNetworkReply *reply, qint64 maxBytes, TooLarge tooLarge)
{
    auto *holder = new network_reply_detail::ReplyBodyHolder(reply, maxBytes);
    holder->bound.attach(*reply);
    // Qt starts the next hop of a redirect anew, without the read buffer. A redirect the caller
    // lets go on (UserVerifiedRedirectPolicy) gets it again: connected first, this runs before
    // the caller's handler does. (One Qt follows by itself has started before it says so.)
    const QVariant policy = reply->request().attribute(QNetworkRequest::RedirectPolicyAttribute);
    if (policy.toInt() == QNetworkRequest::UserVerifiedRedirectPolicy) {
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, maxBytes] {
            network_reply_detail::attachAfterStart(*reply, ReplyBodyBound(maxBytes),
                std::make_unique<network_reply_detail::ReadBufferGate>());
        });
    }
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, holder, tooLarge] {
        if (!holder->bound.take(*reply))
            tooLarge();
    });
    return holder->bound;
}

inline ReplyBodyBound &limitReplyBody(QNetworkReply *reply, qint64 maxBytes)
{
    return limitReplyBody(reply, maxBytes, [reply] { reply->abort(); });
}

} // namespace orvia
