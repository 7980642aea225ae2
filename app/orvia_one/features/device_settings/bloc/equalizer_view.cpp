/*
 * Stands between the equaliser page and its EqualizerBloc. Calls from the page become events, with
 * a reply the page can await where the outcome matters, and a change of the bloc's state rebuilds
 * the gain rows. Save, reset and the detail page run as detached coroutines, so the page need not
 * wait for them.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_view.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "orvia_one/router/url_router.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace equalizer_controls;

EqualizerView::EqualizerView(Inputs inputs, QObject *parent)
    : QObject(parent), m_bloc(inputs.bloc), m_inputs(inputs), m_gainRows(this)
{
    Q_ASSERT(m_bloc);
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &EqualizerView::refreshRows);
    // The signal tells of later changes only, so the rows for the state the bloc already has are
    // filled here.
    refreshRows();
}

template<typename Event>
QCoro::Task<bool> EqualizerView::ask()
{
    // This is a plain function, not a coroutine: the event is added during the call, even if the
    // caller awaits the task later. The event carries the completer whose future is returned.
    EqualizerReply reply;
    m_bloc->add(Event{.completer = reply});
    return reply.future();
}

QCoro::QmlTask EqualizerView::blocToLoad()
{
    return ask<EqualizerLoadEvent>();
}

QCoro::QmlTask EqualizerView::blocToToggleEnable()
{
    return ask<EqualizerToggleEnableEvent>();
}

QCoro::QmlTask EqualizerView::blocToSelectPreset(int type)
{
    EqualizerReply reply;
    m_bloc->add(EqualizerSelectPresetEvent{.eqMode = type, .completer = reply});
    return reply.future();
}

void EqualizerView::blocToDragGain(int band, int value)
{
    m_bloc->add(EqualizerGainDragEvent{.gainIndex = band, .position = value});
}

QCoro::QmlTask EqualizerView::blocToCommitGain()
{
    return ask<EqualizerGainCommitEvent>();
}

QCoro::QmlTask EqualizerView::blocToReset()
{
    return ask<EqualizerResetEvent>();
}

QCoro::QmlTask EqualizerView::blocToSave()
{
    return ask<EqualizerSaveEvent>();
}

void EqualizerView::save()
{
    detach(saveAndTell(), u"equalizer.save"_s);
}

void EqualizerView::reset()
{
    detach(askAndTell<EqualizerResetEvent>(u"init"_s), u"equalizer.reset"_s);
}

void EqualizerView::openDetail()
{
    detach(openDetailAndReload(), u"equalizer.detail"_s);
}

QCoro::Task<bool> EqualizerView::saveAndTell()
{
    return askAndTell<EqualizerSaveEvent>(u"save_complete"_s);
}

template<typename Event>
QCoro::Task<bool> EqualizerView::askAndTell(QString toastKey)
{
    // The view can be destroyed while the reply is pending, so members are touched after the await
    // only if this pointer still holds. The toast key is taken by value and lives in the coroutine
    // until then.
    QPointer self(this);
    QCoro::Task<bool> asking = ask<Event>();
    const bool ok = co_await std::move(asking);
    if (self && ok && m_inputs.toasts)
        m_inputs.toasts->showKey(toastKey);
    co_return ok;
}

QCoro::Task<> EqualizerView::openDetailAndReload()
{
    if (!m_inputs.router)
        co_return;
    // The push is awaited before the load event is added, so the view may be gone by then; the
    // pointer tells.
    QPointer self(this);
    QCoro::Task<QVariant> pushing = m_inputs.router->push(u"/setting/equalizer/detail"_s);
    co_await std::move(pushing);
    // The detail page may have stored other bands, locally or as a custom mode.
    if (self && m_bloc)
        m_bloc->add(EqualizerLoadEvent{});
}

double EqualizerView::knobSize(double width, double height)
{
    return equalizer_controls::knobSize(width, height);
}

bool EqualizerView::isCompactRow(double height)
{
    return isCompactGainRow(height);
}

void EqualizerView::refreshRows()
{
    const EqualizerState &state = m_bloc->state();
    QList<EqualizerRow> rows;
    for (int i = 0; i < state.gainValue.size(); ++i) {
        const int position = state.gainValue.at(i);
        EqualizerRow row{.index = i, .position = position, .valueText = gainText(position)};
        // Gain 0 is the main gain and has no frequency, so the bands are shifted by one: row 3
        // takes its label from bandFreqArr.at(2). A gain beyond the frequency list still gets a
        // row, with an empty label.
        if (i == 0) {
            row.label = u"MAIN"_s;
            row.isMain = true;
            row.fill = mainPeak(state.gainValue);
        } else if (i - 1 < state.bandFreqArr.size()) {
            row.label = frequencyLabel(state.bandFreqArr.at(i - 1));
        }
        rows.append(row);
    }
    m_gainRows.show(rows);
}

} // namespace orvia

#include "moc_equalizer_view.cpp"
