/*
 * Asks two services for one text each: the Apple Music API for a storefront id, the cloud for a
 * developer token. Both requests build their own headers, set skipOrviaAuth and leave through the
 * send of the base class. The replies are picked apart by type checks, so a surprising shape ends
 * as the empty text instead of a JSON exception.
 */
#include "services/apple_music/apple_music_auth_dio_service.h"

#include "services/web_service_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A non-empty text, or nullptr.
const std::string *nonEmptyText(const Json *value)
{
    if (!value || !value->is_string() || value->get_ref<const std::string &>().empty())
        return nullptr;
    // The pointer refers into the JSON value itself, so it holds only while that value lives;
    // callers copy the text out with fromStd.
    return &value->get_ref<const std::string &>();
}

// The non-empty "token" text of a map, or nullptr.
const std::string *tokenOf(const Json *value)
{
    if (!value || !value->is_object())
        return nullptr;
    return nonEmptyText(member(*value, "token"));
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<QString> AppleMusicAuthDioService::fetchStorefront(
    QString developerToken, QString userToken)
{
    RequestOptions options = RequestOptions::get(bases().api + u"/me/storefront"_s);
    options.headers.set(u"Authorization"_s, u"Bearer "_s + developerToken);
    options.headers.set(u"Music-User-Token"_s, userToken);
    options.extra.set(u"skipOrviaAuth"_s, true);
    const HttpResponse answer = co_await send(std::move(options));
    const Json body = answerBody(answer);
    const Json *data = body.is_object() ? member(body, "data") : nullptr;
    // The tests run left to right: front() may only be called once the array is known to hold an
    // element.
    if (!data || !data->is_array() || data->empty() || !data->front().is_object())
        co_return QString();
    const Json *id = member(data->front(), "id");
    co_return id && id->is_string() ? fromStd(id->get<std::string>()) : QString();
}

QCoro::Task<QString> AppleMusicAuthDioService::fetchShazamDevToken(QString accountToken)
{
    RequestOptions options
        = RequestOptions::get(bases().cloud + u"/member/external/token?type=SHAZAM"_s);
    if (!accountToken.isEmpty())
        options.headers.set(u"Authorization"_s, u"Bearer "_s + accountToken);
    options.extra.set(u"skipOrviaAuth"_s, true);
    options.extra.set(u"networkLogExclude"_s, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return parseShazamDevToken(answerBody(answer));
}

QString AppleMusicAuthDioService::parseShazamDevToken(const Json &body)
{
    using ORVIA_UNIT::nonEmptyText;
    using ORVIA_UNIT::tokenOf;
    if (const std::string *text = nonEmptyText(&body))
        return fromStd(*text);
    if (!body.is_object())
        return QString();
    // "externalToken" goes first, as a bare text or a map with "token"; when it is empty or of
    // another type, the search goes on below.
    const Json *external = member(body, "externalToken");
    if (const std::string *text = nonEmptyText(external))
        return fromStd(*text);
    if (const std::string *text = tokenOf(external))
        return fromStd(*text);
    // "token" decides when it is there at all, even empty: "data" is read only without it.
    const Json *token = member(body, "token");
    // A null "token" counts as missing: {"token": null, "data": "x"} gives "x", while {"token":
    // "", "data": "x"} gives the empty text.
    const Json *value = token && !token->is_null() ? token : member(body, "data");
    if (const std::string *text = nonEmptyText(value))
        return fromStd(*text);
    if (const std::string *text = tokenOf(value))
        return fromStd(*text);
    return QString();
}

} // namespace orvia
