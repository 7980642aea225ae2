/*
 * Turns the processing chain into slider rows for the screens, and slider movements back into
 * patches. One constant table of stages drives both directions: its field names are the keys of
 * the chain map, of the patches and of the slider rows. The section model holds one slider model
 * per stage, at the same index as the table, and each call of its show() passes a whole chain map
 * down to them. The models only display; a changed value comes back as a new map through show().
 * Patches are built by free functions that keep no state.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_chain_controls.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A missing key, an invalid value and a null all give no value, which leaves the setting alone
// instead of switching it off. Anything else follows QVariant's own rules, so the text "false"
// reads as false and the number 1 as true.
std::optional<bool> flagOf(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.cend() || !found->isValid() || found->isNull())
        return std::nullopt;
    return found->toBool();
}

// An empty result means "leave this setting", which differs from a present 0.
std::optional<double> numberAt(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : hw_eq_controls::numberOf(*found);
}

} // namespace ORVIA_UNIT
} // namespace

namespace hw_eq_chain_controls {

using namespace ORVIA_UNIT;

using hw_eq_controls::ParamSnap;
using hw_eq_controls::roundTo;

QString formatValue(ValueFormat format, double value)
{
    const auto fixed = [](double v, int decimals) {
        // Rounding a small negative value can leave a minus zero, which compares equal to 0. Plain
        // zero is written in its place so that no sign shows: -0.04 with one decimal becomes 0.0.
        const double rounded = roundTo(v, decimals);
        return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
    };
    switch (format) {
    case ValueFormat::twoDecimals:
        return fixed(value, 2);
    case ValueFormat::signedDb:
        // The sign is chosen from the rounded value, so -0.04 reads "+0.0 dB". A value still
        // negative after rounding brings its own minus, as in "-3.5 dB".
        return (roundTo(value, 1) >= 0 ? u"+"_s : QString()) + fixed(value, 1) + u" dB"_s;
    case ValueFormat::ms:
        return fixed(value, 0) + u" ms"_s;
    case ValueFormat::dbFsWhole:
        return fixed(value, 0) + u" dBFS"_s;
    case ValueFormat::ratio:
        return fixed(value, 1) + u":1"_s;
    case ValueFormat::oneDecimalDb:
        return fixed(value, 1) + u" dB"_s;
    case ValueFormat::oneDecimalDbFs:
        return fixed(value, 1) + u" dBFS"_s;
    case ValueFormat::hzTwoDecimals:
        return fixed(value, 2) + u" Hz"_s;
    }
    // Reached only by a number that is no enumerator, since each enumerator returns above.
    return {};
}

const QList<ChainSection> &chainSections()
{
    using F = ValueFormat;
    // Each slider gives its label, field, minimum, maximum, step, sent decimals and format, then
    // any hints. The sent decimals must be enough to write the step (0.01 needs 2, 0.5 needs 1, 1
    // needs 0), or rounding would move a snapped value off its grid. A field must also be spelt as
    // in chainMap and chainPatchOf: otherwise its slider would read 0 and its patch would be
    // ignored. The order of the stages is the row order of HwEqChainSectionModel.
    static const QList<ChainSection> sections{
        {"hw_eq_balance", "hw_eq_help_balance", "balanceEnabled",
            {{"hw_eq_balance_label", "balance", 0, 1, 0.01, 2, F::twoDecimals,
                "hw_eq_balance_left_mute", "hw_eq_balance_center", "hw_eq_balance_right"}}},
        {"hw_eq_gain", "hw_eq_help_gain", "gainEnabled",
            {{"hw_eq_gain_label", "gain", -20, 20, 0.5, 1, F::signedDb, "-20 dB", "0", "+20 dB"}}},
        {"hw_eq_drc", "hw_eq_help_drc", "drcEnabled",
            {
                {"hw_eq_time_tc", "drcTc", 1, 1000, 1, 0, F::ms},
                {"hw_eq_attack_atc", "drcAtc", 1, 1000, 1, 0, F::ms},
                {"hw_eq_release_rtc", "drcRtc", 1, 1000, 1, 0, F::ms},
                {"hw_eq_drc_threshold_d1", "drcD1", -100, -50, 1, 0, F::dbFsWhole},
                {"hw_eq_drc_threshold_d2", "drcD2", -99, -20, 1, 0, F::dbFsWhole},
                {"hw_eq_drc_ratio_r1", "drcR1", 1, 16, 0.1, 1, F::ratio},
                {"hw_eq_drc_ratio_r2", "drcR2", 1, 16, 0.1, 1, F::ratio},
                {"hw_eq_drc_offset_o1", "drcO1", -12, 12, 0.1, 1, F::oneDecimalDb},
                {"hw_eq_drc_offset_o2", "drcO2", -12, 12, 0.1, 1, F::oneDecimalDb},
            }},
        {"hw_eq_agl", "hw_eq_help_agl", "aglEnabled",
            {
                {"hw_eq_agl_threshold_th", "aglTh", -24, 0, 0.5, 1, F::oneDecimalDbFs},
                {"hw_eq_time_tc", "aglTc", 1, 500, 1, 0, F::ms},
                {"hw_eq_attack_atc", "aglAtc", 1, 500, 1, 0, F::ms},
                {"hw_eq_release_rtc", "aglRtc", 1, 500, 1, 0, F::ms},
            }},
        {"hw_eq_dc_block", "hw_eq_help_dc_block", "dcBlockEnabled",
            {{"hw_eq_cutoff", "dcBlockCutoff", 0.01, 10, 0.01, 2, F::hzTwoDecimals, "0.01 Hz", "",
                "10 Hz"}}},
    };
    return sections;
}

ParamSnap snapOf(const ChainSlider &slider, const QVariantMap &chain)
{
    ParamSnap snap{.min = slider.min, .max = slider.max, .step = slider.step};
    // The table's minimum of -99 for this slider fits only a first threshold of -100. With drcD1
    // at -60 the minimum becomes -59, and with no drcD1 in the map it is -80 + 1 = -79.
    if (QLatin1StringView(slider.field) == "drcD2"_L1)
        snap.min = chain.value(u"drcD1"_s, -80.0).toDouble() + 1;
    return snap;
}

// The result points into the constant table, so it stays valid while the program runs and must not
// be deleted. Field names have to be unique across all stages, as the first match wins.
const ChainSlider *sliderOf(const QString &field)
{
    for (const ChainSection &section : chainSections()) {
        for (const ChainSlider &slider : section.sliders) {
            if (field == QLatin1StringView(slider.field))
                return &slider;
        }
    }
    return nullptr;
}

QVariantMap sliderPatch(const QString &field, double rawValue, const QVariantMap &chain)
{
    const ChainSlider *slider = sliderOf(field);
    if (!slider)
        return {};
    const double snapped = snapOf(*slider, chain).snap(rawValue);
    // Snapping to a step such as 0.1 can leave a binary remainder like 0.30000000000000004;
    // rounding to the sent decimals makes that 0.3. The patch holds this one field, so the other
    // settings stay as they are.
    return {{field, roundTo(snapped, slider->sentDecimals)}};
}

// Only the sign of `direction` counts: 1 and 5 both go up one step, and 0 gives an empty patch.
// With gain at 2, a direction of -1 asks sliderPatch for 1.5.
QVariantMap stepPatch(const QString &field, int direction, const QVariantMap &chain)
{
    const ChainSlider *slider = sliderOf(field);
    if (!slider || direction == 0)
        return {};
    const double current = chain.value(field).toDouble();
    return sliderPatch(field, current + (direction < 0 ? -slider->step : slider->step), chain);
}

// Flattens the nested compressor and limiter settings into one level of keys. The keys must stay
// the same as those chainPatchOf reads; note that "dcBlockCutoff" is filled from the field
// dcBlock.
QVariantMap chainMap(const HwEqAdvancedState &chain)
{
    return {
        {u"balanceEnabled"_s, chain.balanceEnabled},
        {u"balance"_s, chain.balance},
        {u"gainEnabled"_s, chain.gainEnabled},
        {u"gain"_s, chain.gain},
        {u"dcBlockEnabled"_s, chain.dcBlockEnabled},
        {u"dcBlockCutoff"_s, chain.dcBlock},
        {u"drcEnabled"_s, chain.drc.isEnabled},
        {u"drcTc"_s, chain.drc.tc},
        {u"drcAtc"_s, chain.drc.atc},
        {u"drcRtc"_s, chain.drc.rtc},
        {u"drcD1"_s, chain.drc.d1},
        {u"drcD2"_s, chain.drc.d2},
        {u"drcR1"_s, chain.drc.r1},
        {u"drcR2"_s, chain.drc.r2},
        {u"drcO1"_s, chain.drc.o1},
        {u"drcO2"_s, chain.drc.o2},
        {u"aglEnabled"_s, chain.agl.isEnabled},
        {u"aglTc"_s, chain.agl.tc},
        {u"aglTh"_s, chain.agl.th},
        {u"aglAtc"_s, chain.agl.atc},
        {u"aglRtc"_s, chain.agl.rtc},
    };
}

// A map with only "gain" yields a patch in which gain alone is set. C++ requires these
// initialisers to stand in the order in which the patch type declares its fields, so a new field
// has to go in at its declared place.
HwEqAdvancedPatch chainPatchOf(const QVariantMap &map)
{
    return {
        .balanceEnabled = flagOf(map, u"balanceEnabled"_s),
        .balance = numberAt(map, u"balance"_s),
        .gainEnabled = flagOf(map, u"gainEnabled"_s),
        .gain = numberAt(map, u"gain"_s),
        .dcBlockEnabled = flagOf(map, u"dcBlockEnabled"_s),
        .dcBlockCutoff = numberAt(map, u"dcBlockCutoff"_s),
        .drcEnabled = flagOf(map, u"drcEnabled"_s),
        .drcTc = numberAt(map, u"drcTc"_s),
        .drcAtc = numberAt(map, u"drcAtc"_s),
        .drcRtc = numberAt(map, u"drcRtc"_s),
        .drcD1 = numberAt(map, u"drcD1"_s),
        .drcD2 = numberAt(map, u"drcD2"_s),
        .drcR1 = numberAt(map, u"drcR1"_s),
        .drcR2 = numberAt(map, u"drcR2"_s),
        .drcO1 = numberAt(map, u"drcO1"_s),
        .drcO2 = numberAt(map, u"drcO2"_s),
        .aglEnabled = flagOf(map, u"aglEnabled"_s),
        .aglTc = numberAt(map, u"aglTc"_s),
        .aglTh = numberAt(map, u"aglTh"_s),
        .aglAtc = numberAt(map, u"aglAtc"_s),
        .aglRtc = numberAt(map, u"aglRtc"_s),
    };
}

} // namespace hw_eq_chain_controls

using namespace hw_eq_chain_controls;

QVariant HwEqChainSliderModel::data(const QModelIndex &index, int role) const
{
    // The row is checked as well as the index, since an index kept from a longer list can point
    // past the end.
    if (!index.isValid() || index.row() >= count())
        return {};
    const HwEqChainSliderRow &row = rows().at(index.row());
    switch (role) {
    case FieldRole:
        return row.field;
    case LabelRole:
        return row.label;
    case ValueRole:
        return row.value;
    case MinRole:
        return row.min;
    case MaxRole:
        return row.max;
    case StepRole:
        return row.step;
    case DivisionsRole:
        return row.divisions;
    case ValueTextRole:
        return row.valueText;
    case HintLeftRole:
        return row.hintLeft;
    case HintCenterRole:
        return row.hintCenter;
    case HintRightRole:
        return row.hintRight;
    case HasHintsRole:
        // Worked out from the three hints instead of being stored, which is why changedRoles
        // reports it together with them.
        return !row.hintLeft.isEmpty() || !row.hintCenter.isEmpty() || !row.hintRight.isEmpty();
    }
    return {};
}

// Delegates bind to these names at run time, so a renamed one is not caught when the C++ is
// compiled.
QHash<int, QByteArray> HwEqChainSliderModel::roleNames() const
{
    return {{FieldRole, "field"}, {LabelRole, "label"}, {ValueRole, "value"}, {MinRole, "min"},
        {MaxRole, "max"}, {StepRole, "step"}, {DivisionsRole, "divisions"},
        {ValueTextRole, "valueText"}, {HintLeftRole, "hintLeft"}, {HintCenterRole, "hintCenter"},
        {HintRightRole, "hintRight"}, {HasHintsRole, "hasHints"}};
}

void HwEqChainSliderModel::show(const ChainSection &section, const QVariantMap &chain)
{
    QList<HwEqChainSliderRow> shown;
    for (const ChainSlider &slider : section.sliders) {
        const hw_eq_controls::ParamSnap snap = snapOf(slider, chain);
        const QString field = QString::fromLatin1(slider.field);
        // A field missing from the map reads as 0 and is then brought into range, so an absent
        // drcTc shows as 1. std::clamp needs the minimum not to exceed the maximum; for drcD2 this
        // holds while drcD1 is within its own range, where the minimum is at most -49 against a
        // maximum of -20.
        const double value = std::clamp(chain.value(field).toDouble(), snap.min, snap.max);
        const auto hint = [](const char *text) { return QString::fromUtf8(text); };
        shown.append({.field = field,
            .label = QString::fromLatin1(slider.labelKey),
            .value = value,
            .min = snap.min,
            .max = snap.max,
            .step = snap.step,
            .divisions = snap.divisions(),
            .valueText = formatValue(slider.format, value),
            .hintLeft = hint(slider.hintLeft),
            .hintCenter = hint(slider.hintCenter),
            .hintRight = hint(slider.hintRight)});
    }
    // The whole list is passed each time, since a change to one field can alter another row:
    // moving drcD1 also moves the minimum of drcD2.
    setRows(shown);
}

QList<int> HwEqChainSliderModel::changedRoles(
    const HwEqChainSliderRow &before, const HwEqChainSliderRow &after) const
{
    QList<int> roles;
    const auto differs = [&](bool changed, std::initializer_list<int> changedRoles) {
        if (changed)
            roles.append(changedRoles);
    };
    differs(before.label != after.label, {LabelRole});
    differs(before.value != after.value, {ValueRole});
    // The four range roles are reported together when one of them differs. Moving drcD1 from -80
    // to -70 raises the minimum of drcD2 from -79 to -69, and a view should then read the whole
    // range again.
    differs(before.min != after.min || before.max != after.max || before.step != after.step
            || before.divisions != after.divisions,
        {MinRole, MaxRole, StepRole, DivisionsRole});
    differs(before.valueText != after.valueText, {ValueTextRole});
    differs(before.hintLeft != after.hintLeft || before.hintCenter != after.hintCenter
            || before.hintRight != after.hintRight,
        {HintLeftRole, HintCenterRole, HintRightRole, HasHintsRole});
    return roles;
}

// Makes one slider model and one switch flag per stage, so both lists share the table's indexes.
// The slider models are children of this object and are deleted with it.
HwEqChainSectionModel::HwEqChainSectionModel(QObject *parent) : QAbstractListModel(parent)
{
    for (qsizetype i = 0; i < chainSections().size(); ++i) {
        m_sliders.append(new HwEqChainSliderModel(this));
        m_enabled.append(false);
    }
    // An empty map fills the rows before a chain is known: the switches are off and each slider
    // shows 0 brought into its range.
    show({});
}

int HwEqChainSectionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_sliders.size());
}

QVariant HwEqChainSectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sliders.size())
        return {};
    const ChainSection &section = chainSections().at(index.row());
    switch (role) {
    case TitleKeyRole:
        return QString::fromLatin1(section.titleKey);
    case HelpKeyRole:
        return QString::fromLatin1(section.helpKey);
    case SwitchFieldRole:
        return QString::fromLatin1(section.switchField);
    case StageEnabledRole:
        return m_enabled.at(index.row());
    case SlidersRole:
        // The view gets a pointer to the nested model, which this object keeps owning. The pointer
        // stays the same for the model's life, so show() never has to announce this role.
        return QVariant::fromValue<QObject *>(m_sliders.at(index.row()));
    }
    return {};
}

QHash<int, QByteArray> HwEqChainSectionModel::roleNames() const
{
    return {{TitleKeyRole, "titleKey"}, {HelpKeyRole, "helpKey"}, {SwitchFieldRole, "switchField"},
        {StageEnabledRole, "stageEnabled"}, {SlidersRole, "sliders"}};
}

void HwEqChainSectionModel::show(const QVariantMap &chain)
{
    for (qsizetype i = 0; i < m_sliders.size(); ++i) {
        const ChainSection &section = chainSections().at(i);
        m_sliders.at(i)->show(section, chain);
        const bool enabled = chain.value(QString::fromLatin1(section.switchField)).toBool();
        if (enabled != m_enabled.at(i)) {
            // Stored before the signal, because a view may call data() while handling it and must
            // find the new value. An unchanged switch sends nothing, and the slider models report
            // their own changes.
            m_enabled[i] = enabled;
            Q_EMIT dataChanged(index(int(i)), index(int(i)), {StageEnabledRole});
        }
    }
}

// Gives null for a number that is no stage, so callers must check the result.
HwEqChainSliderModel *HwEqChainSectionModel::sliders(int section) const
{
    return section >= 0 && section < m_sliders.size() ? m_sliders.at(section) : nullptr;
}

bool HwEqChainSectionModel::isStageEnabled(int section) const
{
    // The range is tested before the list is read; a number that is no stage counts as switched
    // off.
    return section >= 0 && section < m_enabled.size() && m_enabled.at(section);
}

} // namespace orvia

#include "moc_hw_eq_chain_controls.cpp"
