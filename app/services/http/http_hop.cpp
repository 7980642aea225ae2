/*
 * Decides what goes on the wire for one step of a request and whether its answer leads to another.
 * Hop is the shared state: formPartsOf rewrites its content type, so it has to run before the
 * network request takes the hop's headers, and its result goes to sendOn. With the answer's status
 * and headers, followsRedirect leaves the hop alone, throws, or moves it to the next target.
 */
#include "services/http/http_hop.h"

#include "core/json.h"
#include "core/redaction.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace Qt::Literals::StringLiterals;

namespace orvia::http_client_detail {

namespace {
namespace ORVIA_UNIT {

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A port left out counts as the scheme's default, so an https URL with port 443 written out
    // matches one without it.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == u"https"_s ? 443 : 80)
        == b.port(b.scheme() == u"https"_s ? 443 : 80);
}

QByteArray encodeBody(const RequestBody &body)
{
    if (const Json *json = std::get_if<Json>(&body)) {
        // A JSON text is sent as it stands, like any text body.
        if (json->is_string())
            return QByteArray::fromStdString(json->get_ref<const std::string &>());
        return toJsonBytes(*json);
    }
    if (const QString *text = std::get_if<QString>(&body))
        return text->toUtf8();
    if (const QByteArray *bytes = std::get_if<QByteArray>(&body))
        return *bytes;
    // A multipart form, like no body at all, ends up here as no bytes; the form travels as parts
    // through sendOn instead.
    return {};
}

std::unique_ptr<QHttpMultiPart> encodeForm(const MultipartForm &form)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : form.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QString(u"form-data; name=\""_s + name + u'"'));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const MultipartForm::File &file : form.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QString(u"form-data; name=\""_s + file.field + u"\"; filename=\""_s + file.fileName
                + u'"'));
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
        part.setBody(file.content);
        multipart->append(part);
    }
    return multipart;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isSecure(const QUrl &url)
{
    return url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<QHttpMultiPart> formPartsOf(Hop &hop)
{
    const MultipartForm *form = std::get_if<MultipartForm>(hop.body);
    if (!form)
        return nullptr;
    std::unique_ptr<QHttpMultiPart> multipart = encodeForm(*form);
    // Each QHttpMultiPart makes its own boundary and the receiver splits the body by it, so a
    // content type set earlier has to give way to this one.
    hop.headers.remove(u"Content-Type");
    hop.headers.set(u"Content-Type"_s,
        u"multipart/form-data; boundary="_s + QString::fromLatin1(multipart->boundary()));
    return multipart;
}

ReplyPtr sendOn(QNetworkAccessManager &network, const QNetworkRequest &request,
    const QString &method, const RequestBody &body, std::unique_ptr<QHttpMultiPart> multipart)
{
    ReplyPtr reply;
    if (multipart) {
        reply.reset(network.sendCustomRequest(request, method.toUtf8(), multipart.get()));
        // The reply reads the parts while it uploads, so they must live as long as it does;
        // ownership passes once the reply exists to take them.
        multipart.release()->setParent(reply.get());
    } else if (!hasBody(body) && method == u"GET"_s) {
        reply.reset(network.get(request));
    } else if (!hasBody(body) && method == u"HEAD"_s) {
        reply.reset(network.head(request));
    } else if (!hasBody(body) && method == u"DELETE"_s) {
        reply.reset(network.deleteResource(request));
    } else if (method == u"POST"_s) {
        reply.reset(network.post(request, encodeBody(body)));
    } else if (method == u"PUT"_s) {
        reply.reset(network.put(request, encodeBody(body)));
    } else {
        reply.reset(network.sendCustomRequest(request, method.toUtf8(), encodeBody(body)));
    }
    return reply;
}

bool followsRedirect(
    Hop &hop, int status, const HttpHeaders &answerHeaders, const RequestOptions &options)
{
    const auto location = answerHeaders.value(u"location");
    const bool followable = hop.method == u"GET"_s || hop.method == u"HEAD"_s
        || (hop.method == u"POST"_s && status == 303);
    if (!options.followRedirects || !isRedirectStatus(status) || !location || !followable)
        return false;
    // Counts the hops already followed, before this one is added: with maxRedirects at 5, the
    // sixth redirect throws.
    if (hop.redirects.size() >= options.maxRedirects)
        throw HttpFailure(options, HttpFailureKind::Unknown, u"Redirect limit exceeded"_s);
    // A relative Location is resolved against the current hop, not the first URL: from /a/b, "c"
    // leads to /a/c.
    const QUrl next = hop.url.resolved(QUrl(*location));
    if (next.scheme() != u"http"_s && next.scheme() != u"https"_s) {
        throw HttpFailure(options, HttpFailureKind::Unknown,
            u"Redirect to a URL that is not http(s): "_s + next.toDisplayString());
    }
    if (!mayFollowRedirect(hop.url, next)) {
        throw HttpFailure(options, HttpFailureKind::Unknown,
            u"Redirect refused: "_s + redaction::urlForLog(hop.url)
                + u" may not send the request on to "_s + redaction::urlForLog(next));
    }
    if (status == 303 && hop.method == u"POST"_s) {
        // Static because the hop keeps only a pointer, which has to stay valid after this call
        // returns.
        static const RequestBody noBody;
        hop.method = u"GET"_s;
        hop.body = &noBody;
    }
    // Credentials were meant for the origin they were set for.
    if (!sameOrigin(hop.url, next))
        hop.headers.remove(u"Authorization");
    // Recorded after the method switch, so a POST answered with 303 is listed with GET. The URL
    // changes last because the origin check above compares against the old one.
    hop.redirects.append({status, hop.method, next});
    hop.url = next;
    return true;
}

} // namespace orvia::http_client_detail
