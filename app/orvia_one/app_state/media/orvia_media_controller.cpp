/*
 * Keeps the latest playback state and passes it to a publisher only while the user switch and both
 * network flags are on. render() stores a state and tries to show it; turning the controls on,
 * regaining the LAN while online, or a "restored" call shows the kept state again with force. In
 * the other direction, named calls and volume requests become calls on the command receiver. Both
 * pointers may be null, so they are tested before each use.
 */
#include "orvia_one/app_state/media/orvia_media_controller.h"

#include "core/logging.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaMediaController::OrviaMediaController(MediaCommands *commands, QObject *parent)
    : QObject(parent), m_commands(commands)
{ }

OrviaMediaController::~OrviaMediaController() = default;

void OrviaMediaController::setPublisher(MediaControlsPublisher *publisher)
{
    // Only stores the pointer: a publisher set late shows nothing until something next calls
    // show().
    m_publisher = publisher;
}

void OrviaMediaController::setUserEnabled(bool enabled)
{
    if (enabled == m_userEnabled)
        return;
    m_userEnabled = enabled;
    if (enabled)
        show(true);
    else
        clear();
}

QCoro::Task<> OrviaMediaController::render(PlaybackState state, bool force)
{
    // Stored even when show() then returns early, so a state that arrives while the controls are
    // off is the one shown when they come back on.
    m_lastState = std::move(state);
    show(force);
    co_return;
}

void OrviaMediaController::applyConnectivity(bool online, bool lan)
{
    // Both flags are written before show() runs because show() reads them; the old LAN value is
    // kept to act on a change only, so a repeated report publishes nothing.
    const bool hadLan = std::exchange(m_lan, lan);
    m_online = online;
    if (!online) {
        clear();
        return;
    }
    if (hadLan && !lan)
        clear();
    else if (!hadLan && lan)
        show(true);
}

void OrviaMediaController::show(bool force)
{
    if (!m_lastState || !m_publisher || !m_userEnabled || !m_online || !m_lan)
        return;
    m_publisher->publish(*m_lastState, force);
}

void OrviaMediaController::clear()
{
    if (m_publisher)
        m_publisher->clear();
}

void OrviaMediaController::handleNativeCall(const QString &method, const QVariant &arguments)
{
    if (method == u"restored"_s) {
        show(true);
        return;
    }
    if (method != u"action"_s)
        return;
    if (arguments.isValid() && !arguments.isNull() && arguments.typeId() != QMetaType::QVariantMap)
        throw std::invalid_argument("media action arguments are not a map");
    const QVariantMap map = arguments.toMap();
    const QString action = map.value(u"action"_s).toString();
    // Only a real bool counts: the text "true" or the number 1, which toBool() would accept, gives
    // false.
    const bool sent
        = map.value(u"sent"_s).typeId() == QMetaType::Bool && map.value(u"sent"_s).toBool();
    if (action == u"play"_s) {
        if (m_commands)
            m_commands->play(sent);
    } else if (action == u"pause"_s || action == u"stop"_s) {
        // MediaCommands has no stop, so "stop" pauses.
        if (m_commands)
            m_commands->pause(sent);
    } else if (action == u"next"_s) {
        if (m_commands)
            m_commands->next(sent);
    } else if (action == u"previous"_s) {
        if (m_commands)
            m_commands->previous(sent);
    } else if (action == u"seekTo"_s) {
        const QVariant value = map.value(u"position"_s);
        const int type = value.typeId();
        const bool number = type == QMetaType::Int || type == QMetaType::UInt
            || type == QMetaType::LongLong || type == QMetaType::ULongLong
            || type == QMetaType::Double || type == QMetaType::Float;
        const double raw = number ? value.toDouble() : 0.0;
        // Beyond any track's length; keeps the conversion below defined.
        constexpr double Longest = 1.0e12;
        // A missing, non-numeric or non-finite position becomes 0, which seeks to the start.
        const qint64 position
            = number && std::isfinite(raw) ? qint64(std::clamp(raw, -Longest, Longest)) : 0;
        Logging::d(
            LogArea::Media, u"[media] lock-screen seekTo "_s + QString::number(position) + u"ms"_s);
        // Negative positions are dropped. Halves round up: 1499 ms gives 1 s and 1500 ms gives 2
        // s. The largest clamped value, 1e12 ms, is 1e9 s and fits a 32-bit int.
        if (position >= 0 && m_commands)
            m_commands->seek(int(std::lround(double(position) / 1000.0)));
    }
}

void OrviaMediaController::handleVolumeRequest(double fraction)
{
    if (m_commands && std::isfinite(fraction))
        m_commands->setVolume(fraction);
}

} // namespace orvia

#include "moc_orvia_media_controller.cpp"
