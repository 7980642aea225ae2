/*
 * Turns taps and drags on the detail page into bloc events and rebuilds the drawn rows from the
 * bloc's state. A handle drag runs from the track controller through its callbacks to the bloc,
 * whose stateChanged then refreshes both the width rows and the handles, so neither moves ahead of
 * the state. Leaving takes a detour: the router is told to block pops of this page, and a refused
 * pop starts close(), which saves if needed and then pops the page itself.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_detail_view.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "orvia_one/router/url_router.h"
#include "ui_kit/dialog_service.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace equalizer_controls;

EqualizerFreqTrackController::EqualizerFreqTrackController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_handles(this)
{ }

void EqualizerFreqTrackController::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    Q_EMIT geometryChanged();
    refresh();
}

double EqualizerFreqTrackController::trackLeft() const
{
    return FreqTrack{m_width}.trackLeft();
}

double EqualizerFreqTrackController::trackWidth() const
{
    return FreqTrack{m_width}.trackWidth();
}

void EqualizerFreqTrackController::beginDrag(int)
{
    m_lastTranslation = 0;
}

void EqualizerFreqTrackController::updateDrag(int band, double translation)
{
    // The translation counts from the start of the drag, while dragged() gets the step since the
    // last call: translations of 12 and then 20 give deltas of 12 and 8.
    const double delta = translation - m_lastTranslation;
    m_lastTranslation = translation;
    const QList<int> positions = m_inputs.positions();
    if (band < 0 || band >= positions.size())
        return;
    m_inputs.onChanged(band, FreqTrack{m_width}.dragged(positions, band, delta));
}

void EqualizerFreqTrackController::endDrag()
{
    m_inputs.onCommit();
}

void EqualizerFreqTrackController::refresh()
{
    const FreqTrack track{m_width};
    QList<EqualizerRow> rows;
    const QList<int> positions = m_inputs.positions();
    for (int i = 0; i < positions.size(); ++i) {
        rows.append({.index = i,
            .position = positions.at(i),
            .x = track.trackLeft() + track.offsetOf(positions.at(i))});
    }
    m_handles.show(rows);
}

EqualizerDetailView::EqualizerDetailView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(inputs.bloc)
    , m_inputs(inputs)
    , m_widthRows(this)
    , m_track({.positions
                  = [this] { return m_bloc ? m_bloc->state().bandFreqArr : defaultFrequencies(); },
                  .onChanged = [this](int band, int position) { blocToChangeFreq(band, position); },
                  .onCommit = [this] { blocToCommitFreq(); }},
          this)
{
    Q_ASSERT(m_bloc);
    m_bloc->setParent(this);
    connect(m_bloc, &BlocBase::stateChanged, this, &EqualizerDetailView::refreshRows);
    // Fills the rows from the state the bloc already has, as stateChanged reports later changes.
    refreshRows();
    if (m_inputs.router) {
        m_inputs.router->setPopBlocked(m_inputs.pageKey, true);
        if (PageStackNavigator *navigator = m_inputs.router->navigatorOf(m_inputs.pageKey)) {
            // The signal names the page whose pop was refused, which may be another one than this.
            connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                if (pageKey == m_inputs.pageKey)
                    handleClose();
            });
        }
    }
}

EqualizerDetailView::~EqualizerDetailView() = default;

void EqualizerDetailView::blocToChangeFreq(int index, int value)
{
    m_bloc->add(EqualizerDetailFreqChangedEvent{.bandIndex = index, .position = value});
}

void EqualizerDetailView::blocToCommitFreq()
{
    m_bloc->add(EqualizerDetailFreqCommitEvent{});
}

void EqualizerDetailView::blocToChangeWidth(int index, double value)
{
    m_bloc->add(EqualizerDetailWidthChangedEvent{.bandIndex = index, .width = value});
}

void EqualizerDetailView::blocToCommitWidth()
{
    m_bloc->add(EqualizerDetailWidthCommitEvent{});
}

QCoro::QmlTask EqualizerDetailView::blocToSave(int targetEqMode)
{
    return save(targetEqMode < 0 ? std::nullopt : std::optional(targetEqMode));
}

// The event carries a copy of the completer, through which onSave answers after this function has
// returned and its own completer is gone.
QCoro::Task<bool> EqualizerDetailView::save(std::optional<int> targetEqMode)
{
    Completer<bool> reply;
    m_bloc->add(EqualizerDetailSaveEvent{.targetEqMode = targetEqMode, .completer = reply});
    return reply.future();
}

void EqualizerDetailView::stepWidth(int index, int direction)
{
    const QList<double> &widths = m_bloc->state().bandWidthArr;
    if (index < 0 || index >= widths.size() || direction == 0)
        return;
    // Computed before the events go out, because widths refers into the bloc's state. From 2.0 a
    // plus gives 2.2; from 0.1 a minus stops at 0.0.
    const double next
        = std::clamp(widths.at(index) + (direction < 0 ? -WidthStep : WidthStep), 0.0, MaxWidth);
    blocToChangeWidth(index, next);
    blocToCommitWidth();
}

void EqualizerDetailView::handleClose()
{
    // Keeps a second back press from opening another dialog while the first close still waits.
    if (m_closing)
        return;
    detach(close(), u"equalizer.detailClose"_s);
}

QCoro::Task<> EqualizerDetailView::close()
{
    if (m_closing || !m_bloc)
        co_return;
    m_closing = true;
    QPointer self(this);
    const EqualizerDetailState state = m_bloc->state();
    if (state.edited && state.isCustomActive()) {
        QCoro::Task<bool> saving = save(std::nullopt);
        co_await std::move(saving);
    } else if (state.edited && m_inputs.dialogs) {
        // The three labels are the streamer's mode names, shown as they are.
        const QStringList labels = {u"Custom 1"_s, u"Custom 2"_s, u"Custom 3"_s};
        QCoro::Task<std::optional<int>> asking = m_inputs.dialogs->showChoiceDialog(
            qtTrId("equalizer"), QString(), labels, qtTrId("confirm"), qtTrId("cancel"));
        const std::optional<int> picked = co_await std::move(asking);
        if (!self)
            co_return;
        if (picked && *picked >= 0 && *picked < labels.size()) {
            // The labels count from 0 and the custom modes from 3, so picking Custom 2 (index 1)
            // saves as mode 4.
            QCoro::Task<bool> saving = save(3 + *picked);
            co_await std::move(saving);
        }
    }
    // The view may have been destroyed during a wait, so self is checked before m_closing or pop()
    // is touched.
    if (!self)
        co_return;
    m_closing = false;
    pop();
}

void EqualizerDetailView::pop()
{
    if (!m_inputs.router)
        return;
    if (PageStackNavigator *navigator = m_inputs.router->navigatorOf(m_inputs.pageKey)) {
        // Another page may have come to the top during the waits, and popping then would remove
        // that one instead.
        if (navigator->top() && navigator->top()->key == m_inputs.pageKey)
            navigator->pop();
    }
}

void EqualizerDetailView::refreshRows()
{
    const EqualizerDetailState &state = m_bloc->state();
    QList<EqualizerRow> rows;
    for (int i = 0; i < state.bandWidthArr.size(); ++i) {
        // The two lists may differ in length; a width without a frequency is labelled as position
        // 0.
        const int position = i < state.bandFreqArr.size() ? state.bandFreqArr.at(i) : 0;
        // onWidthChanged clamps edited widths, while loaded ones reach this point without passing
        // through it.
        const double width = std::clamp(state.bandWidthArr.at(i), 0.0, MaxWidth);
        rows.append({.index = i,
            .label = frequencyLabel(position),
            .position = position,
            .value = width,
            .valueText = QString::number(width, 'f', 1)});
    }
    m_widthRows.show(rows);
    m_track.refresh();
}

} // namespace orvia

#include "moc_equalizer_detail_view.cpp"
