#include "local_audio/media_audio_output.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Qt 6.4's GStreamer backend crashes while creating a player when the GStreamer base plugins
// are not installed, while its FFmpeg backend comes with Qt's multimedia package and needs
// nothing more. Unless the user picked a backend, the FFmpeg one is used. Qt reads the choice
// when the first media object is created, so this runs before that.
void preferSelfContainedMediaBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

class MediaAudioOutput final : public AudioOutput
{
public:
    explicit MediaAudioOutput(Events events)
    {
        preferSelfContainedMediaBackend();
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        QMediaPlayer *player = m_player.get();
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
            [ended = std::move(events.ended)](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia && ended)
                    ended();
            });
        if (events.changed) {
            const auto changed = events.changed;
            QObject::connect(player, &QMediaPlayer::playbackStateChanged, player, changed);
            QObject::connect(player, &QMediaPlayer::positionChanged, player, changed);
            QObject::connect(player, &QMediaPlayer::durationChanged, player, changed);
        }
    }

    ~MediaAudioOutput() override
    {
        // The FFmpeg backend's audio thread may still write to the output while a playing
        // player is destroyed. Stopping and dropping the source first ends that thread in
        // order; then the player, which refers to the output, goes before it.
        m_player->disconnect();
        m_player->stop();
        m_player->setSource(QUrl());
        m_player->setAudioOutput(nullptr);
        m_player.reset();
    }

    void setSource(const QUrl &source) override { m_player->setSource(source); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    [[nodiscard]] bool isPlaying() const override
    {
        return m_player->playbackState() == QMediaPlayer::PlayingState;
    }
    void setPositionMs(qint64 positionMs) override { m_player->setPosition(positionMs); }
    [[nodiscard]] qint64 positionMs() const override { return m_player->position(); }
    [[nodiscard]] qint64 durationMs() const override { return m_player->duration(); }
    void setRepeating(bool repeating) override
    {
        m_player->setLoops(repeating ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }
    void setVolume(float volume) override { m_output->setVolume(volume); }
    [[nodiscard]] float volume() const override { return m_output->volume(); }
    [[nodiscard]] bool hasOutputDevice() const override
    {
        return !QMediaDevices::audioOutputs().isEmpty();
    }

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<AudioOutput> makeMediaAudioOutput(AudioOutput::Events events)
{
    return std::make_unique<ORVIA_UNIT::MediaAudioOutput>(std::move(events));
}

bool isMediaBackendAvailable()
{
    ORVIA_UNIT::preferSelfContainedMediaBackend();
    const QMediaPlayer probe;
    return probe.isAvailable();
}

} // namespace orvia
