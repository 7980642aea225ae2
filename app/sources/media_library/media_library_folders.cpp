#include "sources/media_library/media_library_folders.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "services/streamer/orvia_music_dio_service.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A count of the scanner, sent as decimal text; anything else counts as no count.
std::optional<int> decimalCount(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

Json objectOrEmpty(const Json &object, std::string_view key)
{
    const Json *found = presentObjectMember(object, key);
    return found ? *found : Json::object();
}

// The text of a member when it is there (null counts as there: the streamer's text of it).
std::optional<QString> textIfPresent(const Json &object, std::string_view key)
{
    if (!object.is_object() || !object.contains(key))
        return std::nullopt;
    return lenientTextForm(object.at(std::string(key)));
}

Json memberOr(const Json &object, std::string_view key, Json fallback)
{
    if (object.is_object() && object.contains(key))
        return object.at(std::string(key));
    return fallback;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MediaLibraryFolders::MediaLibraryFolders(
    DeviceGetter device, OrviaMusicDioService &music, MusicRepository &repository)
    : m_device(std::move(device)), m_music(music), m_repository(repository)
{ }

bool MediaLibraryFolders::looseFlag(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_integer())
        return value->get<qint64>() == 1;
    if (value->is_string()) {
        const std::string &text = value->get_ref<const std::string &>();
        return text == "1" || text == "true";
    }
    return false;
}

Json MediaLibraryFolders::fileInfoTemplate()
{
    Json info = Json::object();
    for (const char *key : {"name", "path", "uiPath", "ext", "ip", "id", "pw", "smbParamPath",
             "rcloneServe", "thumbnail", "albumKey"})
        info[key] = "";
    for (const char *key : {"isUp", "isDir", "isFile", "isDlna", "isServer", "isCloud", "isShare",
             "isNetworkAdd", "isThumbNailGetting", "isLast"})
        info[key] = false;
    info["page"] = -1;
    for (const char *key : {"title", "artist", "duration", "album", "albumId"})
        info[key] = "";
    info["automaticRescanTime"] = 0;
    return info;
}

MediaLibrarySource MediaLibraryFolders::toSource(const Json &info, const Json &entry)
{
    const bool server = looseFlag(presentMember(info, "isServer"));
    const QString rawPath = memberText(info, "path");
    const QString ip = memberText(info, "ip");
    const std::optional<QString> name = presentMemberText(info, "name");
    bool ok = false;
    const int rescan = textIfPresent(info, "automaticRescanTime").value_or(u"0"_s).toInt(&ok, 10);
    return MediaLibrarySource{.path = server ? u"smb://"_s + ip + u'/' + rawPath : rawPath,
        .name = name.value_or(rawPath),
        .ip = ip,
        .isServer = server,
        .automaticRescanTime = ok ? rescan : 0,
        .raw = entry};
}

std::optional<QString> MediaLibraryFolders::scannerComparePath(const Json &info)
{
    const QString path = memberText(info, "path");
    if (path.isEmpty())
        return std::nullopt;
    if (!looseFlag(presentMember(info, "isServer")) || memberText(info, "id").isEmpty())
        return path;
    QString compare = u"/mnt/media_rw/cifs/"_s + memberText(info, "ip") + u'/' + path;
    if (compare.endsWith(u'/'))
        compare.chop(1);
    return compare;
}

QList<MediaLibrarySource> MediaLibraryFolders::mergeSources(
    const QList<MediaLibrarySource> &registered, const QList<FolderScannerStatus> &statuses)
{
    QSet<QString> matched;
    QList<MediaLibrarySource> rows;
    rows.reserve(registered.size() + statuses.size());
    for (const MediaLibrarySource &source : registered) {
        MediaLibrarySource row = source;
        const std::optional<QString> compare
            = scannerComparePath(objectOrEmpty(source.raw, "info"));
        if (compare) {
            for (const FolderScannerStatus &status : statuses) {
                if (status.path != *compare)
                    continue;
                matched.insert(status.path);
                row.status = status.status;
                row.audios = status.audios;
                row.videos = status.videos;
                break;
            }
        }
        rows.append(std::move(row));
    }
    for (const FolderScannerStatus &status : statuses) {
        if (status.path.isEmpty() || status.path == u"ALL"_s || matched.contains(status.path))
            continue;
        Json raw = Json::object();
        raw["dir"] = status.path;
        raw["name"] = status.path;
        raw["audios"] = status.audios ? Json(*status.audios) : Json();
        raw["videos"] = status.videos ? Json(*status.videos) : Json();
        raw["status"] = status.status ? Json(*status.status) : Json();
        rows.append(MediaLibrarySource{.path = status.path,
            .name = status.path,
            .status = status.status,
            .audios = status.audios,
            .videos = status.videos,
            .raw = std::move(raw)});
    }
    return rows;
}

Json MediaLibraryFolders::sanitizeMediaFileInfo(
    const Json &item, const QString &fallbackName, const QString &fallbackPath)
{
    const Json info = objectOrEmpty(item, "info");
    const QString dir = memberText(item, "dir");
    const QString path
        = presentMemberText(info, "path").value_or(dir.isEmpty() ? fallbackPath : dir);
    QString name = presentMemberText(info, "name")
                       .value_or(presentMemberText(item, "name").value_or(fallbackName));
    if (name.isEmpty())
        name = dir.isEmpty() ? path : dir;

    Json record = Json::object();
    record["date_finished"] = memberOr(item, "date_finished", 0);
    record["dbStatus"] = memberOr(item, "dbStatus", memberOr(item, "status", 0));
    for (const char *key : {"numalbums", "numartists", "songCnt", "videoCnt"})
        record[key] = memberOr(item, key, 0);
    Json merged = fileInfoTemplate();
    for (const auto &[key, value] : info.items())
        merged[key] = value;
    merged["name"] = name;
    merged["path"] = path;
    record["info"] = std::move(merged);
    return record;
}

QCoro::Task<QList<MediaLibrarySource>> MediaLibraryFolders::listSources()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<MediaLibrarySource> registered = co_await listRegisteredSources();
    alive.check();
    const QList<FolderScannerStatus> statuses = co_await fetchScannerStatuses();
    alive.check();
    co_return mergeSources(registered, statuses);
}

