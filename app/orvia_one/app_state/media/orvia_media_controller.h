#pragma once

#include "models/playback_state.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvia {

// Where the media controls are shown to the desktop (its media keys, its sound menu). Each call
// replaces what is shown.
class MediaControlsPublisher
{
public:
    virtual ~MediaControlsPublisher() = default;
    virtual void publish(const PlaybackState &state, bool force) = 0;
    // Shows that nothing plays here.
    virtual void clear() = 0;
};

// The player commands the desktop's media controls give. `sentByNative`: the desktop marked
// the action as its own.
class MediaCommands
{
public:
    virtual ~MediaCommands() = default;

    virtual void play(bool sentByNative) = 0;
    virtual void pause(bool sentByNative) = 0;
    virtual void next(bool sentByNative) = 0;
    virtual void previous(bool sentByNative) = 0;
    // A position in whole seconds.
    virtual void seek(int seconds) = 0;
    // A volume of 0..1 of the full scale.
    virtual void setVolume(double fraction) = 0;

protected:
    MediaCommands() = default;
};

// Connects the desktop's media controls (media keys, the sound menu's transport and seek) to
// the streamer's playback. The desktop side calls handleNativeCall(); what plays is handed in
// through render() and shown while the user has the controls on and a network is up. One per
// process, made by the composition root, never disposed.
class OrviaMediaController : public QObject
{
    Q_OBJECT

public:
    // `commands` must outlive the controller; null: the desktop's orders go nowhere.
    explicit OrviaMediaController(MediaCommands *commands, QObject *parent = nullptr);
    ~OrviaMediaController() override;

    // Null: nothing is shown; the last state is still kept. Must outlive the controller or be
    // replaced before it goes.
    void setPublisher(MediaControlsPublisher *publisher);

    // Setting the current value again does nothing. On: shows the last state (forced); off:
    // clears the controls.
    void setUserEnabled(bool enabled);
    [[nodiscard]] bool userEnabled() const { return m_userEnabled; }

    // Keeps `state` as the last playback state and shows it while the controls are on.
    QCoro::Task<> render(PlaybackState state, bool force = false);
    // `lan`: the computer reaches its local network (Wi-Fi or a wired link).
    void applyConnectivity(bool online, bool lan);

    // A call of the desktop side: "restored" shows the last state again; "action" takes a map
    // with "action" ("play", "pause", "stop", "next", "previous", "seekTo"), "position" (ms, for
    // "seekTo") and "sent". Absent arguments count as an empty map; other methods and actions
    // are ignored. Throws std::invalid_argument when "action" gets arguments that are not a map.
    void handleNativeCall(const QString &method, const QVariant &arguments);
    // The desktop asks for another volume (0..1).
    void handleVolumeRequest(double fraction);

    [[nodiscard]] const std::optional<PlaybackState> &lastPlaybackState() const
    {
        return m_lastState;
    }

private:
    Q_DISABLE_COPY_MOVE(OrviaMediaController)

    void show(bool force);
    void clear();

    MediaCommands *m_commands = nullptr;
    MediaControlsPublisher *m_publisher = nullptr;
    bool m_userEnabled = true;
    bool m_online = true;
    bool m_lan = true;
    std::optional<PlaybackState> m_lastState;
};

} // namespace orvia
