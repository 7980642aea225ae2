/*
 * Holds the working copy of one output's settings and derives the page from it: the rows, the
 * panel under the open row and that panel's values. Taps and panel choices change m_setting, and
 * changed() then rebuilds the row model and signals the page. load() fills the copy and remembers
 * the values read, which a quiet merge, the volume steps after Apply and the pre-out level row
 * depend on. applyNow() writes a snapshot and runs the callbacks only when the write succeeded.
 * The coroutines hold a QPointer across their waits, since the page can be closed in the meantime.
 */
#include "orvia_one/features/device_settings/bloc/output_sub_setting_controller.h"

#include "core/detach.h"
#include "models/device_config_labels.h"
#include "orvia_one/features/device_settings/bloc/in_out_page_upkeep.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using F = OutputSettingField;

// An empty key yields an empty text without a translation lookup; rows without a description rely
// on this.
QString translated(const QString &key)
{
    return key.isEmpty() ? QString() : qtTrId(key.toUtf8().constData());
}

// Tells whether `row` is the select row that edits two fields together. Such a row gets a panel of
// its own in panelKind() instead of a plain option list.
bool isLinked(const OutputSettingRow &row, OutputSettingField own, OutputSettingField linked)
{
    const auto *select = std::get_if<SelectRow>(&row.control);
    return row.field == own && select && select->linkedField == linked;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

InOutSettingRowModel::InOutSettingRowModel(QObject *parent) : QAbstractListModel(parent)
{ }

// Replacing in place keeps the view's delegates alive, whereas a model reset makes the view build
// them again.
void InOutSettingRowModel::setRows(QList<Row> rows)
{
    if (rows.size() != m_rows.size()) {
        // Only the first fill changes the count: the rows of a page are fixed.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // Only rows that differ are announced: if one switch flips in a list of six and nothing else
    // changes, one dataChanged goes out. It names no roles, so the view reads them all again.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
}

// A flat list: items have no children, so a valid parent reports 0 rows.
int InOutSettingRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InOutSettingRowModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, out-of-range and nested indexes, so the at() below stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case TrailingTextRole:
        return row.trailingText;
    case HasToggleRole:
        return row.hasToggle;
    case IsOnRole:
        return row.isOn;
    case ExpandedRole:
        return row.expanded;
    case ShowsTipRole:
        return row.showsTip;
    default:
        return {};
    }
}

QHash<int, QByteArray> InOutSettingRowModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"},
        {TrailingTextRole, "trailingText"}, {HasToggleRole, "hasToggle"}, {IsOnRole, "isOn"},
        {ExpandedRole, "expanded"}, {ShowsTipRole, "showsTip"}};
    return names;
}

// The device code is stored in upper case because isTk650() and isTk331() compare it exactly.
// m_inputs must stay declared before m_page and m_outputMode, which read from it after the move.
OutputSubSettingController::OutputSubSettingController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_page{.deviceCode = m_inputs.deviceCode.toUpper(),
          .subType = m_inputs.subType,
          .rows = outputSettingRowsFor(m_inputs.deviceCode.toUpper(), m_inputs.subType)}
    , m_outputMode(outputModeForSubType(m_inputs.subType))
{
    Q_ASSERT(m_inputs.interceptor);
    m_upkeep = std::make_unique<InOutPageUpkeep>(
        m_inputs.events, this, [this] { reload(true); }, [this] { changed(); });
    changed();
}

// The unique_ptr to InOutPageUpkeep needs the complete type here; the header only declares it.
OutputSubSettingController::~OutputSubSettingController() = default;

QString OutputSubSettingController::title() const
{
    return translated(outputSubSettingTitleKey(m_page.subType));
}

// The open row is remembered by label and looked up on each call. The pointer returned leads into
// m_page.rows, so it must not outlive a change to that list. Null means that no row was tapped
// yet.
const OutputSettingRow *OutputSubSettingController::expandedRow() const
{
    if (!m_expandedLabel)
        return nullptr;
    for (const OutputSettingRow &row : m_page.rows) {
        if (row.label == *m_expandedLabel)
            return &row;
    }
    return nullptr;
}

