#pragma once

#include "sources/library_folder/library_folder.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class OrviaFavoriteDioService;
class OrviaLibraryFolderDioService;

// The member's library folders in the maker's cloud: list, create, edit, reorder and delete
// folders; add, reorder and remove their items; read a folder's own record and pages of its
// items; and read the lists the member picks items from (favourites of one type, own
// playlists).
//
// Every call reads the member token anew; without one it sends nothing and answers its neutral
// result at once. No call throws: every failure (transport, an unauthorised answer, a record
// value of the wrong kind) ends in the neutral result, which the changes report as false and
// the creation and the meta read as none. The two list reads also say `failed`, so a screen can
// tell a failed read from an empty one. A folder page asked for with a sort that fails is asked
// once more with the same sort, never without it, so a sorted list never mixes in an unsorted
// page.
//
// Keeps nothing between calls. Made once by the composition root; the services must outlive it.
// The reordering calls place the selected entry right after the target; isTop places it first
// (the target is then 0).
class LibraryFolders
{
public:
    using TokenGetter = std::function<std::optional<QString>()>;

    struct Services
    {
        OrviaLibraryFolderDioService &folders;
        OrviaFavoriteDioService &favorites;
    };

    // The page size of the pick lists.
    static constexpr int PickPageSize = 50;

    LibraryFolders(TokenGetter memberToken, Services services);

    // Page `page` (from 0) of `size` folders; (none, last) without a token or on failure.
    [[nodiscard]] QCoro::Task<LibraryFolderPage> fetchFolders(int page, int size) const;
    // The new folder's id, from the reply's "id", "folderId", "data.id" or "data.folderId".
    [[nodiscard]] QCoro::Task<std::optional<qint64>> createFolder(
        QString dataType, QString name, int thumbnailIndex) const;
    // The changes answer true exactly when the cloud's "code" is 200 (number or text).
    [[nodiscard]] QCoro::Task<bool> editFolder(
        qint64 folderId, QString name, int thumbnailIndex) const;
    [[nodiscard]] QCoro::Task<bool> deleteFolder(qint64 folderId) const;
    [[nodiscard]] QCoro::Task<bool> moveFolder(
        bool isTop, qint64 selectedFolderId, qint64 targetFolderId) const;
    [[nodiscard]] QCoro::Task<bool> addContent(
        QString dataType, qint64 folderId, QList<qint64> ids) const;
    [[nodiscard]] QCoro::Task<bool> removeFolderContent(
        QString dataType, qint64 folderId, QList<qint64> ids) const;
    [[nodiscard]] QCoro::Task<bool> moveFolderContent(QString dataType, qint64 folderId, bool isTop,
        qint64 selectedContentId, qint64 targetContentId) const;
    // The folder's own record (the detail reply carries it beside its contents); none when the
    // reply has no "id".
    [[nodiscard]] QCoro::Task<std::optional<LibraryFolder>> fetchFolderMeta(qint64 folderId) const;
    // Page `page` (from 0) of `size` items of `kind`, with the "totalCount" when it is a number.
    [[nodiscard]] QCoro::Task<LibraryFolderContentPage> fetchFolderContentsWithTotal(
        qint64 folderId, ContentItemKind kind, int page, int size,
        std::optional<QString> sortType = std::nullopt) const;
    // The member's favourites of `dataType` (any case) in pages of 50; last when the cloud says
    // so or fewer than 50 came.
    [[nodiscard]] QCoro::Task<LibraryPickPage> fetchFavoritesForType(
        QString dataType, QString mediaTypes, int page) const;
    // The member's own playlists in pages of 50; nothing without a member id.
    [[nodiscard]] QCoro::Task<LibraryPickPage> fetchMyPlaylists(
        QString mediaTypes, int page, QString memberId) const;

private:
    [[nodiscard]] std::optional<QString> token() const;

    TokenGetter m_memberToken;
    Services m_services;
};

} // namespace orvia
