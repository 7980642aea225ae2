#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <utility>

// Secrets never reach a log line or the network log: tokens of every name, passwords,
// credentials, client secrets, OAuth codes and verifiers, authorisation headers and cookies.
// Their values are replaced by RedactedValue wherever they appear: in JSON at any depth, in
// query strings and form fields, in header lists and in free text.
namespace orvia::redaction {

inline constexpr auto RedactedValue = "***";

// Whether a member, field or header of this name holds a secret ("orviaToken", "accesskey",
// "access_token", "user_auth_token", "password", "pw", "client_secret", "credentials",
// "code_verifier", "Authorization", "Cookie"…). Case, "_", "-" and "." do not matter.
[[nodiscard]] bool isSecretName(QStringView name);

// The same for query parameters and form fields, where a bare "code" (an OAuth code) and a
// bare "key" (an API key) are secrets too.
[[nodiscard]] bool isSecretQueryName(QStringView name);

// `value` with every secret member replaced, at every depth. A bare "code" counts as a secret
// in an object that also carries OAuth members ("grant_type", "redirect_uri",
// "code_verifier", "client_id"); a bare "id" in an object that also carries "pw" (a network
// share's login), and in free text that carries a "pw" member.
[[nodiscard]] Json redactJson(const Json &value);

// Header or form pairs with the values of secret names replaced.
[[nodiscard]] QList<std::pair<QString, QString>> redactPairs(
    const QList<std::pair<QString, QString>> &pairs, bool queryNames = false);

// Free text with secrets replaced: JSON members (also JSON held in strings, with escaped
// quotes), name=value pairs of queries and forms, "Name: value" header lines, bearer and
// basic credentials, JSON web tokens, and the login in an "smb://user:password@host/" URL.
[[nodiscard]] QString redactText(const QString &text);

// A URL as logs show it: without its query, fragment and user information.
[[nodiscard]] QString urlForLog(const QUrl &url);

} // namespace orvia::redaction

namespace orvia {

// Makes every written log line pass redactText. Start-up calls it once, before anything logs.
void installLogRedaction();

} // namespace orvia
