/*
 * Steps a zoom level through a fixed table and keeps it in the preferences as text. Changes by
 * command go through set, which updates the level, signals it and then starts the write without
 * waiting for it. loadPersisted bypasses set so that reading never writes back. On each path the
 * level ends up as one of the values in Steps.
 */
#include "orvia_one/shared/shell/desktop_zoom.h"

#include "core/detach.h"
#include "core/orvia_preferences.h"
#include "core/preference_keys.h"

#include <QLocale>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Steps are compared with a little slack: a level read back from text is never exact.
constexpr double StepSlack = 0.001;
// Far smaller than the gap between any two steps, so it only filters out setting the same step
// again.
constexpr double SameLevel = 0.0001;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DesktopZoom::DesktopZoom(OrviaPreferences *preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{ }

DesktopZoom::~DesktopZoom() = default;

void DesktopZoom::zoomIn()
{
    // Relies on Steps being in ascending order: from 1.0 the first step above 1.001 is 1.1. At 5.0
    // none is found, and setting the last step again changes nothing.
    for (double step : Steps) {
        if (step > m_level + StepSlack) {
            set(step);
            return;
        }
    }
    set(Steps.back());
}

void DesktopZoom::zoomOut()
{
    for (auto it = Steps.crbegin(); it != Steps.crend(); ++it) {
        if (*it < m_level - StepSlack) {
            set(*it);
            return;
        }
    }
    set(Steps.front());
}

void DesktopZoom::reset()
{
    set(1.0);
}

void DesktopZoom::loadPersisted()
{
    if (!m_preferences)
        return;
    try {
        const std::optional<QString> text
            = m_preferences->getString(PreferenceKeys::DesktopContentZoom);
        if (!text)
            return;
        bool ok = false;
        const double value = text->trimmed().toDouble(&ok);
        // The number parser accepts "inf" and "nan"; nearest would turn either into 0.25, because
        // no comparison with them succeeds.
        if (!ok || !std::isfinite(value))
            return;
        const double snapped = nearest(value);
        if (snapped != m_level) {
            m_level = snapped;
            Q_EMIT levelChanged();
        }
    } catch (...) {
        // A store that cannot be read leaves the level as it is.
    }
}

double DesktopZoom::unzoomFactor(double level)
{
    return std::abs(level - 1.0) < StepSlack ? 1.0 : level;
}

double DesktopZoom::nearest(double value)
{
    double best = Steps.front();
    // For 1.18 the distance to 1.1 is 0.08 and to 1.25 is 0.07, so 1.25 wins.
    for (double step : Steps) {
        if (std::abs(step - value) < std::abs(best - value))
            best = step;
    }
    return best;
}

QString DesktopZoom::levelText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 1.0 is formatted as "1" and becomes "1.0"; 0.25 already has its fraction and stays as it is.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

void DesktopZoom::set(double value)
{
    if (std::abs(value - m_level) < SameLevel)
        return;
    // Stored before the signal, so that a slot reading level or unzoom sees the new value.
    m_level = value;
    Q_EMIT levelChanged();
    detach(persist(m_preferences, value), u"shell.zoomPersist"_s);
}

// Static and given its values as arguments, so a write still under way does not need the zoom
// object.
QCoro::Task<> DesktopZoom::persist(OrviaPreferences *preferences, double value)
{
    if (!preferences)
        co_return;
    try {
        QCoro::Task<bool> writing
            = preferences->setString(PreferenceKeys::DesktopContentZoom, levelText(value));
        co_await std::move(writing);
    } catch (...) {
        // The level in memory has changed already; a store that is not ready only forgets it.
    }
}

} // namespace orvia

#include "moc_desktop_zoom.cpp"
