/*
 * Runs the sleep-timer and VU-mode pickers as coroutines: check the connection, show a picker,
 * send the chosen value through the host's runKey. The object can be destroyed while a coroutine
 * is suspended, so a QPointer to it is tested after a co_await before members are used again. Once
 * a timer is accepted, the remaining minutes are read back, and setSleepRemaining starts or stops
 * the periodic read according to the value.
 */
#include "orvia_one/features/remote/bloc/remote_streamer_pickers.h"

#include "core/detach.h"
#include "orvia_one/features/remote/bloc/remote_control_rules.h"
#include "ui_kit/dialog_service.h"
#include "usecases/remote_control_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteStreamerPickers::RemoteStreamerPickers(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{ }

RemoteStreamerPickers::~RemoteStreamerPickers()
{
    m_sleepPoll.cancel();
}

QString RemoteStreamerPickers::sleepSubLabel() const
{
    return m_sleepRemaining >= 1 ? QString::number(m_sleepRemaining) + u"min"_s : QString();
}

QCoro::Task<> RemoteStreamerPickers::runTimer()
{
    if (!isConnected()) {
        toast("remote_not_connected");
        co_return;
    }
    if (!m_inputs.dialogs)
        co_return;
    QList<VuruzIridoPickerOption<int>> options;
    for (const SleepTimerOption &option : sleepTimerOptions())
        options.append({.value = option.value, .label = sleepTimerLabel(option)});
    QPointer<RemoteStreamerPickers> self(this);
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    QCoro::Task<std::optional<int>> picking
        = dialogs->showVuruzIridoPickerDialog<int>(qtTrId("cancel"), qtTrId("confirm"),
            std::clamp(m_timerOption, 1, 10), options, qtTrId("remote_timer"));
    const std::optional<int> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    const int option = *chosen;
    RemoteControlUseCases *remote = &m_inputs.remote;
    // The lambda captures the use cases and the option rather than this object, so the key can
    // still run if the pickers are gone by then.
    QCoro::Task<bool> sending
        = m_inputs.host.runKey([remote, option] { return remote->timer(option); });
    const bool sent = co_await std::move(sending);
    // A refused key leaves m_timerOption as it was, so the next picker opens on the last accepted
    // option. No toast is needed here, as runKey tells the refusal itself.
    if (!self || !sent)
        co_return;
    m_timerOption = option;
    if (option == 1) {
        setSleepRemaining(0);
        co_return;
    }
    co_await loadSleepRemaining();
    // Minutes still at 0 after the first read get one more read 400 ms later. If the first read
    // gave 30, the poll is already running and no recheck is needed.
    if (!self || m_sleepRemaining != 0)
        co_return;
    Clock &clock = m_inputs.clock;
    co_await clock.delay(SleepRecheck);
    if (self)
        co_await self->loadSleepRemaining();
}

QCoro::Task<> RemoteStreamerPickers::loadSleepRemaining()
{
    if (!isConnected())
        co_return;
    QPointer<RemoteStreamerPickers> self(this);
    const ResultValue<int> result = co_await m_inputs.remote.fetchSleepTimer();
    // A failed read keeps the last known minutes and leaves a running poll alone. A read without
    // error or data counts as 0, which ends the poll.
    if (!self || result.error)
        co_return;
    setSleepRemaining(result.data.value_or(0));
}

void RemoteStreamerPickers::setSleepRemaining(int minutes)
{
    const int value = std::max(minutes, 0);
    if (value != m_sleepRemaining) {
        m_sleepRemaining = value;
        Q_EMIT sleepChanged();
    }
    if (value == 0) {
        m_sleepPoll.cancel();
        return;
    }
    // The poll's own reads come back through here, so a running timer is kept rather than made
    // anew with every value.
    if (!m_sleepPoll.isActive()) {
        m_sleepPoll = m_inputs.clock.periodic(
            SleepPoll, this, [this] { detach(loadSleepRemaining(), u"remote.sleepPoll"_s); });
    }
}

QCoro::Task<> RemoteStreamerPickers::runVuMode()
{
    if (!isConnected()) {
        toast("remote_not_connected");
        co_return;
    }
    QPointer<RemoteStreamerPickers> self(this);
    const ResultValue<VuModeData> result = co_await m_inputs.remote.fetchVuMode();
    if (!self)
        co_return;
    if (result.error || !result.data || result.data->arr.isEmpty()) {
        toast("not_support_mode");
        co_return;
    }
    if (!m_inputs.dialogs)
        co_return;
    const QStringList labels = vuModeLabels(result.data->arr);
    QList<VuruzIridoPickerOption<int>> options;
    // An option's value is its position in the label list, so picking the third label sends mode
    // 2.
    for (qsizetype i = 0; i < labels.size(); ++i)
        options.append({.value = int(i), .label = labels.at(i)});
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    QCoro::Task<std::optional<int>> picking = dialogs->showVuruzIridoPickerDialog<int>(
        qtTrId("cancel"), qtTrId("confirm"), vuModeInitialIndex(result.data->vuMode, labels.size()),
        options, qtTrId("remote_vu_mode"));
    const std::optional<int> chosen = co_await std::move(picking);
    if (!self || !chosen)
        co_return;
    const int mode = *chosen;
    RemoteControlUseCases *remote = &m_inputs.remote;
    QCoro::Task<bool> sending
        = m_inputs.host.runKey([remote, mode] { return remote->setVuMode(mode); });
    co_await std::move(sending);
}

} // namespace orvia

#include "moc_remote_streamer_pickers.cpp"
