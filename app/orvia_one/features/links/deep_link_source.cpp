/*
 * Carries links over one method channel both ways: the handler set in the constructor takes
 * incoming calls and emits linkReceived(), while initialLink() asks for the start link and waits
 * for the reply. An empty link counts as none in both.
 */
#include "orvia_one/features/links/deep_link_source.h"

#include "core/completer.h"
#include "engine/method_channel.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {
constexpr auto ChannelName = "orvia/deep_link";
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DeepLinkSource::DeepLinkSource(engine::Messenger *messenger, QObject *parent)
    : QObject(parent), m_messenger(messenger)
{
    if (!m_messenger)
        return;
    engine::MethodChannel channel(*m_messenger, QString::fromLatin1(ChannelName));
    channel.setMethodCallHandler([self = QPointer(this)](const engine::MethodCall &call,
                                     const engine::MethodResponder &responder) {
        if (call.method != u"onLink"_s) {
            responder.notImplemented();
            return;
        }
        const QString link = call.arguments.toString();
        // Answered before the signal, so the caller gets its success even for an empty link or a
        // source that is gone, and does not wait for the slots.
        responder.success();
        if (self && !link.isEmpty())
            Q_EMIT self->linkReceived(link);
    });
}

// The handler stays with the messenger, which may go before or after this source; it checks
// that the source is still there.
DeepLinkSource::~DeepLinkSource() = default;

QCoro::Task<std::optional<QString>> DeepLinkSource::initialLink()
{
    if (!m_messenger)
        co_return std::nullopt;
    try {
        Completer<std::optional<QString>> answered;
        QCoro::Task<std::optional<QString>> waiting = answered.future();
        engine::MethodChannel channel(*m_messenger, QString::fromLatin1(ChannelName));
        // The completer is captured by value, so the callback holds no reference into the
        // coroutine's frame.
        channel.invokeMethod(u"getInitialLink"_s, {}, [answered](const engine::MethodReply &reply) {
            const QString link = reply.kind == engine::MethodReply::Kind::Success
                ? reply.value.toString()
                : QString();
            // A reply other than success has become an empty string above, so failure and "no
            // link" end alike.
            answered.safeComplete(link.isEmpty() ? std::nullopt : std::optional(link));
        });
        co_return co_await std::move(waiting);
    } catch (...) {
        // An exception while asking also reads as no link, which keeps initialLink() from failing.
        co_return std::nullopt;
    }
}

} // namespace orvia

#include "moc_deep_link_source.cpp"
