/*
 * Filters the attached object's key events and turns volume keys into nativeEvent maps, using the
 * map last passed to configureNativeVolume() for the range, step and current volume. A handled
 * press writes its target back into that map, so a held key keeps moving from there.
 */
#include "orvia_one/app_state/volume/window_volume_keys.h"

#include <QKeyEvent>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> WindowVolumeKeys::configureNativeVolume(QVariantMap configuration)
{
    m_configuration = std::move(configuration);
    co_return;
}

void WindowVolumeKeys::attach(QObject *target)
{
    // m_target is a QPointer, so a destroyed target reads as null here; attach(nullptr) only
    // detaches.
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (target)
        target->installEventFilter(this);
}

bool WindowVolumeKeys::isEnabled() const
{
    // A missing "enabled" entry reads as false, so the keys pass on until a configuration enables
    // them.
    return m_configuration.value(u"enabled"_s).toBool();
}

bool WindowVolumeKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_VolumeUp && key->key() != Qt::Key_VolumeDown) || !isEnabled())
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats as release and press pairs marked as repeats; only the last
        // release ends the hold.
        if (!key->isAutoRepeat())
            Q_EMIT nativeEvent(QVariantMap{{u"phase"_s, u"up"_s}});
        return true;
    }
    const bool up = key->key() == Qt::Key_VolumeUp;
    const double maximum = m_configuration.value(u"maximumVolume"_s).toDouble();
    const double volume = m_configuration.value(u"volume"_s).toDouble();
    const double step
        = m_configuration.value(u"displayMode"_s).toString() == u"tb290"_s ? 100.0 / 60.0 : 1.0;
    // std::clamp needs a lower bound not above the upper one, so a negative maximum counts as 0.
    // With volume 50 and maximum 100, one press up gives 51 in single steps and about 51.67 in
    // sixtieths.
    const double target = std::clamp(volume + (up ? step : -step), 0.0, std::max(maximum, 0.0));
    // Judged on the volume before the step: 99.5 with maximum 100 still moves to 100 and reports
    // stepApplied true, while a press up at 100 reports false.
    const bool atMaximum = up && volume >= maximum;
    // The overlay shows the new volume until the next configuration says otherwise.
    m_configuration.insert(u"volume"_s, target);
    Q_EMIT nativeEvent(
        QVariantMap{{u"phase"_s, u"down"_s}, {u"direction"_s, up ? u"up"_s : u"down"_s},
            {u"targetVolume"_s, target}, {u"stepApplied"_s, !atMaximum}, {u"source"_s, u"key"_s},
            {u"maxVolumeReached"_s, atMaximum}});
    return true;
}

} // namespace orvia

#include "moc_window_volume_keys.cpp"
