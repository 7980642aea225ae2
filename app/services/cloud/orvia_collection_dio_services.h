#pragma once

#include "services/cloud/cloud_dio_service.h"

#include <QList>

#include <optional>

// The member's own collection on the cloud: favourites, recent items, star ratings and library
// folders. Every request carries "Bearer " + the token (not tested); nothing is caught; maps
// follow the map call.
namespace orvia {

class OrviaFavoriteDioService : public CloudDioService
{
public:
    // "sortType" and "mediaTypes" only when not empty.
    QCoro::Task<Json> myPlaylists(QString mediaTypes, QString memberId, QString sortType,
                                  QString token, bool authErrorBypass = false, int page = 0,
                                  int size = 10);
    // `path` kind + "/favorite"; "isFavorite=true" only when asked.
    QCoro::Task<Json> favorites(QString mediaTypes, QString path, QString sortType, QString token,
                                bool isFavorite = false, int page = 0, int size = 10);
    QCoro::Task<Json> favoritePlaylists(QString mediaTypes, int page, int size, QString sortType,
                                        QString token);
    QCoro::Task<Json> searchPlaylists(int page, int size, QString title, QString token);

private:
    [[nodiscard]] RequestOptions listRequest(const QString &path, const QString &token) const;
};

ORVIA_DIO_SERVICE(OrviaFavoriteDioService, 25)

// Only the texts that are not empty are sent; `mediaType` travels as "type".
struct RecentFilters
{
    QString excludeMediaType = {};
    QString fromDate = {};
    QString mediaType = {};
    QString mediaTypes = {};
    QString recentDateType = {};
    QString recentOrderType = {};
    QString toDate = {};
};

class OrviaRecentDioService : public CloudDioService
{
public:
    QCoro::Task<Json> recent(QString token, QString type, RecentFilters filters = {}, int page = 0,
                             int size = 10);
    // Nothing is sent for an empty list; the ids go as type + "Ids", joined by ",".
    QCoro::Task<> deleteRecent(QStringList ids, QString token, QString type);
    QCoro::Task<> deleteAllRecent(QString mediaTypes, QString token, QString type);
};

ORVIA_DIO_SERVICE(OrviaRecentDioService, 23)

// Rating answers: any map is returned as a copy, anything else as a new empty map.
class OrviaRatingDioService : public CloudDioService
{
public:
    QCoro::Task<Json> getRating(QString type, Json body, QString token);
    // Page 0 with 20 rows, always.
    QCoro::Task<Json> getMember(QString type, QString id, QString token);
    QCoro::Task<> createRating(QString type, Json body, QString token);
    QCoro::Task<Json> checkRating(QString type, Json body, QString token);
    QCoro::Task<> updateStar(QString type, Json body, QString token);

private:
    [[nodiscard]] RequestOptions options(QString method, const QString &path,
                                         const QString &token, bool authErrorBypass = false) const;
};

ORVIA_DIO_SERVICE(OrviaRatingDioService, 20)

// The member's library folders and their content. The callers test "code" for "200".
class OrviaLibraryFolderDioService : public CloudDioService
{
public:
    QCoro::Task<Json> getFolders(int page, int size, QString token);
    QCoro::Task<Json> getFolderDetail(qint64 folderId, int page, int size, QString token,
                                      std::optional<QString> sortType = std::nullopt);
    QCoro::Task<Json> createFolder(QString dataType, QString name, int thumbnailIndex,
                                   QString token);
    QCoro::Task<Json> editFolder(qint64 folderId, QString name, int thumbnailIndex, QString token);
    QCoro::Task<Json> deleteFolder(qint64 folderId, QString token);
    QCoro::Task<Json> moveFolder(bool isTop, qint64 selectedFolderId, qint64 targetFolderId,
                                 QString token);
    QCoro::Task<Json> addContent(QString dataType, qint64 folderId, Json contentIds,
                                 QString token);
    // A DELETE that carries a JSON body.
    QCoro::Task<Json> removeFolderContent(QString dataType, qint64 folderId, Json contentIds,
                                          QString token);
    QCoro::Task<Json> moveFolderContent(QString dataType, qint64 folderId, bool isTop,
                                        qint64 selectedContentId, qint64 targetContentId,
                                        QString token);

private:
    QCoro::Task<Json> folderCall(QString method, QString path, Json body, QString token);
};

ORVIA_DIO_SERVICE(OrviaLibraryFolderDioService, 26)

} // namespace orvia
