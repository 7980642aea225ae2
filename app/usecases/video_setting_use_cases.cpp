/*
 * Passes each video settings call to one VideoSettingRepository method, which m_calls runs with
 * the DeviceTarget it hands to the lambda. Reads go through m_calls.read and yes-or-no changes
 * through m_calls.busyWrite, while setDelay uses busyResult because its change brings data back.
 * The lambdas hold a plain pointer to m_repository, so this object has to stay alive while a task
 * it returned is still running.
 */
#include "usecases/video_setting_use_cases.h"
#include "services/dio_services.h"

namespace orvia {

VideoSettingUseCases::VideoSettingUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaVideoSetting)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

VideoSettingUseCases::~VideoSettingUseCases() = default;

QCoro::Task<std::optional<VideoSettingData>> VideoSettingUseCases::fetchVideoSetting()
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.read<VideoSettingData>([repository](const DeviceTarget &device) {
        return repository->fetchVideoSetting(device.base);
    });
}

// The subtitle and audio lists differ only in the repository method, which comes in as a member
// pointer. A further track list with the same signature needs just another one-line caller.
QCoro::Task<std::optional<VideoTrackListData>> VideoSettingUseCases::readTracks(Read read)
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.read<VideoTrackListData>([repository, read](const DeviceTarget &device) {
        return (repository->*read)(device.base);
    });
}

QCoro::Task<std::optional<VideoTrackListData>> VideoSettingUseCases::fetchSubtitleTracks()
{
    return readTracks(&VideoSettingRepository::fetchSubtitleTracks);
}

QCoro::Task<std::optional<VideoTrackListData>> VideoSettingUseCases::fetchAudioTracks()
{
    return readTracks(&VideoSettingRepository::fetchAudioTracks);
}

QCoro::Task<std::optional<VlcSubOptionData>> VideoSettingUseCases::fetchVlcSubOption()
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.read<VlcSubOptionData>([repository](const DeviceTarget &device) {
        return repository->fetchVlcSubOption(device.base);
    });
}

QCoro::Task<std::optional<VideoDelayData>> VideoSettingUseCases::fetchDelay(bool isAudio)
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.read<VideoDelayData>([repository, isAudio](const DeviceTarget &device) {
        return repository->fetchDelay(device.base, isAudio);
    });
}

QCoro::Task<std::optional<VideoDelayData>> VideoSettingUseCases::setDelay(bool isAudio, bool isPlus)
{
    const VideoSettingRepository *repository = &m_repository;
    // Unlike the other calls, this one is a coroutine itself: busyResult gives a ResultValue,
    // which has to be awaited here and turned into an optional.
    QCoro::Task<ResultValue<VideoDelayData>> sending = m_calls.busyResult<VideoDelayData>(
        [repository, isAudio, isPlus](const DeviceTarget &device) {
            return repository->setDelay(device.base, isAudio, isPlus);
        });
    ResultValue<VideoDelayData> answer = co_await std::move(sending);
    // The error is tested before the data is used, so a failed step ends as nullopt and its data
    // is dropped.
    if (answer.error)
        co_return std::nullopt;
    co_return std::move(answer.data);
}

// The setting is moved into the lambda and kept there, so it lives as long as the lambda does and
// not just for this call. Callers name the kind of change in "settingType" and put the value under
// a key of its own.
QCoro::Task<bool> VideoSettingUseCases::sendSetting(Json setting)
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.busyWrite(
        [repository, setting = std::move(setting)](const DeviceTarget &device) {
            return repository->setVideoSetting(device.base, setting);
        });
}

QCoro::Task<bool> VideoSettingUseCases::setDisplaySize(int index)
{
    return sendSetting(Json{{"settingType", "VIDEO_DISPLAY"}, {"curDisplaySize", index}});
}

QCoro::Task<bool> VideoSettingUseCases::setVlcUse(bool isVlc)
{
    return sendSetting(Json{{"settingType", "VIDEO_VLC_USE"}, {"isVLC", isVlc}});
}

// Serves the setters whose only argument is an index; `write` picks the repository method, and the
// index is passed on without a range check.
QCoro::Task<bool> VideoSettingUseCases::sendPosition(PositionWrite write, int index)
{
    const VideoSettingRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, write, index](const DeviceTarget &device) {
        return (repository->*write)(device.base, index);
    });
}

QCoro::Task<bool> VideoSettingUseCases::setSubtitleTrack(int index)
{
    return sendPosition(&VideoSettingRepository::setSubtitleTrack, index);
}

QCoro::Task<bool> VideoSettingUseCases::setAudioTrack(int index)
{
    return sendPosition(&VideoSettingRepository::setAudioTrack, index);
}

QCoro::Task<bool> VideoSettingUseCases::setVlcSubOption(int index)
{
    return sendPosition(&VideoSettingRepository::setVlcSubOption, index);
}

} // namespace orvia
