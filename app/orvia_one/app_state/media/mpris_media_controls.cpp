/*
 * Links the desktop's media controls with the media controller in both directions. Playback state
 * comes in through publish(), is kept in m_state and compared with the state before it, and the
 * differences go out as D-Bus signals; property reads through the two adaptors are answered from
 * the same m_state. Calls from the desktop pass through the adaptors to the methods here, which
 * hand them to the controller and leave m_state alone until the next publish(). Signals go out
 * only after registerOn() has succeeded, though state published earlier is kept and can be read
 * once it has.
 */
#include "orvia_one/app_state/media/mpris_media_controls.h"

#include "core/desktop_identity.h"
#include "core/logging.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString PlayerInterface = u"org.mpris.MediaPlayer2.Player"_s;
constexpr double FullVolume = 99.0;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MprisMediaControls::MprisMediaControls(OrviaMediaController &controller, Clock &clock,
    std::function<void()> raiseWindow, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_raiseWindow(std::move(raiseWindow))
    , m_clock(clock)
    , m_bus(QString())
{
    // Both adaptors are children of this object, which deletes them and lets ExportAdaptors find
    // them when the object is registered.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
}

MprisMediaControls::~MprisMediaControls()
{
    // The controller outlives this object, so it must let go of the publisher even when
    // registration never succeeded.
    m_controller.setPublisher(nullptr);
    if (!m_registered)
        return;
    m_bus.unregisterObject(QString::fromLatin1(ObjectPath));
    m_bus.unregisterService(QString::fromLatin1(ServiceName));
}

bool MprisMediaControls::registerOn(QDBusConnection bus)
{
    if (m_registered)
        return true;
    if (!bus.isConnected()) {
        Logging::w(LogArea::Media, u"no session bus: the desktop's media controls stay off"_s);
        return false;
    }
    // The object is exported before the name is taken, so a client that sees the name appear finds
    // the player already there.
    if (!bus.registerObject(
            QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportAdaptors)) {
        Logging::w(LogArea::Media, u"media controls: the player object could not be exported"_s);
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(ServiceName))) {
        // Undone here so that m_registered being false means nothing is left exported; the
        // destructor relies on that and skips its cleanup.
        bus.unregisterObject(QString::fromLatin1(ObjectPath));
        Logging::w(LogArea::Media,
            u"media controls: the player name is taken: \""_s + bus.lastError().message() + u'"');
        return false;
    }
    m_bus = bus;
    m_registered = true;
    return true;
}

void MprisMediaControls::publish(const PlaybackState &state, bool force)
{
    // The old track must be read before the exchanges below, since trackPath() and hasTrack() look
    // at m_shown and m_state.
    const QDBusObjectPath oldTrack = trackPath();
    const bool hadTrack = hasTrack();
    const bool wasShown = std::exchange(m_shown, true);
    const PlaybackState old = std::exchange(m_state, state);
    const qint64 nowMs = m_clock.nowMSecsSinceEpoch();
    const qint64 elapsedMs = nowMs - std::exchange(m_shownAtMs, nowMs);
    // Shown afresh, the desktop reads the position anyway.
    const bool seeked = wasShown && hadTrack && hasTrack()
        && (trackPath() != oldTrack || jumped(old, state, elapsedMs));
    // The values put in here come from the new state, which is already in m_state. Position is not
    // among them; a jump in it is told by announceSeek().
    QVariantMap changed;
    const bool all = force || !wasShown;
    if (all || old.isPlaying != state.isPlaying || old.hasTrack() != state.hasTrack())
        changed.insert(u"PlaybackStatus"_s, playbackStatus());
    // The track id and path count too, because the metadata's track path is derived from them.
    if (all || old.title != state.title || old.artist != state.artist || old.album != state.album
        || old.artUrl != state.artUrl || old.durationSec != state.durationSec
        || old.trackId != state.trackId || old.path != state.path)
        changed.insert(u"Metadata"_s, metadata());
    if (all || old.volume != state.volume)
        changed.insert(u"Volume"_s, volume());
    if (all || old.hasTrack() != state.hasTrack() || old.supportsSeek() != state.supportsSeek()) {
        changed.insert(u"CanGoNext"_s, hasTrack());
        changed.insert(u"CanGoPrevious"_s, hasTrack());
        changed.insert(u"CanPlay"_s, hasTrack());
        changed.insert(u"CanPause"_s, hasTrack());
        changed.insert(u"CanSeek"_s, canSeek());
    }
    // The properties go out before the seek, so a listener learns of a new track before it gets
    // that track's position.
    if (!changed.isEmpty())
        announce(changed);
    if (seeked)
        announceSeek();
}

