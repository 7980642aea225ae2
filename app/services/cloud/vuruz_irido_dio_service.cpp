/*
 * Fetches radio channel pages, search results and categories from a cloud, edits the member's
 * favourites and own channels there, and tells the streamer what to play. List calls start from
 * listRequest, which sets the address, language headers and paging, and their answers pass through
 * readers that accept several JSON shapes. Edits are judged by codeSaysDone, which weighs the code
 * in the body before the HTTP status. The outer cloud calls catch exceptions, log a warning and
 * answer with a failed mark, false or nullopt, while play lets them through. The forms that return
 * a bare channel list drop that mark, so an empty list from them can also mean a failure.
 */
#include "services/cloud/vuruz_irido_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/web_service_paths.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Set by hand on the requests here that carry a JSON body; the image upload must not have it, as
// its body is a multipart form.
const QString JsonContentType = u"application/json; charset=utf-8"_s;

QString errorText(const std::exception &error)
{
    return Logging::describe(error);
}

// A number's integer part; any other value's text parsed as a decimal integer.
std::optional<qint64> integerPartOrText(const Json &value)
{
    // Has to come before is_number, which is true for integers as well. Through a double, digits
    // above 2^53 would be lost: 9007199254740993 would turn into 9007199254740992.
    if (value.is_number_integer())
        return clampedInteger(value);
    if (value.is_number()) {
        return fittingInteger(value.get<double>());
    }
    return parseIntegerText(lenientTextForm(value));
}

// `id` must hold a value, since it is dereferenced unchecked; channelMap calls this only after
// testing it. 7 gives [{"id": 7}].
Json idList(std::optional<qint64> id)
{
    Json entry = Json::object();
    entry["id"] = *id;
    return Json::array({entry});
}

} // namespace ORVIA_UNIT
} // namespace

RequestOptions VuruzIridoDioService::listRequest(
    const QString &path, int page, int size, const QString &token) const
{
    RequestOptions options = request(u"GET"_s, bases().radioCloud + path, languageHeaders(token));
    // fetchPage reads "page" and "size" back from these parameters, so the key names must stay the
    // same in both places.
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    return options;
}

// Accepts a bare list, {"radioChannels": [...]}, {"data": {"radioChannels": [...]}} and {"data":
// [...]}, each also wrapped as text in a JSON string. Anything else gives an empty list without an
// error.
QList<RadioChannel> VuruzIridoDioService::readChannels(const Json &body)
{
    Json decoded = body;
    // Unwraps one level only: if the text parses to another string, that is neither an object nor
    // a list and gives no channels.
    if (body.is_string()) {
        const QString text = fromStd(body.get<std::string>()).trimmed();
        if (text.isEmpty())
            return {};
        std::optional<Json> parsed = parseJson(text);
        if (!parsed)
            return {};
        decoded = std::move(*parsed);
    }
    // Points into `decoded`, which therefore must not change from here on.
    const Json *list = &decoded;
    if (decoded.is_object()) {
        // A top "radioChannels" wins by being present: even when it is null, "data" is not looked
        // at and the result is empty.
        list = member(decoded, "radioChannels");
        if (!list) {
            const Json *data = member(decoded, "data");
            if (data && data->is_object())
                list = member(*data, "radioChannels");
            else if (data && data->is_array())
                list = data;
        }
    }
    QList<RadioChannel> channels;
    if (!list || !list->is_array())
        return channels;
    for (const Json &element : *list) {
        // Elements that are not objects are dropped, so the count that pageIsLast receives can be
        // lower than the number of elements sent.
        if (element.is_object())
            channels.append(RadioChannel::fromJson(element));
    }
    return channels;
}

bool VuruzIridoDioService::pageIsLast(const Json &body, qsizetype channelCount, int size)
{
    // A page without channels ends the list whatever "last" says: a cloud that keeps
    // answering empty pages with "last": null would otherwise be paged for ever.
    if (channelCount == 0)
        return true;
    // When "last" is present it decides alone. true, 1, "1" and "true" end the list; any other
    // value, null included, means more pages, and the size is not compared.
    if (const Json *last = member(body, "last")) {
        if (last->is_boolean())
            return last->get<bool>();
        if (last->is_number())
            return last->get<double>() == 1;
        if (last->is_string()) {
            const std::string &text = last->get_ref<const std::string &>();
            return text == "1" || text == "true";
        }
        return false;
    }
    // Without "last", a short page is the end: 49 channels for a size of 50 stop the paging. A
    // full 50 ask for one more page, and if that is empty the first check ends the list.
    return channelCount < size;
}

