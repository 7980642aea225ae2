#pragma once

#include "orvia_one/shared/content/content_provider.h"

namespace orvia {

class DlnaServers;
class StreamerStorage;
class SmbShares;

// The providers of one file row of the folder browsers, each owning its repository over the
// app-lifetime use case: the streamer's storage (FolderFile) and SMB shares (SmbFile) with the
// video routes for video files, DLNA items (DlnaFile) always with the music routes.
[[nodiscard]] ContentProvider folderFileContentProvider(StreamerStorage &folders, bool isVideo);
[[nodiscard]] ContentProvider smbFileContentProvider(SmbShares &smb, bool isVideo);
[[nodiscard]] ContentProvider dlnaFileContentProvider(DlnaServers &dlna, bool isVideo);

} // namespace orvia
