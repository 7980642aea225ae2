#pragma once

#include "models/discovered_device.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace orvia {

// The devices of one discovery run, for exactly one listener. The run starts when the
// listener starts listening; devices found before that are kept until it does. The stream
// ends by itself when the run ends; a listener that cancels (or drops the stream) ends the run.
//
// Besides devices it reports hosts that answered HTTPS on the streamer's control port with a
// certificate the app does not trust: likely streamers, which the app cannot tell from an
// impostor and therefore does not list.
class DeviceStream
{
public:
    using DeviceHandler = std::function<void(const DiscoveredDevice &device)>;
    using DoneHandler = std::function<void()>;
    using UntrustedHandler = std::function<void(const QString &host)>;

    DeviceStream() = default;
    ~DeviceStream();
    DeviceStream(const DeviceStream &) = delete;
    DeviceStream &operator=(const DeviceStream &) = delete;

    // Listener side. Only the first listen counts. `onDone` runs once, when the stream ends by
    // itself (not after cancel()).
    void listen(DeviceHandler onDevice, DoneHandler onDone = {}, UntrustedHandler onUntrusted = {});
    void cancel();
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // Producer side.
    void setOnListen(std::function<void()> onListen) { m_onListen = std::move(onListen); }
    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }
    // Dropped once the stream is closed.
    void add(const DiscoveredDevice &device);
    void addUntrusted(const QString &host);
    void close();

private:
    DeviceHandler m_onDevice;
    DoneHandler m_onDone;
    UntrustedHandler m_onUntrusted;
    std::function<void()> m_onListen;
    std::function<void()> m_onCancel;
    QList<DiscoveredDevice> m_buffer;
    QList<QString> m_untrustedBuffer;
    bool m_listening = false;
    bool m_cancelled = false;
    bool m_closed = false;
};

} // namespace orvia
