#include "orvia_one/shared/content/file_content_providers.h"

#include "sources/folder/file_content_repositories.h"
#include "sources/folder/folder_file_content_repository.h"

namespace orvia {

ContentProvider folderFileContentProvider(FolderInterceptor &folders, bool isVideo)
{
    return ContentProvider::file(ContentProviderKind::FolderFile,
        std::make_shared<FolderFileContentRepository>(folders, isVideo), isVideo);
}

ContentProvider smbFileContentProvider(SmbInterceptor &smb, bool isVideo)
{
    return ContentProvider::file(ContentProviderKind::SmbFile,
        std::make_shared<SmbFileContentRepository>(smb, isVideo), isVideo);
}

ContentProvider dlnaFileContentProvider(DlnaInterceptor &dlna, bool isVideo)
{
    return ContentProvider::file(ContentProviderKind::DlnaFile,
        std::make_shared<DlnaFileContentRepository>(dlna, isVideo), isVideo);
}

} // namespace orvia