std::optional<int> VuruzIridoDioService::readTotalCount(const Json &body)
{
    const Json *total = member(body, "totalCount");
    if (!total)
        return std::nullopt;
    // Text is tried as well as a number, so "120" can serve as a total. A value that yields no
    // integer leaves the total absent.
    return narrowToInt(ORVIA_UNIT::integerPartOrText(*total));
}

bool VuruzIridoDioService::codeSaysDone(const Json &body, std::optional<int> status)
{
    // The body outranks the HTTP status: a 200 answer whose code is 500 counts as failed.
    // Comparing the text form lets both 200 and "200" match. Only without a code does the status
    // decide, so a bare 204 is a success.
    if (const Json *code = presentMember(body, "code"))
        return lenientTextForm(*code) == u"200"_s;
    return status && *status >= 200 && *status <= 299;
}

// Catches nothing itself; discoverPage and myChannelsPage await it inside their try blocks and
// turn an exception into a failed page.
QCoro::Task<RadioChannelPage> VuruzIridoDioService::fetchPage(
    RequestOptions options, QString logList)
{
    // Both values have to be read before send, which moves the options away. A missing size
    // becomes 0, and then no page that has channels is taken as last by its count.
    const int size = int(options.queryParameters.value("size", 0));
    const int pageNumber = int(options.queryParameters.value("page", 0));
    const HttpResponse answer = co_await send(std::move(options));
    const Json body = jsonBody(answer);
    RadioChannelPage page;
    page.channels = readChannels(body);
    page.last = pageIsLast(body, page.channels.size(), size);
    page.totalCount = readTotalCount(body);
    // An empty name turns the log line off; discoverPage passes none, so the lists under "/my/"
    // are the ones logged.
    if (!logList.isEmpty()) {
        Logging::d(u"Radio my/"_s + logList + u" ← "_s
            + QString::number(answer.statusCode.value_or(0)) + u" page="_s
            + QString::number(pageNumber) + u" count="_s + QString::number(page.channels.size())
            + u" last="_s + (page.last ? u"true"_s : u"false"_s) + u" total="_s
            + (page.totalCount ? QString::number(*page.totalCount) : u"null"_s));
    }
    co_return page;
}

QCoro::Task<> VuruzIridoDioService::play(
    QString address, QList<RadioChannel> channels, int position)
{
    // Returns without a request, so the caller cannot tell this from a play command that was sent.
    if (channels.isEmpty())
        co_return;
    Logging::d(u"Radio → POST orvia_radio_play position="_s + QString::number(position)
        + u" count="_s + QString::number(channels.size()));
    Json sources = Json::array();
    // Sends each channel's `raw` JSON. None may be skipped or reordered, because "currentPosition"
    // refers to a place in this list. The position itself is not checked against the count.
    for (const RadioChannel &channel : channels)
        sources.push_back(channel.raw);
    Json body = Json::object();
    body["data"] = std::move(sources);
    body["currentPosition"] = position;
    RequestOptions options = request(u"POST"_s, playControlBase(address) + u"/orvia_radio_play"_s,
        {{u"Content-Type"_s, ORVIA_UNIT::JsonContentType}}, std::move(body));
    co_await send(std::move(options));
}

