#pragma once

#include <QCoroTask>
#include <QString>

namespace orvia {

// The host's own Apple Music answers over the "orvia/apple_music" channel. The desktop runner
// keeps no handler on that channel, so every call fails here and the callers fall back to
// asking Apple Music itself.
class AppleMusicNativeBridge
{
public:
    static inline const QString Channel = QStringLiteral("orvia/apple_music");

    // The host's storefront ("" when it answers none). Fails on this desktop.
    [[nodiscard]] QCoro::Task<QString> storefrontCountryCode() const;
};

} // namespace orvia
