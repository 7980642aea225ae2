#pragma once

#include "core/completer.h"
#include "usecases/amp_volume_scales.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace orvia {

class VolumeHardwarePlatform;

// Hands the native volume keys their configuration, one at a time and in the order given. A
// disabled configuration after a disabled one is not sent again. An enabled one asks the
// native side to apply its volume ("forceApplyVolume") when its target (the amplifier or the
// streamer) or its display mode changed since the last one, or when asked to.
class VolumeKeysConfigurator : public QObject
{
public:
    // What an enabled configuration shows.
    struct Target
    {
        bool isAmp = false;
        double volume = 0;
        QString displayMode = {};
        double maximum = 0;
        amp_volume::RawRange range = {};
        QString deviceIp = {};
        QString orviaToken = {};
        QString ampIp = {};
        bool overlaySuppressed = false;
    };

    using QObject::QObject;
    ~VolumeKeysConfigurator() override;

    // Where configurations go; none: they are dropped, and count as sent.
    void setPlatform(VolumeHardwarePlatform *platform);

    [[nodiscard]] static QVariantMap disabledConfig(bool overlaySuppressed, int maximumVolume);
    [[nodiscard]] QVariantMap enabledConfig(const Target &target);
    // Whether the next enabled configuration applies its volume whatever changed.
    void setForceNextApply(bool force);
    // The next enabled configuration is for a new target (another streamer).
    void forgetTarget();

    // Ends once `configuration` was handed over (or dropped).
    QCoro::Task<> configure(QVariantMap configuration);

private:
    Q_DISABLE_COPY_MOVE(VolumeKeysConfigurator)

    QCoro::Task<> drain();

    struct Queued
    {
        QVariantMap configuration;
        Completer<> sent;
    };

    QPointer<VolumeHardwarePlatform> m_platform;
    QList<Queued> m_queue;
    bool m_draining = false;
    std::optional<bool> m_lastSentEnabled;
    bool m_forcePending = false;
    std::optional<bool> m_lastTargetIsAmp;
    std::optional<QString> m_lastDisplayMode;
};

} // namespace orvia
