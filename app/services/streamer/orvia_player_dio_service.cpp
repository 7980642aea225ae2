/*
 * Sends playback, volume, HDMI and Shazam commands to the streamer and reads back its state, mute,
 * signal path and cache contents, each as a POST. State and mute replies become typed responses
 * through fetchAs. The other requests go through send, whose exceptions reach the caller except in
 * fetchVolumeRaw, which logs them and answers nothing. URLs are built by controlUrl, apart from
 * fetchState, which joins its path to the base as given.
 */
#include "services/streamer/orvia_player_dio_service.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/streamer/device_call.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

// Marks a command as not to be retried, because the streamer may already have carried it out when
// the answer is lost, and a repeat would act twice. The connect time-out keeps its default.
RequestOptions OrviaPlayerDioService::withCommandOptions(RequestOptions options)
{
    options.receiveTimeout = 8s;
    options.extra.set(u"noRetry"_s, true);
    return options;
}

// Tighter than the limits for commands. Connecting and receiving are timed separately, so one
// state read can take longer than 3 s in all.
RequestOptions OrviaPlayerDioService::withStateOptions(RequestOptions options)
{
    options.connectTimeout = 3s;
    options.receiveTimeout = 3s;
    options.extra.set(u"noRetry"_s, true);
    return options;
}

QCoro::Task<OrviaDioResponse<PlayerStateResponse>> OrviaPlayerDioService::fetchState(
    QString base, CancelTokenPtr cancel, std::optional<QString> token)
{
    RequestOptions options = withStateOptions(
        RequestOptions::post(device_call::joinedUrl(base, u"/get_current_state"_s),
            device_call::deviceTokenBody(token)));
    options.cancelToken = std::move(cancel);
    // fetchAs is given normaliseStateReply to reshape the reply for the record. The cancel token
    // has to be set before this line, since the options are moved away here.
    return fetchAs<PlayerStateResponse>(
        std::move(options), &PlayerStateResponse::normaliseStateReply);
}

QCoro::Task<> OrviaPlayerDioService::sendCommand(
    QString base, int code, std::optional<QString> token, std::optional<qint64> seekPosition)
{
    Json body = Json::object();
    body["currentPlayState"] = code;
    // Zero is a real position, the start of the track, and is sent. A negative value counts as no
    // position: with -1 the body has "currentPlayState" but no "currentPlaySeekto".
    if (seekPosition && *seekPosition >= 0)
        body["currentPlaySeekto"] = *seekPosition;
    device_call::addDeviceToken(body, token);
    co_await send(withCommandOptions(RequestOptions::post(
        device_call::controlUrl(base, u"/current_play_state"_s), std::move(body))));
}

QCoro::Task<std::optional<Json>> OrviaPlayerDioService::fetchVolumeRaw(
    QString base, std::optional<QString> token)
{
    const QString url = device_call::controlUrl(base, u"/volume"_s);
    Json body = Json::object();
    body["volumeType"] = "volume_get";
    device_call::addDeviceToken(body, token);
    // Declared outside the try block because the answer is needed after it; it stays empty when
    // send throws, and that is how the failure is recognised below.
    std::optional<HttpResponse> answer;
    QString error;
    try {
        answer.emplace(co_await send(RequestOptions::post(url, std::move(body))));
    } catch (const std::exception &failure) {
        error = Logging::describe(failure);
    }
    if (!answer) {
        Logging::w(u"[http_dio :: volume_get] url: "_s + url + u" | error: "_s + error);
        co_return std::nullopt;
    }
    Logging::i(u"[http_dio :: volume_get] url: "_s + url + u" | body: "_s
        + toJsonText(answer->data.toJson()));
    // A failed request and a body that is not a JSON object both end as nullopt, and only the log
    // tells them apart. reply points into answer, so the object is copied out on return.
    const Json *reply = answer->data.json();
    if (!reply || !reply->is_object())
        co_return std::nullopt;
    co_return *reply;
}

QCoro::Task<> OrviaPlayerDioService::setVolume(
    QString base, int volume, std::optional<QString> token)
{
    Json body = Json::object();
    body["volumeType"] = "volume_set";
    // Out-of-range volumes are pulled to the nearest limit, not refused: 120 is sent as 99, -5 as
    // 0, and 45 stays 45.
    body["volumeValue"] = std::clamp(volume, 0, 99);
    device_call::addDeviceToken(body, token);
    co_await send(
        RequestOptions::post(device_call::controlUrl(base, u"/volume"_s), std::move(body)));
}

