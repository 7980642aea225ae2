#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

namespace orvia {

// The member's library folders and their content. The callers test "code" for "200".
class OrviaLibraryFolderDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    QCoro::Task<Json> getFolders(int page, int size, QString token);
    QCoro::Task<Json> getFolderDetail(qint64 folderId, int page, int size, QString token,
        std::optional<QString> sortType = std::nullopt);
    QCoro::Task<Json> createFolder(
        QString dataType, QString name, int thumbnailIndex, QString token);
    QCoro::Task<Json> editFolder(qint64 folderId, QString name, int thumbnailIndex, QString token);
    QCoro::Task<Json> deleteFolder(qint64 folderId, QString token);
    QCoro::Task<Json> moveFolder(
        bool isTop, qint64 selectedFolderId, qint64 targetFolderId, QString token);
    QCoro::Task<Json> addContent(QString dataType, qint64 folderId, Json contentIds, QString token);
    // A DELETE that carries a JSON body.
    QCoro::Task<Json> removeFolderContent(
        QString dataType, qint64 folderId, Json contentIds, QString token);
    QCoro::Task<Json> moveFolderContent(QString dataType, qint64 folderId, bool isTop,
        qint64 selectedContentId, qint64 targetContentId, QString token);

private:
    QCoro::Task<Json> folderCall(QString method, QString path, Json body, QString token);
    // {"targetIds": ids, "dataType": type} to the folder's `action` path.
    QCoro::Task<Json> contentCall(QString method, QString action, QString dataType, qint64 folderId,
        Json contentIds, QString token);
};

} // namespace orvia
