/*
 * Drives the amplifier settings screen: it derives the shown texts and values from two blocs,
 * opens the dialogs and sends what the user confirms. The settings and firmware go through its own
 * AmpSettingBloc, while the max output is read from and written to the remote amplifier's bloc. A
 * change runs from an open call through a dialog to send(), which waits for the bloc's reply and
 * shows a toast on failure. Since the view may go while a dialog or reply is awaited, the
 * coroutines hold it by QPointer and check that before going on.
 */
#include "orvia_one/features/remote/bloc/amp_setting_view.h"

#include "core/detach.h"
#include "orvia_one/features/remote/bloc/amp_setting_maths.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl KeyValueContent(u"qrc:/Orvia/Features/Remote/AmpKeyValueList.qml"_s);
const QUrl PowerModeContent(u"qrc:/Orvia/Features/Remote/AmpPowerModeContent.qml"_s);
const QUrl AutoShutdownContent(u"qrc:/Orvia/Features/Remote/AmpAutoShutdownContent.qml"_s);
const QUrl ProgressContent(u"qrc:/Orvia/Features/Remote/AmpUpdateProgressDialog.qml"_s);

// Which setting a confirmed dialog changes.
enum Setting { FuncMode, PureLock, PowerMode, AutoShutdown, VolSpeed };

