/*
 * Turns presses on the in/out page and device notifications into commands, and rebuilds the page's
 * state from what the device then reports. A press handler chooses a command, often by asking the
 * current strategy, and hands it to answerAfterSend, which awaits it, runs load and answers the
 * press's completer. Dialogs and the DAC picker split a press in two: the first handler parks the
 * pressed icon and the question in the state, and a confirm handler picks them up. Loads may
 * overlap, so a shared generation counter lets only the newest one write its result.
 */
#include "orvia_one/features/device_settings/bloc/in_out_common_bloc.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "usecases/in_out_setting_use_cases.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Wraps a known answer as a task, so a press with nothing to send takes the same path as a real
// command.
QCoro::Task<bool> answeredAtOnce(bool answer)
{
    co_return answer;
}

// No parked icon counts as not fibre.
bool isFibre(const std::optional<InOutIconItem> &item)
{
    return item && item->isSfp;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// An empty field in the changes means "leave as it is", so it cannot also mean "remove"; that is
// why the dialogs and the toast have separate clear flags. The flags are applied last, so when one
// change both sets and clears a dialog, the clear wins. pendingItem and usbDacList have no such
// flag and stay until overwritten.
InOutCommonState InOutCommonState::copyWith(const Changes &c) const
{
    InOutCommonState next = *this;
    if (c.deviceModel)
        next.deviceModel = *c.deviceModel;
    if (c.iconGrid)
        next.iconGrid = *c.iconGrid;
    if (c.selectedEntity)
        next.selectedEntity = *c.selectedEntity;
    if (c.snapshot)
        next.snapshot = *c.snapshot;
    if (c.isLoading)
        next.isLoading = *c.isLoading;
    if (c.loadFailed)
        next.loadFailed = *c.loadFailed;
    if (c.pendingItem)
        next.pendingItem = c.pendingItem;
    if (c.outputModeConfirmDialog)
        next.outputModeConfirmDialog = c.outputModeConfirmDialog;
    if (c.tk650DigitalOffDialog)
        next.tk650DigitalOffDialog = c.tk650DigitalOffDialog;
    if (c.usbDacList)
        next.usbDacList = c.usbDacList;
    if (c.usbDacSelectedIndex)
        next.usbDacSelectedIndex = *c.usbDacSelectedIndex;
    if (c.usbDacPickerOpen)
        next.usbDacPickerOpen = *c.usbDacPickerOpen;
    if (c.usbDacProductName)
        next.usbDacProductName = *c.usbDacProductName;
    if (c.hpValue)
        next.hpValue = *c.hpValue;
    if (c.toastMessageKey)
        next.toastMessageKey = c.toastMessageKey;
    if (c.clearOutputModeConfirmDialog)
        next.outputModeConfirmDialog.reset();
    if (c.clearTk650DigitalOffDialog)
        next.tk650DigitalOffDialog.reset();
    if (c.clearToast)
        next.toastMessageKey.reset();
    return next;
}

InOutCommonBloc::InOutCommonBloc(Inputs inputs, QObject *parent)
    : Bloc(InOutCommonState{}, parent), m_inputs(std::move(inputs))
{
    // Only these three inputs are required; isPlaying and volume may be absent and are tested
    // where they are used.
    Q_ASSERT(m_inputs.interceptor && m_inputs.events && m_inputs.clock);
    on(&InOutCommonBloc::onLoad);
    on(&InOutCommonBloc::onSelectTab);
    on(&InOutCommonBloc::onInputPress);
    on(&InOutCommonBloc::onOutputPress);
    on(&InOutCommonBloc::onConfirmOutputMode);
    on(&InOutCommonBloc::onConfirmTk650DigitalOff);
    on(&InOutCommonBloc::onCancelOutputModeDialog);
    on(&InOutCommonBloc::onUsbDacPress);
    on(&InOutCommonBloc::onUsbDacSelect);
    on(&InOutCommonBloc::onUsbDacConfirm);
    on(&InOutCommonBloc::onUsbDacCancel);
    on(&InOutCommonBloc::onToastShown);
    // The callback captures this, so the subscription must end before the object does.
    m_notiSubscription = m_inputs.events->subscribe<DeviceNotiEvent>(
        this, [this](const DeviceNotiEvent &event) { scheduleNotiReload(event.messageType); });
}

// Repeats the cancelling of close(), because the timer and the subscription hold callbacks into
// this object whether or not close() has run.
InOutCommonBloc::~InOutCommonBloc()
{
    m_notiReloadTimer.cancel();
    m_notiSubscription.cancel();
}

// Both sources of new load events are stopped before the base class closes.
void InOutCommonBloc::close()
{
    m_notiReloadTimer.cancel();
    m_notiSubscription.cancel();
    Bloc::close();
}

// State writes in this file all go through here, and are dropped once the emitter is done. The
// changes are laid over the state as it is now, not as it was when the handler started, so fields
// changed by another handler during an await survive.
void InOutCommonBloc::put(const Emitter &emitter, const InOutCommonState::Changes &changes)
{
    if (!emitter.isDone())
        emitter(state().copyWith(changes));
}

void InOutCommonBloc::scheduleNotiReload(const QString &messageType)
{
    if (messageType != u"out_put_change"_s || isClosed())
        return;
    // Two reads follow a notification: one at once and one 300 ms later, which picks up values the
    // device had not yet settled at the first. The timer's handle is kept so that closing can
    // cancel it.
    add(InOutCommonLoadEvent{});
    m_notiReloadTimer = m_inputs.clock->singleShot(300ms, this, [this] {
        if (!isClosed())
            add(InOutCommonLoadEvent{});
    });
}

QCoro::Task<> InOutCommonBloc::onLoad(InOutCommonLoadEvent event, Emitter emitter)
{
    QCoro::Task<> loading = load(event.showLoading, emitter);
    co_await std::move(loading);
}

QCoro::Task<> InOutCommonBloc::load(bool showLoading, Emitter emitter)
{
    // Taking a number makes older loads stale. If load 4 is still waiting for the device when load
    // 5 starts, load 4 finds 4 != 5 after its await and returns without writing.
    const int generation = ++m_loadGeneration;
    if (showLoading)
        put(emitter, {.isLoading = true, .loadFailed = false});
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    // Model and grid are taken before the first await, and the grid is copied, so one load works
    // with the same pair to its end.
    const std::optional<OrviaDeviceModel> model = interceptor->currentDeviceModel();
    const InOutIconGrid *gridOfModel = interceptor->currentIconGrid();
    const InOutIconGrid grid = gridOfModel ? *gridOfModel : InOutIconGrid{};
    // The emitter is tested first, so the member counter is not read once the emitter is done.
    // This must be asked after each await.
    const auto stale = [this, &emitter, generation] {
        return emitter.isDone() || generation != m_loadGeneration;
    };

    QCoro::Task<std::optional<InOutModeData>> reading = interceptor->fetchInOutMode();
    const std::optional<InOutModeData> mode = co_await std::move(reading);
    if (stale())
        co_return;
    // A failed read keeps the earlier snapshot on screen. It counts as a load failure only while
    // no read has succeeded yet; after that, loadFailed stays false.
    if (!mode) {
        put(emitter,
            {.deviceModel = model,
                .iconGrid = grid,
                .isLoading = false,
                .loadFailed = !m_routingRead});
        co_return;
    }
    // Read for this one model only. For other models, or when the read fails, isNotHeadPhone stays
    // unset, which is different from false, and hpValue becomes an empty string.
    std::optional<XlrHpData> xlr;
    if (model == OrviaDeviceModel::tk650) {
        QCoro::Task<std::optional<XlrHpData>> readingXlr = interceptor->fetchXlrHp();
        xlr = co_await std::move(readingXlr);
        if (stale())
            co_return;
    }
    QCoro::Task<bool> resolving = resolveUsbDacIsSfp(*mode, generation, grid);
    const bool isSfp = co_await std::move(resolving);
    if (stale())
        co_return;

    InOutModeSnapshot snapshot{.funcMode = mode->funcMode,
        .outputMode = mode->outputMode,
        .internalMode = mode->internalMode,
        .usbDacIsSfp = isSfp,
        .isPlaying = m_inputs.isPlaying ? m_inputs.isPlaying() : false,
        .isNotHeadPhone = xlr ? std::optional<bool>(xlr->isNotHeadPhone) : std::nullopt,
        .clockMode = mode->clockMode,
        .clockInfo = mode->clockInfo,
        .javsMode = mode->javsMode};
    // The strategy gets the finished raw snapshot together with the grid and may adjust it;
    // without a strategy the raw values are shown.
    if (const InOutDeviceStrategy *strategy = interceptor->currentStrategy())
        snapshot = strategy->resolveGates(grid, snapshot);
    m_routingRead = true;
    // The dialogs, the pending icon and the open picker are not among these changes, so a reload
    // in the background does not close a question the user is looking at.
    put(emitter,
        {.deviceModel = model,
            .iconGrid = grid,
            .snapshot = snapshot,
            .isLoading = false,
            .loadFailed = false,
            .usbDacProductName = mode->usbDacItem.mProductName,
            .hpValue = xlr ? xlr->hpValue : QString()});
    // Only silent reloads, such as the one after a command, refresh the volume data. It is
    // detached, so the load does not wait for it.
    if (!showLoading && m_inputs.volume)
        detach(m_inputs.volume->refreshVolumeMeta(), u"in/out volume refresh"_s);
}

// Decides whether the current USB DAC hangs on the fibre port. The device's own flag is believed
// when true; when false, the name is compared with the fibre port's current DAC. For example,
// "DAC-A " in the mode data and "DAC-A" from the fibre list match after trimming, and the answer
// is true.
QCoro::Task<bool> InOutCommonBloc::resolveUsbDacIsSfp(
    InOutModeData mode, int generation, InOutIconGrid grid)
{
    const UsbDacItem dac = mode.usbDacItem;
    if (dac.mIsSfp)
        co_return true;
    const QString name = dac.mProductName.trimmed();
    bool hasFibre = false;
    for (const InOutIconSection &section : grid)
        for (const QList<InOutIconItem> &row : section.rows)
            for (const InOutIconItem &item : row)
                hasFibre = hasFibre || item.isSfp;
    // The extra device read is made only when it can matter: USB output is active, the DAC has a
    // name and the grid offers a fibre icon.
    if (mode.outputMode != InOutUsbOutputMode || name.isEmpty() || !hasFibre)
        co_return false;
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    QPointer<InOutCommonBloc> self(this);
    QCoro::Task<std::optional<UsbDacListData>> reading = interceptor->fetchSfpDac();
    const std::optional<UsbDacListData> sfp = co_await std::move(reading);
    // No emitter is at hand here, so the guarded pointer is tested before any member is touched
    // after the await. The false returned to an outdated load is not used, as that load stops at
    // its own check.
    if (!self || self->isClosed() || generation != self->m_loadGeneration)
        co_return false;
    const QString current = sfp ? sfp->currentName.trimmed() : QString();
    if (current.isEmpty() || current != name)
        co_return false;
    // The corrected flag is sent to the device at most once in this object's life. The mark is set
    // before sending, so a reload that still reads the old flag does not send again, yet still
    // gets true below.
    if (!m_sfpHealSent) {
        m_sfpHealSent = true;
        UsbDacItem healed = dac;
        healed.mIsSfp = true;
        detach(interceptor->setUsbDac(healed), u"in/out sfp heal"_s);
        Logging::d(
            u"[USB DAC] heal mIsSfp→true: product="_s + name + u" sfp.currentName="_s + current);
    }
    co_return true;
}

// The order is send, re-read, answer: whoever waits on the completer is told after the re-read has
// ended. The re-read also follows a refused command, and the answer is the command's result, not
// the read's.
QCoro::Task<> InOutCommonBloc::answerAfterSend(
    QCoro::Task<bool> sending, Completer<bool> completer, Emitter emitter)
{
    const bool ok = co_await std::move(sending);
    // Closed (or gone) meanwhile: no member is touched.
    if (!emitter.isDone()) {
        QCoro::Task<> loading = load(false, emitter);
        co_await std::move(loading);
    }
    // Completed even when the emitter is done, so the waiting caller is not left hanging.
    completer.safeComplete(ok);
}

void InOutCommonBloc::onSelectTab(InOutCommonSelectTabEvent event, Emitter emitter)
{
    put(emitter, {.selectedEntity = event.entity});
}

QCoro::Task<> InOutCommonBloc::onInputPress(InOutCommonInputPressEvent event, Emitter emitter)
{
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    const std::optional<int> clock = event.icon.clockMode;
    const std::optional<int> input = event.icon.funcMode;
    // Nothing to send: false, still followed by the re-read.
    QCoro::Task<bool> sending = answeredAtOnce(false);
    // This model switches its input by clock mode, with InOutInternalClock sent as 0 and other
    // values sent unchanged. Other models send funcMode. An icon lacking the needed value leaves
    // the prepared false in place.
    if (state().deviceModel == OrviaDeviceModel::tk310) {
        if (clock)
            sending = interceptor->setClockMode(*clock == InOutInternalClock ? 0 : *clock);
    } else if (input) {
        sending = interceptor->setInputMode(*input);
    }
    QCoro::Task<> answering = answerAfterSend(std::move(sending), event.completer, emitter);
    co_await std::move(answering);
}

QCoro::Task<> InOutCommonBloc::onOutputPress(InOutCommonOutputPressEvent event, Emitter emitter)
{
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    const InOutDeviceStrategy *strategy = interceptor->currentStrategy();
    if (!strategy) {
        event.completer.safeComplete(false);
        co_return;
    }
    // The snapshot's playing flag dates from the last load, so it is asked afresh before the
    // strategy decides.
    const bool playing = m_inputs.isPlaying ? m_inputs.isPlaying() : false;
    const InOutModeSnapshot snapshot = state().snapshot.copyWith({.isPlaying = playing});
    const OutputPressResult result = strategy->onOutputPress(event.icon, snapshot);
    // Stays empty when the strategy's result is a toast or a question, which change only the
    // state.
    std::optional<QCoro::Task<bool>> sending;
    if (const auto *i2s = std::get_if<ApplyI2SMode>(&result)) {
        sending = interceptor->setI2sMode(i2s->i2sMode);
    } else if (const auto *internal = std::get_if<ApplyInternalMode>(&result)) {
        sending = interceptor->setInternalMode(internal->internalMode);
    } else if (const auto *output = std::get_if<ApplyOutputMode>(&result)) {
        sending = interceptor->setOutputMode(output->mode);
    } else if (const auto *toast = std::get_if<ShowToast>(&result)) {
        put(emitter, {.toastMessageKey = toast->messageKey});
    } else if (const auto *digitalOff = std::get_if<ShowTk650DigitalOffConfirm>(&result)) {
        put(emitter, {.pendingItem = event.icon, .tk650DigitalOffDialog = *digitalOff});
    } else if (const auto *confirm = std::get_if<ShowOutputModeConfirmDialog>(&result)) {
        put(emitter, {.pendingItem = event.icon, .outputModeConfirmDialog = *confirm});
    }
    // True here means the press was dealt with, not that the device changed; nothing was sent, so
    // there is no re-read.
    if (!sending) {
        event.completer.safeComplete(true);
        co_return;
    }
    QCoro::Task<> answering = answerAfterSend(std::move(*sending), event.completer, emitter);
    co_await std::move(answering);
}

QCoro::Task<> InOutCommonBloc::onConfirmOutputMode(
    InOutCommonConfirmOutputModeEvent event, Emitter emitter)
{
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    const InOutDeviceStrategy *strategy = interceptor->currentStrategy();
    const InOutCommonState now = state();
    // Confirming clears the dialog, so a second confirm of the same question ends here with false
    // and sends nothing.
    if (!now.outputModeConfirmDialog || !now.pendingItem || !strategy) {
        event.completer.safeComplete(false);
        co_return;
    }
    // Built from the copied state before the dialog is cleared, since the request needs the
    // dialog's content.
    const OutputModeConfirmRequest request = strategy->buildConfirmRequest(
        *now.outputModeConfirmDialog, *now.pendingItem, now.snapshot);
    put(emitter, {.clearOutputModeConfirmDialog = true});
    QCoro::Task<bool> sending = interceptor->applyConfirmRequest(request);
    QCoro::Task<> answering = answerAfterSend(std::move(sending), event.completer, emitter);
    co_await std::move(answering);
}

QCoro::Task<> InOutCommonBloc::onConfirmTk650DigitalOff(
    InOutCommonConfirmTk650DigitalOffEvent event, Emitter emitter)
{
    // The question carries the internal mode to send, so neither the strategy nor the pending icon
    // is needed.
    const std::optional<ShowTk650DigitalOffConfirm> dialog = state().tk650DigitalOffDialog;
    if (!dialog) {
        event.completer.safeComplete(false);
        co_return;
    }
    put(emitter, {.clearTk650DigitalOffDialog = true});
    QCoro::Task<bool> sending = m_inputs.interceptor->setInternalMode(dialog->internalMode);
    QCoro::Task<> answering = answerAfterSend(std::move(sending), event.completer, emitter);
    co_await std::move(answering);
}

void InOutCommonBloc::onCancelOutputModeDialog(
    InOutCommonCancelOutputModeDialogEvent, Emitter emitter)
{
    put(emitter, {.clearOutputModeConfirmDialog = true, .clearTk650DigitalOffDialog = true});
}

QCoro::Task<> InOutCommonBloc::onUsbDacPress(InOutCommonUsbDacPressEvent event, Emitter emitter)
{
    const InOutCommonState now = state();
    // True only when the value was read and is false; an unset value lets the press through.
    if (now.deviceModel == OrviaDeviceModel::tk650 && now.snapshot.isNotHeadPhone == false) {
        put(emitter, {.toastMessageKey = u"hp_selector_set_output_pre"_s});
        co_return;
    }
    if (now.snapshot.funcMode == InOutUsbInputMode) {
        put(emitter, {.toastMessageKey = u"usb_in_not_internal_dac"_s});
        co_return;
    }
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    QCoro::Task<std::optional<UsbDacListData>> reading
        = event.icon.isSfp ? interceptor->fetchSfpDac() : interceptor->fetchUsbDac();
    const std::optional<UsbDacListData> list = co_await std::move(reading);
    // Without a list the picker stays shut and the state is untouched.
    if (!list || emitter.isDone())
        co_return;
    // Row 0 is the normal choice, the internal DAC, and DACs start at row 1. If the current name
    // matches the entry at index 2, row 3 is preselected. With no match, or when USB output is not
    // active, row 0 is.
    int row = 0;
    // Asks the state again rather than the copy above, as a load may have finished during the
    // await.
    if (state().snapshot.outputMode == InOutUsbOutputMode && !list->currentName.isEmpty()) {
        for (qsizetype i = 0; i < list->arr.size(); ++i) {
            if (list->arr.at(i).mProductName == list->currentName) {
                row = int(i) + 1;
                break;
            }
        }
    }
    put(emitter,
        {.pendingItem = event.icon,
            .usbDacList = *list,
            .usbDacSelectedIndex = row,
            .usbDacPickerOpen = true});
}

void InOutCommonBloc::onUsbDacSelect(InOutCommonUsbDacSelectEvent event, Emitter emitter)
{
    // Stored as given; onUsbDacConfirm copes with a row outside the list.
    put(emitter, {.usbDacSelectedIndex = event.index});
}

QCoro::Task<> InOutCommonBloc::onUsbDacConfirm(InOutCommonUsbDacConfirmEvent event, Emitter emitter)
{
    const InOutCommonState now = state();
    if (!now.usbDacList) {
        event.completer.safeComplete(false);
        co_return;
    }
    InOutSettingUseCases *interceptor = m_inputs.interceptor;
    const int row = now.usbDacSelectedIndex;
    const int outputMode = now.snapshot.outputMode;
    // Refers into the local copy of the state, so it stays valid when the put below replaces the
    // bloc's state.
    const QList<UsbDacItem> &dacs = now.usbDacList->arr;
    std::optional<QCoro::Task<bool>> sending;
    if (row >= 1) {
        // A row past the end gives a blank item: with two DACs, row 3 has no entry, so it is
        // stopped by the name check just below, like an entry without a name.
        const UsbDacItem entry = row <= dacs.size() ? dacs.at(row - 1) : UsbDacItem{};
        if (entry.mProductName.trimmed().isEmpty()) {
            Logging::d(u"[USB DAC] confirm aborted: empty mProductName at index="_s
                + QString::number(row));
            put(emitter, {.usbDacPickerOpen = false});
            event.completer.safeComplete(false);
            co_return;
        }
        // The flag comes from the icon that opened the picker, not from the list entry, because
        // that icon decided which list was fetched.
        const bool fromFibre = isFibre(now.pendingItem);
        const UsbDacItem item{.mIsSfp = fromFibre,
            .mProductId = entry.mProductId,
            .mVendorId = entry.mVendorId,
            .mProductName = entry.mProductName};
        const QString flag = fromFibre ? u"true"_s : u"false"_s;
        Logging::d(u"[USB DAC] confirm: index="_s + QString::number(row) + u", outputMode="_s
            + QString::number(outputMode) + u", product="_s + entry.mProductName + u", isSfp="_s
            + flag + u", fromFiber="_s + flag + u", dacCount="_s + QString::number(dacs.size()));
        put(emitter, {.usbDacPickerOpen = false});
        sending = interceptor->setUsbDac(item);
    } else {
        put(emitter, {.usbDacPickerOpen = false});
        // The normal choice only has to undo USB output. In another output mode there is nothing
        // to change, so it succeeds without a command.
        if (outputMode != InOutUsbOutputMode) {
            Logging::d(u"[USB DAC] confirm skipped: normal selected, outputMode="_s
                + QString::number(outputMode) + u" (not USB Out)"_s);
            event.completer.safeComplete(true);
            co_return;
        }
        Logging::d(
            u"[USB DAC] confirm: Normal → output.mode.set outputMode=4 (internal DAC), was outputMode="_s
            + QString::number(outputMode));
        sending = interceptor->setOutputMode(InOutInternalDacMode);
    }
    // The paths without a command have returned by now, so the optional holds a task here.
    QCoro::Task<> answering = answerAfterSend(std::move(*sending), event.completer, emitter);
    co_await std::move(answering);
}

void InOutCommonBloc::onUsbDacCancel(InOutCommonUsbDacCancelEvent, Emitter emitter)
{
    // The fetched list stays in the state; only the choice and the open flag go back.
    put(emitter, {.usbDacSelectedIndex = 0, .usbDacPickerOpen = false});
}

void InOutCommonBloc::onToastShown(InOutCommonToastShownEvent, Emitter emitter)
{
    // The message key stays in the state until the page reports the toast as shown.
    put(emitter, {.clearToast = true});
}

} // namespace orvia

#include "moc_in_out_common_bloc.cpp"
