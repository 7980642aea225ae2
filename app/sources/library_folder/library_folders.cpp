#include "sources/library_folder/library_folders.h"

#include "core/app_error.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_favorite_dio_service.h"
#include "services/cloud/orvia_library_folder_dio_service.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool codeIs200(const Json &reply)
{
    return presentMemberText(reply, "code") == u"200"_s;
}

bool saysLast(const Json &reply)
{
    const Json *last = presentMember(reply, "last");
    return last && last->is_boolean() && last->get<bool>();
}

Json idList(const QList<qint64> &ids)
{
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

// A change's answer: true for code 200, false for any other answer or any failure.
QCoro::Task<bool> changed(QCoro::Task<Json> call)
{
    try {
        const Json reply = co_await std::move(call);
        co_return codeIs200(reply);
    } catch (...) { }
    co_return false;
}

QCoro::Task<bool> refused()
{
    co_return false;
}

LibraryFolderPage readFolderPage(const Json &reply)
{
    LibraryFolderPage page{.isLast = saysLast(reply)};
    if (const Json *list = presentMember(reply, "folderList")) {
        if (!list->is_array())
            throw AppError(u"load_failed"_s);
        for (const Json &entry : *list) {
            if (entry.is_object())
                page.folders.append(LibraryFolder::fromJson(entry));
        }
    }
    return page;
}

LibraryFolderContentPage readContentPage(const Json &reply, ContentItemKind kind)
{
    LibraryFolderContentPage page{.items = OrviaDto::folderContents(reply, kind)};
    if (const Json *total = presentMember(reply, "totalCount")) {
        if (total->is_number_integer())
            page.total = clampedInt(clampedInteger(*total));
        else if (total->is_number_float() && std::isfinite(total->get<double>()))
            page.total = clampedInt(total->get<double>());
        else
            throw AppError(u"load_failed"_s);
    }
    return page;
}

// One read of a folder page; none when it failed.
QCoro::Task<std::optional<LibraryFolderContentPage>> readContents(
    OrviaLibraryFolderDioService *folders, qint64 folderId, ContentItemKind kind, int page,
    int size, QString token, std::optional<QString> sortType)
{
    try {
        auto call = folders->getFolderDetail(folderId, page, size, token, sortType);
        const Json reply = co_await std::move(call);
        co_return readContentPage(reply, kind);
    } catch (...) { }
    co_return std::nullopt;
}

// The first of the reply's own "id" and "folderId", else of its "data" map's.
std::optional<qint64> createdId(const Json &reply)
{
    const Json *value = firstPresentMember(reply, {"id", "folderId"});
    if (!value) {
        const Json *data = presentMember(reply, "data");
        if (data && data->is_object())
            value = firstPresentMember(*data, {"id", "folderId"});
    }
    return integerPartOrDecimalText(value);
}

LibraryPickPage pickPage(QList<ContentItem> items, const Json &reply)
{
    const bool last = saysLast(reply) || items.size() < LibraryFolders::PickPageSize;
    return LibraryPickPage{.items = std::move(items), .isLast = last};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

LibraryFolders::LibraryFolders(TokenGetter memberToken, Services services)
    : m_memberToken(std::move(memberToken)), m_services(services)
{ }

std::optional<QString> LibraryFolders::token() const
{
    std::optional<QString> token = m_memberToken ? m_memberToken() : std::nullopt;
    if (token && token->isEmpty())
        token.reset();
    return token;
}

QCoro::Task<LibraryFolderPage> LibraryFolders::fetchFolders(int page, int size) const
{
    const std::optional<QString> member = token();
    if (!member)
        co_return LibraryFolderPage{};
    try {
        auto call = m_services.folders.getFolders(page, size, *member);
        const Json reply = co_await std::move(call);
        co_return readFolderPage(reply);
    } catch (...) { }
    co_return LibraryFolderPage{.failed = true};
}

QCoro::Task<std::optional<qint64>> LibraryFolders::createFolder(
    QString dataType, QString name, int thumbnailIndex) const
{
    const std::optional<QString> member = token();
    if (!member)
        co_return std::nullopt;
    try {
        auto call = m_services.folders.createFolder(dataType, name, thumbnailIndex, *member);
        const Json reply = co_await std::move(call);
        co_return createdId(reply);
    } catch (...) { }
    co_return std::nullopt;
}

QCoro::Task<bool> LibraryFolders::editFolder(
    qint64 folderId, QString name, int thumbnailIndex) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(m_services.folders.editFolder(folderId, name, thumbnailIndex, *member));
}

QCoro::Task<bool> LibraryFolders::deleteFolder(qint64 folderId) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(m_services.folders.deleteFolder(folderId, *member));
}

