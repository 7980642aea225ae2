#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace orvia {

struct PlaybackState;
class VolumeHardwareController;

// Held by the player screen (and the remote control) while it is open: brings the volume
// information up to date when the screen opens, and again whenever another item starts playing
// (play type, track, file, title or quality changed), so the volume controls show what the
// streamer allows for it.
class VolumePlaybackScreenScope : public QObject
{
    Q_OBJECT

public:
    // `volume` must outlive the scope; `currentKey` gives playbackKey() of the player now.
    VolumePlaybackScreenScope(VolumeHardwareController &volume, std::function<QString()> currentKey,
        QObject *parent = nullptr);
    ~VolumePlaybackScreenScope() override;

    // The item the volume information is read for: the fields above joined with "|"; empty
    // while the player has not loaded.
    [[nodiscard]] static QString playbackKey(const PlaybackState &playback, bool loaded);

    // The player's state changed: reads the volume information again if the item did.
    void playerChanged();

private:
    Q_DISABLE_COPY_MOVE(VolumePlaybackScreenScope)

    QPointer<VolumeHardwareController> m_volume;
    std::function<QString()> m_currentKey;
    QString m_key;
};

} // namespace orvia
