/*
 * Tracks one current host and the flags around it, in the order make(), start(), then markUp() or
 * fail(). make() raises m_initializing and the last two lower it. release() empties the slot at
 * once, while the old host lives on until its delayed disposal ends.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_host_slot.h"

#include "core/detach.h"
#include "orvia_one/shared/web_view/webview_controller.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ZiruzIruzWebHostSlot::ZiruzIruzWebHostSlot(Parts parts) : m_parts(std::move(parts))
{ }

ZiruzIruzWebHost *ZiruzIruzWebHostSlot::make(
    ZiruzIruzWebHost::Callbacks callbacks, ZiruzIruzWebHost::Inputs inputs, QObject *parent)
{
    m_initializing = true;
    // Whatever the caller put in these fields is overwritten. A null controller makes the host
    // build its own.
    inputs.controller = m_parts.makeController ? m_parts.makeController() : nullptr;
    inputs.cookies = m_parts.cookies;
    inputs.clock = m_parts.clock;
    inputs.frameWait = m_parts.frameWait;
    auto *host = new ZiruzIruzWebHost(std::move(callbacks), std::move(inputs), parent);
    m_host = host;
    return host;
}

QCoro::Task<bool> ZiruzIruzWebHostSlot::start(QPointer<ZiruzIruzWebHost> host, QString tag)
{
    bool started = true;
    try {
        // `host` must not be null on entry.
        QCoro::Task<> starting = host->initialize();
        co_await std::move(starting);
    } catch (...) {
        logCaught(tag, std::current_exception());
        started = false;
    }
    // True means only that nothing was thrown: initialize() also returns normally when the host
    // was deleted or disposed meanwhile.
    co_return started;
}

void ZiruzIruzWebHostSlot::fail(const QPointer<ZiruzIruzWebHost> &host)
{
    m_initializing = false;
    // A late failure of an earlier host must not release its successor, though m_failed is set
    // either way.
    if (m_host == host)
        release();
    m_failed = true;
}

void ZiruzIruzWebHostSlot::release()
{
    if (!m_host)
        return;
    ZiruzIruzWebHost *host = m_host;
    m_host = nullptr;
    // Without a parent, the host survives the parent's deletion during the frames it still waits.
    host->setParent(nullptr);
    host->disposeLater();
}

QUrl ZiruzIruzWebHostSlot::engineUrl() const
{
    if (!m_host)
        return {};
    return m_parts.engineView.isEmpty()
        ? QUrl(u"qrc:/Orvia/Features/OrviaTube/ZiruzIruzWebEngineView.qml"_s)
        : m_parts.engineView;
}

QVariantMap ZiruzIruzWebHostSlot::engineProperties() const
{
    if (!m_host)
        return {};
    return {{u"controller"_s, QVariant::fromValue<QObject *>(m_host->controllerObject())}};
}

std::function<void(const QString &)> ZiruzIruzWebHostSlot::readLater(
    QObject *receiver, std::function<void(const QString &)> read)
{
    QPointer<QObject> guard = receiver;
    return [guard, read = std::move(read)](const QString &text) {
        if (!guard)
            return;
        // Queued, so `read` may tear down the web view without doing so inside that view's own
        // signal.
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, read, text] {
                if (guard)
                    read(text);
            },
            Qt::QueuedConnection);
    };
}

} // namespace orvia