bool MprisMediaControls::jumped(
    const PlaybackState &before, const PlaybackState &now, qint64 elapsedMs)
{
    // Playing at 10,000 ms and shown again 5,000 ms later, the track is expected at 15,000 ms:
    // 16,500 is no jump, 17,500 is one, and a difference of exactly 2,000 is still tolerated.
    qint64 expected = std::max(before.positionMs, 0);
    // A clock that was set back gives a negative elapsed time, which counts as none.
    if (before.isPlaying)
        expected += std::max<qint64>(elapsedMs, 0);
    // A known length caps the expectation, so a track that stands at its end has not jumped.
    if (before.durationSec > 0)
        expected = std::min(expected, qint64(before.durationSec) * 1000);
    return std::abs(qint64(std::max(now.positionMs, 0)) - expected) > JumpToleranceMs;
}

void MprisMediaControls::clear()
{
    // With m_shown off first, the helpers below answer "Stopped" and the no-track path although
    // m_state keeps its old content. A repeated call sends nothing, and the next publish() sends
    // every property again.
    if (!std::exchange(m_shown, false))
        return;
    announce({{u"PlaybackStatus"_s, playbackStatus()}, {u"Metadata"_s, metadata()},
        {u"CanGoNext"_s, false}, {u"CanGoPrevious"_s, false}, {u"CanPlay"_s, false},
        {u"CanPause"_s, false}, {u"CanSeek"_s, false}});
}

void MprisMediaControls::announce(const QVariantMap &changed)
{
    if (!m_registered)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(ObjectPath),
        u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    // The last argument lists properties whose values must be fetched again; it is empty because
    // the new values are sent along.
    signal << PlayerInterface << changed << QStringList();
    m_bus.send(signal);
}

void MprisMediaControls::announceSeek()
{
    if (!m_registered)
        return;
    QDBusMessage signal
        = QDBusMessage::createSignal(QString::fromLatin1(ObjectPath), PlayerInterface, u"Seeked"_s);
    signal << positionUs();
    m_bus.send(signal);
}

bool MprisMediaControls::hasTrack() const
{
    // After clear() the track left in m_state no longer counts.
    return m_shown && m_state.hasTrack();
}

bool MprisMediaControls::canSeek() const
{
    return hasTrack() && m_state.supportsSeek();
}

QString MprisMediaControls::playbackStatus() const
{
    if (!hasTrack())
        return u"Stopped"_s;
    return m_state.isPlaying ? u"Playing"_s : u"Paused"_s;
}

QDBusObjectPath MprisMediaControls::trackPath() const
{
    if (!hasTrack())
        return QDBusObjectPath(u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s);
    // The streamer's ids may hold any character; a digest of them is a valid path element.
    const QByteArray identity
        = (m_state.trackId + u'\n' + m_state.path + u'\n' + m_state.title).toUtf8();
    // The line breaks between the parts keep "ab" and "c" apart from "a" and "bc". As the title is
    // part of the digest, a new title under the same id and path is a new track to publish() and
    // setPosition().
    return QDBusObjectPath(u"/org/orviaone/track/t"_s
        + QString::fromLatin1(
            QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex()));
}

