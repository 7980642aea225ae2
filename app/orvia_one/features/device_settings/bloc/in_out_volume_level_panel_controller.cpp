/*
 * Keeps the two thumbs of a volume range as slider positions and converts them to levels, labels
 * and pixels through the volume_level functions. Levels come in through sync, which emits only
 * changed; drags and presets also emit levelsChanged, so incoming levels are not sent straight
 * back. dragStart and dragEnd must enclose a drag, as sync leaves the thumbs alone in between.
 */
#include "orvia_one/features/device_settings/bloc/in_out_volume_level_panel_controller.h"

#include "orvia_one/features/device_settings/bloc/output_sub_setting_rules.h"

namespace orvia {

InOutVolumeLevelPanelController::InOutVolumeLevelPanelController(QObject *parent) : QObject(parent)
{ }

QString InOutVolumeLevelPanelController::minDbLabel() const
{
    return volume_level::minDbLabel(m_minSlider);
}

QString InOutVolumeLevelPanelController::maxDbLabel() const
{
    return volume_level::maxDbLabel(m_maxSlider);
}

void InOutVolumeLevelPanelController::sync(int minLevel, int maxLevel)
{
    // The first call is always taken. Later, repeated levels are skipped so that they do not undo
    // a local choice. Levels dropped during a drag are not remembered, so the same pair is still
    // taken if it comes again afterwards.
    if (m_synced && (m_dragging || (minLevel == m_lastMin && maxLevel == m_lastMax)))
        return;
    m_synced = true;
    m_lastMin = minLevel;
    m_lastMax = maxLevel;
    m_minSlider = volume_level::levelToSlider(minLevel);
    m_maxSlider = volume_level::levelToSlider(maxLevel);
    m_modeIndex = volume_level::modeOf(minLevel, maxLevel);
    Q_EMIT changed();
}

void InOutVolumeLevelPanelController::dragStart()
{
    m_dragging = true;
}

void InOutVolumeLevelPanelController::setBarWidth(double width)
{
    if (qFuzzyCompare(m_barWidth, width))
        return;
    m_barWidth = width;
    Q_EMIT changed();
}

double InOutVolumeLevelPanelController::minCentre() const
{
    // 30 is half a thumb on a bar 320 wide and grows with the bar: at 640 the centre lies 60 from
    // the thumb's left edge.
    return minThumbLeft() + 30 * m_barWidth / 320;
}

double InOutVolumeLevelPanelController::maxCentre() const
{
    return maxThumbLeft() + 30 * m_barWidth / 320;
}

void InOutVolumeLevelPanelController::dragTo(bool maxThumb, double x)
{
    const std::optional<double> slider = volume_level::dragTo(maxThumb, m_barWidth, x);
    // No value means the move is refused: thumb, mode and signals stay as they were.
    if (!slider)
        return;
    (maxThumb ? m_maxSlider : m_minSlider) = *slider;
    m_modeIndex = 3;
    Q_EMIT changed();
    Q_EMIT levelsChanged(
        volume_level::sliderToLevel(m_minSlider), volume_level::sliderToLevel(m_maxSlider));
}

void InOutVolumeLevelPanelController::dragEnd()
{
    m_dragging = false;
}

void InOutVolumeLevelPanelController::selectMode(int index)
{
    // Index 3 is the free choice, also set by every accepted drag. It has no levels of its own, so
    // the thumbs stay and levelsChanged is not sent.
    if (index == 3) {
        m_modeIndex = 3;
        Q_EMIT changed();
        return;
    }
    const auto preset = volume_level::presetOf(index);
    if (!preset)
        return;
    m_minSlider = volume_level::levelToSlider(preset->first);
    m_maxSlider = volume_level::levelToSlider(preset->second);
    m_modeIndex = index;
    Q_EMIT changed();
    // Sends the preset's own levels, not ones read back from the sliders, so no rounding can creep
    // in.
    Q_EMIT levelsChanged(preset->first, preset->second);
}

double InOutVolumeLevelPanelController::thumbLeft(bool maxThumb, double width) const
{
    return volume_level::thumbLeft(maxThumb, width, maxThumb ? m_maxSlider : m_minSlider);
}

} // namespace orvia

#include "moc_in_out_volume_level_panel_controller.cpp"