QCoro::Task<RadioChannelPage> VuruzIridoDioService::discoverPage(
    QString list, int page, QString token, int size)
{
    try {
        auto task = fetchPage(listRequest(u'/' + list, page, size, token));
        // Awaited inside the try so that an exception from the request lands in the catch below;
        // handing the task back unawaited would let it escape.
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"Radio discover("_s + list + u") ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    // The mark tells a failure from an empty page, so a caller that pages on has to look at
    // `failed` before it relies on the other fields.
    co_return RadioChannelPage{.failed = true};
}

// Keeps only the channels. Callers that need the end of the list, the total or the failure mark
// have to use discoverPage.
QCoro::Task<QList<RadioChannel>> VuruzIridoDioService::discover(
    QString list, int page, QString token, int size)
{
    const RadioChannelPage found = co_await discoverPage(list, page, token, size);
    co_return found.channels;
}

QCoro::Task<RadioChannelPage> VuruzIridoDioService::myChannelsPage(
    QString list, int page, QString token, int size)
{
    // Answered locally as a complete, empty list: `last` stops any paging, the total is 0, and the
    // page is not marked as failed.
    if (token.isEmpty()) {
        Logging::i(u"Radio my/"_s + list + u" skip: empty token"_s);
        co_return RadioChannelPage{.channels = {}, .last = true, .totalCount = 0};
    }
    try {
        // The list name is passed a second time as the log name, which switches on the summary
        // line in fetchPage.
        auto task = fetchPage(listRequest(u"/my/"_s + list, page, size, token), list);
        co_return co_await std::move(task);
    } catch (const std::exception &error) {
        Logging::w(u"Radio my/"_s + list + u" ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return RadioChannelPage{.failed = true};
}

// Takes `size` before `page`, while myChannelsPage takes `page` second and `size` last. Both are
// int, so mixing them up still compiles.
QCoro::Task<QList<RadioChannel>> VuruzIridoDioService::myChannels(
    QString list, QString token, int size, int page)
{
    const RadioChannelPage found = co_await myChannelsPage(list, page, token, size);
    co_return found.channels;
}

RequestOptions VuruzIridoDioService::searchRequest(
    int page, const QString &token, int size, const QStringList &filters) const
{
    RequestOptions options = listRequest(u"/channel"_s, page, size, token);
    // Matched to `filters` by position, so the order has to equal that of the list built in
    // searchWithTotal. A new filter needs an entry in both and a higher loop bound.
    static const char *const keys[] = {"title", "sortType", "genreId", "regionId", "languageId"};
    // QStringList::value gives an empty string past the end, so a shorter list does not read out
    // of range.
    for (int i = 0; i < 5; ++i)
        setWhenGiven(options.queryParameters, keys[i], filters.value(i));
    return options;
}

QCoro::Task<RadioSearchResult> VuruzIridoDioService::searchWithTotal(int page, QString token,
    int size, QString title, QString sortType, QString genreId, QString regionId,
    QString languageId)
{
    try {
        const QStringList filters{title, sortType, genreId, regionId, languageId};
        RequestOptions options = searchRequest(page, token, size, filters);
        const HttpResponse answer = co_await send(std::move(options));
        const Json body = jsonBody(answer);
        RadioSearchResult result{.channels = readChannels(body), .totalCount = std::nullopt};
        // Stricter than readTotalCount: only a number is taken, so a total sent as the text "120"
        // stays absent here.
        if (const Json *total = member(body, "totalCount"); total && total->is_number())
            result.totalCount = narrowToInt(ORVIA_UNIT::integerPartOrText(*total));
        co_return result;
    } catch (const std::exception &error) {
        Logging::w(u"Radio searchWithTotal ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return RadioSearchResult{.failed = true};
}

QCoro::Task<RadioCategoryPage> VuruzIridoDioService::categories(
    QString kind, QString token, int size, int page, QString parentId)
{
    try {
        RequestOptions options = listRequest(u'/' + kind, page, size, token);
        setWhenGiven(options.queryParameters, "parentId", parentId);
        const HttpResponse answer = co_await send(std::move(options));
        const Json body = jsonBody(answer);
        // `kind` is both the path and the choice of key: "region" asks "/region" and reads
        // "radioRegions". Any kind other than "region" and "language" reads "radioGenres", so a
        // new kind needs its own case.
        const char *key = kind == u"region"_s ? "radioRegions"
            : kind == u"language"_s           ? "radioLanguages"
                                              : "radioGenres";
        RadioCategoryPage found;
        // A missing or misshapen list gives an empty page that is not marked as failed; only an
        // exception sets the mark.
        if (const Json *list = member(body, key); list && list->is_array()) {
            for (const Json &element : *list) {
                if (element.is_object())
                    found.categories.append(RadioCategory::fromJson(element));
            }
        }
        co_return found;
    } catch (const std::exception &error) {
        Logging::w(u"Radio categories("_s + kind + u") ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return RadioCategoryPage{.categories = {}, .failed = true};
}

QCoro::Task<bool> VuruzIridoDioService::setFavorite(qint64 channelId, bool favorite, QString token)
{
    // Ids start at 1 here. Zero or a negative id is refused without a request, with the same false
    // that a failed request gives.
    if (channelId <= 0)
        co_return false;
    try {
        // Channel 12 made a favourite is sent as {"radioChannel": {"id": 12, "favorite": true}}.
        Json channel = Json::object();
        channel["id"] = channelId;
        channel["favorite"] = favorite;
        Json body = Json::object();
        body["radioChannel"] = std::move(channel);
        HttpHeaders headers = languageHeaders(token);
        headers.set(u"Content-Type"_s, ORVIA_UNIT::JsonContentType);
        RequestOptions options = request(
            u"POST"_s, bases().radioCloud + u"/my/favorite"_s, std::move(headers), std::move(body));
        const HttpResponse answer = co_await send(std::move(options));
        co_return codeSaysDone(bodyOf(answer), answer.statusCode);
    } catch (const std::exception &error) {
        Logging::w(u"Radio favorite("_s + QString::number(channelId) + u'='
                + (favorite ? u"true"_s : u"false"_s) + u") ✗ "_s,
            ORVIA_UNIT::errorText(error));
    }
    co_return false;
}

Json VuruzIridoDioService::channelMap(const QString &title, const QString &streamUrl,
    std::optional<qint64> channelId, std::optional<qint64> genreId, std::optional<qint64> regionId,
    std::optional<qint64> languageId, std::optional<qint64> fileId, bool removeImage)
{
    Json channel = Json::object();
    channel["title"] = toStd(title);
    channel["url"] = toStd(streamUrl);
    // Values that were not given are left out instead of being sent as null, because null carries
    // a meaning of its own for "fileId" below.
    if (channelId)
        channel["id"] = *channelId;
    if (genreId)
        channel["genres"] = ORVIA_UNIT::idList(genreId);
    if (regionId)
        channel["regions"] = ORVIA_UNIT::idList(regionId);
    if (languageId)
        channel["languages"] = ORVIA_UNIT::idList(languageId);
    // Three cases: removal sends null, a given id sends that id, and neither leaves the key out.
    // Removal wins, so `removeImage` together with file 9 still sends null.
    if (removeImage)
        channel["fileId"] = nullptr;
    else if (fileId)
        channel["fileId"] = *fileId;
    return channel;
}

QCoro::Task<bool> VuruzIridoDioService::saveChannel(QString title, QString streamUrl,
    std::optional<qint64> channelId, std::optional<qint64> genreId, std::optional<qint64> regionId,
    std::optional<qint64> languageId, std::optional<qint64> fileId, bool removeImage, QString token)
{
    try {
        Json body = Json::object();
        body["radioChannel"] = channelMap(
            title, streamUrl, channelId, genreId, regionId, languageId, fileId, removeImage);
        HttpHeaders headers = languageHeaders(token);
        headers.set(u"Content-Type"_s, ORVIA_UNIT::JsonContentType);
        // The channel id alone decides between changing and creating: with one it is a PUT and
        // channelMap has put "id" in the body, without one a POST to the same path.
        RequestOptions options = request(channelId ? u"PUT"_s : u"POST"_s,
            bases().radioCloud + u"/my/channel"_s, std::move(headers), std::move(body));
        const HttpResponse answer = co_await send(std::move(options));
        co_return codeSaysDone(bodyOf(answer), answer.statusCode);
    } catch (const std::exception &error) {
        Logging::w(u"Radio saveChannel ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return false;
}

QCoro::Task<bool> VuruzIridoDioService::deleteChannels(QList<qint64> channelIds, QString token)
{
    // Nothing to delete counts as done, and no request is made.
    if (channelIds.isEmpty())
        co_return true;
    try {
        QStringList ids;
        for (const qint64 id : channelIds)
            ids.append(QString::number(id));
        RequestOptions options
            = request(u"DELETE"_s, bases().radioCloud + u"/my/channel"_s, languageHeaders(token));
        // All ids travel in one parameter, 3, 5 and 8 as "3,5,8", so the single answer speaks for
        // the whole batch.
        options.queryParameters["ids"] = toStd(ids.join(u','));
        const HttpResponse answer = co_await send(std::move(options));
        co_return codeSaysDone(bodyOf(answer), answer.statusCode);
    } catch (const std::exception &error) {
        Logging::w(u"Radio deleteChannels ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return false;
}

QCoro::Task<std::optional<qint64>> VuruzIridoDioService::uploadChannelImage(
    QByteArray image, QString token)
{
    try {
        MultipartForm form;
        // The file name is fixed, whatever format the bytes have. The image is moved into the
        // form, not copied.
        form.files.append(
            {.field = u"file"_s, .fileName = u"channel.jpg"_s, .content = std::move(image)});
        RequestOptions options
            = request(u"POST"_s, bases().radioCloud + u"/my/file"_s, languageHeaders(token), form);
        const HttpResponse answer = co_await send(std::move(options));
        const Json body = bodyOf(answer);
        const Json *file = member(body, "file");
        const Json *code = presentMember(body, "code");
        // Stricter than codeSaysDone: the HTTP status is not consulted, so an answer without a
        // code is a failure even at 200.
        if (!code || lenientTextForm(*code) != u"200"_s || !file || !file->is_object())
            co_return std::nullopt;
        const Json *id = presentMember(*file, "id");
        // The id may come as a number or as text; if no integer can be read from it, the result is
        // nullopt, just as for a failed upload.
        co_return id ? ORVIA_UNIT::integerPartOrText(*id) : std::nullopt;
    } catch (const std::exception &error) {
        Logging::w(u"Radio uploadChannelImage ✗ "_s, ORVIA_UNIT::errorText(error));
    }
    co_return std::nullopt;
}

} // namespace orvia
