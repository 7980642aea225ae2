#pragma once

#include "services/records/video_setting_data.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class VideoSettingUseCases;

// Whether the streamer plays the local video through its VLC player, and the video settings
// last read. The initial state is the off state.
struct PlayingVideoVlcState
{
    bool isVlc = false;
    bool isLoaded = false;
    std::optional<VideoSettingData> settings = {};

    friend bool operator==(const PlayingVideoVlcState &, const PlayingVideoVlcState &) = default;
};

// The player screen's holder of the VLC state: it reads the video settings once per stretch
// of local-video playback ("VIDEO"), and again after any other play type came in between.
// A call that arrives while a read is pending reads again; each read emits when it ends.
// Once closed, answers still on their way change nothing.
class PlayingVideoVlcCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayerPanels for its screen")

    Q_PROPERTY(bool vlc READ isVlc NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)

public:
    // `interceptor` must outlive the holder.
    explicit PlayingVideoVlcCubit(VideoSettingUseCases &interceptor, QObject *parent = nullptr);
    ~PlayingVideoVlcCubit() override;

    [[nodiscard]] const PlayingVideoVlcState &state() const { return m_state; }
    [[nodiscard]] bool isVlc() const { return m_state.isVlc; }
    [[nodiscard]] bool isLoaded() const { return m_state.isLoaded; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // Told whenever the playing item changes.
    void syncForPlayType(const QString &playType);
    // Reads the settings again; ends when the answer was taken in.
    QCoro::Task<> refresh();
    void close();

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingVideoVlcCubit)

    void emitState(PlayingVideoVlcState next);

    VideoSettingUseCases &m_interceptor;
    PlayingVideoVlcState m_state;
    std::optional<QString> m_lastPlayType;
    bool m_closed = false;
};

} // namespace orvia
