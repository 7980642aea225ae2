#pragma once

#include "services/records/video_setting_data.h"
#include "services/streamer/streamer_dio_service.h"

namespace orvia {

// The streamer's video playback settings: display size, VLC player and its subtitle option,
// audio and subtitle delay and tracks. Bases are used as passed; no call sends the device
// token.
class OrviaVideoSettingDioService : public StreamerDioService
{
public:
    using StreamerDioService::StreamerDioService;

    QCoro::Task<VideoSettingData> fetchVideoSetting(QString base);
    // `setting` is the whole body: {"settingType": "VIDEO_DISPLAY", "curDisplaySize"} or
    // {"settingType": "VIDEO_VLC_USE", "isVLC"}.
    QCoro::Task<> setVideoSetting(QString base, Json setting);
    QCoro::Task<VlcSubOptionData> fetchVlcSubOption(QString base);
    QCoro::Task<> setVlcSubOption(QString base, int position);
    // `isAudioDelay` true for the audio delay, false for the subtitle delay.
    QCoro::Task<VideoDelayData> fetchDelay(QString base, bool isAudioDelay);
    // One step up (`isPlus`) or down; gives the new delay.
    QCoro::Task<VideoDelayData> setDelay(QString base, bool isAudioDelay, bool isPlus);
    QCoro::Task<VideoTrackListData> fetchAudioTracks(QString base);
    QCoro::Task<> setAudioTrack(QString base, int position);
    QCoro::Task<VideoTrackListData> fetchSubtitleTracks(QString base);
    QCoro::Task<> setSubtitleTrack(QString base, int position);

private:
    QCoro::Task<> postPosition(QString base, QString path, int position);
    QCoro::Task<VideoDelayData> postDelay(QString base, QString path, Json body);
};

} // namespace orvia
