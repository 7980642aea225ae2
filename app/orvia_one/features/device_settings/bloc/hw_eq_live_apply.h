#pragma once

#include "core/completer.h"
#include "usecases/hw_eq_bands.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

namespace orvia {

class HwEqualizerUseCases;

// The strictly serial queue of the equaliser's live commands: each step is sent once every
// earlier one has been answered, and a refusal or a failure does not stop the queue. It keeps
// the bands as the streamer holds them, so that the bands whose last step it did not take can
// be shown again as it holds them. Answers that arrive after `owner` is gone are dropped;
// `interceptor` must outlive the queue's steps.
class HwEqLiveApplyQueue
{
public:
    // One step: sends its command and answers whether the streamer took it.
    using Step = std::function<QCoro::Task<bool>(HwEqualizerUseCases &)>;

    // `refusedRun`: called once when the queue runs empty after a run of steps of which the
    // streamer refused or failed to take some.
    HwEqLiveApplyQueue(
        QObject *owner, HwEqualizerUseCases &interceptor, std::function<void()> refusedRun);

    HwEqLiveApplyQueue(const HwEqLiveApplyQueue &) = delete;
    HwEqLiveApplyQueue &operator=(const HwEqLiveApplyQueue &) = delete;

    // `band`: the band a band step sends, which the streamer holds once it took it.
    void enqueue(Step step, std::optional<HwEqBand> band = std::nullopt);
    void enqueueBand(const HwEqBand &band);
    // Done when every step queued so far has been answered.
    [[nodiscard]] QCoro::Task<> done() const;

    // The streamer holds `bands` as they are (loaded, stored or restored).
    void holdAll(const QList<HwEqBand> &bands);
    // `bands` with each band whose last step was not taken as the streamer holds it, except
    // the one being dragged (`dragging`), which stays under the pointer; forgets the refusals.
    [[nodiscard]] QList<HwEqBand> restoreRefused(
        QList<HwEqBand> bands, std::optional<int> dragging);

private:
    void answered(const std::optional<HwEqBand> &band, bool taken);

    QPointer<QObject> m_owner;
    HwEqualizerUseCases &m_interceptor;
    std::function<void()> m_refusedRun;
    Completer<> m_tail;
    int m_out = 0;
    bool m_refused = false;
    QHash<int, HwEqBand> m_held;
    QSet<int> m_refusedBands;
};

} // namespace orvia
