#include "services/http/http_client.h"

#include "core/clock.h"
#include "core/json_repair.h"
#include "core/logging.h"
#include "core/on_worker.h"
#include "services/http/http_hop.h"
#include "services/http/lan_proxy_factory.h"
#include "services/http/reply_watch.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace http_client_detail {

bool readsAsJson(const QByteArray &bytes, const HttpHeaders &headers, ResponseType type)
{
    return type == ResponseType::Json && !bytes.isEmpty() && isJsonContentType(headers);
}

// `parsed`, when given, is the body already read as JSON (off this thread).
ResponseBody decodeBody(const QByteArray &bytes, const HttpHeaders &headers,
    const RequestOptions &options, const QUrl &url, std::optional<Json> *parsed = nullptr)
{
    const ResponseType type = options.responseType;
    if (type == ResponseType::Bytes)
        return ResponseBody::fromBytes(bytes);
    if (readsAsJson(bytes, headers, type)) {
        // One bad name in a page is read as U+FFFD rather than lose the page.
        if (auto json = parsed ? std::move(*parsed) : parseJsonKeepingBadStrings(bytes)) {
            return ResponseBody::fromJson(
                std::move(*json), bytes.size(), options.offThreadBodyBytes);
        }
        // Whoever reads the answer finds no JSON in it and gives up quietly: this line says
        // which answer it was.
        Logging::w(u"[http] the answer of %1 is marked as JSON but cannot be read as JSON "
                   u"(%2 bytes); it is passed on as text"_s
                       .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                       .arg(bytes.size()));
    }
    // Malformed UTF-8 becomes replacement characters: decoding never fails.
    return ResponseBody::fromText(QString::fromUtf8(bytes));
}

HttpHeaders headersOf(const QNetworkReply &reply)
{
    HttpHeaders headers;
    const auto &pairs = reply.rawHeaderPairs();
    headers.reserve(pairs.size());
    for (const auto &[name, value] : pairs)
        headers.set(QString::fromLatin1(name), QString::fromUtf8(value));
    return headers;
}

// The ways out of the chain: the owning call ends the request's lifetime with its outcome.
HttpResponse &&finished(const std::shared_ptr<RequestLifetime> &owned, HttpResponse &&answer)
{
    if (owned)
        owned->finish(&answer, nullptr);
    return std::move(answer);
}

HttpFailure &&failed(const std::shared_ptr<RequestLifetime> &owned, HttpFailure &&failure)
{
    if (owned)
        owned->finish(nullptr, &failure);
    return std::move(failure);
}

// A large answer is read as JSON on a worker, the records' thread that reads it further: 200,000
// albums in one answer held the window for two seconds.
QCoro::Task<std::optional<Json>> parsedOnWorker(QByteArray body)
{
    return onWorker([body] { return parseJsonKeepingBadStrings(body); }, recordsPool());
}

// The answer read from the last hop's reply; throws it as a bad response when the request's
// rule does not accept its status.
HttpResponse answerOf(QNetworkReply &reply, QByteArray body, int status, HttpHeaders headers,
    const Hop &hop, RequestOptions options, std::optional<Json> *parsed)
{
    // An answer whose connection closed before its declared length came is broken, whatever
    // the network layer says of it; a compressed one is measured before it was unpacked, so
    // only a plain body is counted.
    bool declared = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    if (declared && hop.method != u"HEAD"_s && body.size() < length
        && !headers.contains(u"Content-Encoding")) {
        throw HttpFailure(std::move(options), HttpFailureKind::ConnectionError,
            u"The connection errored: the answer was cut after %1 of its %2 bytes."_s
                .arg(body.size())
                .arg(length));
    }
    HttpResponse answer;
    answer.data = decodeBody(body, headers, options, hop.url, parsed);
    answer.statusCode = status;
    answer.statusMessage = QString::fromLatin1(
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    answer.headers = std::move(headers);
    answer.isRedirect = !hop.redirects.isEmpty();
    answer.redirects = hop.redirects;
    answer.requestOptions = std::move(options);
    if (answer.requestOptions.acceptsStatus(status))
        return answer;
    RequestOptions failed = answer.requestOptions;
    throw HttpFailure(std::move(failed), HttpFailureKind::BadResponse,
        u"The request returned an invalid status code of "_s + QString::number(status) + u'.',
        std::move(answer));
}

} // namespace http_client_detail

using namespace http_client_detail;

