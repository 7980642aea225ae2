#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

namespace orvia {

// The native volume-key service the volume controller configures and hears from: it takes
// over the system volume keys while the last configuration it got says "enabled", and reports
// each key press, release and overlay drag as one event map (see VolumeHardwareController).
class VolumeHardwarePlatform : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Hands the service a configuration. May throw when the service does not answer; the
    // controller swallows that.
    virtual QCoro::Task<> configureNativeVolume(QVariantMap configuration) = 0;
    // Completes at once: the service's own volume overlay needs no switch here.
    virtual QCoro::Task<> setNativeVolumeUiEnabled() { co_return; }

Q_SIGNALS:
    // One key event; a null event is skipped by the listener.
    void nativeEvent(const QVariant &event);
};

} // namespace orvia