int OutputSubSettingController::expandedIndex() const
{
    const OutputSettingRow *row = expandedRow();
    // The row's position comes from pointer distance, which holds because expandedRow() returns an
    // element of this same list.
    return row ? int(row - m_page.rows.constData()) : -1;
}

// Picks the panel from the open row's control type first and its field second. The order of the
// checks matters: the linked select rows are recognised before the test for empty options, as
// their panels take their choices from other lists.
int OutputSubSettingController::panelKind() const
{
    const OutputSettingRow *row = expandedRow();
    if (!row)
        return NoPanel;
    const int info = row->description.isEmpty() ? NoPanel : InfoPanel;
    if (std::holds_alternative<SwitchRow>(row->control))
        return info;
    if (std::holds_alternative<SwitchSelectRow>(row->control)) {
        // On these models the level is chosen in a dialog, so the row never opens a radio list
        // beneath it.
        if (row->field == F::preoutLevelInfo && isPreoutLevelPopupModel(m_page.deviceCode))
            return info;
        // The levels are offered only while the pre-out level is switched on; when off, the row
        // shows its description, if it has one.
        return outputBoolValue(m_setting, F::isPreoutLevelOnOff) ? RadioPanel : info;
    }
    if (std::holds_alternative<SelectRow>(row->control)) {
        if (isLinked(*row, F::maxSamplingRate, F::samplingRate))
            return PcmPanel;
        if (isLinked(*row, F::opticalMsb, F::opticalLsb))
            return OpticalPanel;
        if (outputOptionsFor(*row, m_page).isEmpty())
            return NoPanel;
        if (row->field == F::dsdUpSamplingMode)
            return DsdUpsamplingPanel;
        return row->field == F::javs ? I2sModePanel : RadioPanel;
    }
    // These two fields are the ones minus() and plus() can step, so other up-down rows get no
    // panel.
    if (std::holds_alternative<UpDownRow>(row->control))
        return row->field == F::codecTrim || row->field == F::opticalLevel ? UpDownPanel : NoPanel;
    // Only rows that are neither switch, select nor up-down get this far.
    if (row->field == F::balanceValue)
        return BalancePanel;
    return row->field == F::volumeMinLevel ? VolumeLevelPanel : NoPanel;
}

QString OutputSubSettingController::panelMessage() const
{
    const OutputSettingRow *row = expandedRow();
    return row ? translated(row->description) : QString();
}

QStringList OutputSubSettingController::panelOptions() const
{
    const OutputSettingRow *row = expandedRow();
    return row ? outputOptionsFor(*row, m_page) : QStringList();
}

int OutputSubSettingController::panelSelectedIndex() const
{
    const OutputSettingRow *row = expandedRow();
    if (!row)
        return -1;
    // For a switch-with-levels row the stored number already is the option's position.
    if (std::holds_alternative<SwitchSelectRow>(row->control))
        return int(outputIntValue(m_setting, row->field));
    return outputSelectedIndex(*row, outputOptionsFor(*row, m_page), m_setting);
}

QString OutputSubSettingController::panelValueText() const
{
    const OutputSettingRow *row = expandedRow();
    if (!row)
        return {};
    QString text = outputUpDownLabel(row->field, m_setting);
    // chop() empties a text shorter than three characters instead of failing. panelUnit() supplies
    // the part cut off here.
    if (row->field == F::codecTrim)
        text.chop(3); // the unit stands apart in the panel
    return text;
}

QString OutputSubSettingController::panelUnit() const
{
    const OutputSettingRow *row = expandedRow();
    return row && row->field == F::codecTrim ? u"dB"_s : QString();
}

int OutputSubSettingController::maxRateIndex() const
{
    return int(outputIntValue(m_setting, F::maxSamplingRate));
}

QStringList OutputSubSettingController::maxRateOptions() const
{
    return maxSamplingRateLabels();
}

// The rates offered depend on the chosen maximum, so this list can be shorter than
// resampleRateLabels() and its positions need not match the stored ones.
QStringList OutputSubSettingController::rateOptions() const
{
    return filteredResampleRateValues(maxRateIndex());
}

