#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/streamer/orvia_display_setting_dio_service.h"
#include "services/streamer/orvia_source_volume_dio_service.h"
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
    // `service` must outlive the repository.
    explicit VideoSettingRepository(OrviaVideoSettingDioService &service)
        : ServiceRepository(service, "VideoSettingRepository")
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
    // `service` must outlive the repository.
    explicit DisplaySettingRepository(OrviaDisplaySettingDioService &service)
        : ServiceRepository(service, "DisplaySettingRepository")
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
    // `service` must outlive the repository.
    explicit StreamingSettingRepository(OrviaStreamingSettingDioService &service)
        : ServiceRepository(service, "StreamingSettingRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<StreamingControlInfo>> fetchControlInfo(
        QString base) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartSpotify(QString base, int value) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> restartQobuzConnect(QString base, int value) const;
};

// The per-source volume levels of the streamer and their switch, as the streamer answers them:
// a failure is thrown for the use case, which logs it and reports nothing read or not sent.
class SourceVolumeRepository : private ServiceRepository<OrviaSourceVolumeDioService>
{
public:
    // `service` must outlive the repository.
    explicit SourceVolumeRepository(OrviaSourceVolumeDioService &service)
        : ServiceRepository(service, "SourceVolumeRepository")
    { }

    [[nodiscard]] QCoro::Task<SourceVolumeSettingData> fetch(QString base) const
    {
        return service().fetch(std::move(base));
    }
    [[nodiscard]] QCoro::Task<> set(
        QString base, int isReset, int isSave, int onOffValue, int srcType, QList<int> srcVol) const
    {
        return service().set(
            std::move(base), isReset, isSave, onOffValue, srcType, std::move(srcVol));
    }
};

} // namespace orvia
