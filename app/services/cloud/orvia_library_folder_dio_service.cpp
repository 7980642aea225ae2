/*
 * Turns folder actions into single HTTP requests on the cloud base and answers the reply as JSON.
 * Apart from getFolderDetail, which builds its own request with query parameters, the calls end in
 * folderCall, which adds the bearer header and sends. The two calls that add and remove content
 * pass through contentCall first, which fills their common body. No method keeps state for the
 * next, and nothing is caught, so an exception from sending reaches whoever awaits the task.
 */
#include "services/cloud/orvia_library_folder_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> OrviaLibraryFolderDioService::folderCall(
    QString method, QString path, Json body, QString token)
{
    RequestOptions options = request(std::move(method), bases().cloud + path, bearer(token));
    // A null body means none: getFolders and deleteFolder pass nullptr and so set no data. An
    // empty object is not null and would still be sent.
    if (!body.is_null())
        options.data = std::move(body);
    co_return co_await sendForMap(std::move(options));
}

// Not a coroutine itself: it hands back folderCall's task. That works because folderCall takes its
// arguments by value and keeps them in its own frame; with references they would dangle. Page 0
// and size 20 give "/member/folders?page=0&size=20".
QCoro::Task<Json> OrviaLibraryFolderDioService::getFolders(int page, int size, QString token)
{
    return folderCall(u"GET"_s,
        u"/member/folders?page="_s + QString::number(page) + u"&size="_s + QString::number(size),
        nullptr, token);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::getFolderDetail(
    qint64 folderId, int page, int size, QString token, std::optional<QString> sortType)
{
    RequestOptions options = request(
        u"GET"_s, bases().cloud + u"/member/folders/"_s + QString::number(folderId), bearer(token));
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    // An absent sort leaves the key out, while a present but empty text is still sent.
    if (sortType)
        options.queryParameters["sortType"] = toStd(*sortType);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> OrviaLibraryFolderDioService::createFolder(
    QString dataType, QString name, int thumbnailIndex, QString token)
{
    Json body = Json::object();
    body["name"] = toStd(name);
    body["thumbnailIndex"] = thumbnailIndex;
    body["dataType"] = toStd(dataType);
    auto task = folderCall(u"POST"_s, u"/member/folders"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::editFolder(
    qint64 folderId, QString name, int thumbnailIndex, QString token)
{
    Json body = Json::object();
    // The id travels in the body, not in the path as for deleteFolder; the path is the same one
    // that createFolder posts to.
    body["id"] = folderId;
    body["name"] = toStd(name);
    body["thumbnailIndex"] = thumbnailIndex;
    auto task = folderCall(u"PUT"_s, u"/member/folders"_s, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::deleteFolder(qint64 folderId, QString token)
{
    return folderCall(
        u"DELETE"_s, u"/member/folders/"_s + QString::number(folderId), nullptr, token);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::moveFolder(
    bool isTop, qint64 selectedFolderId, qint64 targetFolderId, QString token)
{
    Json body = Json::object();
    body["selectedFolderId"] = selectedFolderId;
    body["targetFolderId"] = targetFolderId;
    body["isTop"] = isTop;
    auto task = folderCall(u"PUT"_s, u"/member/folders/order"_s, std::move(body), token);
    co_return co_await std::move(task);
}

// `action` is joined straight after the id, so it must bring its own slash: folder 12 with "/add"
// gives "/member/folders/12/add". The ids go in as received, unchecked.
QCoro::Task<Json> OrviaLibraryFolderDioService::contentCall(QString method, QString action,
    QString dataType, qint64 folderId, Json contentIds, QString token)
{
    Json body = Json::object();
    body["targetIds"] = std::move(contentIds);
    body["dataType"] = toStd(dataType);
    auto task = folderCall(std::move(method),
        u"/member/folders/"_s + QString::number(folderId) + action, std::move(body), token);
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::addContent(
    QString dataType, qint64 folderId, Json contentIds, QString token)
{
    return contentCall(u"POST"_s, u"/add"_s, dataType, folderId, contentIds, token);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::removeFolderContent(
    QString dataType, qint64 folderId, Json contentIds, QString token)
{
    return contentCall(u"DELETE"_s, u"/remove"_s, dataType, folderId, contentIds, token);
}

QCoro::Task<Json> OrviaLibraryFolderDioService::moveFolderContent(QString dataType, qint64 folderId,
    bool isTop, qint64 selectedContentId, qint64 targetContentId, QString token)
{
    Json body = Json::object();
    body["selectedContentId"] = selectedContentId;
    body["targetContentId"] = targetContentId;
    body["dataType"] = toStd(dataType);
    body["isTop"] = isTop;
    // Orders content inside one folder, so the path holds its id: "/member/folders/12/order".
    // moveFolder orders the folders themselves and has no id there.
    auto task = folderCall(u"PUT"_s,
        u"/member/folders/"_s + QString::number(folderId) + u"/order"_s, std::move(body), token);
    co_return co_await std::move(task);
}

} // namespace orvia
