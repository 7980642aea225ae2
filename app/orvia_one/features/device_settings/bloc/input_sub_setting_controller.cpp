/*
 * Turns the model's input options into switch rows and carries the user's changes from a tap to
 * the write. toggle() changes the working record m_setting, changed() rebuilds the row model from
 * it, and applyNow() hands it to the interceptor. load() fills that record and keeps the answer in
 * m_readSetting, which a later quiet read is merged against. Both coroutines test a QPointer after
 * their wait, because the page can be destroyed meanwhile.
 */
#include "orvia_one/features/device_settings/bloc/input_sub_setting_controller.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/in_out_page_upkeep.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/in_out_setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// earcPowerInfo is stored inverted: 0 shows as on, while earcConnected shows as on at 1.
// withInputToggled() has to follow the same encoding, or a tap would not flip the switch shown.
bool inputSettingIsOn(const LocalInputSetting &setting, InputSettingField field)
{
    switch (field) {
    case InputSettingField::earcPowerInfo:
        return setting.earcPowerInfo == 0;
    case InputSettingField::earcConnected:
        return setting.earcConnected == 1;
    case InputSettingField::rateDetect:
        return setting.rateDetect;
    case InputSettingField::analogBypass:
        return setting.isAnalogBypass;
    case InputSettingField::lineInBypass:
        return setting.isLineInByPass;
    }
    return false;
}

// Returns a changed copy and leaves `setting` alone. For example, earcPowerInfo 0 (on) becomes 1
// (off), while earcConnected 0 (off) becomes 1 (on).
LocalInputSetting withInputToggled(const LocalInputSetting &setting, InputSettingField field)
{
    switch (field) {
    case InputSettingField::earcPowerInfo:
        return setting.copyWith({.earcPowerInfo = setting.earcPowerInfo == 0 ? 1 : 0});
    case InputSettingField::earcConnected:
        return setting.copyWith({.earcConnected = setting.earcConnected == 0 ? 1 : 0});
    case InputSettingField::rateDetect:
        return setting.copyWith({.rateDetect = !setting.rateDetect});
    case InputSettingField::analogBypass:
        return setting.copyWith({.isAnalogBypass = !setting.isAnalogBypass});
    case InputSettingField::lineInBypass:
        return setting.copyWith({.isLineInByPass = !setting.isLineInByPass});
    }
    return setting;
}

// The rows are looked up from m_inputs after `inputs` was moved into it, so m_inputs must stay
// declared before m_rows.
InputSubSettingController::InputSubSettingController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_rows(inputSettingRowsFor(m_inputs.modelCode.toUpper()))
{
    Q_ASSERT(m_inputs.interceptor);
    m_upkeep = std::make_unique<InOutPageUpkeep>(
        m_inputs.events, this, [this] { reload(true); }, [this] { changed(); });
    changed();
}

// Defined here because the header only sees InOutPageUpkeep declared, and unique_ptr needs the
// full type to delete it.
InputSubSettingController::~InputSubSettingController() = default;

// An open row without a description gives -1, so a row can be marked expanded while no explanation
// is shown.
int InputSubSettingController::explainedIndex() const
{
    if (!m_expandedLabel)
        return -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).label == *m_expandedLabel)
            return m_rows.at(i).description.isEmpty() ? -1 : int(i);
    }
    return -1;
}

QString InputSubSettingController::explanation() const
{
    const int index = explainedIndex();
    return index < 0 ? QString() : qtTrId(m_rows.at(index).description.toUtf8().constData());
}

void InputSubSettingController::changed()
{
    QList<InOutSettingRowModel::Row> rows;
    for (const InputSettingRow &row : m_rows) {
        rows.append({.title = qtTrId(row.label.toUtf8().constData()),
            .hasToggle = true,
            .isOn = inputSettingIsOn(m_setting, row.field),
            .expanded = m_expandedLabel == row.label});
    }
    m_rowModel.setRows(std::move(rows));
    Q_EMIT stateChanged();
}

void InputSubSettingController::toggle(int index)
{
    // Before the first successful read a tap does not even open the row. Later, a second tap on
    // the open row switches it back but leaves it open.
    if (!m_read || index < 0 || index >= m_rows.size())
        return;
    m_expandedLabel = m_rows.at(index).label;
    m_setting = withInputToggled(m_setting, m_rows.at(index).field);
    changed();
}

void InputSubSettingController::apply()
{
    detach(applyNow(), u"in/out input page apply"_s);
}

QCoro::Task<bool> InputSubSettingController::applyNow()
{
    if (!m_read || m_applying)
        co_return false;
    // Set before the wait, so that a second Apply during the write stops at the check above.
    m_applying = true;
    Q_EMIT stateChanged();
    QPointer<InputSubSettingController> self(this);
    QCoro::Task<bool> writing = m_inputs.interceptor->setInputSetting(m_setting);
    const bool sent = co_await std::move(writing);
    if (!self)
        co_return sent;
    m_applying = false;
    Q_EMIT stateChanged();
    if (!sent) {
        if (m_inputs.toasts)
            m_inputs.toasts->showKey(u"in_out_setting_write_failed"_s);
        co_return false;
    }
    if (m_inputs.close)
        m_inputs.close();
    co_return true;
}

void InputSubSettingController::reload(bool silent)
{
    detach(load(silent), u"in/out input page read"_s);
}

QCoro::Task<> InputSubSettingController::load(bool silent)
{
    // Each read takes its number before waiting; if 2 starts while 1 is pending, the answer to 1
    // is dropped below.
    const int generation = ++m_readGeneration;
    if (!silent && !m_loading) {
        m_loading = true;
        Q_EMIT stateChanged();
    }
    QPointer<InputSubSettingController> self(this);
    QCoro::Task<std::optional<LocalInputSetting>> reading
        = m_inputs.interceptor->fetchInputSetting();
    const std::optional<LocalInputSetting> read = co_await std::move(reading);
    if (!self || generation != m_readGeneration)
        co_return;
    m_loading = false;
    if (read) {
        // A quiet read (the output changed, the window came back) keeps the user's edits.
        m_setting = silent && m_read ? withEditsKept(*read, m_readSetting, m_setting) : *read;
        // Replaced only after the merge above, which needs the previous read to tell the edits
        // apart.
        m_readSetting = *read;
        m_read = true;
    } else if (!m_read) {
        // Shown as the default record, but not editable: see the class comment.
        m_setting = LocalInputSetting{};
        if (!silent && m_inputs.toasts)
            m_inputs.toasts->showKey(u"in_out_setting_read_failed"_s);
    }
    changed();
}

} // namespace orvia

#include "moc_input_sub_setting_controller.cpp"
