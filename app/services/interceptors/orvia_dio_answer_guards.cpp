/*
 * Three interceptors inspect traffic with the streamer: one turns a CD-blocked answer into a
 * failure, one reports a sleeping streamer, one bars the token from hosts whose certificate was
 * rejected. The first two share a path: answerMap turns the body into a map, then answerCodeOf
 * reads a normalised code to compare. The certificate watch works across its three hooks through
 * the host set m_told, which onError fills, onRequest consults and onResponse empties. Callbacks
 * run synchronously inside the hooks, and an empty callback is skipped.
 */
#include "services/interceptors/orvia_dio_answer_guards.h"

#include "core/clock.h"
#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds SleepCallbackGap{3000};

// Compares the path without the query and by suffix, so the command may sit below any base path.
bool pathEndsWith(const RequestOptions &options, const QString &name)
{
    return options.pathUri().path().endsWith(name);
}

} // namespace ORVIA_UNIT
} // namespace

QString answerCodeOf(const Json &map)
{
    if (!map.is_object())
        return {};
    // "code" wins whenever it is present, even with an empty value; "Code" is then not consulted.
    // {"Code": " sleep "} gives "SLEEP".
    const char *key = map.contains("code") ? "code" : "Code";
    if (!map.contains(key))
        return {};
    const Json &value = map[key];
    return stringOrJsonText(value).trimmed().toUpper();
}

std::optional<Json> answerMap(const ResponseBody &body)
{
    if (const Json *json = body.json())
        return json->is_object() ? std::optional<Json>(*json) : std::nullopt;
    if (body.kind() != ResponseBody::Kind::Text)
        return std::nullopt;
    const QString text = body.text().trimmed();
    // Text that does not open a map is turned away before the parser runs, so plain-text or list
    // answers cost no parse.
    if (!text.startsWith(u'{'))
        return std::nullopt;
    std::optional<Json> parsed = parseJson(text.toUtf8());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

OrviaDioCdPlayInterceptor::OrviaDioCdPlayInterceptor(std::function<void()> clearPlayFeedback)
    : m_clearPlayFeedback(std::move(clearPlayFeedback))
{ }

bool OrviaDioCdPlayInterceptor::isCdPlayBlocked(const ResponseBody &body)
{
    const std::optional<Json> map = answerMap(body);
    if (!map)
        return false;
    if (answerCodeOf(*map) == u"CDPLAY"_s)
        return true;
    // The code may also sit one level down, as in {"data": {"code": "cdplay"}}. A "data" that is
    // not a map is harmless here, because answerCodeOf returns an empty code for it.
    return map->contains("data") && answerCodeOf((*map)["data"]) == u"CDPLAY"_s;
}

QCoro::Task<ResponseStep> OrviaDioCdPlayInterceptor::onResponse(HttpResponse response)
{
    if (ORVIA_UNIT::pathEndsWith(response.requestOptions, u"cd.play.stop"_s)
        || !isCdPlayBlocked(response.data))
        co_return ResponseStep::next(std::move(response));
    if (m_clearPlayFeedback)
        m_clearPlayFeedback();
    // The request is copied out first because the response is moved in the same call below, and
    // the order in which arguments are evaluated is not fixed. The failure keeps the full answer
    // for later handlers.
    RequestOptions request = response.requestOptions;
    co_return ResponseStep::fail(HttpFailure(std::move(request), HttpFailureKind::BadResponse,
        u"CDPLAY"_s, std::move(response), u"CDPLAY"_s));
}

OrviaDioSleepInterceptor::OrviaDioSleepInterceptor(Clock &clock, std::function<void()> onSleep)
    : m_clock(clock), m_onSleep(std::move(onSleep))
{ }

bool OrviaDioSleepInterceptor::isSleep(const ResponseBody &body)
{
    const std::optional<Json> map = answerMap(body);
    return map && answerCodeOf(*map) == u"SLEEP"_s;
}

QCoro::Task<ResponseStep> OrviaDioSleepInterceptor::onResponse(HttpResponse response)
{
    // A sleep answer to the health check itself must not ask for another health check, or the two
    // would feed each other.
    if (!ORVIA_UNIT::pathEndsWith(response.requestOptions, u"check_server"_s)
        && isSleep(response.data)) {
        const std::chrono::milliseconds now = m_clock.monotonicNow();
        // The first sleep answer passes at once. After a call at 10000 ms, one at 12999 ms is
        // dropped and one at 13000 ms passes; dropped ones do not extend the gap.
        if (!m_lastCallback || now - *m_lastCallback >= ORVIA_UNIT::SleepCallbackGap) {
            // Stored before the callback runs, so a sleep answer handled during the callback
            // already finds the gap closed.
            m_lastCallback = now;
            if (m_onSleep)
                m_onSleep();
        }
    }
    co_return ResponseStep::next(std::move(response));
}

OrviaDioCertificateWatch::OrviaDioCertificateWatch(
    std::function<bool(const QString &host)> isKnownStreamer,
    std::function<void(const QString &host)> onRejected)
    : m_isKnownStreamer(std::move(isKnownStreamer)), m_onRejected(std::move(onRejected))
{ }

bool OrviaDioCertificateWatch::carriesDeviceToken(const RequestOptions &options)
{
    static const QString key = u"orviaToken"_s;
    if (options.headers.contains(key))
        return true;
    if (options.queryParameters.is_object() && options.queryParameters.contains(toStd(key)))
        return true;
    if (const Json *body = bodyMap(options.data); body && body->contains(toStd(key)))
        return true;
    // A body sent as text: the token may be inside whatever it encodes.
    if (const auto *text = std::get_if<QString>(&options.data))
        return text->contains(key);
    // Bytes get the same plain search as text: the key's name anywhere in the body counts,
    // whatever the format.
    if (const auto *bytes = std::get_if<QByteArray>(&options.data))
        return bytes->contains(key.toLatin1());
    return false;
}

QCoro::Task<RequestStep> OrviaDioCertificateWatch::onRequest(RequestOptions options)
{
    const QString host = options.uri().host().toLower();
    // Hosts are compared in lower case here and in the other two hooks; all three must normalise
    // alike or a barred host would be missed.
    if (!host.isEmpty() && m_told.contains(host) && carriesDeviceToken(options)) {
        HttpFailure refused(options, HttpFailureKind::Cancel,
            u"not sending the streamer's token: its certificate is not trusted"_s);
        co_return RequestStep::fail(std::move(refused));
    }
    co_return RequestStep::next(std::move(options));
}

QCoro::Task<ResponseStep> OrviaDioCertificateWatch::onResponse(HttpResponse response)
{
    const QUrl uri = response.requestOptions.uri();
    // Only an HTTPS answer proves that the certificate verified. A plain HTTP answer from the same
    // host leaves the bar in place.
    if (uri.scheme() == u"https"_s)
        m_told.remove(uri.host().toLower());
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> OrviaDioCertificateWatch::onError(HttpFailure failure)
{
    const QString host = failure.requestOptions().uri().host().toLower();
    if (!failure.sslErrors().isEmpty() && !host.isEmpty() && !m_told.contains(host)
        && m_isKnownStreamer && m_isKnownStreamer(host)) {
        // Inserted before the callback, so requests made from it are already barred. The host
        // stays barred even without an onRejected callback, and a new rejection after the bar was
        // lifted is told again.
        m_told.insert(host);
        if (m_onRejected)
            m_onRejected(host);
    }
    co_return ErrorStep::next(std::move(failure));
}

} // namespace orvia
