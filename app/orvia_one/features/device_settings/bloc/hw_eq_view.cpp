/*
 * Connects the hardware-equaliser pages to their state holder: user actions become events or calls
 * on the bloc, and its state changes come back through refresh, which updates the router's block
 * on leaving and the chain sections and then emits changed. Actions that need a question or an
 * answer run as coroutines that end in a toast or a step back. The back path and the leave guard's
 * handler share the steps that close the advanced panel and settle unsaved bands. The view can be
 * destroyed during any wait, so a coroutine has to check its QPointer before it touches a member
 * again.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_view.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace hw_eq_controls;

namespace {
namespace ORVIA_UNIT {

// Waits for a reply the state holder completes; false when it completed empty.
// A reply the state holder dropped (it was closed) counts as false.
QCoro::Task<bool> answerOf(Completer<bool> reply)
{
    bool answer = false;
    try {
        // The wait ends in an exception when the reply was dropped, which the handler below turns
        // into false.
        QCoro::Task<bool> waiting = reply.future();
        answer = co_await std::move(waiting);
    } catch (const std::exception &) {
        answer = false;
    }
    co_return answer;
}

QCoro::Task<> doneOf(Completer<> reply)
{
    try {
        QCoro::Task<> waiting = reply.future();
        co_await std::move(waiting);
    } catch (const std::exception &) { }
}

// A finished false for the leave handler, whose lambda is not a coroutine itself and so has to
// return a task.
QCoro::Task<bool> stay()
{
    co_return false;
}

// Adds `event` with a fresh reply and answers the reply's wait.
template<typename Event>
QCoro::Task<bool> ask(HwEqualizerBloc &bloc, Event event)
{
    // The event takes one copy of the reply while the wait runs on the other. This function is not
    // a coroutine, so the event is added during the call itself, even if the returned task is
    // awaited later.
    Completer<bool> reply;
    event.completer = reply;
    bloc.add(std::move(event));
    return answerOf(reply);
}

// The message of `key` with `name` in its place ("%1").
QString withName(const QString &key, const QString &name)
{
    // Replaces each "%1"; a text without one comes back unchanged.
    return qtTrId(key.toLatin1().constData()).replace(u"%1"_s, name);
}

QString presetName(int presetIndex)
{
    return qtTrId(presetDefByIndex(presetIndex).labelKey);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

HwEqualizerView::HwEqualizerView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(inputs.bloc)
    , m_inputs(inputs)
    , m_guard(inputs.guard)
    , m_sections(this)
{
    Q_ASSERT(m_bloc);
    // As a child of the view, the bloc is destroyed along with it.
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &HwEqualizerView::refresh);
    connect(m_bloc, &HwEqualizerBloc::liveApplyRefused, this,
        [this] { toast("hw_eq_command_failed"); });
    if (m_guard) {
        // The guard keeps the handler outside the view's control, so the lambda holds a QPointer
        // and not `this`; once the view is gone it answers false.
        QPointer self(this);
        const bool dspPage = m_inputs.dspPage;
        m_guardId = m_guard->registerHandler([self, dspPage]() -> QCoro::Task<bool> {
            if (!self)
                return stay();
            return dspPage ? self->onDspTabLeaveRequested() : self->onTabLeaveRequested();
        });
    }
    if (m_inputs.router) {
        if (PageStackNavigator *navigator = m_inputs.router->navigatorOf(m_inputs.pageKey)) {
            // The signal carries the key of the refused page, so refusals for other pages of the
            // same stack are ignored. For this page, the refused pop becomes backFlow, which
            // settles what is open and then pops by itself.
            connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                if (pageKey == m_inputs.pageKey)
                    handleBack();
            });
        }
    }
    // Runs after the connections and before the load, so that the router and the sections start
    // from the initial state and no change made by loading is missed.
    refresh();
    m_bloc->load();
}

HwEqualizerView::~HwEqualizerView()
{
    // The id keeps this from removing the handler of a view that registered later.
    if (m_guard)
        m_guard->unregisterHandler(m_guardId);
}

bool HwEqualizerView::showsAdvanced() const
{
    return m_inputs.dspPage || (m_bloc && m_bloc->state().advancedOpen);
}

ActionRow HwEqualizerView::actions() const
{
    return m_bloc ? ActionRow::of(m_bloc->state()) : ActionRow{};
}

QString HwEqualizerView::customLabel() const
{
    return m_bloc ? customButtonLabel(m_bloc->state()) : QString();
}

QString HwEqualizerView::freqText() const
{
    return m_bloc ? hw_eq_controls::freqText(m_bloc->state().selectedBand().freq) : QString();
}

QString HwEqualizerView::gainText() const
{
    return m_bloc ? hw_eq_controls::gainText(m_bloc->state().selectedBand().gain) : QString();
}

QString HwEqualizerView::qText() const
{
    return m_bloc ? hw_eq_controls::qText(m_bloc->state().selectedBand().q) : QString();
}

bool HwEqualizerView::isCustomMode() const
{
    return m_bloc && m_bloc->state().mode == HwEqMode::custom;
}

QColor HwEqualizerView::selectedBandColor() const
{
    return hwEqBandColor(m_bloc ? m_bloc->state().selectedBand().id : 1);
}

int HwEqualizerView::presetCount()
{
    return int(hwEqPresetDefs().size());
}

QString HwEqualizerView::presetLabelKey(int presetIndex)
{
    return QString::fromLatin1(presetDefByIndex(presetIndex).labelKey);
}

void HwEqualizerView::showCustom()
{
    if (m_bloc)
        m_bloc->blocToSetMode(int(HwEqMode::custom));
}

void HwEqualizerView::showPresets()
{
    if (m_bloc)
        m_bloc->blocToSetMode(int(HwEqMode::preset));
}

QStringList HwEqualizerView::filterTypeKeys()
{
    // Built in enum order, so an entry's index is the number of its HwEqFilterType.
    QStringList labels;
    for (int i = 0; i < HwEqFilterTypeCount; ++i)
        labels.append(QString::fromLatin1(hwEqFilterLabelKey(HwEqFilterType(i))));
    return labels;
}

void HwEqualizerView::refresh()
{
    if (!m_bloc)
        return;
    const HwEqualizerState &state = m_bloc->state();
    if (m_inputs.router) {
        // Worked out again on each state change, so that saving, restoring or closing the panel
        // lifts the block with no further call.
        m_inputs.router->setPopBlocked(
            m_inputs.pageKey, state.advancedOpen || state.bandsAppliedUnsaved);
    }
    m_sections.show(m_bloc->advancedMap());
    // Emitted last, so that whoever reads the properties in response finds the sections already
    // updated.
    Q_EMIT changed();
}

void HwEqualizerView::toast(const char *key)
{
    if (m_inputs.toasts)
        m_inputs.toasts->showKey(QString::fromLatin1(key));
}

void HwEqualizerView::tell(bool ok, const char *successKey)
{
    // Without a success key a success stays silent, while a failure is always reported.
    if (ok && successKey)
        toast(successKey);
    else if (!ok)
        toast("hw_eq_command_failed");
}

// `asking` comes from ask, so its event has already been added; only the wait and the toast for a
// failure happen here.
QCoro::Task<> HwEqualizerView::askAndTell(QCoro::Task<bool> asking)
{
    QPointer self(this);
    const bool ok = co_await std::move(asking);
    if (self)
        tell(ok, nullptr);
}

void HwEqualizerView::pop()
{
    if (!m_inputs.router)
        return;
    if (PageStackNavigator *navigator = m_inputs.router->navigatorOf(m_inputs.pageKey)) {
        // Another page may have come on top, or this one may have gone, while a dialog was open;
        // popping blindly would remove the wrong page.
        if (navigator->top() && navigator->top()->key == m_inputs.pageKey)
            navigator->pop();
    }
}

// Has three outcomes: yes, no, and empty, the last also when there is no dialog service.
// resolveUnsavedBands depends on the difference, since "no" discards the edits while empty keeps
// the user on the page.
QCoro::Task<std::optional<bool>> HwEqualizerView::confirm(QString messageKey, QString name)
{
    if (!m_inputs.dialogs)
        co_return std::nullopt;
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("equalizer"),
            .message = withName(messageKey, name),
            .confirmText = qtTrId("hw_eq_yes"),
            .cancelText = qtTrId("hw_eq_no")});
    co_return co_await std::move(asking);
}

void HwEqualizerView::showHelp()
{
    if (!m_inputs.dialogs)
        return;
    detach(m_inputs.dialogs->showOrviaDialog({.title = qtTrId("hw_eq_peq"),
               .message = qtTrId("hw_eq_help_peq"),
               .confirmText = qtTrId("confirm")}),
        u"hwEq.help"_s);
}

void HwEqualizerView::save()
{
    detach(saveFlow(), u"hwEq.save"_s);
}

QCoro::Task<> HwEqualizerView::saveFlow()
{
    if (!m_bloc || !m_bloc->state().bandsAppliedUnsaved)
        co_return;
    QPointer self(this);
    const int presetIndex = m_bloc->state().presetIndex;
    // A user slot is about to be overwritten, hence the question. For any other preset
    // persistBands asks for a target slot, so either way the user sees one dialog before the save.
    if (isUserSlot(presetIndex)) {
        QCoro::Task<std::optional<bool>> asking
            = confirm(u"hw_eq_save_confirm"_s, presetName(presetIndex));
        const std::optional<bool> answer = co_await std::move(asking);
        // An empty optional is also unequal to true, so a dialog without an answer counts as no.
        if (!self || answer != true)
            co_return;
    }
    QCoro::Task<bool> saving = persistBands(true);
    co_await std::move(saving);
}

// True only when the bloc reports the bands as stored; with nothing unsaved it answers false. The
// state is tested here again because saveFlow may have waited on a dialog since its own test.
// `showToast` silences only the success message, not a failure.
QCoro::Task<bool> HwEqualizerView::persistBands(bool showToast)
{
    if (!m_bloc || !m_bloc->state().bandsAppliedUnsaved)
        co_return false;
    QPointer self(this);
    std::optional<int> target;
    if (!isUserSlot(m_bloc->state().presetIndex)) {
        QCoro::Task<std::optional<int>> picking = pickCustomSaveTarget();
        target = co_await std::move(picking);
        // Without a chosen slot nothing is stored, and on the way out the false keeps the user on
        // the page.
        if (!self || !target || !m_bloc)
            co_return false;
    }
    QCoro::Task<bool> saving = ask(*m_bloc, HwEqSaveEvent{.targetIndex = target});
    const bool ok = co_await std::move(saving);
    if (self)
        tell(ok, showToast ? "save_complete" : nullptr);
    co_return ok;
}

QCoro::Task<std::optional<int>> HwEqualizerView::pickCustomSaveTarget()
{
    if (!m_inputs.dialogs)
        co_return std::nullopt;
    QList<VuruzIridoPickerOption<int>> options;
    // Offers the custom presets only; the option's value is the preset index, which becomes the
    // save event's targetIndex.
    for (const HwEqPresetDef &preset : hwEqPresetDefs()) {
        if (preset.isCustom)
            options.append({preset.index, qtTrId(preset.labelKey)});
    }
    QCoro::Task<std::optional<int>> picking = m_inputs.dialogs->showVuruzIridoPickerDialog(
        qtTrId("cancel"), qtTrId("save"), 7, options, qtTrId("hw_eq_save_to_custom"));
    co_return co_await std::move(picking);
}

void HwEqualizerView::reset()
{
    detach(resetFlow(), u"hwEq.reset"_s);
}

QCoro::Task<> HwEqualizerView::resetFlow()
{
    if (!m_bloc)
        co_return;
    const int presetIndex = m_bloc->state().presetIndex;
    // Only a user slot can be reset, and only without unsaved edits; those have to be saved or
    // cancelled first.
    if (!isUserSlot(presetIndex) || m_bloc->state().bandsAppliedUnsaved)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<bool>> asking
        = confirm(u"hw_eq_reset_confirm"_s, presetName(presetIndex));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true || !m_bloc)
        co_return;
    QCoro::Task<bool> resetting = ask(*m_bloc, HwEqResetEvent{});
    const bool ok = co_await std::move(resetting);
    if (self)
        tell(ok, "init");
}

void HwEqualizerView::cancelDirty()
{
    if (!m_bloc)
        return;
    // Sent without a reply, as nothing here depends on the end of the restore;
    // resolveUnsavedBands, which must wait for it, passes one.
    m_bloc->add(HwEqRestoreUnsavedEvent{});
}

void HwEqualizerView::toggleEnable()
{
    if (m_bloc)
        detach(askAndTell(ask(*m_bloc, HwEqToggleEnableEvent{})), u"hwEq.toggle"_s);
}

void HwEqualizerView::selectPreset(int presetIndex)
{
    if (m_bloc)
        detach(askAndTell(ask(*m_bloc, HwEqSelectPresetEvent{.presetIndex = presetIndex})),
            u"hwEq.preset"_s);
}

void HwEqualizerView::grabBand(int bandId)
{
    if (!m_bloc)
        return;
    m_bloc->blocToSelectBand(bandId);
    m_bloc->blocToSetMode(int(HwEqMode::custom));
}

void HwEqualizerView::editBandValue(bool isGain)
{
    detach(editBandValueFlow(isGain), u"hwEq.editValue"_s);
}

QCoro::Task<> HwEqualizerView::editBandValueFlow(bool isGain)
{
    if (!m_bloc || !m_inputs.dialogs)
        co_return;
    // A copy taken before the dialog opens, so the value goes to this band even if the selection
    // changes meanwhile.
    const HwEqBand band = m_bloc->state().selectedBand();
    // The other shapes have no gain for the user to set, so no dialog opens for them.
    if (isGain && !isGainBearing(band.type))
        co_return;
    QPointer self(this);
    // The draft lives as long as its dialog; a child of the view, so the view's end takes it.
    QPointer draft = new HwEqBandValueDraft(bandValueStartText(band, isGain), isGain, this);
    QCoro::Task<std::optional<bool>> asking = m_inputs.dialogs->showOrviaDialog(
        {.title = qtTrId(isGain ? "hw_eq_gain" : "hw_eq_frequency"),
            .content = QUrl(u"qrc:/Orvia/Features/DeviceSettings/HwEqBandValueField.qml"_s),
            .contentProperties = {{u"draft"_s, QVariant::fromValue<QObject *>(draft.data())},
                {u"metrics"_s, QVariant::fromValue(metrics())}},
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel"),
            .onConfirm = [draft] { return draft && draft->readsAsNumber(); }});
    const std::optional<bool> answer = co_await std::move(asking);
    // Read before the draft is given up for deletion. If the view was destroyed during the wait,
    // its child went too, and the QPointer yields no value.
    const std::optional<double> value = draft ? draft->value() : std::nullopt;
    if (draft)
        draft->deleteLater();
    if (!self || answer != true || !value || !m_bloc)
        co_return;
    // The second argument is the frequency and the third the gain; the empty one stands for the
    // value that was not edited.
    if (isGain)
        m_bloc->blocToSetBandValue(band.id, {}, *value);
    else
        m_bloc->blocToSetBandValue(band.id, *value, {});
}

// Builds the same patch as commitChain from the current chain and differs only in the last
// argument: false for a preview, true for a value that is to stand.
void HwEqualizerView::previewChain(const QString &field, double value)
{
    if (m_bloc)
        m_bloc->blocToPatchAdvanced(
            hw_eq_chain_controls::sliderPatch(field, value, m_bloc->advancedMap()), false);
}

void HwEqualizerView::commitChain(const QString &field, double value)
{
    if (m_bloc)
        m_bloc->blocToPatchAdvanced(
            hw_eq_chain_controls::sliderPatch(field, value, m_bloc->advancedMap()), true);
}

void HwEqualizerView::stepChain(const QString &field, int direction)
{
    if (!m_bloc)
        return;
    const QVariantMap patch
        = hw_eq_chain_controls::stepPatch(field, direction, m_bloc->advancedMap());
    // A step that yields no patch has nothing to commit, so the bloc is not called for it.
    if (!patch.isEmpty())
        m_bloc->blocToPatchAdvanced(patch, true);
}

void HwEqualizerView::toggleChainStage(const QString &switchField, bool on)
{
    if (m_bloc)
        m_bloc->blocToPatchAdvanced({{switchField, on}}, true);
}

void HwEqualizerView::showChainHelp(const QString &titleKey, const QString &helpKey)
{
    if (!m_inputs.dialogs)
        return;
    detach(m_inputs.dialogs->showOrviaDialog({.title = qtTrId(titleKey.toLatin1().constData()),
               .message = qtTrId(helpKey.toLatin1().constData()),
               .confirmText = qtTrId("confirm")}),
        u"hwEq.chainHelp"_s);
}

void HwEqualizerView::toggleDsp()
{
    // Tests whether the switch has been read, not whether it is on: dspEnable is an optional, and
    // one holding false passes.
    if (m_bloc && m_bloc->state().dspEnable)
        detach(askAndTell(ask(*m_bloc, HwEqToggleDspEvent{})), u"hwEq.toggleDsp"_s);
}

void HwEqualizerView::applyChain()
{
    detach(applyChainFlow(), u"hwEq.applyChain"_s);
}

QCoro::Task<> HwEqualizerView::applyChainFlow()
{
    if (!m_bloc)
        co_return;
    QPointer self(this);
    QCoro::Task<bool> storing = ask(*m_bloc, HwEqApplyAdvancedEvent{});
    const bool ok = co_await std::move(storing);
    if (self)
        tell(ok, "save_complete");
}

void HwEqualizerView::resetDsp()
{
    detach(resetDspFlow(), u"hwEq.resetDsp"_s);
}

QCoro::Task<> HwEqualizerView::resetDspFlow()
{
    if (!m_bloc || !m_inputs.dialogs)
        co_return;
    QPointer self(this);
    // Asks directly and not through confirm, whose title is fixed to the equaliser's. Here too
    // only an explicit yes goes on.
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("hw_eq_dsp"),
            .message = withName(u"hw_eq_reset_confirm"_s, qtTrId("hw_eq_dsp")),
            .confirmText = qtTrId("hw_eq_yes"),
            .cancelText = qtTrId("hw_eq_no")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true || !m_bloc)
        co_return;
    QCoro::Task<bool> resetting = ask(*m_bloc, HwEqResetDspEvent{});
    const bool ok = co_await std::move(resetting);
    if (self)
        tell(ok, "init");
}

// Answers whether the view is still there once the close has been dealt with, not how the close
// went, since doneOf ends the same way for a dropped reply. Without a bloc it answers false.
QCoro::Task<bool> HwEqualizerView::closeAdvanced()
{
    if (!m_bloc)
        co_return false;
    QPointer self(this);
    Completer<> reply;
    m_bloc->add(HwEqCloseAdvancedEvent{.completer = reply});
    QCoro::Task<> closing = doneOf(reply);
    co_await std::move(closing);
    co_return bool(self);
}

void HwEqualizerView::handleBack()
{
    if (m_leaving)
        return;
    detach(backFlow(), u"hwEq.back"_s);
}

QCoro::Task<> HwEqualizerView::backFlow()
{
    if (!m_bloc || m_leaving)
        co_return;
    QPointer self(this);
    // Stays set during the waits, so that a second back press does not open a second question.
    // Each path on which the view survives has to clear it, or later presses would be ignored.
    m_leaving = true;
    if (m_bloc->state().advancedOpen) {
        QCoro::Task<bool> closing = closeAdvanced();
        const bool stillShown = co_await std::move(closing);
        if (!self)
            co_return;
        m_leaving = false;
        // On the ordinary page this press closes only the panel, and the next one deals with
        // unsaved bands. On the DSP page, which always shows the chain, the page itself goes as
        // well.
        if (stillShown && m_inputs.dspPage)
            pop();
        co_return;
    }
    QCoro::Task<bool> resolving = resolveUnsavedBands();
    const bool mayLeave = co_await std::move(resolving);
    if (!self)
        co_return;
    m_leaving = false;
    if (mayLeave)
        pop();
}

// True when the user may leave: nothing was unsaved, the bands were stored, or they were restored.
// A dialog without an answer, a cancelled slot choice or a failed save gives false, and the edits
// stay.
QCoro::Task<bool> HwEqualizerView::resolveUnsavedBands()
{
    if (!m_bloc || !m_bloc->state().bandsAppliedUnsaved)
        co_return true;
    QPointer self(this);
    QCoro::Task<std::optional<bool>> asking
        = confirm(u"hw_eq_unsaved_confirm"_s, presetName(m_bloc->state().presetIndex));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || !m_bloc || !answer)
        co_return false;
    if (*answer) {
        QCoro::Task<bool> saving = persistBands(false);
        co_return co_await std::move(saving);
    }
    Completer<> reply;
    // Leaving waits for the reply, so the restore is dealt with before the page goes.
    m_bloc->add(HwEqRestoreUnsavedEvent{.completer = reply});
    QCoro::Task<> restoring = doneOf(reply);
    co_await std::move(restoring);
    co_return bool(self);
}

QCoro::Task<bool> HwEqualizerView::onTabLeaveRequested()
{
    if (!m_bloc)
        co_return true;
    QPointer self(this);
    // Unlike backFlow, which stops after closing the panel, one request goes through both stages
    // here, since switching away leaves the panel and the bands behind together.
    if (m_bloc->state().advancedOpen) {
        QCoro::Task<bool> closing = closeAdvanced();
        const bool stillShown = co_await std::move(closing);
        if (!self || !stillShown)
            co_return false;
    }
    QCoro::Task<bool> resolving = resolveUnsavedBands();
    co_return co_await std::move(resolving);
}

QCoro::Task<bool> HwEqualizerView::onDspTabLeaveRequested()
{
    // Unsaved bands are not asked about on this path; closing the chain is all that leaving the
    // DSP page takes.
    QCoro::Task<bool> closing = closeAdvanced();
    co_return co_await std::move(closing);
}

} // namespace orvia

#include "moc_hw_eq_view.cpp"
