/*
 * Defines the probe interface's virtual destructor out of line, in one translation unit.
 */
#include "sources/video/folder_cover_probe.h"

namespace orvia {

FolderCoverProbe::~FolderCoverProbe() = default;

} // namespace orvia
