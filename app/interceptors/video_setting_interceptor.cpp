/*
 * Reads and changes the streamer's video settings over HTTP, turning a failed request into an
 * empty optional or false. An operation first asks base() for the control address and gives up
 * there when it has none. Reads then go straight to the service through read(), while changes are
 * started inside the busy controller's runSend. The helpers in the unnamed namespace await the
 * request and catch its std::exception, so the caller learns that it failed and the reason goes to
 * the debug log.
 */
#include "interceptors/video_setting_interceptor.h"

#include "core/busy_controller.h"
#include "services/http/orvia_http_dio.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVideoSetting, "app.video.setting")

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The record `reading` gives, or nothing when it fails.
template<class T>
QCoro::Task<std::optional<T>> readOrNothing(QCoro::Task<T> reading)
{
    // A coroutine's exception comes out where its task is awaited, so the co_await has to stand
    // inside the try. Anything not derived from std::exception still passes through to the caller.
    try {
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        qCDebug(lcVideoSetting) << "read failed:" << error.what();
    }
    co_return std::nullopt;
}

// Whether `sending` went through.
QCoro::Task<bool> succeeded(QCoro::Task<> sending)
{
    try {
        co_await std::move(sending);
        co_return true;
    } catch (const std::exception &error) {
        qCDebug(lcVideoSetting) << "change failed:" << error.what();
    }
    co_return false;
}

// Unlike the setters that take a bare index, the display size travels in a JSON body whose
// settingType names the setting being changed.
QCoro::Task<bool> sendDisplaySize(OrviaVideoSettingDioService *service, QString base, int index)
{
    Json body = Json::object();
    body["settingType"] = "VIDEO_DISPLAY";
    body["curDisplaySize"] = index;
    QCoro::Task<> sending = service->setVideoSetting(std::move(base), std::move(body));
    co_return co_await succeeded(std::move(sending));
}

// `set` picks which of the service's index setters runs, so one helper serves subtitle track,
// audio track and subtitle option alike.
QCoro::Task<bool> sendPositionTo(OrviaVideoSettingDioService *service, QString base, int index,
    QCoro::Task<> (OrviaVideoSettingDioService::*set)(QString, int))
{
    QCoro::Task<> sending = (service->*set)(std::move(base), index);
    co_return co_await succeeded(std::move(sending));
}

QCoro::Task<std::optional<VideoDelayData>> sendDelay(
    OrviaVideoSettingDioService *service, QString base, bool isAudio, bool isPlus)
{
    QCoro::Task<VideoDelayData> sending = service->setDelay(std::move(base), isAudio, isPlus);
    co_return co_await readOrNothing(std::move(sending));
}

} // namespace ORVIA_UNIT
} // namespace

VideoSettingInterceptor::VideoSettingInterceptor(Inputs inputs) : m_inputs(std::move(inputs))
{ }

VideoSettingInterceptor::~VideoSettingInterceptor() = default;

// Asked anew on every operation, so a change of streamer takes effect with the next call. A
// missing getter, an absent address and an empty one all come back as nullopt, which leaves
// callers a single check.
std::optional<QString> VideoSettingInterceptor::base() const
{
    if (!m_inputs.connection)
        return std::nullopt;
    std::optional<QString> base = m_inputs.connection().controlApiBase();
    if (base && base->isEmpty())
        return std::nullopt;
    return base;
}

template<class T>
QCoro::Task<std::optional<T>> VideoSettingInterceptor::read(Reader<T> reader)
{
    const std::optional<QString> address = base();
    if (!address)
        co_return std::nullopt;
    // `reader` is a service method or a lambda of the same shape; either way it is called with the
    // service and the address.
    QCoro::Task<T> reading = reader(m_inputs.http.getService<Service>(), *address);
    co_return co_await ORVIA_UNIT::readOrNothing(std::move(reading));
}

QCoro::Task<bool> VideoSettingInterceptor::sendPosition(
    QCoro::Task<> (Service::*set)(QString, int), int index)
{
    const std::optional<QString> address = base();
    if (!address)
        co_return false;
    Service *service = &m_inputs.http.getService<Service>();
    // The lambda is no coroutine itself: it passes its captures by value to sendPositionTo, whose
    // own frame keeps them, so the request does not depend on how long the closure lives. Failures
    // already became false inside it.
    QCoro::Task<bool> sending = m_inputs.busy.runSend([service, base = *address, index, set] {
        return ORVIA_UNIT::sendPositionTo(service, base, index, set);
    });
    co_return co_await std::move(sending);
}

QCoro::Task<std::optional<VideoSettingData>> VideoSettingInterceptor::fetchVideoSetting()
{
    return read<VideoSettingData>(&Service::fetchVideoSetting);
}

QCoro::Task<std::optional<VideoTrackListData>> VideoSettingInterceptor::fetchSubtitleTracks()
{
    return read<VideoTrackListData>(&Service::fetchSubtitleTracks);
}

QCoro::Task<std::optional<VideoTrackListData>> VideoSettingInterceptor::fetchAudioTracks()
{
    return read<VideoTrackListData>(&Service::fetchAudioTracks);
}

QCoro::Task<std::optional<VlcSubOptionData>> VideoSettingInterceptor::fetchVlcSubOption()
{
    return read<VlcSubOptionData>(&Service::fetchVlcSubOption);
}

QCoro::Task<std::optional<VideoDelayData>> VideoSettingInterceptor::fetchDelay(bool isAudio)
{
    // fetchDelay takes an extra flag and so does not fit the reader's shape; the lambda binds it
    // by value.
    return read<VideoDelayData>(
        [isAudio](Service &service, QString base) { return service.fetchDelay(base, isAudio); });
}

// The caller passes two flags and no amount, so the resulting delay is known from the streamer's
// answer. Nullopt means no address or a failed request.
QCoro::Task<std::optional<VideoDelayData>> VideoSettingInterceptor::setDelay(
    bool isAudio, bool isPlus)
{
    const std::optional<QString> address = base();
    if (!address)
        co_return std::nullopt;
    Service *service = &m_inputs.http.getService<Service>();
    QCoro::Task<std::optional<VideoDelayData>> sending
        = m_inputs.busy.runSend([service, base = *address, isAudio, isPlus] {
              return ORVIA_UNIT::sendDelay(service, base, isAudio, isPlus);
          });
    co_return co_await std::move(sending);
}

QCoro::Task<bool> VideoSettingInterceptor::setDisplaySize(int index)
{
    const std::optional<QString> address = base();
    if (!address)
        co_return false;
    Service *service = &m_inputs.http.getService<Service>();
    QCoro::Task<bool> sending = m_inputs.busy.runSend([service, base = *address, index] {
        return ORVIA_UNIT::sendDisplaySize(service, base, index);
    });
    co_return co_await std::move(sending);
}

QCoro::Task<bool> VideoSettingInterceptor::setSubtitleTrack(int index)
{
    return sendPosition(&Service::setSubtitleTrack, index);
}

QCoro::Task<bool> VideoSettingInterceptor::setAudioTrack(int index)
{
    return sendPosition(&Service::setAudioTrack, index);
}

QCoro::Task<bool> VideoSettingInterceptor::setVlcSubOption(int index)
{
    return sendPosition(&Service::setVlcSubOption, index);
}

} // namespace orvia
