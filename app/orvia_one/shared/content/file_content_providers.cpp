/*
 * Asks a make function for a repository on each call and hands it to ContentProvider::file, which
 * keeps it alive.
 */
#include "orvia_one/shared/content/file_content_providers.h"

#include "sources/folder/file_content_repositories.h"

namespace orvia {

ContentProvider folderFileContentProvider(StreamerStorage &folders, bool isVideo)
{
    return ContentProvider::file(
        ContentProviderKind::FolderFile, makeFolderFileSource(folders, isVideo), isVideo);
}

ContentProvider smbFileContentProvider(SmbShares &smb, bool isVideo)
{
    return ContentProvider::file(
        ContentProviderKind::SmbFile, makeSmbFileSource(smb, isVideo), isVideo);
}

ContentProvider dlnaFileContentProvider(DlnaServers &dlna, bool isVideo)
{
    // The repository gets `isVideo` as well, though the routes of a DlnaFile provider do not
    // depend on it.
    return ContentProvider::file(
        ContentProviderKind::DlnaFile, makeDlnaFileSource(dlna, isVideo), isVideo);
}

} // namespace orvia