// The record stores a position in the full rate list, while the panel shows the filtered one, so
// the label serves as the link. If the filter leaves out one entry before stored position 3, the
// result is 2. A rate outside the full list, or one filtered out, gives -1.
int OutputSubSettingController::rateSelectedIndex() const
{
    const qint64 rate = outputIntValue(m_setting, F::samplingRate);
    const QStringList rates = resampleRateLabels();
    if (rate < 0 || rate >= rates.size())
        return -1;
    return int(rateOptions().indexOf(rates.at(rate)));
}

bool OutputSubSettingController::mqaResampling() const
{
    return outputBoolValue(m_setting, F::mqaResampling);
}

QStringList OutputSubSettingController::wordLengthOptions() const
{
    return opticalWordLengthLabels();
}

QStringList OutputSubSettingController::frequencyOptions() const
{
    return opticalFrequencyLabels();
}

int OutputSubSettingController::wordLengthIndex() const
{
    return int(outputIntValue(m_setting, F::opticalMsb));
}

int OutputSubSettingController::frequencyIndex() const
{
    return int(outputIntValue(m_setting, F::opticalLsb));
}

int OutputSubSettingController::balanceValue() const
{
    return int(outputIntValue(m_setting, F::balanceValue));
}

// 25 is the centre and the distance from it is shown on one side: 20 gives "L5, R0", 25 gives "L0,
// R0" and 50 gives "L0, R25".
QString OutputSubSettingController::balanceText() const
{
    const int v = balanceValue();
    return translated(u"balance_value"_s)
        + u" : L%1, R%2"_s.arg(v < 25 ? 25 - v : 0).arg(v > 25 ? v - 25 : 0);
}

int OutputSubSettingController::minLevel() const
{
    return int(outputIntValue(m_setting, F::volumeMinLevel));
}

int OutputSubSettingController::maxLevel() const
{
    return int(outputIntValue(m_setting, F::volumeMaxLevel));
}

bool OutputSubSettingController::isTk650() const
{
    return m_page.deviceCode == u"TK650"_s;
}

bool OutputSubSettingController::isTk331() const
{
    return m_page.deviceCode == u"TK331"_s;
}

// Every change to the record or the open row has to end here, since the row model holds finished
// texts and flags and does not follow m_setting by itself.
void OutputSubSettingController::changed()
{
    QList<InOutSettingRowModel::Row> rows;
    const OutputSettingRow *open = expandedRow();
    const QString fixed = translated(u"volume_table_fixed"_s);
    for (const OutputSettingRow &row : m_page.rows) {
        // Comparing addresses works because `open` points into the same list that is walked here.
        InOutSettingRowModel::Row shown{.title = translated(row.label), .expanded = &row == open};
        if (std::holds_alternative<SwitchRow>(row.control)) {
            shown.hasToggle = true;
            shown.isOn = outputBoolValue(m_setting, row.field);
        } else if (std::holds_alternative<SwitchSelectRow>(row.control)) {
            shown.hasToggle = true;
            // The row's own field holds the level, so its switch is read from isPreoutLevelOnOff
            // instead.
            shown.isOn = outputBoolValue(m_setting, F::isPreoutLevelOnOff);
        } else {
            if (std::holds_alternative<SelectRow>(row.control))
                shown.trailingText = outputSelectLabel(row, m_page, m_setting, fixed);
            else if (std::holds_alternative<SliderRow>(row.control))
                shown.trailingText = outputSliderLabel(row, m_setting);
            else
                shown.trailingText = outputUpDownLabel(row.field, m_setting);
            // Only the open row can carry the tip mark, and only if a tip exists for it; switch
            // rows never reach this.
            shown.showsTip = shown.expanded
                && !outputTipMessageKey(row, m_page.deviceCode, m_page.subType).isEmpty();
        }
        rows.append(shown);
    }
    m_rowModel.setRows(std::move(rows));
    Q_EMIT stateChanged();
}

// The shared last step of the panel methods: it stores the new record and refreshes the page. It
// does not check ranges, so callers limit their values beforehand.
void OutputSubSettingController::edit(const LocalOutputSetting &next)
{
    if (!m_setting)
        return;
    m_setting = next;
    changed();
}