// The hops in flight, so that close() can cancel them, and the request last sent.
class HttpClient::Transport
{
public:
    QSet<ReplyWatch *> live;

    // Nearly every request carries the same headers as the one before (the defaults, shared):
    // the network request made for them is kept and only its URL changes, which saves
    // converting and setting every header and attribute again.
    QNetworkRequest requestFor(const QUrl &url, const HttpHeaders &headers,
        const std::optional<DeviceSecurityContext> &securityContext)
    {
        if (!m_hasTemplate || m_templateHeaders != headers) {
            QNetworkRequest request;
            request.setAttribute(
                QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            // The streamers speak HTTP/1.1, and the connect timer relies on its "request sent".
            request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
            request.setAttribute(
                QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            request.setAttribute(
                QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
            for (const auto &[name, value] : headers.entries())
                request.setRawHeader(name.toUtf8(), value.toUtf8());
            m_template = std::move(request);
            m_templateHeaders = headers;
            m_hasTemplate = true;
        }
        QNetworkRequest request = m_template;
        request.setUrl(url);
        // Only TLS needs the roots, which the first such request has them read.
        if (securityContext && isSecure(url))
            request.setSslConfiguration(securityContext->configuration());
        return request;
    }

private:
    bool m_hasTemplate = false;
    HttpHeaders m_templateHeaders;
    QNetworkRequest m_template;
};

// Where a request stands between two phases of the chain: to be sent (`request`), answered or
// failed, or broken by something an interceptor or the sending threw that is no failure
// (`thrown`, which becomes one of the request as it came in). A `settled` outcome is the
// request's: no later phase runs for it.
struct HttpClient::ChainProgress
{
    std::optional<RequestOptions> request = {};
    std::optional<HttpResponse> answer = {};
    std::optional<HttpFailure> failure = {};
    std::exception_ptr thrown = {};
    bool settled = false;
};

HttpClient::HttpClient(Clock &clock, HttpClientOptions options)
    : m_clock(clock)
    , m_options(std::move(options))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_transport(std::make_shared<Transport>())
    , m_ending(std::make_unique<CancelToken>())
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setCookieJar(nullptr);
    // The manager owns its factory.
    m_network->setProxyFactory(new LanProxyFactory());
}

std::shared_ptr<HttpClient> HttpClient::create(Clock &clock, HttpClientOptions options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(clock, std::move(options)));
}

HttpClient::~HttpClient()
{
    // The last reference may go inside a reply's own signal: the call that held it resumes in
    // the reply's "finished" (or in its abort) and ends there. The manager deletes its replies,
    // so it would delete that one, still pending its deferred delete, under its own feet. While
    // it has replies the manager goes from the event loop, as they do.
    if (QCoreApplication::instance()
        && !m_network->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).isEmpty()) {
        m_network.release()->deleteLater();
    }
}

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor)
{
    m_interceptors.append(std::move(interceptor));
}

void HttpClient::setInterceptors(QList<std::shared_ptr<Interceptor>> interceptors)
{
    m_interceptors = std::move(interceptors);
}

void HttpClient::retire()
{
    m_retired = true;
    m_ending->cancel(u"the HTTP client was retired."_s);
}

void HttpClient::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_ending->cancel(u"the HTTP client was closed."_s);
    const auto live = m_transport->live;
    for (ReplyWatch *watch : live) {
        if (m_transport->live.contains(watch))
            watch->abort(AbortReason::ClientClosed);
    }
}

