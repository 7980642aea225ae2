/*
 * Builds configuration maps for the native key service and feeds them to it through a queue.
 * configure appends an entry and waits on its completer, while a single drain loop takes the
 * entries in turn and completes them. Building an enabled map also updates the remembered target
 * and uses up a pending force, so a map that is built but not sent loses that request.
 */
#include "orvia_one/app_state/volume/volume_keys_configurator.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/volume/volume_hardware_platform.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VolumeKeysConfigurator::~VolumeKeysConfigurator() = default;

void VolumeKeysConfigurator::setPlatform(VolumeHardwarePlatform *platform)
{
    m_platform = platform;
}

QVariantMap VolumeKeysConfigurator::disabledConfig(bool overlaySuppressed, int maximumVolume)
{
    return {
        {u"volume"_s, 0},
        {u"displayMode"_s, u"device"_s},
        {u"enabled"_s, false},
        {u"isAmp"_s, false},
        {u"confirmHost"_s, false},
        {u"revealOverlay"_s, false},
        {u"suppressOverlay"_s, overlaySuppressed},
        {u"forceApplyVolume"_s, true},
        {u"isHttps"_s, true},
        {u"deviceIP"_s, QString()},
        {u"orviaToken"_s, QString()},
        {u"ampIP"_s, QString()},
        {u"maximumVolume"_s, maximumVolume},
        {u"volMin"_s, amp_volume::DefaultVolMin},
        {u"volMaxRaw"_s, amp_volume::DefaultVolMax},
    };
}

QVariantMap VolumeKeysConfigurator::enabledConfig(const Target &target)
{
    // An empty optional differs from every value, so the first map and the first after
    // forgetTarget force the volume; a second one for the same target and display mode does not.
    const bool force = m_forcePending || m_lastTargetIsAmp != target.isAmp
        || m_lastDisplayMode != target.displayMode;
    m_forcePending = false;
    m_lastTargetIsAmp = target.isAmp;
    m_lastDisplayMode = target.displayMode;
    return {
        {u"volume"_s, target.volume},
        {u"displayMode"_s, target.displayMode},
        {u"enabled"_s, true},
        {u"isAmp"_s, target.isAmp},
        {u"confirmHost"_s, false},
        {u"revealOverlay"_s, false},
        {u"suppressOverlay"_s, target.overlaySuppressed},
        {u"forceApplyVolume"_s, force},
        {u"isHttps"_s, true},
        {u"deviceIP"_s, target.deviceIp},
        {u"orviaToken"_s, target.orviaToken},
        {u"ampIP"_s, target.ampIp},
        {u"maximumVolume"_s, target.maximum},
        {u"volMin"_s, target.range.min},
        {u"volMaxRaw"_s, target.range.max},
    };
}

void VolumeKeysConfigurator::setForceNextApply(bool force)
{
    m_forcePending = force;
}

void VolumeKeysConfigurator::forgetTarget()
{
    m_lastTargetIsAmp.reset();
    m_lastDisplayMode.reset();
}

QCoro::Task<> VolumeKeysConfigurator::configure(QVariantMap configuration)
{
    Completer<> sent;
    m_queue.append(Queued{std::move(configuration), sent});
    // QCoro tasks run at once up to their first suspension, so drain sets m_draining before
    // another configure can test it.
    if (!m_draining)
        detach(drain(), u"volumeKeys.configure"_s);
    co_await sent.future();
}

QCoro::Task<> VolumeKeysConfigurator::drain()
{
    QPointer self(this);
    m_draining = true;
    while (!m_queue.isEmpty()) {
        // Taken out before the await, because configure may append to the queue while this entry
        // is being sent.
        Queued next = m_queue.takeFirst();
        // Of disabled, disabled, enabled, disabled, only the second is skipped. m_lastSentEnabled
        // starts empty, so a first disabled configuration does go out.
        const bool enabled = next.configuration.value(u"enabled"_s).toBool();
        // A disabled configuration after a disabled one changes nothing on the native side.
        if (enabled || m_lastSentEnabled != false) {
            if (m_platform) {
                QCoro::Task<> sending = m_platform->configureNativeVolume(next.configuration);
                try {
                    co_await std::move(sending);
                } catch (const std::exception &error) {
                    Logging::d(LogArea::Volume,
                        u"native configuration not taken: "_s + Logging::describe(error));
                }
                // The members are gone once the configurator is destroyed, so only the local entry
                // is completed and the loop ends.
                if (!self) {
                    next.sent.safeComplete();
                    co_return;
                }
            }
            // Recorded also when no platform is set or the platform threw a std::exception.
            m_lastSentEnabled = enabled;
        }
        next.sent.safeComplete();
    }
    m_draining = false;
}

} // namespace orvia
