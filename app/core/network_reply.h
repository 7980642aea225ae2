#pragma once

#include "core/delete_later.h"

#include <QNetworkReply>

#include <coroutine>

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

// What a reply may buffer past its cap, for the cap to be seen crossed.
inline constexpr qint64 ReplyReadAheadBytes = 1024 * 1024;

// Bounds the body of a reply that is read whole once it finishes: Qt reads the socket no
// further than a little past `maxBytes` (so the bound holds however fast the body arrives),
// and `tooLarge` is called once the declared length or what has arrived passes `maxBytes`.
// `tooLarge` ends the reply (by default it aborts it); it may be called more than once.
template<class TooLarge>
void limitReplyBody(QNetworkReply *reply, qint64 maxBytes, TooLarge tooLarge)
{
    reply->setReadBufferSize(maxBytes + ReplyReadAheadBytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, tooLarge] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, tooLarge] {
        if (reply->bytesAvailable() > maxBytes)
            tooLarge();
    });
}

inline void limitReplyBody(QNetworkReply *reply, qint64 maxBytes)
{
    limitReplyBody(reply, maxBytes, [reply] { reply->abort(); });
}

} // namespace orvia
