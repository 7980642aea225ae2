/*
 * Receives window commands from a message channel and passes them to the link handlers or the
 * content zoom, and sends one request the other way. All members work on one shared State, which
 * the installed handler holds only weakly. ensureListening has to run before
 * positionHelpBesideMain can reach the channel; link handlers may be set before or after it.
 */
#include "orvia_one/shared/shell/pc_window_channel.h"

#include "core/completer.h"
#include "engine/method_channel.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The messenger is a plain pointer, null until ensureListening. The zoom and the link owner are
// guarded pointers that turn null when their objects are destroyed.
struct PcWindowChannel::State
{
    bool listening = false;
    engine::Messenger *messenger = nullptr;
    QPointer<DesktopZoom> zoom;
    QPointer<const QObject> linkOwner;
    LinkHandlers links;
};

namespace {
namespace ORVIA_UNIT {

void handle(PcWindowChannel::State &state, const engine::MethodCall &call)
{
    const QString &method = call.method;
    const PcWindowChannel::LinkHandlers &links = state.links;
    if (method == u"linkDragEntered"_s) {
        if (links.dragEntered)
            links.dragEntered();
    } else if (method == u"linkDragExited"_s) {
        if (links.dragExited)
            links.dragExited();
    } else if (method == u"linkDrop"_s) {
        const QString link = call.arguments.toString().trimmed();
        // A drop with nothing but blanks is ignored, and the handler receives the trimmed link.
        if (!link.isEmpty() && links.drop)
            links.drop(link);
    } else if (DesktopZoom *zoom = state.zoom) {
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

PcWindowChannel::PcWindowChannel() : m_state(std::make_shared<State>())
{ }

PcWindowChannel::~PcWindowChannel() = default;

void PcWindowChannel::ensureListening(engine::Messenger &messenger, DesktopZoom *zoom)
{
    State &s = *m_state;
    if (s.listening)
        return;
    s.listening = true;
    s.messenger = &messenger;
    s.zoom = zoom;
    engine::MethodChannel channel(messenger, QString::fromLatin1(ChannelName));
    // The handler can outlive this object. With a weak pointer the state still goes away with its
    // owner, and a later call finds nothing to lock; while a call runs, the lock keeps the state
    // alive.
    channel.setMethodCallHandler(
        [state = std::weak_ptr<State>(m_state)](
            const engine::MethodCall &call, const engine::MethodResponder &responder) {
            // A slot that throws must not leave the runner without its answer.
            try {
                if (const std::shared_ptr<State> alive = state.lock())
                    ORVIA_UNIT::handle(*alive, call);
            } catch (...) { }
            responder.success();
        });
}

bool PcWindowChannel::isListening() const
{
    return m_state->listening;
}

// Destroying the owner empties the pointer but not the handlers, so an owner has to call
// clearLinkHandlers while it still exists.
void PcWindowChannel::setLinkHandlers(const QObject *owner, LinkHandlers handlers)
{
    m_state->linkOwner = owner;
    m_state->links = std::move(handlers);
}

void PcWindowChannel::clearLinkHandlers(const QObject *owner)
{
    // If a second owner has set its handlers since, a late clear from the first one must not
    // remove them.
    if (m_state->linkOwner != owner)
        return;
    m_state->linkOwner = nullptr;
    m_state->links = {};
}

QCoro::Task<> PcWindowChannel::positionHelpBesideMain() const
{
    // Copied out before the wait, so nothing after the suspension reads this object.
    engine::Messenger *messenger = m_state->messenger;
    if (!messenger)
        co_return;
    try {
        // The reply handler holds the only completer: a reply that can no longer come fails the
        // wait instead of leaving it suspended.
        Completer<void> answered;
        // The future has to be taken before the completer is moved into the reply handler below.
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

} // namespace orvia
