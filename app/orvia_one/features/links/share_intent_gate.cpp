/*
 * Brings links from the controller and from window drops into one pending slot and routes them
 * once the app is ready. Both ways meet in onRaw(), which fills the slot and runs flush(); flush()
 * waits for readiness, takes the link out and calls handleRawShare() under the route lock. Several
 * flush() calls may be waiting at the same time, and comparing the slot with the link each one
 * started with decides which goes on. The gate can be destroyed during a wait, so a QPointer to it
 * is tested before its members are used again.
 */
#include "orvia_one/features/links/share_intent_gate.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/links/share_intent_controller.h"
#include "orvia_one/features/links/share_link_resolver.h"
#include "orvia_one/features/links/share_route_lock.h"
#include "orvia_one/shared/shell/pc_window_channel.h"
#include "orvia_one/shared/util/bounded_wait.h"

#include <QPointer>
#include <QUrl>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds SplashWaitLimit{18'000};
constexpr std::chrono::milliseconds SettleDelay{100};

// Which host a link names, for log lines that must not hold the link itself.
QString linkHost(const QString &raw)
{
    // Text without a host, such as a plain title, is logged as "-".
    const QString host = QUrl(raw.trimmed()).host();
    return host.isEmpty() ? u"-"_s : host;
}

// Hands a raw link to the gate while it is there; nothing once it has gone.
QCoro::Task<> forwardRaw(QPointer<ShareIntentGate> gate, QString raw)
{
    if (!gate)
        co_return;
    QCoro::Task<> handling = gate->onRaw(std::move(raw));
    co_await std::move(handling);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ShareIntentGate::ShareIntentGate(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

ShareIntentGate::~ShareIntentGate()
{
    // Only while they are still its own: a newer gate may have taken them.
    if (m_inputs.windowChannel)
        m_inputs.windowChannel->clearLinkHandlers(this);
    if (m_inputs.controller)
        m_inputs.controller->dispose();
}

void ShareIntentGate::start()
{
    if (m_inputs.controller) {
        // The controller keeps this callback with its signal connection, so it holds a QPointer
        // and not a bare `this`.
        QPointer self(this);
        detach(m_inputs.controller->start(
                   [self](QString raw) { return forwardRaw(self, std::move(raw)); }),
            "share.start");
    }
    if (!m_inputs.windowChannel)
        return;
    // Passing `this` as the owner lets the destructor clear the handlers only while they belong to
    // this gate.
    m_inputs.windowChannel->setLinkHandlers(this,
        {.dragEntered =
                [self = QPointer(this)] {
                    if (self)
                        self->onLinkDragEntered();
                },
            .dragExited =
                [self = QPointer(this)] {
                    if (self)
                        self->onLinkDragExited();
                },
            .drop =
                [self = QPointer(this)](const QString &link) {
                    if (self)
                        self->onLinkDrop(link);
                }});
}

void ShareIntentGate::setHint(bool shown)
{
    if (m_hintShown == shown)
        return;
    m_hintShown = shown;
    Q_EMIT hintShownChanged();
}

void ShareIntentGate::onLinkDragEntered()
{
    setHint(true);
}

void ShareIntentGate::onLinkDragExited()
{
    setHint(false);
}

void ShareIntentGate::onLinkDrop(const QString &text)
{
    // The drop ends the drag, so the hint goes here without relying on a separate exit call.
    setHint(false);
    detach(onRaw(text), "share.drop");
}

QCoro::Task<> ShareIntentGate::onRaw(QString raw)
{
    // Overwrites a link that has not been taken yet; that older link is dropped.
    m_pending = std::move(raw);
    QCoro::Task<> flushing = flush();
    co_await std::move(flushing);
}

QCoro::Task<> ShareIntentGate::flush()
{
    // While a link is being routed, a new one stays in the slot, and the running flush() starts
    // another when it is done.
    if (m_busy || !m_pending)
        co_return;
    const QString raw = *m_pending;
    QPointer self(this);
    if (ShareLinkReadiness *readiness = m_inputs.readiness) {
        try {
            QCoro::Task<> splash
                = awaitWithin([readiness] { return readiness->initialRouteDone(); },
                    SplashWaitLimit, m_inputs.clock, this);
            // Only the timeout is swallowed; another exception from the wait leaves flush() with
            // the link still pending.
            co_await std::move(splash);
        } catch (const WaitTimedOut &) {
            // The splash may never route (a window that is never shown): go on without it.
        }
        if (!self)
            co_return;
    }
    // This pause is made with or without `readiness`, so `clock` must not be null.
    QCoro::Task<> settle = m_inputs.clock->delay(SettleDelay);
    co_await std::move(settle);
    if (!self)
        co_return;
    if (m_inputs.readiness) {
        QCoro::Task<> sync = m_inputs.readiness->accountSyncReady();
        co_await std::move(sync);
        if (!self)
            co_return;
    }
    // Also true when the slot is empty. If the same link comes twice during the wait, the first
    // flush() takes it, and the second finds nothing and starts a flush() that returns at once.
    if (m_pending != raw) {
        // A newer link arrived while this one waited: the newest wins.
        detach(flush(), "share.flush");
        co_return;
    }
    // Emptied before routing starts, so whatever is in the slot afterwards is a link that arrived
    // meanwhile.
    m_pending.reset();
    m_busy = true;
    // Kept until the end so that a failure still clears m_busy and lets the next link start before
    // the caller sees the exception.
    std::exception_ptr failure;
    try {
        QCoro::Task<> handling = ShareRouteLock::run(
            [self, raw]() -> QCoro::Task<> { return self->handleRawShare(raw); });
        co_await std::move(handling);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (m_pending)
        detach(flush(), "share.flush");
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ShareIntentGate::handleRawShare(QString raw)
{
    QPointer self(this);
    Logging::d(LogArea::Share, u"[share] incoming link host="_s + linkHost(raw));
    QCoro::Task<std::optional<ShareTarget>> parsing = m_inputs.resolver->parseSharedTextAsync(raw);
    const std::optional<ShareTarget> target = co_await std::move(parsing);
    if (!self)
        co_return;
    Logging::d(
        LogArea::Share, u"[share] incoming parsed="_s + (target ? target->toString() : u"none"_s));
    // The text was read but names nothing that can be opened, which gets a different toast from a
    // failed routing.
    if (!target) {
        toast(u"share_link_unsupported"_s);
        co_return;
    }
    // The catch block uses no members, so it works even if the gate went away during routing; the
    // toast waits for the check on `self`.
    bool failed = false;
    try {
        QCoro::Task<> routing = m_inputs.opener->routeShareTarget(*target);
        co_await std::move(routing);
    } catch (const std::exception &error) {
        Logging::d(LogArea::Share, u"[share] route failed: "_s + Logging::describe(error));
        failed = true;
    }
    if (failed && self)
        toast(u"share_fetch_failed"_s);
}

void ShareIntentGate::toast(const QString &key) const
{
    if (m_inputs.toasts)
        m_inputs.toasts->toast(key);
}

} // namespace orvia

#include "moc_share_intent_gate.cpp"