QCoro::Task<HttpResponse> HttpClient::fetch(RequestOptions options)
{
    const auto self = shared_from_this();
    if (m_retired) {
        throw HttpFailure(std::move(options), HttpFailureKind::ConnectionError,
            u"The connection errored: the HTTP client was retired."_s);
    }
    const std::shared_ptr<RequestLifetime> owned = prepare(options);

    // Every way out goes through finished() or failed(), which end the request's lifetime when
    // this call owns it.
    std::exception_ptr unexpected;
    try {
        QList<std::shared_ptr<Interceptor>> chain = m_interceptors;
        // Each step receives its value moved in; an interceptor that throws leaves nothing to
        // report but what the request was when it came in.
        RequestOptions received = options;

        QCoro::Task<ChainProgress> requesting = runRequestSide(chain, std::move(options));
        ChainProgress progress = co_await std::move(requesting);
        if (progress.request) {
            QCoro::Task<ChainProgress> sending = send(std::move(*progress.request));
            progress = co_await std::move(sending);
        }
        // Retired while the request was out: the interceptors' state may have gone with the
        // owner, so the outcome goes back to the caller as it came.
        if (m_retired)
            chain.clear();
        if (progress.answer && !progress.settled) {
            QCoro::Task<ChainProgress> responding
                = runResponseSide(chain, std::move(*progress.answer));
            progress = co_await std::move(responding);
        }
        if (progress.thrown)
            progress.failure.emplace(HttpFailure::from(progress.thrown, received));
        if (progress.failure && !progress.settled) {
            QCoro::Task<ChainProgress> recovering
                = runErrorSide(chain, std::move(*progress.failure), std::move(received));
            progress = co_await std::move(recovering);
        }
        if (progress.answer)
            co_return finished(owned, std::move(*progress.answer));
        throw failed(owned, std::move(*progress.failure));
    } catch (const HttpFailure &) {
        throw;
    } catch (...) {
        // The chain turns everything it meets into a failure; this is only a safety net.
        if (!owned)
            throw;
        unexpected = std::current_exception();
    }
    throw failed(owned, HttpFailure::from(unexpected, RequestOptions()));
}

// A first attempt gets a lifetime of its own, which this call then owns; a re-send keeps its
// request's. A request without a content type gets the client's.
std::shared_ptr<RequestLifetime> HttpClient::prepare(RequestOptions &options) const
{
    std::shared_ptr<RequestLifetime> owned;
    if (!options.lifetime || options.lifetime->isFinished()) {
        owned = std::make_shared<RequestLifetime>();
        options.lifetime = owned;
    }
    if (!options.headers.contains(u"Content-Type"))
        options.headers.set(u"Content-Type"_s, m_options.contentType);
    return owned;
}

QCoro::Task<HttpClient::ChainProgress> HttpClient::runRequestSide(
    QList<std::shared_ptr<Interceptor>> chain, RequestOptions options)
{
    for (const auto &interceptor : std::as_const(chain)) {
        std::optional<RequestStep> step;
        try {
            QCoro::Task<RequestStep> running = interceptor->onRequest(std::move(options));
            step.emplace(co_await std::move(running));
        } catch (...) {
            co_return ChainProgress{.thrown = std::current_exception()};
        }
        if (step->action == StepAction::Answer)
            co_return ChainProgress{.answer = std::move(step->response), .settled = true};
        if (step->action == StepAction::Fail)
            co_return ChainProgress{.failure = std::move(step->failure), .settled = true};
        options = std::move(*step->options);
    }
    co_return ChainProgress{.request = std::move(options)};
}

void HttpClient::throwIfUnsendable(const RequestOptions &options) const
{
    if (options.isCancelled()) {
        throw HttpFailure(options, HttpFailureKind::Cancel,
            u"The request was cancelled. "_s + options.cancelToken->reason());
    }
    if (m_closed) {
        throw HttpFailure(options, HttpFailureKind::ConnectionError,
            u"The connection errored: the HTTP client was closed."_s);
    }
    const QUrl url = options.uri();
    if (!url.isValid() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s)) {
        throw HttpFailure(
            options, HttpFailureKind::Unknown, u"Not an http(s) URL: "_s + url.toDisplayString());
    }
}

