/*
 * Keeps the player's VLC state in step with the play type. syncForPlayType() starts a detached
 * refresh() for local video and resets the state for other types; both paths end in emitState(),
 * which alone stores a state and signals it.
 */
#include "orvia_one/features/now_playing/bloc/playing_video_vlc_cubit.h"

#include "core/detach.h"
#include "usecases/video_setting_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayingVideoVlcCubit::PlayingVideoVlcCubit(VideoSettingUseCases &interceptor, QObject *parent)
    : QObject(parent), m_interceptor(interceptor)
{ }

PlayingVideoVlcCubit::~PlayingVideoVlcCubit() = default;

void PlayingVideoVlcCubit::syncForPlayType(const QString &playType)
{
    const QString type = playType.toUpper();
    if (type == u"VIDEO"_s) {
        if (m_lastPlayType == type && m_state.isLoaded)
            return;
        m_lastPlayType = type;
        detach(refresh(), u"video.vlc.sync"_s);
        return;
    }
    m_lastPlayType = type;
    emitState({});
}

QCoro::Task<> PlayingVideoVlcCubit::refresh()
{
    QPointer self(this);
    QCoro::Task<std::optional<VideoSettingData>> reading = m_interceptor.fetchVideoSetting();
    const std::optional<VideoSettingData> settings = co_await std::move(reading);
    if (!self)
        co_return;
    // A failed read also counts as loaded, with isVlc false and no settings; otherwise
    // syncForPlayType() would read again on each call during the same video stretch.
    emitState({.isVlc = settings && settings->isVLC, .isLoaded = true, .settings = settings});
}

void PlayingVideoVlcCubit::close()
{
    m_closed = true;
}

void PlayingVideoVlcCubit::emitState(PlayingVideoVlcState next)
{
    if (m_closed || next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace orvia

#include "moc_playing_video_vlc_cubit.cpp"
