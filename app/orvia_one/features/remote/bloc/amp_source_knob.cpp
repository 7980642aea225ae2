/*
 * Turns taps on an input into a selected index, a running knob rotation and a callback, and runs
 * the dialog that shows them. The index is the shared key: it picks the row of
 * `ampSourceOptions()`, positions the knob and is the dialog's answer. Taps are reported at once
 * but the answer comes only on closing, so cancelling takes back nothing already passed to
 * `onChanged`.
 */
#include "orvia_one/features/remote/bloc/amp_source_knob.h"

#include "orvia_one/features/remote/bloc/remote_control_rules.h"
#include "ui_kit/dialog_service.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// `m_turns` is computed from the clamped `m_selected`, so `m_selected` must stay declared first in
// the class.
AmpSourceKnob::AmpSourceKnob(
    int initialIndex, std::function<void(int inputNumber)> onSelect, QObject *parent)
    : QObject(parent)
    , m_selected(std::clamp(initialIndex, 0, AmpSourceCount - 1))
    , m_turns(knobTurnsFor(m_selected))
    , m_onSelect(std::move(onSelect))
{ }

QStringList AmpSourceKnob::labels() const
{
    QStringList labels;
    for (const AmpSourceOption &option : ampSourceOptions())
        labels.append(option.label);
    return labels;
}

void AmpSourceKnob::select(int index)
{
    if (index < 0 || index >= AmpSourceCount)
        return;
    if (index != m_selected) {
        // Must come before `m_selected` changes, as the turn starts from the old input. LINE-2 to
        // LINE-3 adds -0.125: -0.125 becomes -0.25, where `knobTurnsFor(2)` would give 0.75 and
        // spin the long way.
        m_turns += shortestDeltaTurns(m_selected, index);
        m_selected = index;
        Q_EMIT changed();
    }
    // Outside the change check, so tapping the selected input sends it again.
    if (m_onSelect)
        m_onSelect(ampSourceOptions().at(index).inputNumber);
}

QVariantList AmpSourceKnob::placements(qreal width) const
{
    const KnobLayout layout = knobLayout(width);
    QVariantList placements;
    for (const AmpSourceOption &option : ampSourceOptions()) {
        const qreal t = option.angleDegrees * std::numbers::pi / 180;
        placements.append(QVariantMap{{u"label"_s, option.label}, {u"angle"_s, option.angleDegrees},
            {u"barLength"_s, layout.barLength},
            {u"barX"_s, layout.centerX + std::cos(t) * 0.62 * layout.labelRadius},
            {u"barY"_s, layout.centerY + std::sin(t) * 0.62 * layout.labelRadius},
            {u"labelX"_s,
                layout.centerX + std::cos(t) * layout.labelRadius - layout.labelWidth / 1.5},
            {u"labelY"_s,
                layout.centerY + std::sin(t) * layout.labelRadius - layout.labelHeight / 1.5}});
    }
    return placements;
}

QVariantMap AmpSourceKnob::knobPlacement(qreal width) const
{
    const KnobLayout layout = knobLayout(width);
    return {{u"x"_s, layout.centerX - layout.knobSize / 2},
        {u"y"_s, layout.knobCenterY - layout.knobSize / 2}, {u"size"_s, layout.knobSize}};
}

QCoro::Task<std::optional<int>> showAmpSourceKnobDialog(
    DialogService &dialogs, AmpSourceKnobDialogOptions options)
{
    // The knob belongs to the dialog's waiter: it lives until the dialog has closed.
    auto knob = std::make_unique<AmpSourceKnob>(options.initialIndex, options.onChanged);
    // The knob has no parent; this keeps the QML engine from deleting what the `unique_ptr` owns.
    QQmlEngine::setObjectOwnership(knob.get(), QQmlEngine::CppOwnership);
    OrviaDialogOptions dialog{.title = options.title,
        .content = QUrl(u"qrc:/Orvia/Features/Remote/AmpSourceKnobView.qml"_s),
        .contentProperties = {{u"knob"_s, QVariant::fromValue<QObject *>(knob.get())}},
        .confirmText = options.confirmText,
        .cancelText = options.cancelText};
    QCoro::Task<std::optional<bool>> showing = dialogs.showOrviaDialog(std::move(dialog));
    const std::optional<bool> answer = co_await std::move(showing);
    // Both a cancel (false) and a dismissal (no value) end here.
    if (answer != true)
        co_return std::nullopt;
    co_return knob->selectedIndex();
}

} // namespace orvia

#include "moc_amp_source_knob.cpp"