void OutputSubSettingController::selectRow(int index)
{
    if (index < 0 || index >= m_page.rows.size())
        return;
    const OutputSettingRow &row = m_page.rows.at(index);
    // The volume table is locked while the pre-out level is on. Returning before m_expandedLabel
    // is set leaves the previously open row open.
    if (row.field == F::volumeTable && outputBoolValue(m_setting, F::isPreoutLevelOnOff)) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"disable_preout_level"_s);
        return;
    }
    // The row opens even when no record was read; only the switching below needs one. A second tap
    // does not close it.
    m_expandedLabel = row.label;
    if (m_setting && std::holds_alternative<SwitchRow>(row.control)) {
        m_setting = withOutputToggled(*m_setting, m_page.rows, row.field);
    } else if (std::holds_alternative<SwitchSelectRow>(row.control)) {
        if (row.field == F::preoutLevelInfo && isPreoutLevelPopupModel(m_page.deviceCode)) {
            handlePreoutSwitchSelect(index);
        } else if (m_setting) {
            m_setting = withOutputToggled(*m_setting, m_page.rows, F::isPreoutLevelOnOff);
        }
    }
    // Also runs when a picker was just started, so the row shows as open behind the dialog; the
    // picker calls changed() again when it ends.
    changed();
}

void OutputSubSettingController::handlePreoutSwitchSelect(int index)
{
    // Without a record read there is nothing to put a level into: a level chosen then would
    // go out with every other option at its default.
    if (!m_setting)
        return;
    // A level that is off, or that was on when last read, leads to the picker. Traced for a record
    // read as on: the first tap opens the picker, closing it clears m_loadedPreoutOn, and the next
    // tap, with the level still on, skips this branch and switches it off.
    if (!m_setting->isPreoutLevelOnOff || m_loadedPreoutOn) {
        detach(openPreoutLevelPicker(index), u"in/out pre-out level picker"_s);
        return;
    }
    m_setting = withOutputToggled(*m_setting, m_page.rows, F::isPreoutLevelOnOff);
}

// Asks for a pre-out level and puts it into the working copy. m_pickerOpen keeps a second tap from
// stacking another dialog.
QCoro::Task<> OutputSubSettingController::openPreoutLevelPicker(int index)
{
    if (m_pickerOpen || !m_inputs.dialogs || index < 0 || index >= m_page.rows.size())
        co_return;
    const OutputSettingRow row = m_page.rows.at(index);
    const QStringList options = outputOptionsFor(row, m_page);
    // Besides having nothing to offer, an empty list would give the clamp below an upper bound of
    // -1, under its lower bound of 0.
    if (options.isEmpty())
        co_return;
    // A stored level outside the list still preselects an entry: with four options, 7 starts at 3.
    const int initial
        = int(std::clamp<qint64>(outputIntValue(m_setting, row.field), 0, options.size() - 1));
    QList<VuruzIridoPickerOption<int>> choices;
    for (int i = 0; i < options.size(); ++i)
        choices.append({i, options.at(i)});
    m_pickerOpen = true;
    QPointer<OutputSubSettingController> self(this);
    QCoro::Task<std::optional<int>> picking
        = m_inputs.dialogs->showVuruzIridoPickerDialog<int>(translated(u"cancel"_s),
            translated(u"confirm"_s), initial, std::move(choices), translated(row.label));
    const std::optional<int> chosen = co_await std::move(picking);
    if (!self)
        co_return;
    m_pickerOpen = false;
    // Cleared on cancel as well, so the next tap on a level that is on switches it off instead of
    // asking again. A successful read sets it anew.
    m_loadedPreoutOn = false;
    // Uses the record as it is now, not as it was when the dialog opened, because a read may have
    // replaced it during the wait. A cancelled dialog gives no value and changes nothing.
    if (chosen && m_setting) {
        m_setting = applyVolumeExclusion(*m_setting, m_page.rows, std::nullopt, true)
                        .copyWith({.preoutLevelInfo = *chosen});
    }
    changed();
}

// Does nothing for a row without a tip, so a call for any index is harmless.
void OutputSubSettingController::showTip(int index)
{
    if (index < 0 || index >= m_page.rows.size() || !m_inputs.dialogs)
        return;
    const OutputSettingRow &row = m_page.rows.at(index);
    const QString key = outputTipMessageKey(row, m_page.deviceCode, m_page.subType);
    if (key.isEmpty())
        return;
    detach(m_inputs.dialogs->showOrviaDialog({.title = translated(row.label),
               .message = translated(key),
               .confirmText = translated(u"confirm"_s)}),
        u"in/out tip"_s);
}

