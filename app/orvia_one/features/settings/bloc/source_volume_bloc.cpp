/*
 * Lets the user adjust a volume step per source, with a view that QML drives and a bloc that talks
 * to the streamer's use cases. A view call becomes an event, its handler emits a new state and
 * calls the streamer, and the single changed signal makes QML read the state again. A successful
 * load sets the restore point that close relies on. Apply and reset share one path, which ends in
 * a read-back that renews both the shown state and the restore point.
 */
#include "orvia_one/features/settings/bloc/source_volume_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "services/records/source_volume_setting_data.h"
#include "ui_kit/dialog_service.h"
#include "usecases/setting_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

SourceVolumeBloc::SourceVolumeBloc(SourceVolumeUseCases &interceptor, Clock &clock, QObject *parent)
    : Bloc({}, parent), m_interceptor(interceptor), m_clock(clock)
{
    on(&SourceVolumeBloc::onLoad);
    on(&SourceVolumeBloc::onToggle);
    on(&SourceVolumeBloc::onChange);
    on(&SourceVolumeBloc::onApply);
    on(&SourceVolumeBloc::onReset);
}

SourceVolumeBloc::~SourceVolumeBloc()
{
    SourceVolumeBloc::close();
}

// Runs twice when the view goes: from the view's destructor, then from this object's own, as the
// view's child. m_closed lets only the first run send the revert. The restore list stays empty
// until a fetch has given values, so closing before that sends nothing. The revert is detached
// because this function cannot wait for it.
void SourceVolumeBloc::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_saved && !m_restoreValues.isEmpty())
        detach(m_interceptor.revert(m_restoreEnabled, m_restoreValues),
            u"settings.sourceVolumeRevert"_s);
    Bloc::close();
}

QCoro::Task<> SourceVolumeBloc::onLoad(SourceVolumeLoadEvent event, Emitter emitter)
{
    SourceVolumeState loading = state();
    loading.isLoading = true;
    emitter(loading);
    const std::optional<SourceVolumeSettingData> data = co_await m_interceptor.fetch();
    // Once the emitter is done no state may follow, but the completer is still answered so that a
    // waiter is not left hanging.
    if (emitter.isDone()) {
        event.completer.safeComplete(data.has_value());
        co_return;
    }
    SourceVolumeState next = state();
    next.isLoading = false;
    // A failed fetch only ends the loading; names, steps and the restore point stay as they were.
    if (data) {
        m_saved = false;
        m_restoreEnabled = data->mSrcVolSetting;
        m_restoreValues = data->sourceVolumeItem;
        next.names = data->mSrcVolArr;
        next.values = data->sourceVolumeItem;
        next.enabled = data->mSrcVolSetting;
    }
    emitter(next);
    event.completer.safeComplete(data.has_value());
}

QCoro::Task<> SourceVolumeBloc::onToggle(SourceVolumeToggleEvent event, Emitter emitter)
{
    SourceVolumeState next = state();
    next.enabled = !next.enabled;
    emitter(next);
    // The state went out first, so the switch moves without waiting for the streamer. The
    // preview's outcome is not looked at.
    co_await m_interceptor.preview(next.enabled, next.values);
    event.completer.safeComplete(true);
}

QCoro::Task<> SourceVolumeBloc::onChange(SourceVolumeChangeEvent event, Emitter emitter)
{
    // With four values, index 4 or -1 is refused with false, which keeps the list access below in
    // range.
    if (event.index < 0 || event.index >= state().values.size()) {
        event.completer.safeComplete(false);
        co_return;
    }
    SourceVolumeState next = state();
    // A step of 25 becomes 20 and one of -3 becomes 0.
    next.values[event.index] = std::clamp(event.step, 0, MaxStep);
    // Touching a source turns the trims on.
    next.enabled = true;
    emitter(next);
    co_await m_interceptor.preview(true, next.values, event.index);
    event.completer.safeComplete(true);
}

QCoro::Task<> SourceVolumeBloc::onApply(SourceVolumeApplyEvent event, Emitter emitter)
{
    // Not a coroutine itself: it returns store's task, and store takes the completer by value
    // because this event is gone once the function returns.
    return store(false, event.completer, emitter);
}

QCoro::Task<> SourceVolumeBloc::onReset(SourceVolumeResetEvent event, Emitter emitter)
{
    return store(true, event.completer, emitter);
}

