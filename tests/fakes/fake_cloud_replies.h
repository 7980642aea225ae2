#pragma once

#include "core/json.h"
#include "fakes/test_http_server.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// The reply forms and list helpers that the fake cloud's route files share.
namespace orvia::test::fake_cloud_replies {

inline Json ok(Json body = Json::object())
{
    body["code"] = "200";
    return body;
}

inline Json failure(const char *code, const char *message)
{
    Json body = Json::object();
    body["code"] = code;
    body["message"] = message;
    return body;
}

inline int queryInt(const TestHttpRequest &request, const QString &key, int fallback)
{
    bool good = false;
    const int value = request.query.queryItemValue(key).toInt(&good);
    return good ? value : fallback;
}

// One page of `list` by the request's "page" and "size".
inline Json pageOf(const Json &list, const TestHttpRequest &request, const char *key)
{
    const int page = qMax(0, queryInt(request, QStringLiteral("page"), 0));
    const int size = qMax(1, queryInt(request, QStringLiteral("size"), 10));
    Json items = Json::array();
    for (int i = page * size; i < int(list.size()) && i < (page + 1) * size; ++i)
        items.push_back(list[size_t(i)]);
    Json body = ok();
    body[key] = std::move(items);
    body["totalCount"] = list.size();
    body["last"] = (page + 1) * size >= int(list.size());
    return body;
}

inline Json *findById(Json &list, qint64 id)
{
    for (Json &entry : list) {
        if (entry.value("id", qint64(-1)) == id)
            return &entry;
    }
    return nullptr;
}

inline void eraseIds(Json &list, const QList<qint64> &ids)
{
    Json kept = Json::array();
    for (Json &entry : list) {
        if (!ids.contains(entry.value("id", qint64(-1))))
            kept.push_back(std::move(entry));
    }
    list = std::move(kept);
}

// An id as a record gives it: a number, or its digits as text; -1 for anything else.
inline qint64 idOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    bool good = false;
    const qint64 id = value.is_string() ? fromStd(value.get<std::string>()).toLongLong(&good) : 0;
    return good ? id : -1;
}

// Stops holding and answers the held requests in the order they came.
inline void releaseHeld(bool &hold, QList<std::function<void()>> &held)
{
    hold = false;
    const QList<std::function<void()>> waiting = std::exchange(held, {});
    for (const std::function<void()> &answer : waiting)
        answer();
}

} // namespace orvia::test::fake_cloud_replies
