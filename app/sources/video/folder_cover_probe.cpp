#include "sources/video/folder_cover_probe.h"

namespace orvia {

FolderCoverProbe::~FolderCoverProbe() = default;

QCoro::Task<std::optional<QString>> NoFolderCoverProbe::probeFolderCover(QString)
{
    co_return std::nullopt;
}

} // namespace orvia
