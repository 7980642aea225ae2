#pragma once

#include "core/env.h"

#include <QString>

namespace orvia {

// The two classical-music web apps: the free watch site and the premium site, whose
// device-side part runs as an app on the streamer.
enum class RerovoveEntity { Rerovove, RerovovePremium };

// The entity a route names ("rerovove", "rerovovePremium"); the free one for anything else.
[[nodiscard]] RerovoveEntity rerovoveEntityOf(const QString &name);
// The page the entity opens: the watch site's or this build's premium site's start page.
[[nodiscard]] QString rerovoveEntityUrl(RerovoveEntity entity, const RerovoveSite &site);
// "service_rerovove" or "service_dovarude_vozezav".
[[nodiscard]] QString rerovoveEntityTitleKey(RerovoveEntity entity);

// Whether the streamer has the entity's app, and whether its store offers it. The free
// entity always has both.
struct RerovoveAccess
{
    bool installed = false;
    bool canInstall = false;

    friend bool operator==(const RerovoveAccess &, const RerovoveAccess &) = default;
};

} // namespace orvia
