#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "services/streamer/orvia_streaming_setting_dio_service.h"
#include "services/streamer/orvia_video_setting_dio_service.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The streamer's video player: display size, use of the VLC player and its subtitle option,
// audio and subtitle delay, and the tracks of the playing video. `base` is the control API
// base. Reads of another shape give the records' defaults.
class VideoSettingRepository : private ServiceRepository<OrviaVideoSettingDioService>
{
public:
    // `http` must outlive the repository.
    explicit VideoSettingRepository(OrviaHttpDio &http)
        : ServiceRepository(http, "VideoSettingRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<VideoSettingData>> fetchVideoSetting(QString base) const;
    // `setting` goes out unchanged ({"settingType", ...}).
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVideoSetting(QString base, Json setting) const;
    [[nodiscard]] QCoro::Task<ResultValue<VlcSubOptionData>> fetchVlcSubOption(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setVlcSubOption(QString base, int position) const;
    // `isAudioDelay` true for the audio delay, false for the subtitle delay.
    [[nodiscard]] QCoro::Task<ResultValue<VideoDelayData>> fetchDelay(
        QString base, bool isAudioDelay) const;
    // One step up (`isPlus`) or down; the data is the new delay.
    [[nodiscard]] QCoro::Task<ResultValue<VideoDelayData>> setDelay(
        QString base, bool isAudioDelay, bool isPlus) const;
    [[nodiscard]] QCoro::Task<ResultValue<VideoTrackListData>> fetchAudioTracks(QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setAudioTrack(QString base, int position) const;
    [[nodiscard]] QCoro::Task<ResultValue<VideoTrackListData>> fetchSubtitleTracks(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setSubtitleTrack(QString base, int position) const;
};

// The brightness of the streamer's screen and of its always-on display, and its display
// control information. `base` is the control API base; the brightness requests carry the
// device token when it is not empty.
class DisplaySettingRepository : private ServiceRepository<OrviaDisplaySettingDioService>
{
public:
    // `http` must outlive the repository.
    explicit DisplaySettingRepository(OrviaHttpDio &http)
        : ServiceRepository(http, "DisplaySettingRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<DisplayBrightnessData>> fetchBrightness(
        QString base, std::optional<QString> token) const;
    // A brightness not given is left out of the body.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> setBrightness(QString base,
        std::optional<int> aodBrightness, bool aodValue, std::optional<int> brightness,
        std::optional<QString> token) const;
    [[nodiscard]] QCoro::Task<ResultValue<DisplayControlInfo>> fetchControlInfo(QString base) const;
};

// Which of the streamer's network receivers run, and the restart of Spotify Connect (always
// over https) and Qobuz Connect with the state they are to have: 1 on, 0 off.
class StreamingSettingRepository : private ServiceRepository<OrviaStreamingSettingDioService>
{
public:
    // `http` must outlive the repository.
    explicit StreamingSettingRepository(OrviaHttpDio &http)
        : ServiceRepository(http, "StreamingSettingRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<StreamingControlInfo>> fetchControlInfo(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartSpotify(QString base, int value) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartQobuzConnect(QString base, int value) const;
};

} // namespace orvia
