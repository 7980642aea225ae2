#include "models/media_library_source.h"

namespace orvia {

bool MediaLibrarySource::isRunning() const
{
    return status == 0 || status == 1;
}

bool MediaLibrarySource::isDeleting() const
{
    return status == 4;
}

bool MediaLibrarySource::isSpinning() const
{
    return isRunning() || isDeleting();
}

bool MediaLibrarySource::isFinished() const
{
    if (!status)
        return false;
    const int value = *status;
    return value == 2 || value == 3 || (value >= 5 && value <= 10);
}

bool operator==(const MediaLibrarySource &a, const MediaLibrarySource &b)
{
    return a.path == b.path && a.name == b.name && a.ip == b.ip && a.isServer == b.isServer
        && a.automaticRescanTime == b.automaticRescanTime && a.status == b.status
        && a.audios == b.audios && a.videos == b.videos;
}

} // namespace orvia
