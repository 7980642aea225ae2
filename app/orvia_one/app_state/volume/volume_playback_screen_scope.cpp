/*
 * Refreshes the streamer's volume information once on construction and again from playerChanged()
 * when the playback key differs from the last one seen. The refreshes are detached, so neither
 * caller waits for them.
 */
#include "orvia_one/app_state/volume/volume_playback_screen_scope.h"

#include "core/detach.h"
#include "models/playback_state.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// m_key is filled by calling m_currentKey, so m_currentKey must stay declared before it in the
// class.
VolumePlaybackScreenScope::VolumePlaybackScreenScope(
    VolumeHardwareController &volume, std::function<QString()> currentKey, QObject *parent)
    : QObject(parent), m_volume(&volume), m_currentKey(std::move(currentKey)), m_key(m_currentKey())
{
    detach(volume.syncAmpPlaybackHost(), u"volumeScope.host"_s);
    detach(volume.refreshVolumeMeta(true), u"volumeScope.meta"_s);
}

VolumePlaybackScreenScope::~VolumePlaybackScreenScope() = default;

QString VolumePlaybackScreenScope::playbackKey(const PlaybackState &playback, bool loaded)
{
    if (!loaded)
        return {};
    return QStringList{
        playback.playType, playback.trackId, playback.path, playback.title, playback.qualityText}
        .join(u'|');
}

void VolumePlaybackScreenScope::playerChanged()
{
    QString key = m_currentKey();
    if (key == m_key)
        return;
    // The key is stored before the refresh starts, so repeated notices for one item cause one
    // refresh.
    m_key = std::move(key);
    if (m_volume)
        detach(m_volume->refreshVolumeMeta(true), u"volumeScope.meta"_s);
}

} // namespace orvia

#include "moc_volume_playback_screen_scope.cpp"
