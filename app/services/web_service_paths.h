#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <utility>

#include <stdexcept>

namespace orvia {

class HttpFailure;
struct HttpResponse;

// A path or path segment for an outside service that the app refused to send: it could have
// led the request somewhere else on the host (a "..", a scheme, a query or fragment of its own).
class UnsafeServicePathError : public std::invalid_argument
{
public:
    explicit UnsafeServicePathError(const QString &path);
};

// `text` percent-encoded as one path segment: "/", "?", "#", "%" and the like are escaped
// (but the characters of `keep`, such as the "," of an id list), so "a/../b" stays inside its
// segment. Throws UnsafeServicePathError for "." and "..", which would be path steps however
// they are written.
[[nodiscard]] QString encodedPathSegment(const QString &text, const QByteArray &keep = {});
// `path` split at "/" (empty segments dropped), each segment encoded as one, joined with "/".
[[nodiscard]] QString encodedPath(const QString &path);
// `path` as a URL path whose segments may arrive encoded already: each non-empty segment is
// percent-decoded first (when its escapes are well formed and decode to UTF-8; else it is
// taken as it is) and then encoded as one URI component (letters, digits and "-_.!~*'()"
// stay), so "a%20b" and "a b" both give "a%20b". Empty segments and a leading "/" stay.
// Throws UnsafeServicePathError for a segment that is or decodes to "." or "..".
[[nodiscard]] QString encodedPathKeepingEscapes(const QString &path);

// Whether `path` may be appended to a service's base as it stands: a relative path of plain
// segments: ASCII letters and digits, "-._~!$&'()*+,;=@/", and percent escapes that decode to
// none of ".", "/", "\", "?", "#", "%". So no scheme (no ":"), no "." or ".." step, no
// backslash, query or fragment. The empty text passes (the base itself).
[[nodiscard]] bool isSafeRelativePath(const QString &path);

// Throws UnsafeServicePathError unless isSafeRelativePath(path).
void requireSafeRelativePath(const QString &path);

// `text` by the application/x-www-form-urlencoded rules: UTF-8, a space as "+", every other
// character but letters, digits and "-._~" percent-encoded.
[[nodiscard]] QString formComponent(const QString &text);
// `pairs` written as key=value, each side a form component, joined with "&", in order.
[[nodiscard]] QString formQuery(const QList<std::pair<QString, QString>> &pairs);

// The message of a 2xx answer whose body could not be read as what the call expects (a page of
// HTML, a text, a JSON answer cut short): such an answer is not a success with nothing in it,
// and a list that gets it says it could not load instead of showing itself empty.
inline const QString UnreadableAnswerMessage = QStringLiteral("load_failed");

// The failure thrown for such an answer: the answer attached (so its status stays known), the
// message above, and a text for the log that says what could not be read.
[[nodiscard]] HttpFailure unreadableAnswerFailure(const HttpResponse &answer);

// The answer's body as one JSON value (a text body as a JSON string, none as null).
[[nodiscard]] Json answerBody(const HttpResponse &answer);
// The answer's JSON body: its value, null when it has no body (a 204, an empty write answer,
// one of blanks only).
// A body that is not JSON (a page of HTML, a text, a JSON answer cut short) throws
// unreadableAnswerFailure(answer): it says nothing of what was asked for.
[[nodiscard]] Json jsonBody(const HttpResponse &answer);
// The check of jsonBody alone, for a reader that takes the body itself.
void requireJsonBody(const HttpResponse &answer);
// The map reply: the body when it is a JSON object, else an empty object.
[[nodiscard]] Json mapReply(const Json &body);
// The map reply of an answer: jsonBody's value by the rule above, so an answer without a body
// gives an empty object and one that is not JSON throws.
[[nodiscard]] Json mapReply(const HttpResponse &answer);
// The elements of `list` that are JSON objects, in order; an empty array when `list` is no
// array.
[[nodiscard]] Json mapElements(const Json &list);

} // namespace orvia
