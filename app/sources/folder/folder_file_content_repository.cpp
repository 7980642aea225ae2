/*
 * Turns content items into folder entries and has the streamer's storage play them, with the play
 * mode translated into the number the storage expects. The list methods check their input first,
 * so an empty list or an index outside it fails before the storage is called.
 */
#include "sources/folder/folder_file_content_repository.h"

#include "sources/folder/file_content_repositories.h"
#include "sources/folder/streamer_storage.h"

namespace orvia {

FolderFileContentRepository::FolderFileContentRepository(StreamerStorage &folders, bool isVideo)
    : m_folders(folders), m_isVideo(isVideo)
{ }

QCoro::Task<> FolderFileContentRepository::play(ContentItem item, QueuePlayMode mode, bool)
{
    // A list of one, started at index 0 and with the closing `true`, plays this item alone.
    QList<FolderEntry> entries{folderEntryFromContentItem(item)};
    QCoro::Task<> playing
        = m_folders.playFrom(std::move(entries), 0, m_isVideo, queuePlayModePlayType(mode), true);
    co_await std::move(playing);
}

QCoro::Task<> FolderFileContentRepository::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem>)
{
    file_content::requireItems(items.size());
    QCoro::Task<> playing = m_folders.playAllFiles(
        file_content::entriesOf(items, &folderEntryFromContentItem), m_isVideo, shuffle);
    co_await std::move(playing);
}

QCoro::Task<> FolderFileContentRepository::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem>)
{
    file_content::requireStart(items.size(), start);
    // The closing `false` keeps the other items in play, with `start` counted in the list as
    // given.
    QCoro::Task<> playing
        = m_folders.playFrom(file_content::entriesOf(items, &folderEntryFromContentItem), start,
            m_isVideo, queueFromModePlayType(mode), false);
    co_await std::move(playing);
}

} // namespace orvia
