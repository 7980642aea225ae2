/*
 * Stateless helpers for calls to the streamer: they join URLs, add the device token to JSON bodies
 * and read replies of uncertain shape. The token helpers build on one another with hasDeviceToken
 * as the single test, and answerMap rests on asMap, so changing either rule changes the helpers
 * above it too.
 */
#include "services/streamer/device_call.h"

#include "services/play_control.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::device_call {

QString controlUrl(const QString &base, const QString &path)
{
    return joinedUrl(playControlBase(base), path);
}

QString joinedUrl(const QString &base, const QString &path)
{
    // A slash at the end of `base` is kept: "B" with "x" or "/x" gives "B/x", but "B/" with "/x"
    // gives "B//x".
    if (path.startsWith(u'/'))
        return base + path;
    return base + u'/' + path;
}

bool hasDeviceToken(const std::optional<QString> &token)
{
    return token && !token->isEmpty();
}

void addDeviceToken(Json &body, const std::optional<QString> &token)
{
    // Without a usable token the body stays as it was, including an "orviaToken" it already holds.
    if (hasDeviceToken(token))
        body["orviaToken"] = *token;
}

Json withDeviceToken(Json body, const std::optional<QString> &token)
{
    addDeviceToken(body, token);
    return body;
}

Json deviceTokenBody(const std::optional<QString> &token)
{
    return withDeviceToken(Json::object(), token);
}

Json asMap(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

Json answerMap(const HttpResponse &answer)
{
    const Json *body = answer.data.json();
    return body ? asMap(*body) : Json::object();
}

QList<Json> objectElements(const Json *list)
{
    QList<Json> elements;
    if (!list || !list->is_array())
        return elements;
    for (const Json &element : *list) {
        if (element.is_object())
            elements.append(element);
    }
    return elements;
}

Json jsonArray(QList<Json> items)
{
    Json array = Json::array();
    // `items` is this function's own copy, so its elements can be moved out without touching the
    // caller's list.
    for (Json &item : items)
        array.push_back(std::move(item));
    return array;
}

} // namespace orvia::device_call