// Stores the choice in the form its field uses: the DSD mode as the option's text, the volume
// table as a number converted from that text, and the rest as the position in the list. A new
// select field whose options do not line up with its stored numbers needs its own branch.
void OutputSubSettingController::choosePanelOption(int index)
{
    const OutputSettingRow *row = expandedRow();
    if (!row || !m_setting)
        return;
    const QStringList options = outputOptionsFor(*row, m_page);
    if (index < 0 || index >= options.size())
        return;
    if (row->field == F::dsdUpSamplingMode)
        edit(m_setting->copyWith({.dsdUpSamplingMode = options.at(index)}));
    else if (row->field == F::volumeTable)
        edit(withOutputInt(*m_setting, F::volumeTable, speakerValueToIndex(options.at(index))));
    else
        edit(withOutputInt(*m_setting, row->field, index));
}

void OutputSubSettingController::chooseMaxRate(int index)
{
    if (!m_setting)
        return;
    const LocalOutputSetting capped = withOutputInt(*m_setting, F::maxSamplingRate, index);
    // The sampling rate is refitted to the new maximum in the same edit, so the page is never
    // signalled with the cap changed and the old rate still waiting to be adjusted.
    edit(capped.copyWith({.samplingRate = refitSamplingRate(index, capped.samplingRate)}));
}

// Takes the label because a position in the filtered list would name a different rate in the full
// list, which is what the record counts in. An unknown label is ignored.
void OutputSubSettingController::chooseRate(const QString &label)
{
    const qsizetype position = resampleRateLabels().indexOf(label);
    if (!m_setting || position < 0)
        return;
    edit(withOutputInt(*m_setting, F::samplingRate, position));
}

void OutputSubSettingController::toggleMqaResampling()
{
    if (m_setting)
        edit(withOutputInt(*m_setting, F::mqaResampling, mqaResampling() ? 0 : 1));
}

void OutputSubSettingController::chooseWordLength(int index)
{
    if (m_setting && index >= 0 && index < opticalWordLengthLabels().size())
        edit(withOutputInt(*m_setting, F::opticalMsb, index));
}

void OutputSubSettingController::chooseFrequency(int index)
{
    if (m_setting && index >= 0 && index < opticalFrequencyLabels().size())
        edit(withOutputInt(*m_setting, F::opticalLsb, index));
}

// The trim runs against its stored number: minus raises codecTrim, so 4 becomes 5, and stops at
// 10. The optical level goes the plain way down and stops at 0.
void OutputSubSettingController::minus()
{
    const OutputSettingRow *row = expandedRow();
    if (!row || !m_setting)
        return;
    if (row->field == F::codecTrim && m_setting->codecTrim < 10)
        edit(m_setting->copyWith({.codecTrim = m_setting->codecTrim + 1}));
    else if (row->field == F::opticalLevel && m_setting->opticalLevel > 0)
        edit(m_setting->copyWith({.opticalLevel = m_setting->opticalLevel - 1}));
}

// Mirrors minus(): codecTrim falls towards 0, while opticalLevel rises to 40 at most. At a limit
// nothing is edited and no signal goes out.
void OutputSubSettingController::plus()
{
    const OutputSettingRow *row = expandedRow();
    if (!row || !m_setting)
        return;
    if (row->field == F::codecTrim && m_setting->codecTrim > 0)
        edit(m_setting->copyWith({.codecTrim = m_setting->codecTrim - 1}));
    else if (row->field == F::opticalLevel && m_setting->opticalLevel < 40)
        edit(m_setting->copyWith({.opticalLevel = m_setting->opticalLevel + 1}));
}

void OutputSubSettingController::setBalance(int value)
{
    if (m_setting)
        edit(m_setting->copyWith({.balanceValue = std::clamp(value, 0, 50)}));
}

// Relies on the clamp in setBalance(): from 49, a step of 5 asks for 54 and ends at 50.
void OutputSubSettingController::nudgeBalance(int step)
{
    setBalance(balanceValue() + step);
}