QCoro::Task<> SourceVolumeBloc::store(bool reset, Completer<bool> completer, Emitter emitter)
{
    SourceVolumeState busy = state();
    busy.isBusy = true;
    emitter(busy);
    const QList<int> values = state().values;
    const bool enabled = state().enabled;
    QCoro::Task<bool> sending
        = reset ? m_interceptor.reset(values) : m_interceptor.apply(enabled, values);
    const bool done = co_await std::move(sending);
    if (emitter.isDone()) {
        completer.safeComplete(done);
        co_return;
    }
    // A refused request leaves m_saved and the restore point alone, so closing can still send the
    // old values back.
    if (!done) {
        SourceVolumeState idle = state();
        idle.isBusy = false;
        emitter(idle);
        completer.safeComplete(false);
        co_return;
    }
    co_await m_clock.delay(1s);
    if (emitter.isDone()) {
        completer.safeComplete(true);
        co_return;
    }
    const std::optional<SourceVolumeSettingData> data = co_await m_interceptor.fetch();
    if (!emitter.isDone()) {
        m_saved = true;
        SourceVolumeState next = state();
        next.isBusy = false;
        if (data) {
            m_restoreEnabled = data->mSrcVolSetting;
            m_restoreValues = data->sourceVolumeItem;
            next.names = data->mSrcVolArr;
            next.values = data->sourceVolumeItem;
            next.enabled = data->mSrcVolSetting;
        } else if (reset) {
            // After a reset without a read-back only the switch is known to change; the steps keep
            // their last values.
            next.enabled = false;
        }
        emitter(next);
    }
    completer.safeComplete(true);
}

SourceVolumeView::SourceVolumeView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(inputs)
    , m_bloc(new SourceVolumeBloc(inputs.interceptor, inputs.clock, this))
{
    connect(m_bloc, &BlocBase::stateChanged, this, &SourceVolumeView::changed);
    m_bloc->add(SourceVolumeLoadEvent{});
}

SourceVolumeView::~SourceVolumeView()
{
    m_bloc->close();
}

bool SourceVolumeView::loading() const
{
    return m_bloc->state().isLoading;
}

bool SourceVolumeView::enabled() const
{
    return m_bloc->state().enabled;
}

QStringList SourceVolumeView::names() const
{
    return m_bloc->state().names;
}

int SourceVolumeView::stepAt(int index) const
{
    const QList<int> &values = m_bloc->state().values;
    return index < values.size() ? values.at(index) : SourceVolumeBloc::MaxStep;
}

QStringList SourceVolumeView::stepLabels() const
{
    QStringList labels;
    // Counts the names, not the values: with five names and three values, the last two labels are
    // those of step 20.
    for (int index = 0; index < m_bloc->state().names.size(); ++index)
        labels.append(sourceVolumeDbLabel(stepAt(index)));
    return labels;
}

void SourceVolumeView::toggle()
{
    m_bloc->add(SourceVolumeToggleEvent{});
}

// Works from the step now in the state: 20 becomes 19, and 0 sends nothing. A source past the
// values read counts as 20, so its event carries 19 and the bloc refuses it by its index.
void SourceVolumeView::minus(int index)
{
    const int step = stepAt(index);
    if (step > 0)
        m_bloc->add(SourceVolumeChangeEvent{.index = index, .step = step - 1});
}

void SourceVolumeView::plus(int index)
{
    const int step = stepAt(index);
    if (step < SourceVolumeBloc::MaxStep)
        m_bloc->add(SourceVolumeChangeEvent{.index = index, .step = step + 1});
}

void SourceVolumeView::confirmApply()
{
    detach(storeFlow(false), u"settings.sourceVolumeApply"_s);
}

void SourceVolumeView::confirmReset()
{
    detach(storeFlow(true), u"settings.sourceVolumeReset"_s);
}

QCoro::Task<> SourceVolumeView::storeFlow(bool reset)
{
    if (!m_inputs.dialogs)
        co_return;
    // The view may be destroyed while the question is open, so self is checked before a member is
    // used again. An answer without a value stops the flow just as false does.
    QPointer self(this);
    QCoro::Task<std::optional<bool>> asking
        = m_inputs.dialogs->showOrviaDialog({.title = qtTrId("source_volume_settings"),
            .message = qtTrId(reset ? "clear_popup_contet" : "source_volume_settings_custom_text"),
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    if (reset)
        m_bloc->add(SourceVolumeResetEvent{});
    else
        m_bloc->add(SourceVolumeApplyEvent{});
}

} // namespace orvia

#include "moc_source_volume_bloc.cpp"
