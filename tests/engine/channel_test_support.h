#pragma once

#include "engine/method_channel.h"

#include <QCoreApplication>
#include <QDebug>

#include <optional>

namespace orvia::test {

// Channel calls and answers travel as posted events; this runs them, and what they post in
// turn, on the calling thread.
inline void drainPostedEvents()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents();
}

// What callAndWait gives when no answer came.
inline engine::MethodReply noAnswer()
{
    return engine::MethodReply::error(QStringLiteral("test_no_answer"));
}

// Calls `method` on `channel` through `messenger` and returns the answer once the posted events
// have run, or noAnswer().
inline engine::MethodReply callAndWait(engine::Messenger &messenger, const QString &channel,
    const QString &method, const QVariant &arguments = {})
{
    std::optional<engine::MethodReply> answer;
    messenger.invokeMethod(channel, {method, arguments},
        [&answer](const engine::MethodReply &reply) { answer = reply; });
    drainPostedEvents();
    return answer.value_or(noAnswer());
}

} // namespace orvia::test

namespace orvia::engine {

// Readable answers in failed comparisons.
inline char *toString(const MethodReply &reply)
{
    QString text;
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        text = QStringLiteral("success(%1)").arg(QDebug::toString(reply.value));
        break;
    case MethodReply::Kind::Error:
        text = QStringLiteral("error(%1, %2, %3)")
                   .arg(reply.errorCode, reply.errorMessage, QDebug::toString(reply.errorDetails));
        break;
    case MethodReply::Kind::NotImplemented:
        text = QStringLiteral("not implemented");
        break;
    }
    return qstrdup(text.toUtf8().constData());
}

} // namespace orvia::engine