// Sends the request and follows its redirects, each hop under the time-outs; the answer is
// not settled (the response side is still to come), nor is a failure.
QCoro::Task<HttpClient::ChainProgress> HttpClient::send(RequestOptions options)
{
    try {
        throwIfUnsendable(options);
        Hop hop{.url = options.uri(),
            .method = options.method.toUpper(),
            .body = &options.data,
            .headers = options.headers};
        const auto connectTimeout = options.connectTimeout.value_or(m_options.connectTimeout);
        const auto receiveTimeout = options.receiveTimeout.value_or(m_options.receiveTimeout);
        const auto answerTimeout = options.answerTimeout.value_or(3 * receiveTimeout);
        std::optional<std::chrono::milliseconds> answerDeadline;

        for (;;) {
            std::unique_ptr<QHttpMultiPart> multipart = formPartsOf(hop);
            // The roots are read off this thread before the first TLS request.
            if (m_options.securityContext && isSecure(hop.url)
                && !m_options.securityContext->hasReadRoots())
                co_await m_options.securityContext->readRoots();
            const QNetworkRequest request
                = m_transport->requestFor(hop.url, hop.headers, m_options.securityContext);
            ReplyPtr reply = startBounded(options.maxBodyBytes, [&] {
                return sendOn(*m_network, request, hop.method, *hop.body, std::move(multipart));
            });

            ReplyWatch watch{.reply = reply.get(),
                .clock = &m_clock,
                .connectTimeout = connectTimeout,
                .receiveTimeout = receiveTimeout,
                .answerTimeout = answerTimeout,
                .answerDeadline = answerDeadline,
                .maxBodyBytes = options.maxBodyBytes,
                .checksDeclaredLength = hop.method != u"HEAD"_s};
            m_transport->live.insert(&watch);
            const auto transport = m_transport;
            QNetworkReply *raw = reply.get();
            watch.begin(hop.url, hasBody(*hop.body), m_options.securityContext);
            if (options.cancelToken) {
                watch.keep(QObject::connect(options.cancelToken.get(), &CancelToken::cancelled, raw,
                    [&watch] { watch.abort(AbortReason::Cancelled); }));
            }

            // Resumes inside the reply's "finished"; the reply itself goes later (DeleteLater).
            co_await replyFinished(raw);
            transport->live.remove(&watch);
            watch.stop();
            answerDeadline = watch.answerDeadline;

            // What the reply still holds, then whether that took it past its bound.
            QByteArray body = watch.body.takeBody(*raw);
            if (watch.body.isOver())
                watch.reason = AbortReason::TooLarge;
            throwIfBroken(watch, *raw, options, hop.url);
            const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            HttpHeaders answerHeaders = headersOf(*raw);
            if (!followsRedirect(hop, status, answerHeaders, options)) {
                std::optional<Json> parsed;
                const bool offThread = body.size() > options.offThreadBodyBytes
                    && readsAsJson(body, answerHeaders, options.responseType);
                if (offThread) {
                    QCoro::Task<std::optional<Json>> parsing = parsedOnWorker(body);
                    parsed = co_await std::move(parsing);
                }
                co_return ChainProgress{
                    .answer = answerOf(*raw, std::move(body), status, std::move(answerHeaders), hop,
                        std::move(options), offThread ? &parsed : nullptr)};
            }
            if (m_closed) {
                throw HttpFailure(options, HttpFailureKind::Cancel,
                    u"The request was cancelled: the HTTP client was closed."_s);
            }
        }
    } catch (HttpFailure &caught) {
        co_return ChainProgress{.failure = std::move(caught)};
    } catch (...) {
        co_return ChainProgress{.thrown = std::current_exception()};
    }
}

// Answering ends the side with that answer; failing hands the failure to the caller, and a
// throw sends the request's failure through the error side.
QCoro::Task<HttpClient::ChainProgress> HttpClient::runResponseSide(
    QList<std::shared_ptr<Interceptor>> chain, HttpResponse response)
{
    for (const auto &interceptor : std::as_const(chain)) {
        std::optional<ResponseStep> step;
        try {
            QCoro::Task<ResponseStep> running = interceptor->onResponse(std::move(response));
            step.emplace(co_await std::move(running));
        } catch (...) {
            co_return ChainProgress{.thrown = std::current_exception()};
        }
        if (step->action == StepAction::Fail)
            co_return ChainProgress{.failure = std::move(step->failure), .settled = true};
        response = std::move(*step->response);
        if (step->action == StepAction::Answer)
            break;
    }
    co_return ChainProgress{.answer = std::move(response), .settled = true};
}

// Answering turns the failure into that answer; failing ends the side with that failure; what
// a member throws goes on to the next member as the request's failure.
QCoro::Task<HttpClient::ChainProgress> HttpClient::runErrorSide(
    QList<std::shared_ptr<Interceptor>> chain, HttpFailure failure, RequestOptions received)
{
    for (const auto &interceptor : std::as_const(chain)) {
        // Retired while a member held the failure (a retry's pause): the members left may have
        // gone with the owner.
        if (m_retired)
            break;
        std::optional<ErrorStep> step;
        try {
            QCoro::Task<ErrorStep> running = interceptor->onError(std::move(failure));
            step.emplace(co_await std::move(running));
        } catch (...) {
            failure = HttpFailure::from(std::current_exception(), received);
            continue;
        }
        if (step->action == StepAction::Answer)
            co_return ChainProgress{.answer = std::move(step->response), .settled = true};
        failure = std::move(*step->failure);
        if (step->action == StepAction::Fail)
            break;
    }
    co_return ChainProgress{.failure = std::move(failure), .settled = true};
}

} // namespace orvia
