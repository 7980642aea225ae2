#include "sources/folder/folder_file_content_repository.h"

#include "sources/folder/folder_interceptor.h"

namespace orvia {

FolderFileContentRepository::FolderFileContentRepository(FolderInterceptor &folders, bool isVideo)
    : m_folders(folders), m_isVideo(isVideo)
{ }

QCoro::Task<> FolderFileContentRepository::play(ContentItem item, QueuePlayMode mode, bool)
{
    QList<FolderEntry> entries{folderEntryFromContentItem(item)};
    QCoro::Task<> playing
        = m_folders.playFrom(std::move(entries), 0, m_isVideo, queuePlayModePlayType(mode), true);
    co_await std::move(playing);
}

} // namespace orvia