QCoro::Task<bool> LibraryFolders::moveFolder(
    bool isTop, qint64 selectedFolderId, qint64 targetFolderId) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(m_services.folders.moveFolder(isTop, selectedFolderId, targetFolderId, *member));
}

QCoro::Task<bool> LibraryFolders::addContent(
    QString dataType, qint64 folderId, QList<qint64> ids) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(m_services.folders.addContent(dataType, folderId, idList(ids), *member));
}

QCoro::Task<bool> LibraryFolders::removeFolderContent(
    QString dataType, qint64 folderId, QList<qint64> ids) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(
        m_services.folders.removeFolderContent(dataType, folderId, idList(ids), *member));
}

QCoro::Task<bool> LibraryFolders::moveFolderContent(QString dataType, qint64 folderId, bool isTop,
    qint64 selectedContentId, qint64 targetContentId) const
{
    const std::optional<QString> member = token();
    if (!member)
        return refused();
    return changed(m_services.folders.moveFolderContent(
        dataType, folderId, isTop, selectedContentId, targetContentId, *member));
}

QCoro::Task<std::optional<LibraryFolder>> LibraryFolders::fetchFolderMeta(qint64 folderId) const
{
    const std::optional<QString> member = token();
    if (!member)
        co_return std::nullopt;
    try {
        auto call = m_services.folders.getFolderDetail(folderId, 0, 1, *member);
        const Json reply = co_await std::move(call);
        if (!presentMember(reply, "id"))
            co_return std::nullopt;
        co_return LibraryFolder::fromJson(reply);
    } catch (...) { }
    co_return std::nullopt;
}

QCoro::Task<LibraryFolderContentPage> LibraryFolders::fetchFolderContentsWithTotal(qint64 folderId,
    ContentItemKind kind, int page, int size, std::optional<QString> sortType) const
{
    const std::optional<QString> member = token();
    if (!member)
        co_return LibraryFolderContentPage{};
    OrviaLibraryFolderDioService *folders = &m_services.folders;
    auto first = readContents(folders, folderId, kind, page, size, *member, sortType);
    std::optional<LibraryFolderContentPage> read = co_await std::move(first);
    if (!read && sortType) {
        auto again = readContents(folders, folderId, kind, page, size, *member, sortType);
        read = co_await std::move(again);
    }
    co_return read.value_or(LibraryFolderContentPage{.failed = true});
}

QCoro::Task<LibraryPickPage> LibraryFolders::fetchFavoritesForType(
    QString dataType, QString mediaTypes, int page) const
{
    const std::optional<QString> member = token();
    if (!member)
        co_return LibraryPickPage{};
    const QString lower = dataType.toLower();
    try {
        Json reply;
        if (lower == u"playlist"_s) {
            auto call = m_services.favorites.favoritePlaylists(
                mediaTypes, page, PickPageSize, u"PLAYLIST_RECENT"_s, *member);
            reply = co_await std::move(call);
        } else {
            auto call = m_services.favorites.favorites(mediaTypes,
                OrviaFavoriteDioService::pathSegment(lower) + u"/favorite"_s,
                dataType.toUpper() + u"_RECENT"_s, *member, true, page, PickPageSize);
            reply = co_await std::move(call);
        }
        co_return pickPage(OrviaDto::favorites(reply, lower, u"ORVIA"_s), reply);
    } catch (...) { }
    co_return LibraryPickPage{};
}

QCoro::Task<LibraryPickPage> LibraryFolders::fetchMyPlaylists(
    QString mediaTypes, int page, QString memberId) const
{
    const std::optional<QString> member = token();
    if (!member || memberId.isEmpty())
        co_return LibraryPickPage{};
    try {
        auto call = m_services.favorites.myPlaylists(
            mediaTypes, memberId, u"PLAYLIST_RECENT"_s, *member, false, page, PickPageSize);
        const Json reply = co_await std::move(call);
        co_return pickPage(OrviaDto::playlists(reply, u"ORVIA"_s, {.forceSource = true}), reply);
    } catch (...) { }
    co_return LibraryPickPage{};
}

} // namespace orvia
