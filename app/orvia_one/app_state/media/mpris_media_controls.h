#pragma once

#include "core/clock.h"
#include "orvia_one/app_state/media/orvia_media_controller.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace orvia {

// The desktop's media controls on Linux: the app as the MPRIS player
// "org.mpris.MediaPlayer2.orviaone" on a session bus. It shows what publish() was last given
// (title, artist, album, art, length, playing or paused, position, volume) and turns the
// player interface's calls into the media controller's actions. Remote texts are handed on as
// plain strings; only http(s) art addresses are offered, so the desktop never opens a local
// file the streamer names. The player's Raise() brings the app's window to the front through the
// callback the composition root hands in, which knows the window. A position that jumps (a seek
// from anywhere: the app, the desktop, the streamer's own buttons) and a change of track are
// told by the player's Seeked signal, so the desktop's widgets do not run on from the old
// position: the position is expected to run on by the clock while playing and to stand while
// paused, and one more than JumpTolerance away from that has jumped.
class MprisMediaControls : public QObject, public MediaControlsPublisher
{
    Q_OBJECT

public:
    static constexpr const char *ServiceName = "org.mpris.MediaPlayer2.orviaone";
    static constexpr const char *ObjectPath = "/org/mpris/MediaPlayer2";
    // Further from the expected position than this, the position has jumped. The streamer's
    // state poll and the player's own ticking wander by less.
    static constexpr qint64 JumpToleranceMs = 2'000;

    // `controller` and `clock` (which tells the position's jumps) must outlive this object.
    // `raiseWindow` shows the app's main window, raised and active; empty: the player cannot
    // raise the app (CanRaise is false).
    MprisMediaControls(OrviaMediaController &controller, Clock &clock,
        std::function<void()> raiseWindow = {}, QObject *parent = nullptr);
    ~MprisMediaControls() override;

    // Takes the player's name on `bus`; false, with one log line, when the bus is not there or
    // the name is taken. The app then runs without media controls.
    bool registerOn(QDBusConnection bus);
    [[nodiscard]] bool isRegistered() const { return m_registered; }

    void publish(const PlaybackState &state, bool force) override;
    void clear() override;

    // What the player interface answers.
    [[nodiscard]] QString playbackStatus() const;
    [[nodiscard]] QVariantMap metadata() const;
    [[nodiscard]] qlonglong positionUs() const;
    [[nodiscard]] double volume() const;
    [[nodiscard]] bool hasTrack() const;
    [[nodiscard]] bool canSeek() const;
    [[nodiscard]] bool canRaise() const { return bool(m_raiseWindow); }

    // The application interface's call: nothing when it cannot raise.
    void raise();

    // The player interface's calls.
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seek(qlonglong offsetUs);
    void setPosition(const QDBusObjectPath &trackId, qlonglong positionUs);
    void setVolume(double volume);

private:
    Q_DISABLE_COPY_MOVE(MprisMediaControls)

    void action(const QString &name, const QVariantMap &extra = {});
    void announce(const QVariantMap &changed);
    void announceSeek();
    // Whether `now` is a jump from `before`, shown `elapsedMs` ago.
    [[nodiscard]] static bool jumped(
        const PlaybackState &before, const PlaybackState &now, qint64 elapsedMs);
    [[nodiscard]] QDBusObjectPath trackPath() const;

    OrviaMediaController &m_controller;
    std::function<void()> m_raiseWindow;
    Clock &m_clock;
    QDBusConnection m_bus;
    bool m_registered = false;
    bool m_shown = false;
    PlaybackState m_state;
    // When m_state was shown, on m_clock.
    qint64 m_shownAtMs = 0;
};

// org.mpris.MediaPlayer2: the application itself.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRootAdaptor(MprisMediaControls *controls);

    [[nodiscard]] bool canQuit() const { return false; }
    [[nodiscard]] bool canRaise() const { return m_controls->canRaise(); }
    [[nodiscard]] bool hasTrackList() const { return false; }
    [[nodiscard]] QString identity() const { return QStringLiteral("Orvia One"); }
    // The application's desktop file, named without ".desktop".
    [[nodiscard]] QString desktopEntry() const;
    [[nodiscard]] QStringList supportedUriSchemes() const { return {}; }
    [[nodiscard]] QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    void Raise() { m_controls->raise(); }
    void Quit() { }

private:
    MprisMediaControls *m_controls;
};

// org.mpris.MediaPlayer2.Player: the transport of what the streamer plays.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ hasTrack)
    Q_PROPERTY(bool CanGoPrevious READ hasTrack)
    Q_PROPERTY(bool CanPlay READ hasTrack)
    Q_PROPERTY(bool CanPause READ hasTrack)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisMediaControls *controls);

    [[nodiscard]] QString playbackStatus() const { return m_controls->playbackStatus(); }
    [[nodiscard]] double rate() const { return 1.0; }
    [[nodiscard]] QVariantMap metadata() const { return m_controls->metadata(); }
    [[nodiscard]] double volume() const { return m_controls->volume(); }
    void setVolume(double volume) { m_controls->setVolume(volume); }
    [[nodiscard]] qlonglong position() const { return m_controls->positionUs(); }
    [[nodiscard]] bool hasTrack() const { return m_controls->hasTrack(); }
    [[nodiscard]] bool canSeek() const { return m_controls->canSeek(); }
    [[nodiscard]] bool canControl() const { return true; }

public Q_SLOTS:
    void Next() { m_controls->next(); }
    void Previous() { m_controls->previous(); }
    void Pause() { m_controls->pause(); }
    void PlayPause() { m_controls->playPause(); }
    void Stop() { m_controls->stop(); }
    void Play() { m_controls->play(); }
    void Seek(qlonglong offset) { m_controls->seek(offset); }
    void SetPosition(const QDBusObjectPath &trackId, qlonglong position)
    {
        m_controls->setPosition(trackId, position);
    }
    void OpenUri(const QString &) { }

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MprisMediaControls *m_controls;
};

} // namespace orvia
