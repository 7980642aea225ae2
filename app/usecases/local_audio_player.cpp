/*
 * Keeps a list of sources and a play order over it, and drives a single audio output that holds
 * just the current source. The order is a list of source indexes plus a position in it. Manual
 * skips and the automatic advance both ask orderPositionAfter() for a target and reach it through
 * moveTo(), while starts go through startPlaying(). The output reports back through two callbacks,
 * one forwarded as changed() and the other handled by onMediaEnded().
 */
#include "usecases/local_audio_player.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace orvia {

// The callbacks capture this, and m_output is the first member built, so the factory must not call
// `ended` before it returns: the order and the modes do not exist yet at that point.
LocalAudioPlayer::LocalAudioPlayer(const AudioOutputFactory &makeOutput, QObject *parent)
    : QObject(parent)
    , m_output(makeOutput(
          {.changed = [this] { Q_EMIT changed(); }, .ended = [this] { onMediaEnded(); }}))
{ }

LocalAudioPlayer::~LocalAudioPlayer() = default;

void LocalAudioPlayer::setSources(QList<QUrl> sources, int startIndex)
{
    m_output->stop();
    m_sources = std::move(sources);
    if (m_sources.isEmpty()) {
        m_order.clear();
        m_orderPosition = -1;
        m_output->setSource(QUrl());
        Q_EMIT changed();
        return;
    }
    // Out-of-range starts are pulled in: with 3 sources, 7 becomes 2 and -1 becomes 0. The empty
    // list has returned above, so the upper bound is at least 0, as std::clamp needs.
    const int start = std::clamp(startIndex, 0, int(m_sources.size()) - 1);
    m_order.resize(m_sources.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Must be set before rebuildOrder(), which reads the current source back through
    // currentIndex(). In the plain order, position and source index are the same number.
    m_orderPosition = start;
    if (m_shuffle)
        rebuildOrder();
    // `start` is a source index and stays right even after a shuffle has moved that source to
    // position 0 of the order.
    m_output->setSource(m_sources.at(start));
    Q_EMIT changed();
}

std::optional<int> LocalAudioPlayer::currentIndex() const
{
    if (m_orderPosition < 0 || m_orderPosition >= m_order.size())
        return std::nullopt;
    return m_order.at(m_orderPosition);
}

void LocalAudioPlayer::play()
{
    if (currentIndex())
        startPlaying();
}

void LocalAudioPlayer::startPlaying()
{
    // Where the computer has no audio output, Qt 6.4's FFmpeg backend renders into a device it
    // never opened, and its render thread crashes when playback then stops. With nothing to
    // play to, nothing starts; the source stays loaded for when an output appears.
    if (!m_output->hasOutputDevice())
        return;
    m_output->play();
}

void LocalAudioPlayer::pause()
{
    m_output->pause();
}

void LocalAudioPlayer::stop()
{
    m_output->stop();
}

bool LocalAudioPlayer::isPlaying() const
{
    return m_output->isPlaying();
}

// Works on positions in the play order, not on source indexes. LoopMode::One is treated like Off
// here, so a manual skip still leaves the repeated source but does not wrap.
std::optional<int> LocalAudioPlayer::orderPositionAfter(int step) const
{
    if (m_orderPosition < 0)
        return std::nullopt;
    const int count = int(m_order.size());
    const int target = m_orderPosition + step;
    if (target >= 0 && target < count)
        return target;
    // The remainder of a negative number is negative in C++, hence the added count: with 4
    // entries, position 0 and step -1 give -1, then 3. From position 3, step 1 gives 4, then 0.
    if (m_loopMode == LoopMode::All && count > 0)
        return (target % count + count) % count;
    return std::nullopt;
}

bool LocalAudioPlayer::hasNext() const
{
    return orderPositionAfter(1).has_value();
}

bool LocalAudioPlayer::hasPrevious() const
{
    return orderPositionAfter(-1).has_value();
}

void LocalAudioPlayer::moveTo(int orderPosition, bool keepPlaying)
{
    m_orderPosition = orderPosition;
    m_output->setSource(m_sources.at(m_order.at(orderPosition)));
    if (keepPlaying)
        startPlaying();
    Q_EMIT changed();
}

void LocalAudioPlayer::seekToNext()
{
    // isPlaying() is read while the old source is still loaded, because moveTo() replaces it
    // before deciding whether to start.
    if (const std::optional<int> next = orderPositionAfter(1))
        moveTo(*next, isPlaying());
}

void LocalAudioPlayer::seekToPrevious()
{
    if (const std::optional<int> previous = orderPositionAfter(-1))
        moveTo(*previous, isPlaying());
}

void LocalAudioPlayer::seek(qint64 positionMs)
{
    m_output->setPositionMs(positionMs);
}

qint64 LocalAudioPlayer::positionMs() const
{
    return m_output->positionMs();
}

qint64 LocalAudioPlayer::durationMs() const
{
    return m_output->durationMs();
}

void LocalAudioPlayer::setLoopMode(LoopMode mode)
{
    m_loopMode = mode;
    m_output->setRepeating(mode == LoopMode::One);
}

void LocalAudioPlayer::setShuffleModeEnabled(bool enabled)
{
    if (m_shuffle == enabled)
        return;
    m_shuffle = enabled;
    rebuildOrder();
}

void LocalAudioPlayer::rebuildOrder()
{
    // Read first, since the lines below overwrite the order that the position refers to.
    const std::optional<int> current = currentIndex();
    m_order.resize(m_sources.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (!current) {
        m_orderPosition = -1;
        return;
    }
    if (m_shuffle) {
        // The current source leads, so shuffling never jumps away from what is playing.
        m_order.removeAt(*current);
        std::shuffle(m_order.begin(), m_order.end(), *QRandomGenerator::global());
        m_order.prepend(*current);
        m_orderPosition = 0;
    } else {
        m_orderPosition = *current;
    }
}

void LocalAudioPlayer::setVolume(double volume)
{
    m_output->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

float LocalAudioPlayer::volume() const
{
    return m_output->volume();
}

void LocalAudioPlayer::onMediaEnded()
{
    // Under LoopMode::One the backend repeats the source itself and never reports its end.
    if (const std::optional<int> next = orderPositionAfter(1))
        moveTo(*next, true);
    else
        Q_EMIT changed();
}

} // namespace orvia

#include "moc_local_audio_player.cpp"
