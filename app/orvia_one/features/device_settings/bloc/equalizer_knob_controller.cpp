/*
 * Turns clicks, drags and the owner's mode into a selected preset and an angle to draw. Clicks,
 * mode changes and both ends of a drag set the endpoints of a turn in animateTo(), and
 * setTurnProgress() then moves the angle between them. While the pointer moves, updateDrag() sets
 * the angle directly.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_knob_controller.h"

#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "services/records/equalizer_records.h"

#include <cmath>
#include <numbers>

namespace orvia {

using namespace equalizer_controls;

EqualizerKnobController::EqualizerKnobController(QObject *parent) : QObject(parent), m_labels(this)
{
    refreshLabels();
}

void EqualizerKnobController::setEqMode(int eqMode)
{
    if (eqMode == m_eqMode)
        return;
    m_eqMode = eqMode;
    Q_EMIT eqModeChanged();
    // The mode is kept but the knob is left to the pointer; endDrag() later settles on the
    // selected preset, not on this mode.
    if (m_dragging)
        return;
    setSelectedType(eqMode);
    animateTo(equalizerPresetForType(eqMode).angle);
}

void EqualizerKnobController::setSize(double size)
{
    if (size == m_size)
        return;
    m_size = size;
    Q_EMIT sizeChanged();
    refreshLabels();
}

double EqualizerKnobController::outerWidth() const
{
    return knobOuterWidth(m_size);
}

double EqualizerKnobController::outerHeight() const
{
    return knobOuterHeight(m_size);
}

// Needed besides setEqMode(), which returns early for the initial mode 0 and so starts no turn.
void EqualizerKnobController::start()
{
    setSelectedType(m_eqMode);
    animateTo(equalizerPresetForType(m_eqMode).angle);
}

void EqualizerKnobController::clickPreset(int typeCode)
{
    if (typeCode == m_selectedType)
        return;
    setSelectedType(typeCode);
    animateTo(equalizerPresetForType(typeCode).angle);
    Q_EMIT presetChosen(typeCode);
}

void EqualizerKnobController::beginDrag(double x, double y)
{
    const double angle = touchAngle(x, y, m_size);
    const EqualizerPresetOption preset = nearestPreset(angle);
    // Set before presetChosen is raised, so that an owner answering with setEqMode() does not
    // start a turn of its own.
    m_dragging = true;
    Q_EMIT draggingChanged();
    m_dragStartAngle = angle;
    m_dragBaseAngle = shortestPath(m_currentAngle, preset.angle);
    setSelectedType(preset.typeCode);
    animateTo(preset.angle);
    Q_EMIT presetChosen(preset.typeCode);
}

void EqualizerKnobController::updateDrag(double x, double y)
{
    if (!m_dragging)
        return;
    double delta = touchAngle(x, y, m_size) - m_dragStartAngle;
    // Goes the short way across the jump in the measured angle: a difference of -340 becomes 20,
    // and 340 becomes -20.
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    const double angle = m_dragBaseAngle + delta;
    setSelectedType(nearestPreset(angle).typeCode);
    setCurrentAngle(angle);
}

void EqualizerKnobController::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    Q_EMIT draggingChanged();
    animateTo(equalizerPresetForType(m_selectedType).angle);
    Q_EMIT presetChosen(m_selectedType);
}

void EqualizerKnobController::setTurnProgress(double eased)
{
    // From 0 to 90, a progress of 0.5 gives 45 and an overshoot of 1.1 gives 99.
    setCurrentAngle(m_animFrom + (m_animTo - m_animFrom) * eased);
}

void EqualizerKnobController::animateTo(double target)
{
    m_animFrom = m_currentAngle;
    m_animTo = shortestPath(m_currentAngle, target);
    // Raised last, so that setTurnProgress() finds both ends already set.
    Q_EMIT turnStarted();
}

void EqualizerKnobController::setCurrentAngle(double angle)
{
    if (angle == m_currentAngle)
        return;
    m_currentAngle = angle;
    Q_EMIT currentAngleChanged();
}

void EqualizerKnobController::setSelectedType(int type)
{
    if (type == m_selectedType)
        return;
    m_selectedType = type;
    Q_EMIT selectedTypeChanged();
    refreshLabels();
}

void EqualizerKnobController::refreshLabels()
{
    const double radius = knobLabelRadius(m_size);
    QList<EqualizerRow> labels;
    for (const EqualizerPresetOption &preset : equalizerPresetOptions()) {
        // The positions are offsets from the centre of the label circle: angle 0 gives (radius, 0)
        // and 90 gives (0, radius). The row's index is the type code, not its place in the list.
        const double alpha = preset.angle * std::numbers::pi / 180.0;
        labels.append({.index = preset.typeCode,
            .label = preset.name,
            .x = std::cos(alpha) * radius,
            .y = std::sin(alpha) * radius,
            .selected = preset.typeCode == m_selectedType});
    }
    m_labels.show(labels);
}

} // namespace orvia

#include "moc_equalizer_knob_controller.cpp"
