#pragma once

#include "core/device_connection.h"
#include "repositories/setting_repositories.h"
#include "services/records/video_setting_data.h"
#include "usecases/device_calls.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
struct DioServices;

// The app's use case for the video player settings of the connected streamer. The connection
// is read anew on every call.
//
// Reads give nothing when no streamer is connected or the request failed. Changes run under
// the busy overlay and answer whether the streamer took them (false without a streamer);
// setDelay gives the new delay, nothing when the step failed. No call throws.
class VideoSettingUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    explicit VideoSettingUseCases(Inputs inputs);
    ~VideoSettingUseCases();

    [[nodiscard]] QCoro::Task<std::optional<VideoSettingData>> fetchVideoSetting();
    [[nodiscard]] QCoro::Task<std::optional<VideoTrackListData>> fetchSubtitleTracks();
    [[nodiscard]] QCoro::Task<std::optional<VideoTrackListData>> fetchAudioTracks();
    [[nodiscard]] QCoro::Task<std::optional<VlcSubOptionData>> fetchVlcSubOption();
    // `isAudio` true for the audio delay, false for the subtitle delay.
    [[nodiscard]] QCoro::Task<std::optional<VideoDelayData>> fetchDelay(bool isAudio);

    [[nodiscard]] QCoro::Task<std::optional<VideoDelayData>> setDelay(bool isAudio, bool isPlus);
    [[nodiscard]] QCoro::Task<bool> setDisplaySize(int index);
    // Whether the streamer plays videos with the VLC player.
    [[nodiscard]] QCoro::Task<bool> setVlcUse(bool isVlc);
    [[nodiscard]] QCoro::Task<bool> setSubtitleTrack(int index);
    [[nodiscard]] QCoro::Task<bool> setAudioTrack(int index);
    [[nodiscard]] QCoro::Task<bool> setVlcSubOption(int index);

private:
    Q_DISABLE_COPY_MOVE(VideoSettingUseCases)

    using Read
        = QCoro::Task<ResultValue<VideoTrackListData>> (VideoSettingRepository::*)(QString) const;
    using PositionWrite
        = QCoro::Task<ResultValue<bool>> (VideoSettingRepository::*)(QString, int) const;
    [[nodiscard]] QCoro::Task<std::optional<VideoTrackListData>> readTracks(Read read);
    [[nodiscard]] QCoro::Task<bool> sendPosition(PositionWrite write, int index);
    [[nodiscard]] QCoro::Task<bool> sendSetting(Json setting);

    VideoSettingRepository m_repository;
    DeviceCalls m_calls;
};

} // namespace orvia
