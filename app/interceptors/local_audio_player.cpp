#include "interceptors/local_audio_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Qt 6.4's GStreamer backend crashes while creating a player when the GStreamer base plugins
// are not installed, while its FFmpeg backend comes with Qt's multimedia package and needs
// nothing more. Unless the user picked a backend, the FFmpeg one is used. Qt reads the choice
// when the first media object is created, so this runs before that.
void preferSelfContainedMediaBackend()
{
    static const bool chosen = [] {
        if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    Q_UNUSED(chosen);
}

std::unique_ptr<QAudioOutput> makeOutput()
{
    preferSelfContainedMediaBackend();
    return std::make_unique<QAudioOutput>();
}

} // namespace ORVIA_UNIT
} // namespace

LocalAudioPlayer::LocalAudioPlayer(QObject *parent)
    : QObject(parent)
    , m_output(ORVIA_UNIT::makeOutput())
    , m_player(std::make_unique<QMediaPlayer>())
{
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                onMediaEnded();
        });
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, &LocalAudioPlayer::changed);
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &LocalAudioPlayer::changed);
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, &LocalAudioPlayer::changed);
}

LocalAudioPlayer::~LocalAudioPlayer()
{
    // The FFmpeg backend's audio thread may still write to the output while a playing player
    // is destroyed. Stopping and dropping the source first ends that thread in order; then the
    // player, which refers to the output, goes before it.
    m_player->disconnect(this);
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setAudioOutput(nullptr);
    m_player.reset();
}

bool LocalAudioPlayer::isBackendAvailable()
{
    ORVIA_UNIT::preferSelfContainedMediaBackend();
    QMediaPlayer probe;
    return probe.isAvailable();
}

void LocalAudioPlayer::setSources(QList<QUrl> sources, int startIndex)
{
    m_player->stop();
    m_sources = std::move(sources);
    if (m_sources.isEmpty()) {
        m_order.clear();
        m_orderPosition = -1;
        m_player->setSource(QUrl());
        Q_EMIT changed();
        return;
    }
    const int start = std::clamp(startIndex, 0, int(m_sources.size()) - 1);
    m_order.resize(m_sources.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_orderPosition = start;
    if (m_shuffle)
        rebuildOrder();
    m_player->setSource(m_sources.at(start));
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
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    m_player->play();
}

void LocalAudioPlayer::pause()
{
    m_player->pause();
}

void LocalAudioPlayer::stop()
{
    m_player->stop();
}

bool LocalAudioPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

std::optional<int> LocalAudioPlayer::orderPositionAfter(int step) const
{
    if (m_orderPosition < 0)
        return std::nullopt;
    const int count = int(m_order.size());
    const int target = m_orderPosition + step;
    if (target >= 0 && target < count)
        return target;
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
    m_player->setSource(m_sources.at(m_order.at(orderPosition)));
    if (keepPlaying)
        startPlaying();
    Q_EMIT changed();
}

void LocalAudioPlayer::seekToNext()
{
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
    m_player->setPosition(positionMs);
}

qint64 LocalAudioPlayer::positionMs() const
{
    return m_player->position();
}

qint64 LocalAudioPlayer::durationMs() const
{
    return m_player->duration();
}

void LocalAudioPlayer::setLoopMode(LoopMode mode)
{
    m_loopMode = mode;
    m_player->setLoops(mode == LoopMode::One ? QMediaPlayer::Infinite : QMediaPlayer::Once);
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
