#include "services/streamer/orvia_video_setting_dio_service.h"

#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<VideoSettingData> OrviaVideoSettingDioService::fetchVideoSetting(QString base)
{
    const Json answer
        = co_await postReading(device_call::joinedUrl(base, u"/get_video_setting_value"_s));
    co_return VideoSettingData::fromJson(answer);
}

QCoro::Task<> OrviaVideoSettingDioService::setVideoSetting(QString base, Json setting)
{
    co_await post(device_call::joinedUrl(base, u"/set_video_setting_value"_s), std::move(setting));
}

QCoro::Task<VlcSubOptionData> OrviaVideoSettingDioService::fetchVlcSubOption(QString base)
{
    const Json answer
        = co_await postReading(device_call::joinedUrl(base, u"/get_vlc_sub_option"_s));
    co_return VlcSubOptionData::fromJson(answer);
}

QCoro::Task<> OrviaVideoSettingDioService::postPosition(QString base, QString path, int position)
{
    Json body = Json::object();
    body["position"] = position;
    co_await post(device_call::joinedUrl(base, path), std::move(body));
}

QCoro::Task<> OrviaVideoSettingDioService::setVlcSubOption(QString base, int position)
{
    co_await postPosition(std::move(base), u"/set_vlc_sub_option"_s, position);
}

QCoro::Task<VideoDelayData> OrviaVideoSettingDioService::postDelay(
    QString base, QString path, Json body)
{
    const Json answer = co_await postReading(device_call::joinedUrl(base, path), std::move(body));
    co_return VideoDelayData::fromJson(answer);
}

QCoro::Task<VideoDelayData> OrviaVideoSettingDioService::fetchDelay(QString base, bool isAudioDelay)
{
    Json body = Json::object();
    body["isAudioDelay"] = isAudioDelay;
    co_return co_await postDelay(std::move(base), u"/get_delay_track"_s, std::move(body));
}

QCoro::Task<VideoDelayData> OrviaVideoSettingDioService::setDelay(
    QString base, bool isAudioDelay, bool isPlus)
{
    Json body = Json::object();
    body["isAudioDelay"] = isAudioDelay;
    body["isPlus"] = isPlus;
    co_return co_await postDelay(std::move(base), u"/set_delay_track"_s, std::move(body));
}

QCoro::Task<VideoTrackListData> OrviaVideoSettingDioService::fetchAudioTracks(QString base)
{
    // The streamer's own spelling of the path.
    const Json answer
        = co_await postReading(device_call::joinedUrl(base, u"/get_audio_trak_list"_s));
    co_return VideoTrackListData::fromJson(answer);
}

QCoro::Task<> OrviaVideoSettingDioService::setAudioTrack(QString base, int position)
{
    co_await postPosition(std::move(base), u"/set_audio_track"_s, position);
}

QCoro::Task<VideoTrackListData> OrviaVideoSettingDioService::fetchSubtitleTracks(QString base)
{
    const Json answer
        = co_await postReading(device_call::joinedUrl(base, u"/get_subtext_track_list"_s));
    co_return VideoTrackListData::fromJson(answer);
}

QCoro::Task<> OrviaVideoSettingDioService::setSubtitleTrack(QString base, int position)
{
    co_await postPosition(std::move(base), u"/set_subtext_track_list"_s, position);
}

} // namespace orvia
