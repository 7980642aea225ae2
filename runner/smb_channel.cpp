#include "runner/smb_channel.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

struct SmbChannel::Home
{
    std::mutex mutex;
    QObject *context = nullptr; // lives on the channel's thread; null once the channel is gone

    // Sends the answer on the channel's thread, or at once from here when there is none.
    void answer(const engine::MethodResponder &responder, engine::MethodReply reply)
    {
        const std::lock_guard lock(mutex);
        if (context) {
            QMetaObject::invokeMethod(
                context, [responder, reply] { responder.reply(reply); }, Qt::QueuedConnection);
        } else {
            responder.reply(std::move(reply));
        }
    }
};

SmbChannel::SmbChannel(engine::Messenger &messenger, Browser browser)
    : m_channel(messenger, QString::fromLatin1(SmbChannelName))
    , m_browser(std::move(browser))
    , m_home(std::make_shared<Home>())
{
    m_home->context = new QObject;
    m_channel.setMethodCallHandler(
        [this](const engine::MethodCall &call, const engine::MethodResponder &responder) {
            handle(call, responder);
        });
}

SmbChannel::~SmbChannel()
{
    m_channel.setMethodCallHandler({});
    QObject *context = nullptr;
    {
        const std::lock_guard lock(m_home->mutex);
        context = std::exchange(m_home->context, nullptr);
    }
    // Answers already posted to the context go with it; their calls end by the app's own time
    // limit. Answers that come later are sent directly.
    delete context;
}

SmbRequest SmbChannel::requestFrom(const QVariant &arguments)
{
    const QVariantMap map
        = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    const auto text = [&map](const QString &key, const QByteArray &fallback) {
        const QVariant value = map.value(key);
        return value.typeId() == QMetaType::QString ? value.toString().toUtf8() : fallback;
    };
    if (map.isEmpty() && arguments.typeId() != QMetaType::QVariantMap)
        return {.host = {}, .username = {}, .password = {}, .root = {}, .path = {}};
    return {.host = text(u"host"_s, {}),
        .username = text(u"username"_s, {}),
        .password = text(u"password"_s, {}),
        .root = text(u"root"_s, "/"),
        .path = text(u"path"_s, "/")};
}

engine::MethodReply SmbChannel::replyFor(const SmbListing &listing)
{
    if (listing.ok)
        return engine::MethodReply::success(listing.entries);
    return engine::MethodReply::error(u"SMB_ERROR"_s, listing.message, false);
}

void SmbChannel::handle(const engine::MethodCall &call, const engine::MethodResponder &responder)
{
    if (call.method != u"getSmb2"_s) {
        responder.notImplemented();
        return;
    }
    try {
        std::thread([request = requestFrom(call.arguments), browser = m_browser, home = m_home,
                        responder]() mutable {
            const SmbListing listing = browser(request);
            request.password.fill('\0');
            home->answer(responder, replyFor(listing));
        }).detach();
    } catch (const std::system_error &) {
        // No thread to browse on: say so now rather than leave the app waiting.
        responder.reply(replyFor({.ok = false, .entries = {}, .message = u"load_failed"_s}));
    }
}

} // namespace orvia::runner