QCoro::Task<QList<MediaLibrarySource>> MediaLibraryFolders::listRegisteredSources()
{
    const std::optional<QString> base = m_device().controlApiBase();
    if (!base)
        co_return {};
    const Json reply = co_await m_music.fetchMediaLibrarySources(*base);
    const Json *list = presentMember(reply, "mediaLibraryArr");
    if (!list)
        co_return {};
    if (!list->is_array())
        throw std::runtime_error("media library: \"mediaLibraryArr\" is not a list");
    QList<MediaLibrarySource> sources;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        const Json *info = presentMember(entry, "info");
        if (info && !info->is_object())
            throw std::runtime_error("media library: an entry's \"info\" is not an object");
        sources.append(toSource(info ? *info : Json::object(), entry));
    }
    co_return sources;
}

QCoro::Task<std::optional<QList<FolderScannerStatus>>>
MediaLibraryFolders::tryFetchScannerStatuses()
{
    const std::optional<QString> base = m_device().musicApiBase();
    if (!base)
        co_return std::nullopt;
    const auto result = co_await m_repository.fetchScanner(*base);
    if (result.error || !result.data)
        co_return std::nullopt;
    QList<FolderScannerStatus> statuses;
    for (const LibraryCountDTO &entry : result.data->status.value_or(QList<LibraryCountDTO>())) {
        statuses.append(FolderScannerStatus{.path = entry.dir.value_or(QString()),
            .audios = decimalCount(entry.audios),
            .videos = decimalCount(entry.videos),
            .status = entry.status});
    }
    co_return statuses;
}

QCoro::Task<QList<FolderScannerStatus>> MediaLibraryFolders::fetchScannerStatuses()
{
    std::optional<QList<FolderScannerStatus>> statuses = co_await tryFetchScannerStatuses();
    co_return statuses.value_or(QList<FolderScannerStatus>());
}

QString MediaLibraryFolders::requireControlBase() const
{
    const std::optional<QString> base = m_device().controlApiBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    return *base;
}

QCoro::Task<> MediaLibraryFolders::postAddDelete(bool isDelete, Json mediaFileInfo)
{
    const QString base = requireControlBase();
    const std::optional<QString> token = m_device().orviaToken;
    co_await m_music.postMediaLibraryAddDelete(base, isDelete, std::move(mediaFileInfo), token);
}

QCoro::Task<> MediaLibraryFolders::setAutoScan(
    QList<MediaLibrarySource> sources, int index, int value)
{
    const QString base = requireControlBase();
    QList<Json> list;
    int position = -1;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const Json &raw = sources.at(i).raw;
        const Json *info = presentMember(raw, "info");
        if (!raw.is_object() || raw.empty() || !info || !info->is_object())
            continue;
        Json changed = *info;
        if (i == index) {
            changed["automaticRescanTime"] = value;
            position = int(list.size());
        }
        Json entry = raw;
        entry["info"] = std::move(changed);
        list.append(std::move(entry));
    }
    if (position < 0)
        co_return;
    co_await m_music.postMediaLibraryAutoScan(base, std::move(list), position);
}

QCoro::Task<> MediaLibraryFolders::rescan(MediaLibrarySource source)
{
    static_cast<void>(requireControlBase()); // refuses at once without a streamer
    Json item = source.raw;
    if (!item.is_object() || item.empty()) {
        Json info = fileInfoTemplate();
        info["name"] = source.name;
        info["path"] = source.path;
        item = std::move(info);
    }
    Json record = sanitizeMediaFileInfo(item, source.name, source.path);
    co_await postAddDelete(false, std::move(record));
}

QCoro::Task<> MediaLibraryFolders::deleteSource(MediaLibrarySource source)
{
    static_cast<void>(requireControlBase()); // refuses at once without a streamer
    const QString fallbackPath = presentMemberText(source.raw, "dir").value_or(source.path);
    Json record = sanitizeMediaFileInfo(source.raw, source.name, fallbackPath);
    co_await postAddDelete(true, std::move(record));
}

QCoro::Task<> MediaLibraryFolders::dbInit()
{
    const QString base = requireControlBase();
    const std::optional<QString> token = m_device().orviaToken;
    co_await m_music.postMediaLibraryDbInit(base, token);
}

QCoro::Task<> MediaLibraryFolders::addSourceRaw(Json item)
{
    static_cast<void>(requireControlBase()); // refuses at once without a streamer
    Json record = sanitizeMediaFileInfo(item);
    co_await postAddDelete(false, std::move(record));
}

QCoro::Task<> MediaLibraryFolders::storageCheckFinish()
{
    const QString base = requireControlBase();
    const std::optional<QString> token = m_device().orviaToken;
    co_await m_music.postMediaLibraryStorageCheckFinish(base, token);
}

} // namespace orvia
