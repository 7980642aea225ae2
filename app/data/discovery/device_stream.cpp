/*
 * Passes found devices and untrusted hosts from a producer to a single listener, keeping what
 * arrives before listen(). listen() replays the kept items and then starts the producer through
 * m_onListen. The stream ends either by close(), which reports done, or by cancel(), which drops
 * the handlers and tells the producer instead.
 */
#include "data/discovery/device_stream.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Hands `value` to the listener, or keeps it until one listens; nothing once closed. The
// handler is copied first: it may cancel the stream, which drops the handler itself.
template<typename T, typename Handler>
void deliver(bool closed, bool listening, QList<T> &kept, const Handler &listener, const T &value)
{
    if (closed)
        return;
    if (!listening) {
        kept.append(value);
        return;
    }
    if (const Handler handler = listener)
        handler(value);
}

} // namespace ORVIA_UNIT
} // namespace

DeviceStream::~DeviceStream()
{
    if (m_listening && !m_closed)
        cancel();
}

void DeviceStream::listen(DeviceHandler onDevice, DoneHandler onDone, UntrustedHandler onUntrusted)
{
    if (m_listening)
        return;
    // Set before the replay, so that an item added from inside a handler is delivered directly and
    // not left in the buffer.
    m_listening = true;
    m_onDevice = std::move(onDevice);
    m_onDone = std::move(onDone);
    m_onUntrusted = std::move(onUntrusted);
    const QList<DiscoveredDevice> buffered = std::exchange(m_buffer, {});
    for (const DiscoveredDevice &device : buffered) {
        // Tested for each item, because the handler may cancel the stream and thereby clear
        // itself.
        if (m_onDevice)
            m_onDevice(device);
    }
    const QList<QString> untrusted = std::exchange(m_untrustedBuffer, {});
    for (const QString &host : untrusted) {
        if (m_onUntrusted)
            m_onUntrusted(host);
    }
    if (m_closed) {
        if (const DoneHandler done = std::exchange(m_onDone, {}))
            done();
        return;
    }
    if (const auto start = std::exchange(m_onListen, {}))
        start();
}

void DeviceStream::cancel()
{
    if (m_cancelled || m_closed)
        return;
    // Guards against re-entry while m_onCancel runs, as m_closed is set only afterwards. The
    // handlers are dropped first, so nothing the producer does while stopping reaches the
    // listener.
    m_cancelled = true;
    m_onDevice = {};
    m_onDone = {};
    m_onUntrusted = {};
    if (const auto onCancel = std::exchange(m_onCancel, {}))
        onCancel();
    m_closed = true;
}

void DeviceStream::add(const DiscoveredDevice &device)
{
    ORVIA_UNIT::deliver(m_closed, m_listening, m_buffer, m_onDevice, device);
}

void DeviceStream::addUntrusted(const QString &host)
{
    ORVIA_UNIT::deliver(m_closed, m_listening, m_untrustedBuffer, m_onUntrusted, host);
}

void DeviceStream::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_onListen = {};
    m_onCancel = {};
    // Without a listener the end is kept in m_closed, and listen() reports it after the replay.
    if (!m_listening)
        return;
    m_onDevice = {};
    m_onUntrusted = {};
    if (const DoneHandler done = std::exchange(m_onDone, {}))
        done();
}

} // namespace orvia
