/*
 * Turns the setting requests to the streamer into ResultValue tasks. Requests whose answer holds
 * data the caller wants go through RepositoryMixin::plainValue(), those where only success counts
 * through RepositoryMixin::command(), which gives a bool. None of the methods is a coroutine: the
 * service is called at once, and the repository object is not used again after the method has
 * returned its task.
 */
#include "repositories/setting_repositories.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<ResultValue<VideoSettingData>> VideoSettingRepository::fetchVideoSetting(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchVideoSetting(std::move(base)));
}

// The JSON is neither checked nor completed here, so the caller has to build the whole body.
QCoro::Task<ResultValue<bool>> VideoSettingRepository::setVideoSetting(
    QString base, Json setting) const
{
    return RepositoryMixin::command(service().setVideoSetting(std::move(base), std::move(setting)));
}

QCoro::Task<ResultValue<VlcSubOptionData>> VideoSettingRepository::fetchVlcSubOption(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchVlcSubOption(std::move(base)));
}

// `position` goes to the service as given, without a range check; the same holds for the two track
// setters below.
QCoro::Task<ResultValue<bool>> VideoSettingRepository::setVlcSubOption(
    QString base, int position) const
{
    return RepositoryMixin::command(service().setVlcSubOption(std::move(base), position));
}

QCoro::Task<ResultValue<VideoDelayData>> VideoSettingRepository::fetchDelay(
    QString base, bool isAudioDelay) const
{
    return RepositoryMixin::plainValue(service().fetchDelay(std::move(base), isAudioDelay));
}

// A write that still uses plainValue(), because the answer carries the new delay; command() would
// reduce it to a bool and the caller would have to read the delay again.
QCoro::Task<ResultValue<VideoDelayData>> VideoSettingRepository::setDelay(
    QString base, bool isAudioDelay, bool isPlus) const
{
    return RepositoryMixin::plainValue(service().setDelay(std::move(base), isAudioDelay, isPlus));
}

QCoro::Task<ResultValue<VideoTrackListData>> VideoSettingRepository::fetchAudioTracks(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchAudioTracks(std::move(base)));
}

QCoro::Task<ResultValue<bool>> VideoSettingRepository::setAudioTrack(
    QString base, int position) const
{
    return RepositoryMixin::command(service().setAudioTrack(std::move(base), position));
}

QCoro::Task<ResultValue<VideoTrackListData>> VideoSettingRepository::fetchSubtitleTracks(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchSubtitleTracks(std::move(base)));
}

QCoro::Task<ResultValue<bool>> VideoSettingRepository::setSubtitleTrack(
    QString base, int position) const
{
    return RepositoryMixin::command(service().setSubtitleTrack(std::move(base), position));
}

QCoro::Task<ResultValue<DisplayBrightnessData>> DisplaySettingRepository::fetchBrightness(
    QString base, std::optional<QString> token) const
{
    return RepositoryMixin::plainValue(
        service().fetchBrightness(std::move(base), std::move(token)));
}

// The two levels are optional, but `aodValue` is a plain bool, so a caller that changes just one
// level still has to pass the always-on state it wants kept.
QCoro::Task<ResultValue<bool>> DisplaySettingRepository::setBrightness(QString base,
    std::optional<int> aodBrightness, bool aodValue, std::optional<int> brightness,
    std::optional<QString> token) const
{
    return RepositoryMixin::command(service().setBrightness(
        std::move(base), aodBrightness, aodValue, brightness, std::move(token)));
}

QCoro::Task<ResultValue<DisplayControlInfo>> DisplaySettingRepository::fetchControlInfo(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchControlInfo(std::move(base)));
}

QCoro::Task<ResultValue<StreamingControlInfo>> StreamingSettingRepository::fetchControlInfo(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchControlInfo(std::move(base)));
}

// `value` is an int passed on unchanged, so a value other than 0 or 1 is not caught here;
// restartQobuzConnect() behaves the same way.
QCoro::Task<ResultValue<bool>> StreamingSettingRepository::restartSpotify(
    QString base, int value) const
{
    return RepositoryMixin::command(service().restartSpotify(std::move(base), value));
}

QCoro::Task<ResultValue<bool>> StreamingSettingRepository::restartQobuzConnect(
    QString base, int value) const
{
    return RepositoryMixin::command(service().restartQobuzConnect(std::move(base), value));
}

} // namespace orvia
