#pragma once

#include <QString>

namespace orvia {

// The scripts the classical-music web app's pages get at the start of every document. Both
// report navigation, the web session and logouts to the app and announce readiness; the free
// one turns the watch site's play clicks into play requests, the premium one announces the
// host environment and relays the premium web app's own messages to the app.
class RerovoveInjectedJs
{
public:
    // The free site's script.
    [[nodiscard]] static QString free();
    // The premium site's script, announcing `environment` as the host's environment.
    [[nodiscard]] static QString premium(const QString &environment);
    // `text` as a JSON string literal: quoted, with backslashes, quotes and control characters
    // escaped (and the two JavaScript line separators), so no text can leave the literal.
    [[nodiscard]] static QString jsonStringLiteral(const QString &text);
};

} // namespace orvia
