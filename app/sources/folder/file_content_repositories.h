#pragma once

#include "models/content_item.h"
#include "models/dlna_records.h"
#include "models/folder_entry.h"
#include "sources/content_repository.h"

#include <memory>

namespace orvia {

class DlnaServers;
class StreamerStorage;
class SmbShares;

// The content items of listed files, for the action sheet and the content actions.

// A file of the streamer's storage: id its path, raw its listing map with "source" ("VIDEO"
// or "MUSIC"), "contentType" "extMusic", "path", "uiPath", "name", "ext", "isFile", "isDir".
[[nodiscard]] ContentItem folderFileContentItem(const FolderEntry &entry, bool isVideo);
// A file of the connected share: raw its queue track now (the current login) with "source",
// "contentType" and "type" "networkMusic", and "#tit" when it has a title; id its share path.
[[nodiscard]] ContentItem smbFileContentItem(
    const SmbShares &smb, const FolderEntry &entry, bool isVideo);
// The share file back from such an item: its share path is the item's id (raw "path" holds
// the streamer's folder URL).
[[nodiscard]] FolderEntry smbEntryFromContentItem(const ContentItem &item);

// The three file sources, made for the callers that hold them as ContentRepository: the
// streamer's storage, an SMB share and a DLNA server. Each argument must outlive its source.
[[nodiscard]] std::shared_ptr<ContentRepository> makeFolderFileSource(
    StreamerStorage &folders, bool isVideo);
[[nodiscard]] std::shared_ptr<ContentRepository> makeSmbFileSource(SmbShares &smb, bool isVideo);
[[nodiscard]] std::shared_ptr<ContentRepository> makeDlnaFileSource(
    DlnaServers &dlna, bool isVideo);

// The files of an SMB share as a content source: play one item alone, play all, play from an
// item. Each play reads the share's login at the moment of the call. "no_playable_tracks" for
// an empty list or an index outside it.
class SmbFileContentRepository final : public ContentRepository
{
public:
    // `smb` must outlive the repository.
    SmbFileContentRepository(SmbShares &smb, bool isVideo);

    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

private:
    SmbShares &m_smb;
    bool m_isVideo = false;
};

// The items of a DLNA server as a content source; its id is "VIDEO" or "MUSIC" by its media,
// its view-all lists are empty.
class DlnaFileContentRepository final : public ContentRepository
{
public:
    // `dlna` must outlive the repository.
    DlnaFileContentRepository(DlnaServers &dlna, bool isVideo);

    [[nodiscard]] QString providerId() const override;
    [[nodiscard]] QCoro::Task<> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false) override;
    [[nodiscard]] QCoro::Task<> playAll(QList<ContentItem> items, bool shuffle,
        std::optional<ContentItem> playlist = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> playFrom(QList<ContentItem> items, int start, QueueFromMode mode,
        std::optional<ContentItem> playlist) override;

private:
    DlnaServers &m_dlna;
    bool m_isVideo = false;
};

namespace file_content {

// Throws AppError("no_playable_tracks") for an empty list, and for a start outside it.
void requireItems(qsizetype count);
void requireStart(qsizetype count, int start);

// The entries of a list's items, each turned back by `entryOf`.
template<class Entry>
[[nodiscard]] QList<Entry> entriesOf(
    const QList<ContentItem> &items, Entry (*entryOf)(const ContentItem &))
{
    QList<Entry> entries;
    entries.reserve(items.size());
    for (const ContentItem &item : items)
        entries.append(entryOf(item));
    return entries;
}

} // namespace file_content

} // namespace orvia
