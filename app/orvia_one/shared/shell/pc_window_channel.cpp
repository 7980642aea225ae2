#include "orvia_one/shared/shell/pc_window_channel.h"

#include "core/completer.h"
#include "engine/method_channel.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct ChannelState
{
    bool listening = false;
    engine::Messenger *messenger = nullptr;
    QPointer<DesktopZoom> zoom;
};

ChannelState &state()
{
    static ChannelState value;
    return value;
}

void handle(const engine::MethodCall &call)
{
    const QString &method = call.method;
    if (method == u"linkDragEntered"_s) {
        if (PcWindowChannel::onLinkDragEntered)
            PcWindowChannel::onLinkDragEntered();
    } else if (method == u"linkDragExited"_s) {
        if (PcWindowChannel::onLinkDragExited)
            PcWindowChannel::onLinkDragExited();
    } else if (method == u"linkDrop"_s) {
        const QString link = call.arguments.toString().trimmed();
        if (!link.isEmpty() && PcWindowChannel::onLinkDrop)
            PcWindowChannel::onLinkDrop(link);
    } else if (DesktopZoom *zoom = state().zoom) {
        if (method == u"contentZoomIn"_s)
            zoom->zoomIn();
        else if (method == u"contentZoomOut"_s)
            zoom->zoomOut();
        else if (method == u"contentZoomReset"_s)
            zoom->reset();
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::function<void()> PcWindowChannel::onLinkDragEntered;
std::function<void()> PcWindowChannel::onLinkDragExited;
std::function<void(const QString &link)> PcWindowChannel::onLinkDrop;

void PcWindowChannel::ensureListening(engine::Messenger &messenger, DesktopZoom *zoom)
{
    ChannelState &s = state();
    if (s.listening)
        return;
    s.listening = true;
    s.messenger = &messenger;
    s.zoom = zoom;
    engine::MethodChannel channel(messenger, QString::fromLatin1(ChannelName));
    channel.setMethodCallHandler(
        [](const engine::MethodCall &call, const engine::MethodResponder &responder) {
            // A slot that throws must not leave the runner without its answer.
            try {
                handle(call);
            } catch (...) { }
            responder.success();
        });
}

bool PcWindowChannel::isListening()
{
    return state().listening;
}

QCoro::Task<> PcWindowChannel::positionHelpBesideMain()
{
    engine::Messenger *messenger = state().messenger;
    if (!messenger)
        co_return;
    try {
        // The reply handler holds the only completer: a reply that can no longer come fails the
        // wait instead of leaving it suspended.
        Completer<void> answered;
        QCoro::Task<> waiting = answered.future();
        engine::MethodChannel channel(*messenger, QString::fromLatin1(ChannelName));
        channel.invokeMethod(u"positionHelpBesideMain"_s, {},
            [answered = std::move(answered)](
                const engine::MethodReply &) { answered.safeComplete(); });
        co_await std::move(waiting);
    } catch (...) {
        // Whatever the runner did or did not answer, the help window simply stays where it is.
    }
}

void PcWindowChannel::resetForTest()
{
    state() = {};
    onLinkDragEntered = {};
    onLinkDragExited = {};
    onLinkDrop = {};
}

} // namespace orvia