QVariantMap MprisMediaControls::metadata() const
{
    QVariantMap map;
    // Wrapped as an object path, so that D-Bus carries it with that type and not as a string.
    map.insert(u"mpris:trackid"_s, QVariant::fromValue(trackPath()));
    if (!hasTrack())
        return map;
    map.insert(u"xesam:title"_s, m_state.title);
    if (!m_state.artist.isEmpty())
        map.insert(u"xesam:artist"_s, QStringList{m_state.artist});
    if (!m_state.album.isEmpty())
        map.insert(u"xesam:album"_s, m_state.album);
    // The length is in microseconds: 180 s gives 180,000,000. It is widened before multiplying,
    // since 32 bits would overflow from 2,148 s on.
    if (m_state.durationSec > 0)
        map.insert(u"mpris:length"_s, qlonglong(m_state.durationSec) * 1'000'000);
    const QUrl art(m_state.artUrl.value_or(QString()), QUrl::StrictMode);
    if (art.isValid() && (art.scheme() == u"https"_s || art.scheme() == u"http"_s)
        && !art.host().isEmpty())
        map.insert(u"mpris:artUrl"_s, art.toString(QUrl::FullyEncoded));
    return map;
}

qlonglong MprisMediaControls::positionUs() const
{
    // This is the position last published, in microseconds, and it does not run on between two
    // publish() calls.
    return hasTrack() ? qlonglong(std::max(m_state.positionMs, 0)) * 1000 : 0;
}

double MprisMediaControls::volume() const
{
    // A state volume of 99 gives 1.0 and 33 gives about 0.33; anything outside 0 to 99 is held at
    // the nearer end.
    return std::clamp(double(m_state.volume) / FullVolume, 0.0, 1.0);
}

void MprisMediaControls::action(const QString &name, const QVariantMap &extra)
{
    QVariantMap arguments = extra;
    // Inserted after the extras, so these two entries win over any of the same name.
    arguments.insert(u"action"_s, name);
    arguments.insert(u"sent"_s, false);
    try {
        m_controller.handleNativeCall(u"action"_s, arguments);
    } catch (const std::exception &error) {
        // A failed action ends in the log and does not reach the D-Bus call that asked for it.
        Logging::w(LogArea::Media, u"media action failed: "_s + Logging::describe(error));
    }
}

void MprisMediaControls::raise()
{
    if (m_raiseWindow)
        m_raiseWindow();
}

void MprisMediaControls::play()
{
    action(u"play"_s);
}

void MprisMediaControls::pause()
{
    action(u"pause"_s);
}

void MprisMediaControls::playPause()
{
    // The choice follows the state last published.
    action(m_state.isPlaying ? u"pause"_s : u"play"_s);
}

void MprisMediaControls::stop()
{
    action(u"stop"_s);
}

void MprisMediaControls::next()
{
    action(u"next"_s);
}

void MprisMediaControls::previous()
{
    action(u"previous"_s);
}

void MprisMediaControls::seek(qlonglong offsetUs)
{
    if (!canSeek())
        return;
    // A seek before the start goes to the start.
    const qlonglong target = std::max<qlonglong>(positionUs() + offsetUs, 0);
    // The controller is given milliseconds: from 5,000,000 us, an offset of -2,000,000 asks for
    // 3,000, and one of -8,000,000 asks for 0.
    action(u"seekTo"_s, {{u"position"_s, target / 1000}});
}

void MprisMediaControls::setPosition(const QDBusObjectPath &trackId, qlonglong positionUs)
{
    // A position for another track, or outside this one, is ignored.
    if (!canSeek() || trackId != trackPath() || positionUs < 0)
        return;
    // Without a known length there is no upper limit to check.
    if (m_state.durationSec > 0 && positionUs > qlonglong(m_state.durationSec) * 1'000'000)
        return;
    action(u"seekTo"_s, {{u"position"_s, positionUs / 1000}});
}

void MprisMediaControls::setVolume(double volume)
{
    // Handed on as the desktop sent it, without the scaling volume() applies when reading.
    m_controller.handleVolumeRequest(volume);
}

MprisRootAdaptor::MprisRootAdaptor(MprisMediaControls *controls)
    : QDBusAbstractAdaptor(controls), m_controls(controls)
{ }

QString MprisRootAdaptor::desktopEntry() const
{
    return QString::fromLatin1(DesktopAppId);
}

// The parent is also the object it forwards to, so m_controls stays valid for as long as calls can
// arrive.
MprisPlayerAdaptor::MprisPlayerAdaptor(MprisMediaControls *controls)
    : QDBusAbstractAdaptor(controls), m_controls(controls)
{ }

} // namespace orvia

#include "moc_mpris_media_controls.cpp"
