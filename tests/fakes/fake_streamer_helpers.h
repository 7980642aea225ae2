#pragma once

// Readers the fake streamer's routes share: lenient, since the fake must answer whatever the
// app sends, and never throwing.
#include "core/json.h"
#include "core/lenient_json.h"
#include "fakes/test_http_server.h"

#include <QList>
#include <QString>

namespace orvia::test::fake_streamer_detail {

// The request's JSON body; {} when it has none or it does not parse.
inline Json bodyOf(const TestHttpRequest &request)
{
    const std::optional<Json> body = request.json();
    return body ? *body : Json::object();
}

inline int intOf(const Json &object, std::string_view key, int fallback = 0)
{
    return narrowToInt(roundedInteger(presentMember(object, key))).value_or(fallback);
}

inline bool flagOf(const Json &object, std::string_view key)
{
    return wordFlag(presentMember(object, key));
}

inline QList<Json> listOf(const Json &object, std::string_view key)
{
    QList<Json> values;
    const Json *list = member(object, key);
    if (!list || !list->is_array())
        return values;
    for (const Json &element : *list)
        values.append(element);
    return values;
}

inline QList<int> intList(const Json &object, std::string_view key)
{
    QList<int> values;
    for (const Json &element : listOf(object, key)) {
        if (const auto value = narrowToInt(roundedInteger(&element)))
            values.append(*value);
    }
    return values;
}

inline Json jsonArrayOf(const QList<Json> &items)
{
    Json array = Json::array();
    for (const Json &item : items)
        array.push_back(item);
    return array;
}

} // namespace orvia::test::fake_streamer_detail