// Each level is limited on its own: 25 becomes 20 and -1 becomes 0.
void OutputSubSettingController::setVolumeLevels(int minLevel, int maxLevel)
{
    if (m_setting) {
        edit(m_setting->copyWith({.volumeMinLevel = std::clamp(minLevel, 0, 20),
            .volumeMaxLevel = std::clamp(maxLevel, 0, 20)}));
    }
}

void OutputSubSettingController::apply()
{
    detach(applyNow(), u"in/out output page apply"_s);
}

QCoro::Task<bool> OutputSubSettingController::applyNow()
{
    if (!m_setting || m_applying)
        co_return false;
    // A snapshot: edits made while the write is under way stay in m_setting, but the callbacks
    // below report what was actually sent.
    const LocalOutputSetting written = *m_setting;
    const bool usbMode = m_outputMode == 3;
    const qint64 watched = usbMode ? written.usbVolume : written.digitalVolume;
    // Worked out before the wait, because a read that finishes during the write would overwrite
    // the loaded volumes. With 30 read and 40 in the record it is true; with 30 in both, the
    // volume callback is skipped.
    const bool watchedChanged = watched != (usbMode ? m_loadedUsbVolume : m_loadedDigitalVolume);
    m_applying = true;
    Q_EMIT stateChanged();
    QPointer<OutputSubSettingController> self(this);
    QCoro::Task<bool> writing = m_inputs.interceptor->setOutputSetting(written, m_outputMode);
    const bool sent = co_await std::move(writing);
    if (!self)
        co_return sent;
    m_applying = false;
    Q_EMIT stateChanged();
    // On failure the page stays open with its edits, and Apply is available again for another try.
    if (!sent) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"in_out_setting_write_failed"_s);
        co_return false;
    }
    if (watchedChanged && m_inputs.applyFromDigitalVolume)
        m_inputs.applyFromDigitalVolume(int(watched));
    if (m_inputs.applyPreoutBlocked)
        m_inputs.applyPreoutBlocked(written.isPreoutLevelOnOff);
    if (m_inputs.refreshVolumeMeta)
        m_inputs.refreshVolumeMeta();
    // Runs last, after the volume steps, since it leaves the page.
    if (m_inputs.close)
        m_inputs.close();
    co_return true;
}

void OutputSubSettingController::reload(bool silent)
{
    detach(load(silent), u"in/out output page read"_s);
}

QCoro::Task<> OutputSubSettingController::load(bool silent)
{
    const int generation = ++m_readGeneration;
    // A quiet read leaves the loading flag alone; one already set by an earlier read is cleared by
    // the newest read when it ends.
    if (!silent && !m_loading) {
        m_loading = true;
        Q_EMIT stateChanged();
    }
    QPointer<OutputSubSettingController> self(this);
    QCoro::Task<std::optional<LocalOutputSetting>> reading
        = m_inputs.interceptor->fetchOutputSetting(m_outputMode);
    const std::optional<LocalOutputSetting> read = co_await std::move(reading);
    // A newer read was started meanwhile: its answer is the one to show.
    if (!self || generation != m_readGeneration)
        co_return;
    m_loading = false;
    if (read) {
        // A quiet read (the output changed, the window came back) keeps the user's edits.
        m_setting = silent && m_setting && m_readSetting
            ? withEditsKept(*read, *m_readSetting, *m_setting)
            : *read;
        // Must come after the merge, which compares against the previous read.
        m_readSetting = read;
        // Taken from the answer itself and not from the merged record, so a volume the user edited
        // still counts as changed in applyNow().
        m_loadedDigitalVolume = read->digitalVolume;
        m_loadedUsbVolume = read->usbVolume;
        m_loadedPreoutOn = read->isPreoutLevelOnOff;
    } else if (!silent && m_inputs.toasts) {
        m_inputs.toasts->showKey(u"in_out_setting_read_failed"_s);
    }
    // Needed after a failed read too, as it is what tells the page that loading has ended. The
    // working copy is then as it was before the read.
    changed();
}

} // namespace orvia

#include "moc_output_sub_setting_controller.cpp"
