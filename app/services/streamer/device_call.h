#pragma once

#include "core/json.h"
#include "services/http/http_response.h"
#include "services/http/request_options.h"

#include <QList>
#include <QString>

#include <optional>

// The conventions that every call to the streamer's control API, state poll and music database
// follows: how the URL is made from the base the caller passes, when the device token goes into
// the body, and how answers of an unexpected shape are read without failing.
//
// Inside a coroutine, build a JSON body as a local before the co_await that sends it: GCC 12
// refuses a braced Json initializer inside a co_await expression ("array used as initializer").
namespace orvia::device_call {

// The normalised control form: the caller's address or base URL through playControlBase (plain
// http on port 9283 unless the caller gave an https URL), then `path`.
[[nodiscard]] QString controlUrl(const QString &base, const QString &path);

// The as-passed form: `path` appended to `base` exactly as given, with one "/" put between when
// `path` does not begin with one.
[[nodiscard]] QString joinedUrl(const QString &base, const QString &path);

// Whether the device token goes on the wire: present and not empty.
[[nodiscard]] bool hasDeviceToken(const std::optional<QString> &token);
// Sets "orviaToken" (last) when the token goes on the wire.
void addDeviceToken(Json &body, const std::optional<QString> &token);
// `body` with the token added by the rule above.
[[nodiscard]] Json withDeviceToken(Json body, const std::optional<QString> &token);
// {"orviaToken": token}, or {} when the token does not go on the wire.
[[nodiscard]] Json deviceTokenBody(const std::optional<QString> &token);

// `value` when it is a JSON object, else an empty object. (Every nlohmann object already has
// text keys, so this is the whole "string-keyed copy" rule.)
[[nodiscard]] Json asMap(const Json &value);
// The answer's body as a map by the rule above; a text or empty body gives an empty map.
[[nodiscard]] Json answerMap(const HttpResponse &answer);
// The object elements of `list`, in order; other elements are skipped. Empty when `list` is
// nullptr or not an array.
[[nodiscard]] QList<Json> objectElements(const Json *list);
// `items` as one JSON array.
[[nodiscard]] Json jsonArray(QList<Json> items);

} // namespace orvia::device_call
