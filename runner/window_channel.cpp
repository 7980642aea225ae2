/*
 * Answers the app's calls by comparing method names in one chain, and sends link-drag events to
 * the app over the same channel. Calls in end in exactly one reply here, while events out carry no
 * reply handler.
 */
#include "runner/window_channel.h"

#include "runner/help_window.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

WindowChannel::WindowChannel(engine::Messenger &messenger, FirstPageCalls firstPage)
    : m_channel(messenger, QString::fromLatin1(WindowChannelName))
    , m_firstPage(std::move(firstPage))
{
    m_channel.setMethodCallHandler(
        [this](const engine::MethodCall &call, const engine::MethodResponder &responder) {
            handle(call, responder);
        });
}

WindowChannel::~WindowChannel()
{
    // The handler captures a bare `this`, so it is replaced with an empty one before the members
    // it uses are destroyed.
    m_channel.setMethodCallHandler({});
}

void WindowChannel::handle(
    const engine::MethodCall &call, const engine::MethodResponder &responder) const
{
    if (call.method == u"positionHelpBesideMain"_s) {
        placeHelpWindow(findHelpWindow());
        responder.success();
    } else if (call.method == u"startWindowDrag"_s || call.method == u"toggleMaximize"_s) {
        responder.success();
    } else if (call.method == u"holdUntilFirstPage"_s) {
        // Calling an empty std::function throws, hence the test; the callback returns before
        // success is sent.
        if (m_firstPage.hold)
            m_firstPage.hold();
        responder.success();
    } else if (call.method == u"firstPageDrawn"_s) {
        if (m_firstPage.drawn)
            m_firstPage.drawn();
        responder.success();
    } else {
        responder.notImplemented();
    }
}

void WindowChannel::linkDragEntered()
{
    m_channel.invokeMethod(u"linkDragEntered"_s);
}

void WindowChannel::linkDragExited()
{
    m_channel.invokeMethod(u"linkDragExited"_s);
}

void WindowChannel::linkDrop(const QByteArray &link)
{
    // Bytes that are not valid UTF-8 become replacement characters here, so the link is sent
    // altered rather than refused.
    m_channel.invokeMethod(u"linkDrop"_s, QString::fromUtf8(link));
}

} // namespace orvia::runner
