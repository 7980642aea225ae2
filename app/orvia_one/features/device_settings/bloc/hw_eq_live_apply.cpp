/*
 * Sends the equaliser's live commands one at a time along a chain of completers: enqueue puts a
 * fresh completer at the tail, and the detached runStep waits for the one it replaced before it
 * sends. Each answer returns to the queue, which updates the held and refused bands and, once
 * nothing is outstanding, reports a run that had refusals. restoreRefused then puts the held
 * values back into a caller's list.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_live_apply.h"

#include "core/detach.h"
#include "usecases/equalizer_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// After every earlier step, sends `step`; `answered` hears whether the streamer took it,
// while the queue's owner is there.
QCoro::Task<> runStep(QPointer<QObject> owner, HwEqualizerUseCases *interceptor,
    Completer<> previous, Completer<> done, HwEqLiveApplyQueue::Step step,
    std::function<void(bool)> answered)
{
    QCoro::Task<> waiting = previous.future();
    co_await std::move(waiting);
    bool taken = false;
    if (owner) {
        try {
            QCoro::Task<bool> sending = step(*interceptor);
            taken = co_await std::move(sending);
        } catch (...) {
            logCaught(u"hwEq.liveApply"_s, std::current_exception());
        }
    }
    // Checked again because the owner may have gone during the send. `done` completes either way,
    // or every later step would wait forever.
    if (owner)
        answered(taken);
    done.safeComplete();
}

} // namespace ORVIA_UNIT
} // namespace

HwEqLiveApplyQueue::HwEqLiveApplyQueue(
    QObject *owner, HwEqualizerUseCases &interceptor, std::function<void()> refusedRun)
    : m_owner(owner), m_interceptor(interceptor), m_refusedRun(std::move(refusedRun))
{
    // The first step has nothing to wait for, so the chain starts out completed.
    m_tail.complete();
}

void HwEqLiveApplyQueue::enqueue(Step step, std::optional<HwEqBand> band)
{
    // With steps A and B queued in a row, B waits on the completer that A was given as the tail,
    // and done() waits on B's.
    const Completer<> previous = std::exchange(m_tail, Completer<>());
    ++m_out;
    detach(ORVIA_UNIT::runStep(m_owner, &m_interceptor, previous, m_tail, std::move(step),
               [this, band = std::move(band)](bool taken) { answered(band, taken); }),
        u"hwEq.liveApply"_s);
}

void HwEqLiveApplyQueue::enqueueBand(const HwEqBand &band)
{
    enqueue([band](HwEqualizerUseCases &interceptor) { return interceptor.applyBand(band); }, band);
}

QCoro::Task<> HwEqLiveApplyQueue::done() const
{
    return m_tail.future();
}

void HwEqLiveApplyQueue::holdAll(const QList<HwEqBand> &bands)
{
    m_held.clear();
    for (const HwEqBand &band : bands)
        m_held.insert(band.id, band);
}

QList<HwEqBand> HwEqLiveApplyQueue::restoreRefused(
    QList<HwEqBand> bands, std::optional<int> dragging)
{
    for (HwEqBand &band : bands) {
        const auto held = m_held.constFind(band.id);
        // A refused band that was never held, or that is being dragged, keeps the value passed in.
        if (m_refusedBands.contains(band.id) && held != m_held.cend() && dragging != band.id)
            band = *held;
    }
    m_refusedBands.clear();
    return bands;
}

void HwEqLiveApplyQueue::answered(const std::optional<HwEqBand> &band, bool taken)
{
    --m_out;
    if (band && taken) {
        m_held.insert(band->id, *band);
        m_refusedBands.remove(band->id);
    } else if (band) {
        m_refusedBands.insert(band->id);
    }
    m_refused = m_refused || !taken;
    if (m_out == 0 && m_refused) {
        // Cleared before the callback, so that steps it queues start a new run.
        m_refused = false;
        m_refusedRun();
    }
}

} // namespace orvia
