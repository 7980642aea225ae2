#include "sources/folder/file_content_repositories.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "sources/folder/dlna_servers.h"
#include "sources/folder/dlna_urls.h"
#include "sources/folder/folder_file_content_repository.h"
#include "sources/folder/smb_shares.h"
#include "sources/folder/streamer_storage.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace file_content {

void requireItems(qsizetype count)
{
    if (count == 0)
        throw AppError(u"no_playable_tracks"_s);
}

void requireStart(qsizetype count, int start)
{
    if (start < 0 || start >= count)
        throw AppError(u"no_playable_tracks"_s);
}

} // namespace file_content

ContentItem folderFileContentItem(const FolderEntry &entry, bool isVideo)
{
    ContentItem item;
    item.kind = isVideo ? ContentItemKind::video : ContentItemKind::track;
    item.id = entry.path;
    item.title = entry.name;
    item.imageUrl = entry.thumbnailUrl;
    Json raw = entry.raw.is_object() ? entry.raw : Json::object();
    raw["source"] = isVideo ? "VIDEO" : "MUSIC";
    raw["contentType"] = "extMusic";
    raw["path"] = entry.path;
    raw["uiPath"] = entry.uiPath;
    raw["name"] = entry.name;
    raw["ext"] = entry.ext.value_or(QString());
    raw["isFile"] = true;
    raw["isDir"] = false;
    item.raw = std::move(raw);
    return item;
}

ContentItem smbFileContentItem(const SmbShares &smb, const FolderEntry &entry, bool isVideo)
{
    Json raw = smb.toQueueTrack(entry);
    const QString recorded = memberText(raw, "name");
    ContentItem item;
    item.kind = isVideo ? ContentItemKind::video : ContentItemKind::track;
    item.id = entry.path;
    item.title = recorded.isEmpty() ? entry.name : recorded;
    item.imageUrl = entry.thumbnailUrl;
    raw["source"] = isVideo ? "VIDEO" : "MUSIC";
    raw["contentType"] = "networkMusic";
    raw["type"] = "networkMusic";
    if (!item.title.isEmpty())
        raw["#tit"] = item.title;
    item.raw = std::move(raw);
    return item;
}

FolderEntry smbEntryFromContentItem(const ContentItem &item)
{
    FolderEntry entry = folderEntryFromContentItem(item);
    if (!item.id.isEmpty()) {
        entry.path = item.id;
        entry.uiPath = item.id;
    }
    return entry;
}

// ---- SMB ----

SmbFileContentRepository::SmbFileContentRepository(SmbShares &smb, bool isVideo)
    : m_smb(smb), m_isVideo(isVideo)
{ }

QCoro::Task<> SmbFileContentRepository::play(ContentItem item, QueuePlayMode mode, bool)
{
    QCoro::Task<> playing = m_smb.playFrom(
        {smbEntryFromContentItem(item)}, 0, m_isVideo, queuePlayModePlayType(mode), true);
    co_await std::move(playing);
}

QCoro::Task<> SmbFileContentRepository::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem>)
{
    file_content::requireItems(items.size());
    QCoro::Task<> playing = m_smb.playAll(
        file_content::entriesOf(items, &smbEntryFromContentItem), m_isVideo, shuffle);
    co_await std::move(playing);
}

QCoro::Task<> SmbFileContentRepository::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem>)
{
    file_content::requireStart(items.size(), start);
    QCoro::Task<> playing = m_smb.playFrom(file_content::entriesOf(items, &smbEntryFromContentItem),
        start, m_isVideo, queueFromModePlayType(mode), false);
    co_await std::move(playing);
}

// ---- DLNA ----

DlnaFileContentRepository::DlnaFileContentRepository(DlnaServers &dlna, bool isVideo)
    : m_dlna(dlna), m_isVideo(isVideo)
{ }

QString DlnaFileContentRepository::providerId() const
{
    return m_isVideo ? u"VIDEO"_s : u"MUSIC"_s;
}

QCoro::Task<> DlnaFileContentRepository::play(ContentItem item, QueuePlayMode mode, bool)
{
    QCoro::Task<> playing = m_dlna.playFrom(
        {dlnaEntryFromContentItem(item)}, 0, m_isVideo, queuePlayModePlayType(mode), true);
    co_await std::move(playing);
}

QCoro::Task<> DlnaFileContentRepository::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem>)
{
    file_content::requireItems(items.size());
    QCoro::Task<> playing = m_dlna.playAll(
        file_content::entriesOf(items, &dlnaEntryFromContentItem), m_isVideo, shuffle);
    co_await std::move(playing);
}

QCoro::Task<> DlnaFileContentRepository::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem>)
{
    file_content::requireStart(items.size(), start);
    QCoro::Task<> playing
        = m_dlna.playFrom(file_content::entriesOf(items, &dlnaEntryFromContentItem), start,
            m_isVideo, queueFromModePlayType(mode), false);
    co_await std::move(playing);
}

std::shared_ptr<ContentRepository> makeFolderFileSource(StreamerStorage &folders, bool isVideo)
{
    return std::make_shared<FolderFileContentRepository>(folders, isVideo);
}

std::shared_ptr<ContentRepository> makeSmbFileSource(SmbShares &smb, bool isVideo)
{
    return std::make_shared<SmbFileContentRepository>(smb, isVideo);
}

std::shared_ptr<ContentRepository> makeDlnaFileSource(DlnaServers &dlna, bool isVideo)
{
    return std::make_shared<DlnaFileContentRepository>(dlna, isVideo);
}

} // namespace orvia
