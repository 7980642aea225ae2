#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orvia {

// The authorisation "code" of `address` when it is the sign-in's redirect: the same scheme,
// host, port and path as `redirect` (compared as parsed parts, never as a text prefix, so
// "https://app.example/callback.evil" or "https://app.example.evil/callback" never pass), and a
// "state" equal to `expectedState`. Nothing otherwise, also when the code is missing.
[[nodiscard]] std::optional<QString> oauthRedirectCode(
    const QUrl &address, const QUrl &redirect, const QString &expectedState);

} // namespace orvia
