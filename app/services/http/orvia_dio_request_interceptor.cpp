/*
 * Gates a request on its host, then merges headers and trims query and body before handing it on.
 * The offline check comes first, so a refused request costs neither a token read nor a header
 * merge. Flags in the request's extras switch single steps off: the gate, the default
 * authorisation, or the dropping of empty body values.
 */
#include "services/http/orvia_dio_request_interceptor.h"

#include "services/http/orvia_dio_request_header.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Only null and "" count as empty; 0, false, blanks and empty arrays are kept.
bool isEmptyValue(const Json &value)
{
    return value.is_null() || (value.is_string() && value.get_ref<const std::string &>().empty());
}

void removeNullMembers(Json &map)
{
    // erase() invalidates the erased iterator and returns the next one, so the loop advances by
    // itself only past a kept member.
    for (auto it = map.begin(); it != map.end();) {
        if (it->is_null())
            it = map.erase(it);
        else
            ++it;
    }
}

} // namespace ORVIA_UNIT
} // namespace

void MapEmptyValueHelper::removeEmptyValue(Json &map)
{
    // An array or a scalar is left as it is.
    if (!map.is_object())
        return;
    for (auto it = map.begin(); it != map.end();) {
        if (ORVIA_UNIT::isEmptyValue(*it))
            it = map.erase(it);
        else
            ++it;
    }
}

bool isPrivateLanHost(const QString &host)
{
    const QString value = host.trimmed().toLower();
    // A colon means IPv6 or an attached port; neither is taken for a LAN host.
    if (value.isEmpty() || value.contains(u':'))
        return false;
    if (value.startsWith(u"192.168."_s) || value.startsWith(u"10."_s))
        return true;
    if (value.startsWith(u"172."_s)) {
        bool ok = false;
        const int second = value.split(u'.').value(1).toInt(&ok);
        const int octet = ok ? second : -1;
        return octet >= 16 && octet <= 31;
    }
    return false;
}

namespace {
namespace ORVIA_UNIT {

bool isHeldOffline(const OrviaDioRequestInterceptor::AllowDeviceLan &allow,
    const RequestOptions &options, const QUrl &url)
{
    // allow() is asked last, so it runs only for LAN hosts without the exemption.
    return allow && isPrivateLanHost(url.host())
        && !options.extra.isTrue(u"allowWhenDeviceOffline"_s) && !allow();
}

// Everything after the offline gate: the defaults under the request's own headers, then the
// absent query values and the absent or empty body values dropped.
void prepare(RequestOptions &options, HttpHeaders defaults)
{
    // Must come before the merge: it drops the default token, while an "Authorization" set by the
    // request itself survives.
    if (options.extra.isTrue(u"skipOrviaAuth"_s))
        defaults.remove(u"Authorization");
    for (const auto &[name, value] : options.headers.entries())
        defaults.set(name, value);
    options.headers = std::move(defaults);

    // Empty texts stay in the query, whatever preserveEmptyValues says.
    if (options.queryParameters.is_object())
        removeNullMembers(options.queryParameters);

    // For the JSON body {"a": null, "b": "", "c": 0} the flag keeps b and c; without it only c is
    // left. A form with the flag keeps all its fields, and other body kinds pass unchanged.
    const bool preserveEmpty = options.extra.isTrue(u"preserveEmptyValues"_s);
    if (auto *form = std::get_if<MultipartForm>(&options.data)) {
        if (!preserveEmpty) {
            form->fields.removeIf(
                [](const std::pair<QString, QString> &field) { return field.second.isEmpty(); });
        }
    } else if (auto *json = std::get_if<Json>(&options.data); json && json->is_object()) {
        if (preserveEmpty)
            removeNullMembers(*json);
        else
            MapEmptyValueHelper::removeEmptyValue(*json);
    }
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<RequestStep> OrviaDioRequestInterceptor::onRequest(RequestOptions options)
{
    // Scheme and host are all the checks need; the query map does not change them.
    const QUrl url = options.pathUri();
    if (ORVIA_UNIT::isHeldOffline(m_allowDeviceLan, options, url)) {
        // Built before `options` is moved into the failure. The Cancel kind is one that
        // OrviaDioRetryInterceptor::isTransient() refuses to retry.
        const QString message = u"device offline — skip LAN request "_s + options.uri().toString();
        co_return RequestStep::fail(
            HttpFailure(std::move(options), HttpFailureKind::Cancel, message));
    }
    // Only a request that may carry the access token waits, for the token's store.
    HttpHeaders defaults;
    if (m_header.carriesAccessToken(url)) {
        QCoro::Task<HttpHeaders> reading = m_header.getHeaders(url);
        defaults = co_await std::move(reading);
    } else {
        defaults = m_header.headersWithoutToken(url);
    }
    ORVIA_UNIT::prepare(options, std::move(defaults));
    co_return RequestStep::next(std::move(options));
}

} // namespace orvia