QCoro::Task<> OrviaPlayerDioService::setVolumeUpDown(QString base, Json value)
{
    // value is the entire request body, sent just as the caller built it.
    co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/remote_volume_up_down"_s), std::move(value)));
}

QCoro::Task<> OrviaPlayerDioService::toggleHdmi(QString base, std::optional<QString> token)
{
    co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/hdmi_on_off"_s), device_call::deviceTokenBody(token)));
}

QCoro::Task<OrviaDioResponse<MuteResponse>> OrviaPlayerDioService::fetchMute(
    QString base, std::optional<QString> token)
{
    return fetchAs<MuteResponse>(RequestOptions::post(
        device_call::controlUrl(base, u"/mute.state.get"_s), device_call::deviceTokenBody(token)));
}

QCoro::Task<std::optional<SignalPathData>> OrviaPlayerDioService::fetchSignalPath(QString base)
{
    const HttpResponse answer = co_await send(
        RequestOptions::post(device_call::controlUrl(base, u"/signal.path.get"_s), Json::object()));
    co_return signalPathDataFromResponse(answer.data.toJson());
}

QCoro::Task<> OrviaPlayerDioService::remoteCurrentPlayView(QString base)
{
    co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/remote_current_play_view"_s), Json::object()));
}

QCoro::Task<> OrviaPlayerDioService::setFastMoveSeek(QString base, bool isPlus)
{
    // The step is fixed at 10 s; only the direction varies.
    Json body = Json::object();
    body["moveValue"] = 10000;
    body["isPlus"] = isPlus;
    co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/set_fast_move_seek"_s), std::move(body)));
}

QCoro::Task<> OrviaPlayerDioService::sendShazam(
    QString base, QString path, std::optional<QString> token, std::optional<QString> memberToken)
{
    RequestOptions options = RequestOptions::post(
        device_call::controlUrl(base, path), device_call::deviceTokenBody(token));
    // The member's cloud token belongs to the member's account: it may go to the streamer over
    // https, never in the clear.
    const bool secure = options.pathUri().scheme() == u"https"_s;
    // The scheme is read from the finished request, not from base, because controlUrl decides the
    // address that is really used. Over http, or with a missing or empty member token, the request
    // still goes out, but without this header.
    if (secure && memberToken && !memberToken->isEmpty())
        options.headers.set(u"Authorization"_s, u"Bearer "_s + *memberToken);
    co_await send(std::move(options));
}

QCoro::Task<> OrviaPlayerDioService::shazamSearch(
    QString base, std::optional<QString> token, std::optional<QString> memberToken)
{
    // The streamer's own spelling of the path.
    co_await sendShazam(
        std::move(base), u"/set.shazm.serarch"_s, std::move(token), std::move(memberToken));
}

QCoro::Task<> OrviaPlayerDioService::shazamSearchCancel(
    QString base, std::optional<QString> token, std::optional<QString> memberToken)
{
    co_await sendShazam(
        std::move(base), u"/set.shazm.serarch_cancel"_s, std::move(token), std::move(memberToken));
}

QCoro::Task<OrviaPlayerDioService::CacheContentsPage> OrviaPlayerDioService::cacheContentsPage(
    QString base, int page)
{
    Json body = Json::object();
    // The page number is sent as text, so page 3 travels as "3".
    body["page"] = QString::number(page);
    const HttpResponse answer = co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/tube_cache_contents_get"_s), std::move(body)));
    co_return readCacheContentsPage(answer.data.toJson());
}

OrviaPlayerDioService::CacheContentsPage OrviaPlayerDioService::readCacheContentsPage(
    const Json &body)
{
    CacheContentsPage page;
    if (!body.is_object())
        return page;
    const Json *data = member(body, "data");
    if (data && data->is_object()) {
        page.items = device_call::objectElements(firstPresentMember(*data, {"arr", "list"}));
        const Json *isLast = member(*data, "isLast");
        const Json *last = member(*data, "last");
        // "isLast" may be true or the number 1, while "last" counts only as true. Either one is
        // enough to mark the page.
        const bool markedLast
            = (isLast && (*isLast == true || *isLast == 1)) || (last && *last == true);
        // An empty page counts as the last even when the flags deny it: {"arr": [], "isLast":
        // false} gives true, so a caller that pages until isLast cannot go on forever over empty
        // pages.
        page.isLast = markedLast || page.items.isEmpty();
        return page;
    }
    // Without a "data" object the list is taken from the top level and no flag is looked at. Only
    // an empty page ends the paging then, so the caller needs one more request after the last page
    // that has items.
    page.items = device_call::objectElements(member(body, "list"));
    page.isLast = page.items.isEmpty();
    return page;
}

} // namespace orvia
