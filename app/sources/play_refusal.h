#pragma once

#include "core/app_error.h"

#include <QString>

namespace orvia {

// Refuses a play or queue request: throws AppError(key), whose key ("no_playable_tracks",
// "no_connected_device", …) the play commands show as the user's toast.
[[noreturn]] inline void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

} // namespace orvia
