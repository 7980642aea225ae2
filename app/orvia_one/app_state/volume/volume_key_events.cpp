/*
 * Validates an event from the native key service, then routes it to the amplifier or the streamer
 * through the host. A release is handled first and ends the hold; the remaining checks run in a
 * fixed order, so a toast or the start of a hold can take effect even when no volume is sent.
 * dragTo builds an event of the same shape and uses the same path. No state is kept here between
 * events.
 */
#include "orvia_one/app_state/volume/volume_key_events.h"

#include "usecases/amp_volume_scales.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString MaxVolumeToast = u"max_vol_check"_s;
const QString PreoutToast = u"disable_preout_level"_s;
const QString NotSupportedToast = u"str_volume_not_supported"_s;

// A numeric string such as "42" and a bool are rejected, although QVariant could convert both to a
// double.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A flag of an event map: absent (or not a bool) reads as `absent`.
bool flagOf(const QVariantMap &map, const QString &key, bool absent)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : absent;
}

} // namespace ORVIA_UNIT
} // namespace

void VolumeKeyEvents::handleNativeEvent(const QVariant &event)
{
    if (event.isNull())
        return;
    const QVariantMap map = event.toMap();
    if (map.value(u"phase"_s).toString() == u"up"_s) {
        m_host.endHardwareVolumeHold();
        return;
    }
    const QString direction = map.value(u"direction"_s).toString();
    const QVariant targetValue = map.value(u"targetVolume"_s);
    if ((direction != u"up"_s && direction != u"down"_s) || !ORVIA_UNIT::isNumber(targetValue))
        return;
    const double targetVolume = targetValue.toDouble();
    if (ORVIA_UNIT::flagOf(map, u"maxVolumeReached"_s, false))
        m_host.toast(ORVIA_UNIT::MaxVolumeToast);

    const VolumeKeysAmpView ampView = m_host.amp();
    const bool toAmp = ampView.displayIsAmp;
    const bool usable = toAmp ? ampView.linked && !ampView.ip.isEmpty() && m_host.isReachable()
                              : m_host.isReachable();
    const QString source = map.contains(u"source"_s) ? map.value(u"source"_s).toString() : u"key"_s;
    const bool drag = source == u"drag"_s;
    // Begun before the reachability check, so a press on an unreachable target still holds off
    // player sync until its release.
    if (!drag)
        m_host.beginHardwareVolumeHold();
    if (!usable)
        return;
    const bool stepApplied = ORVIA_UNIT::flagOf(map, u"stepApplied"_s, true);
    const bool up = direction == u"up"_s;

    if (toAmp) {
        if (!stepApplied)
            return;
        // This model takes the absolute target; others, and an absent model, get one step per
        // event, however far away the target is.
        if (ampView.model == u"TB290"_s)
            m_host.sendAmpVolume(amp_volume::nativeOverlayVolumeToUi(targetVolume));
        else
            m_host.stepAmpVolume(up ? 1 : -1);
        return;
    }

    if (m_host.preoutBlocked()) {
        m_host.toast(ORVIA_UNIT::PreoutToast);
        return;
    }
    if (m_host.volumeNotSupported() == 1) {
        m_host.toast(ORVIA_UNIT::NotSupportedToast);
        return;
    }
    if (!stepApplied)
        return;
    int value = 0;
    if (drag) {
        value = std::clamp(int(std::lround(targetVolume)), 0, VolumeKeysHost::StreamerMax);
    } else {
        // A key press uses only its direction: from volume 42, up gives 43, whatever targetVolume
        // says.
        const int current = std::clamp(m_host.player().volume, 0, VolumeKeysHost::StreamerMax);
        if (up && m_host.maxVolume() > 0 && current >= m_host.maxVolume()) {
            m_host.toast(ORVIA_UNIT::MaxVolumeToast);
            return;
        }
        value = std::clamp(current + (up ? 1 : -1), 0, VolumeKeysHost::StreamerMax);
    }
    // With a maximum of 60, a drag to 75 shows the toast and still sends 60.
    if (m_host.maxVolume() > 0 && value > m_host.maxVolume()) {
        m_host.toast(ORVIA_UNIT::MaxVolumeToast);
        value = m_host.maxVolume();
    }
    m_host.sendPlayerVolume(
        value, m_host.usbEnabled() ? std::optional<int>(up ? 1 : -1) : std::nullopt);
}

void VolumeKeyEvents::dragTo(double fraction)
{
    // std::clamp would let NaN through, and rounding it later gives no meaningful volume.
    if (!std::isfinite(fraction))
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const VolumeKeysAmpView ampView = m_host.amp();
    double current = 0;
    double target = 0;
    if (ampView.displayIsAmp) {
        current = amp_volume::uiToNativeOverlayVolume(ampView.uiVolume, ampView.model);
        target = fraction * 100;
    } else {
        current = m_host.player().volume;
        target = fraction * VolumeKeysHost::StreamerMax;
    }
    // A fraction of 0.5 is 50 for the amplifier and 49.5 for the streamer, which is later rounded
    // to 50. A target equal to the current volume counts as "up".
    handleNativeEvent(QVariantMap{{u"direction"_s, target >= current ? u"up"_s : u"down"_s},
        {u"targetVolume"_s, target}, {u"source"_s, u"drag"_s}});
}

} // namespace orvia