QString trId(const char *key)
{
    return qtTrId(key);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// --- Key-value rows ---

AmpKeyValueModel::AmpKeyValueModel(QList<Row> rows, QObject *parent)
    : QAbstractListModel(parent), m_rows(std::move(rows))
{ }

int AmpKeyValueModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AmpKeyValueModel::data(const QModelIndex &index, int role) const
{
    // Refuses invalid, foreign or nested indexes before the row is used to read the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case ValueRole:
        // Absent and empty values both read N/A, so the optional is dereferenced only when it
        // holds text.
        return row.value.value_or(QString()).isEmpty() ? u"N/A"_s : *row.value;
    case BoxedRole:
        // Marks every second row, starting with the second one.
        return index.row() % 2 == 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> AmpKeyValueModel::roleNames() const
{
    return {{KeyRole, "key"}, {ValueRole, "value"}, {BoxedRole, "boxed"}};
}

// --- Dialog choices ---

AmpSettingChoice::AmpSettingChoice(QObject *parent) : QObject(parent)
{ }

AmpSettingChoice *AmpSettingChoice::forAutoShutdown(std::optional<qint64> period, QObject *parent)
{
    auto *choice = new AmpSettingChoice(parent);
    const qint64 hours = period.value_or(0);
    // An absent period counts as 0, so off.
    choice->m_on = hours > 0;
    // The hours are set even when off, so turning on starts from a valid count. A period above 0
    // but under MinHours is raised to MinHours, and the upper limit is applied in 64 bits before
    // the narrowing to int.
    choice->m_hours = hours >= MinHours ? int(std::min<qint64>(hours, MaxHours)) : MinHours;
    return choice;
}

void AmpSettingChoice::select(int value)
{
    // Selecting the same value again emits nothing.
    if (m_selected == value)
        return;
    m_selected = value;
    Q_EMIT changed();
}

QString AmpSettingChoice::hoursText() const
{
    return m_on ? QString::number(m_hours) + u" Hour"_s : u"OFF"_s;
}

void AmpSettingChoice::turnOn()
{
    if (m_on)
        return;
    m_on = true;
    Q_EMIT changed();
}

void AmpSettingChoice::turnOff()
{
    if (!m_on)
        return;
    // The hours stay as they were, so turning on again brings them back.
    m_on = false;
    Q_EMIT changed();
}

void AmpSettingChoice::stepHours(int step)
{
    // Steps also count while off. At a limit the clamp gives the same hours back, and no signal
    // goes out.
    const int hours = std::clamp(m_hours + step, MinHours, MaxHours);
    if (hours == m_hours)
        return;
    m_hours = hours;
    Q_EMIT changed();
}

// --- Update progress ---

AmpUpdateProgress::AmpUpdateProgress(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
    m_tick = m_clock.periodic(Tick, this, [this] { advance(); });
}

void AmpUpdateProgress::advance()
{
    // The clamp makes the last step land on exactly 100, which ends the run below.
    m_progress = std::clamp(m_progress + Step, 0.0, 100.0);
    Q_EMIT progressChanged();
    if (m_progress < 100)
        return;
    // The tick must stop before the closing timer starts; another tick would still find 100 and
    // start that timer again. The delay leaves the full bar on show before finished() is emitted.
    m_tick.cancel();
    m_close = m_clock.singleShot(CloseDelay, this, [this] { Q_EMIT finished(); });
}

// --- Settings view ---

AmpSettingView::AmpSettingView(const AmpSettingScreenInputs &inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{
    if (m_inputs.remoteAmp) {
        // Address and model are taken once here; a later state of the remote amplifier only
        // signals the max output.
        m_ip = m_inputs.remoteAmp->ampIp();
        m_model = m_inputs.remoteAmp->ampModel();
        connect(
            m_inputs.remoteAmp, &BlocBase::stateChanged, this, &AmpSettingView::maxOutputChanged);
    }
    if (m_inputs.makeBloc)
        m_bloc = m_inputs.makeBloc();
    if (m_bloc) {
        // Connected before the fetch is added, so no state it brings is missed.
        connect(m_bloc.get(), &BlocBase::stateChanged, this, &AmpSettingView::changed);
        m_bloc->blocToFetch();
    }
}

AmpSettingView::~AmpSettingView()
{
    // Closing comes before the members are destroyed; a request made on a closed bloc gets the
    // empty result at once.
    if (m_bloc)
        m_bloc->close();
}

const std::optional<AmpAllData> &AmpSettingView::all() const
{
    // Gives the reference something lasting to point to when there is no bloc. Callers read the
    // result at once and do not hold it across a co_await, as the state may be replaced meanwhile.
    static const std::optional<AmpAllData> none;
    return m_bloc ? m_bloc->state().ampAll : none;
}

bool AmpSettingView::isLoading() const
{
    // Only the first read counts as loading: once there is data, a re-read leaves it on show.
    return m_bloc && m_bloc->state().status == AmpSettingStatus::loading && !all();
}

bool AmpSettingView::isConnected() const
{
    // An error status still counts as connected while an earlier read is held.
    return m_bloc && m_bloc->state().status != AmpSettingStatus::disconnected && all();
}

bool AmpSettingView::isTb190() const
{
    return m_model == u"TB190";
}

QString AmpSettingView::fwVersionText() const
{
    const QString version = all() ? all()->fw_version.value_or(QString()) : QString();
    return version.isEmpty() ? u"N/A"_s : version;
}

QString AmpSettingView::addressText() const
{
    // Falls back to the address the screen opened with until the amplifier has reported one.
    const QString resolved = m_bloc ? m_bloc->state().resolvedAddr.value_or(QString()) : QString();
    return resolved.isEmpty() ? m_ip : resolved;
}

int AmpSettingView::volSpeed() const
{
    return all() ? int(all()->volspeed.value_or(0)) : 0;
}

QString AmpSettingView::powerModeText() const
{
    // An absent or unknown mode shows a dash, not a guess at normal.
    const std::optional<qint64> mode = all() ? all()->powermode : std::nullopt;
    if (mode == 0)
        return trId("power_normal_mode");
    if (mode == 1)
        return trId("power_keep_alive_mode");
    return u"-"_s;
}

QString AmpSettingView::pureLockText() const
{
    // Before the first read an empty record stands in, which reads UNLOCK; apoText() likewise
    // reads OFF.
    return amp_setting::pureLockText(all().value_or(AmpAllData{}));
}

QString AmpSettingView::apoText() const
{
    return amp_setting::apoText(all().value_or(AmpAllData{}));
}

QString AmpSettingView::funcModeText() const
{
    const std::optional<qint64> mode = all() ? all()->funcmode : std::nullopt;
    // Only a reported 0 reads as off; an absent mode takes the speaker output text.
    return mode == 0 ? trId("amp_apo_off") : trId("function_speaker_output");
}

bool AmpSettingView::hasFirmwareUpdate() const
{
    return m_bloc && m_bloc->state().hasFirmwareUpdate();
}

int AmpSettingView::maxOutput() const
{
    // This value belongs to the remote amplifier's bloc, which is why the constructor ties
    // maxOutputChanged to that bloc.
    return m_inputs.remoteAmp ? m_inputs.remoteAmp->maxOutputIndex() : 0;
}

int AmpSettingView::minDb() const
{
    return amp_setting::maxOutputScaleFor(m_model).minDb;
}

int AmpSettingView::maxDb() const
{
    return amp_setting::maxOutputScaleFor(m_model).maxDb;
}

void AmpSettingView::shown()
{
    if (m_inputs.remoteAmp)
        m_inputs.remoteAmp->blocToSyncMaxOutput();
}

void AmpSettingView::close()
{
    if (m_inputs.router)
        m_inputs.router->pop();
}

QList<AmpKeyValueModel::Row> AmpSettingView::firmwareRows() const
{
    const AmpAllData data = all().value_or(AmpAllData{});
    QList<AmpKeyValueModel::Row> rows = {{u"sdk"_s, data.sdk_version},
        {u"chip cores"_s, data.chip_cores}, {u"chip revision"_s, data.chip_revision},
        {u"fw"_s, data.fw_version}, {u"main mcu"_s, data.main_mcu_version}};
    // Only the TB190 gets a row for a front controller.
    if (isTb190())
        rows.append({u"front mcu"_s, data.front_mcu_version});
    return rows;
}

QList<AmpKeyValueModel::Row> AmpSettingView::networkRows() const
{
    // A copy, so the rows keep the values of the moment the dialog opened.
    const AmpSettingState state = m_bloc ? m_bloc->state() : AmpSettingState{};
    return {{u"ssid"_s, state.resolvedSsid}, {u"rssi"_s, state.resolvedRssi},
        {u"addr"_s, addressText()}, {u"mac"_s, state.resolvedMac}};
}

void AmpSettingView::openDetails(const char *titleKey, QList<AmpKeyValueModel::Row> rows)
{
    if (!m_inputs.dialogs)
        return;
    // A dialog's model and choice go with the view: its body still reads them while it fades.
    auto *model = new AmpKeyValueModel(std::move(rows), this);
    // Keeps the QML engine from collecting the model; its parent, the view, deletes it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement.
    detach(
        [](QPointer<DialogService> dialogs, OrviaDialogOptions options)
            -> QCoro::Task<> {
            QCoro::Task<std::optional<bool>> shown = dialogs->showOrviaDialog(std::move(options));
            co_await std::move(shown);
        }(m_inputs.dialogs,
                {.title = trId(titleKey),
                    .content = KeyValueContent,
                    .contentProperties = {{u"rows"_s, QVariant::fromValue<QObject *>(model)}},
                    .confirmText = trId("confirm")}),
        u"ampSetting.details"_s);
}

void AmpSettingView::openFirmwareDetails()
{
    openDetails("fw_detail_info_title", firmwareRows());
}

void AmpSettingView::openNetworkDetails()
{
    openDetails("ip_detail_info_title", networkRows());
}

void AmpSettingView::openCurrentStatus()
{
    if (!m_inputs.router)
        return;
    const std::optional<AmpAllData> &data = all();
    // With nothing read yet the page gets an invalid QVariant in place of the data.
    detach(m_inputs.router->push(u"/remote/amp_setting/status"_s,
               ampStatusRouteExtra(
                   data ? QVariant::fromValue(*data) : QVariant(), addressText(), m_model)),
        u"ampSetting.status"_s);
}

void AmpSettingView::openFuncMode()
{
    detach(pick("func_mode_dialog_title", all() ? all()->funcmode : std::nullopt,
               {{0, trId("amp_apo_off")}, {1, trId("function_speaker_output")}}, FuncMode),
        u"ampSetting.funcMode"_s);
}

void AmpSettingView::openPureLock()
{
    detach(pick("pure_lock_mode_title", all() ? all()->purelock : std::nullopt,
               {{0, u"UNLOCK"_s}, {1, u"LOCK"_s}}, PureLock),
        u"ampSetting.pureLock"_s);
}

QCoro::Task<> AmpSettingView::pick(const char *titleKey, std::optional<qint64> current,
    QList<std::pair<int, QString>> options, int which)
{
    if (!m_inputs.dialogs)
        co_return;
    QList<VuruzIridoPickerOption<int>> rows;
    for (const auto &[value, label] : options)
        rows.append({value, label});
    QPointer<AmpSettingView> self(this);
    // -1 matches no offered value, so an absent setting starts with none of them as the current
    // one. For the pure lock, a current 1 starts on LOCK; confirming UNLOCK gives 0, which send()
    // turns into a change with value 0.
    QCoro::Task<std::optional<int>> asked = m_inputs.dialogs->showVuruzIridoPickerDialog<int>(
        trId("cancel"), trId("confirm"), current ? int(*current) : -1, rows, trId(titleKey));
    const std::optional<int> chosen = co_await std::move(asked);
    // No answer or a negative one changes nothing.
    if (!self || !chosen || *chosen < 0)
        co_return;
    co_await send(which, *chosen);
}

void AmpSettingView::openPowerMode()
{
    detach(askPowerMode(), u"ampSetting.powerMode"_s);
}

QCoro::Task<> AmpSettingView::askPowerMode()
{
    if (!m_inputs.dialogs)
        co_return;
    auto *choice = new AmpSettingChoice(this);
    QQmlEngine::setObjectOwnership(choice, QQmlEngine::CppOwnership);
    // Starts the dialog on the amplifier's present mode; without one the choice keeps its initial
    // selection.
    if (all() && all()->powermode)
        choice->select(int(*all()->powermode));
    QPointer<AmpSettingChoice> guard(choice);
    QPointer<AmpSettingView> self(this);
    QCoro::Task<std::optional<bool>> asked
        = m_inputs.dialogs->showOrviaDialog({.content = PowerModeContent,
            .contentProperties = {{u"choice"_s, QVariant::fromValue<QObject *>(choice)},
                {u"view"_s, QVariant::fromValue<QObject *>(this)}},
            .confirmText = trId("confirm"),
            .cancelText = trId("cancel")});
    const std::optional<bool> confirmed = co_await std::move(asked);
    // The choice is a child of the view and may have gone with it during the wait, so it is read
    // through its guard and -1 stands for no selection.
    const int selected = guard ? guard->selected() : -1;
    // Comparing with true rejects both a cancelled dialog and one closed without an answer.
    if (!self || confirmed != true || selected < 0)
        co_return;
    co_await send(PowerMode, selected);
}

void AmpSettingView::openPowerModeHelp()
{
    if (!m_inputs.dialogs)
        return;
    detach(m_inputs.dialogs->showOrviaDialog({.title = trId("power_mode_title"),
               .message = trId("power_mode_content"),
               .confirmText = trId("confirm")}),
        u"ampSetting.powerHelp"_s);
}

void AmpSettingView::openAutoShutdown()
{
    detach(askAutoShutdown(), u"ampSetting.autoShutdown"_s);
}

QCoro::Task<> AmpSettingView::askAutoShutdown()
{
    if (!m_inputs.dialogs)
        co_return;
    // Built from the period as it is now; a change arriving while the dialog is open does not
    // alter the choice.
    auto *choice = AmpSettingChoice::forAutoShutdown(all() ? all()->apoperiod : std::nullopt, this);
    QQmlEngine::setObjectOwnership(choice, QQmlEngine::CppOwnership);
    QPointer<AmpSettingChoice> guard(choice);
    QPointer<AmpSettingView> self(this);
    QCoro::Task<std::optional<bool>> asked
        = m_inputs.dialogs->showOrviaDialog({.title = trId("apo_mode_dialog_title"),
            .content = AutoShutdownContent,
            .contentProperties = {{u"choice"_s, QVariant::fromValue<QObject *>(choice)}},
            .confirmText = trId("confirm"),
            .cancelText = trId("cancel")});
    const std::optional<bool> confirmed = co_await std::move(asked);
    const int value = guard ? guard->autoShutdownValue() : -1;
    if (!self || confirmed != true || value < 0)
        co_return;
    co_await send(AutoShutdown, value);
}

void AmpSettingView::setVolSpeed(int value)
{
    // Limits the speed to 0..15, so 20 is sent as 15.
    detach(send(VolSpeed, amp_setting::vol_speed::clamp(value)), u"ampSetting.volSpeed"_s);
}

void AmpSettingView::setMaxOutput(int index)
{
    if (m_inputs.remoteAmp)
        m_inputs.remoteAmp->blocToSetMaxOutputIndex(
            amp_setting::maxOutputScaleFor(m_model).clamp(index));
}

QCoro::Task<> AmpSettingView::send(int which, int value)
{
    if (!m_bloc)
        co_return;
    QPointer<AmpSettingView> self(this);
    // Run on the spot to pick one request from the switch; capturing by reference works because
    // the lambda ends before the coroutine first waits. Each event type reaches its own handler in
    // the bloc, and the default case is the volume speed.
    QCoro::Task<ResultValue<bool>> task = [&] {
        switch (which) {
        case FuncMode:
            return m_bloc->request(AmpSettingFuncModeChanged{.value = value});
        case PureLock:
            return m_bloc->request(AmpSettingPureLockChanged{.value = value});
        case PowerMode:
            return m_bloc->request(AmpSettingPowerModeChanged{.value = value});
        case AutoShutdown:
            return m_bloc->request(AmpSettingAutoShutdownChanged{.value = value});
        default:
            return m_bloc->request(AmpSettingVolSpeedChanged{.value = value});
        }
    }();
    const ResultValue<bool> result = co_await std::move(task);
    // An error, an empty result and false all count as failure. A view that has gone shows no
    // toast.
    if (self && (result.error || result.data != true))
        self->toastFailure();
}

void AmpSettingView::toastFailure() const
{
    if (m_inputs.toasts)
        m_inputs.toasts->show(trId("amp_setting_fail"), toast::ToastPosition::Bottom, 3000);
}

void AmpSettingView::updateFirmware()
{
    detach(runFirmwareUpdate(), u"ampSetting.firmware"_s);
}

QCoro::Task<> AmpSettingView::runFirmwareUpdate()
{
    // The clock is checked before the update is asked for, as the progress dialog needs it once
    // the amplifier has accepted.
    if (!m_bloc || !m_inputs.dialogs || !m_inputs.clock)
        co_return;
    QPointer<AmpSettingView> self(this);
    QCoro::Task<ResultValue<bool>> asked = m_bloc->request(AmpSettingFirmwareUpdateEvent{});
    const ResultValue<bool> reply = co_await std::move(asked);
    // Ends quietly when the update was not taken, without the toast that send() would show.
    if (!self || reply.error || reply.data != true)
        co_return;
    QPointer<DialogService> dialogs = m_inputs.dialogs;
    // Starts ticking as soon as it is made. The percentage comes from the clock alone, not from
    // reports of the amplifier.
    auto *progress = new AmpUpdateProgress(*m_inputs.clock);
    QQmlEngine::setObjectOwnership(progress, QQmlEngine::CppOwnership);
    QPointer<AmpUpdateProgress> guard(progress);
    QCoro::Task<std::optional<bool>> shown = dialogs->showOrviaDialog({.content = ProgressContent,
        .contentProperties = {{u"progress"_s, QVariant::fromValue<QObject *>(progress)}},
        .barrierDismissible = false});
    // The dialog is open now; it owns the progress, whose timers thus end with it.
    if (OrviaDialogRequest *request = dialogs->topDialog()) {
        progress->setParent(request);
        QPointer<OrviaDialogRequest> open(request);
        // With the request as context, the connection ends with the dialog. Finishing closes the
        // dialog without an answer, which lets the wait below return.
        connect(progress, &AmpUpdateProgress::finished, request, [open] {
            if (open)
                open->close(std::nullopt);
        });
    }
    co_await std::move(shown);
    // The guard is null when the dialog has already deleted the progress, and deleting null does
    // nothing. If no dialog took it over, this frees it and stops its timers.
    delete guard.data();
}

} // namespace orvia

#include "moc_amp_setting_view.cpp"
