/*
 * Builds the POST requests for the streamer's queue calls and turns the replies into plain values.
 * Most calls fill a JSON body, form the address with device_call::controlUrl and await
 * sendForBody, whose reply goes to a static reader or is dropped. The checksum and position calls
 * hand their request to fetchAs instead, and the queue file is read as raw bytes. The readers keep
 * no state and fall back to false, 0, an empty list or no value when a reply lacks what they look
 * for. Failures of the request itself are not caught here, so they reach the caller as exceptions.
 */
#include "services/streamer/orvia_queue_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/raw_http_request.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

Json integerArray(const QList<int> &values)
{
    // Starting from an array rather than a default Json matters for an empty list: it is then sent
    // as [] and not as null.
    Json array = Json::array();
    for (const int value : values)
        array.push_back(value);
    return array;
}

// The record map of the video-queue, recommendation and mount answers: the "data" object, else
// the answer itself when it is an object, else an empty object.
Json recordMap(const Json &body)
{
    return device_call::asMap(dataPayload(body));
}

// The trimmed text of a list element; a null element gives none rather than the word "null".
QString elementText(const Json &element)
{
    return element.is_null() ? QString() : lenientTextForm(element).trimmed();
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<HttpResponse> OrviaQueueDioService::send(RequestOptions options)
{
    // The client is held in a local, so it stays in the coroutine frame until the fetch has
    // finished.
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

QCoro::Task<Json> OrviaQueueDioService::sendForBody(QString url, Json body)
{
    // A failed request throws out of this await, so code that follows sendForBody in a caller runs
    // only once a reply has arrived.
    const HttpResponse answer
        = co_await send(RequestOptions::post(std::move(url), std::move(body)));
    co_return answer.data.toJson();
}

QCoro::Task<> OrviaQueueDioService::addToQueue(QString base, int playType,
    std::optional<Json> playlist, std::optional<QString> token, bool shuffle, QList<Json> tracks)
{
    if (tracks.isEmpty())
        co_return;
    // Shuffle goes in as the integer 1 or 0, not as a JSON boolean. The token is not added here as
    // in the other calls; it is passed with the playlist to deviceSetQueueBody, which produces the
    // body that is sent.
    Json body = serviceQueueBody(
        playType, shuffle ? 1 : 0, "tracks", device_call::jsonArray(std::move(tracks)));
    Json sent = deviceSetQueueBody(body, token, playlist);
    co_await send(RequestOptions::post(
        device_call::controlUrl(base, u"/total_queue_play_list_add"_s), std::move(sent)));
}

QCoro::Task<QByteArray> OrviaQueueDioService::fetchQueueFileRaw(QString queueFileBase)
{
    // The raw request is timed like the service's other requests.
    Clock &clock = client()->clock();
    QCoro::Task<QByteArray> reading = RawHttp::requestBytes(
        clock, device_call::joinedUrl(queueFileBase, u"/total_queue_get_file"_s));
    co_return co_await std::move(reading);
}

QCoro::Task<OrviaDioResponse<QueueChecksumResponse>> OrviaQueueDioService::fetchChecksum(
    QString base, std::optional<QString> token)
{
    // This is a plain function and not a coroutine: the address and body are built during the
    // call, and the task of fetchAs is handed straight to the caller.
    return fetchAs<QueueChecksumResponse>(
        RequestOptions::post(device_call::controlUrl(base, u"/total_queue_get_checksum"_s),
            device_call::deviceTokenBody(token)));
}

QCoro::Task<OrviaDioResponse<QueuePositionResponse>> OrviaQueueDioService::fetchCurrentPosition(
    QString base)
{
    return fetchAs<QueuePositionResponse>(
        RequestOptions::post(device_call::controlUrl(base, u"/total_queue_get"_s)));
}

QCoro::Task<bool> OrviaQueueDioService::playAt(QString base, QString checksum,
    QString currentPlayer, QString data, int position, QString queueMode)
{
    Json body = Json::object();
    body["data"] = data;
    body["queueMode"] = queueMode;
    body["currentPlayer"] = currentPlayer;
    body["remotePositionPlay"] = position;
    body["checkSum"] = checksum;
    // The caller has two outcomes to handle besides success: a false from the reply, and an
    // exception when the request fails. The same holds for reorder and deleteItems.
    const Json answer = co_await sendForBody(
        device_call::controlUrl(base, u"/total_queue_set"_s), std::move(body));
    co_return readCheckQueue(answer);
}

QCoro::Task<bool> OrviaQueueDioService::reorder(
    QString base, QString checksum, QList<int> indexes, QString playType)
{
    Json body = Json::object();
    // The order of the list is the message, and integerArray keeps it. With entries counted from
    // 0, moving the last of three to the front is sent as [2, 0, 1]; sorting the list would undo
    // the move.
    body["indexArr"] = ORVIA_UNIT::integerArray(indexes);
    body["playType"] = playType;
    body["checkSum"] = checksum;
    const Json answer = co_await sendForBody(
        device_call::controlUrl(base, u"/total_queue_modify"_s), std::move(body));
    co_return readCheckQueue(answer);
}

QCoro::Task<bool> OrviaQueueDioService::deleteItems(QString base, QString checksum,
    QList<int> indexes, QString playType, std::optional<QString> token)
{
    Json body = Json::object();
    body["indexArr"] = ORVIA_UNIT::integerArray(indexes);
    body["playType"] = playType;
    body["checkSum"] = checksum;
    // The token is written into the body in place, so this has to happen before the body is moved
    // into the request.
    device_call::addDeviceToken(body, token);
    const Json answer = co_await sendForBody(
        device_call::controlUrl(base, u"/total_queue_delete"_s), std::move(body));
    co_return readCheckQueue(answer);
}

QCoro::Task<Json> OrviaQueueDioService::fetchRecommendData(
    QString base, std::optional<QString> token)
{
    // The streamer's own spelling of the path.
    const Json answer
        = co_await sendForBody(device_call::controlUrl(base, u"/total_recommand_get"_s),
            device_call::deviceTokenBody(token));
    co_return ORVIA_UNIT::recordMap(answer);
}

QCoro::Task<> OrviaQueueDioService::playRecommendTrack(
    QString base, QString currentPlayer, int position, QString data, std::optional<QString> token)
{
    Json body = Json::object();
    body["data"] = data;
    body["currentPlayer"] = currentPlayer;
    body["position"] = position;
    device_call::addDeviceToken(body, token);
    // The reply is not read, but it is still awaited so that a failed request reaches the caller.
    co_await sendForBody(
        device_call::controlUrl(base, u"/total_recommand_play"_s), std::move(body));
}

QCoro::Task<> OrviaQueueDioService::toggleRecommendMode(QString base, std::optional<QString> token)
{
    RequestOptions options = RequestOptions::post(
        device_call::controlUrl(base, u"/total_queue_play_relate_state"_s), QString());
    // The body is an empty string with no member to carry the token, hence the header. The check
    // also guards the dereference of an optional that may hold nothing.
    if (device_call::hasDeviceToken(token))
        options.headers.set(u"orviaToken"_s, *token);
    co_await send(std::move(options));
}

QCoro::Task<OrviaQueueDioService::VideoQueuePage> OrviaQueueDioService::fetchVideoQueue(
    QString base, std::optional<QString> token)
{
    const Json answer = co_await sendForBody(
        device_call::controlUrl(base, u"/video_queue_data"_s), device_call::deviceTokenBody(token));
    co_return readVideoQueue(answer);
}

QCoro::Task<> OrviaQueueDioService::deleteVideoQueueItems(
    QString base, QList<int> positions, std::optional<QString> token)
{
    Json body = Json::object();
    // The key is "arr" here, while deleteItems uses "indexArr". No checksum goes along either, so
    // there is no check-queue flag to return.
    body["arr"] = ORVIA_UNIT::integerArray(positions);
    device_call::addDeviceToken(body, token);
    co_await sendForBody(device_call::controlUrl(base, u"/video_queue_delete"_s), std::move(body));
}

QCoro::Task<> OrviaQueueDioService::playVideoQueueAt(
    QString base, int position, std::optional<QString> token)
{
    Json body = Json::object();
    body["position"] = position;
    device_call::addDeviceToken(body, token);
    co_await sendForBody(device_call::controlUrl(base, u"/video_queue_play"_s), std::move(body));
}

QCoro::Task<QStringList> OrviaQueueDioService::fetchUsbMounts(
    QString base, std::optional<QString> token)
{
    const Json answer
        = co_await sendForBody(device_call::controlUrl(base, u"/external_usb_get_mount"_s),
            device_call::deviceTokenBody(token));
    co_return readUsbMounts(answer);
}

QCoro::Task<std::optional<OrviaQueueDioService::TubeAudioTrack>>
OrviaQueueDioService::getTubeAudioTrack(QString base, std::optional<QString> token)
{
    const Json answer
        = co_await sendForBody(device_call::controlUrl(base, u"/tube_audio_track_get"_s),
            device_call::deviceTokenBody(token));
    co_return readTubeAudioTrack(answer);
}

QCoro::Task<> OrviaQueueDioService::setTubeAudioTrack(QString base, QString lang)
{
    Json body = Json::object();
    body["lang"] = lang;
    co_await sendForBody(
        device_call::controlUrl(base, u"/tube_audio_track_set"_s), std::move(body));
}

bool OrviaQueueDioService::readCheckQueue(const Json &body)
{
    if (!body.is_object())
        return false;
    // The flag is looked for at the top level first and inside "data" only if that finds nothing.
    // {"data": {"checkQueue": true}} is therefore read from the inner object, and when both levels
    // carry the flag the outer one wins.
    const Json *value = presentMember(body, "checkQueue");
    if (!value) {
        if (const Json *data = member(body, "data"); data && data->is_object())
            value = presentMember(*data, "checkQueue");
    }
    // The pointer is still null when neither level has the flag, so wordFlag has to keep accepting
    // null.
    return wordFlag(value);
}

OrviaQueueDioService::VideoQueuePage OrviaQueueDioService::readVideoQueue(const Json &body)
{
    const Json map = ORVIA_UNIT::recordMap(body);
    VideoQueuePage page;
    // The value passes through its text form, so the number 7 and the text "7" both give 7. Text
    // that yields no int gives 0, which the caller cannot tell from a real position 0.
    if (const Json *position = presentMember(map, "position"))
        page.position = narrowToInt(parseIntegerText(lenientTextForm(*position))).value_or(0);
    page.videos = device_call::objectElements(member(map, "videos"));
    return page;
}

QStringList OrviaQueueDioService::readUsbMounts(const Json &body)
{
    // The list pointer below points into this map, so the map must stay a named local until the
    // loop has ended.
    const Json map = ORVIA_UNIT::recordMap(body);
    // The first key found decides. If "arr" is present but is not an array, the result is empty
    // and "mounts" is not tried.
    const Json *list = firstPresentMember(map, {"arr", "mounts", "list", "externalArr"});
    QStringList paths;
    if (!list || !list->is_array())
        return paths;
    for (const Json &element : *list) {
        // Elements may be objects or bare values, even mixed: [" /mnt/a ", {"uiPath": "/mnt/b"},
        // null] gives "/mnt/a" and "/mnt/b". Repeated paths are kept.
        const QString path = element.is_object()
            ? firstPresentMemberText(element, {"path", "uiPath"}).trimmed()
            : ORVIA_UNIT::elementText(element);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

std::optional<OrviaQueueDioService::TubeAudioTrack> OrviaQueueDioService::readTubeAudioTrack(
    const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const Json &map = dataPayload(body);
    const Json *languages = member(map, "audioTrack");
    if (!languages || !languages->is_array())
        return std::nullopt;
    TubeAudioTrack choice;
    for (const Json &language : *languages) {
        if (const QString text = ORVIA_UNIT::elementText(language); !text.isEmpty())
            choice.audioTrack.append(text);
    }
    // Null and blank entries were skipped above, so ["en", null, " "] leaves only "en" and [null]
    // leaves nothing. A returned value thus has at least one language.
    if (choice.audioTrack.isEmpty())
        return std::nullopt;
    // The language in use is not checked against the list, so it may be one that the list lacks.
    choice.lang = memberText(map, "lang").trimmed();
    return choice;
}

} // namespace orvia
