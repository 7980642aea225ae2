/*
 * Turns an item's raw record and the streamer's tag information into the labelled cells of a page,
 * and loads and shows that page. The file_info functions build on one another: rawPath feeds
 * isSmb, whose answer steers savePath, pathToFile and mimeType, and fields gathers the results.
 * FileInfoView::load awaits fetch and fills the list model before it signals the change.
 * FileInfoScreens keeps the view alive in its coroutine until the page closes, so a load still
 * running then has to notice that the view is gone.
 */
#include "orvia_one/features/content_actions/bloc/file_info_view.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr QLatin1StringView CifsMount("/mnt/media_rw/cifs/");

const QUrl FileInfoPage(u"qrc:/Orvia/Features/ContentActions/FileInfoScreen.qml"_s);

bool isVideoItem(const ContentItem &item)
{
    return item.kind == ContentItemKind::video
        || memberText(item.raw, "source").toUpper() == "VIDEO"_L1;
}

QString infoText(const Json &info, std::string_view key)
{
    return info.is_object() ? memberText(info, key) : QString();
}

// The user-facing path; this build knows no storage names, so it is the streamer's own.
QString userPath(const ContentItem &item)
{
    return file_info::rawPath(item);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace file_info {

QString rawPath(const ContentItem &item)
{
    return firstPresentMemberText(item.raw, {"#pat", "path", "playUrl"});
}

bool isSmb(const ContentItem &item)
{
    // Lower-casing the path makes both path tests ignore case; CifsMount is itself lower-case.
    // "isServer" counts only as a JSON true, so the text "true" or the number 1 does not.
    const QString path = rawPath(item).toLower();
    const Json *server = presentMember(item.raw, "isServer");
    return path.contains("smb"_L1) || path.contains(CifsMount)
        || (server && server->is_boolean() && server->get<bool>())
        || !memberText(item.raw, "smbParamPath").isEmpty();
}

QString savePath(const ContentItem &item)
{
    if (isSmb(item))
        return u"smb:"_s;
    // The leading slash makes the first piece empty, so pieces 1 and 2 are the first two segments:
    // "/storage/usb1/Music/a.flac" gives "/storage/usb1". value() yields empty text for a missing
    // piece, so a short path causes no out-of-range access.
    const QStringList pieces = userPath(item).split(u'/');
    return u"/"_s + pieces.value(1) + u"/"_s + pieces.value(2);
}

QString pathToFile(const ContentItem &item)
{
    const QString raw = rawPath(item);
    if (isSmb(item)) {
        // A mounted share loses its mount prefix: "/mnt/media_rw/cifs/nas/Music/a.flac" gives
        // "nas/Music/a.flac".
        const qsizetype cifs = raw.indexOf(CifsMount);
        if (cifs >= 0)
            return raw.mid(cifs + CifsMount.size());
        // Without the mount, the text after the last "smb:" is taken and cut up to its last "@",
        // so "smb:user@nas/Music/a.flac" gives "nas/Music/a.flac". A path with neither marker
        // gives empty text.
        const qsizetype smb = raw.lastIndexOf("smb:"_L1);
        QString rest = smb >= 0 ? raw.mid(smb + 4) : QString();
        const qsizetype at = rest.lastIndexOf(u'@');
        return at >= 0 ? rest.mid(at + 1) : rest;
    }
    const QString path = userPath(item);
    const QString save = savePath(item);
    // Cuts off what savePath returned and keeps the slash after it: "/storage/usb1/Music/a.flac"
    // gives "/Music/a.flac".
    const qsizetype found = path.lastIndexOf(save);
    return found >= 0 ? path.mid(found + save.size()) : QString();
}

QString mimeType(const ContentItem &item)
{
    if (isSmb(item)) {
        const QString ext = memberText(item.raw, "ext");
        if (!ext.isEmpty())
            return ext;
    }
    const QString path = isSmb(item) ? rawPath(item) : userPath(item);
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= 0 ? path.mid(dot + 1) : QString();
}

// Presence is enough: a key whose value is null still counts, and fetch then does not ask the
// second source.
bool hasFileInfo(const Json &info)
{
    if (!info.is_object())
        return false;
    for (const char *key : {"samplerate", "size", "ch", "bit"}) {
        if (info.contains(key))
            return true;
    }
    return false;
}

QList<FileInfoField> fields(const ContentItem &item, const Json &info)
{
    const auto either = [&info](std::string_view first, std::string_view second) {
        const QString text = infoText(info, first);
        return text.isEmpty() ? infoText(info, second) : text;
    };
    return {{u"file_info_source"_s, isSmb(item) ? u"Network"_s : u"Local"_s, false},
        {u"file_info_mime_type"_s, mimeType(item), false},
        {u"file_info_samplerate"_s, infoText(info, "samplerate"), false},
        {u"file_info_channel"_s, infoText(info, "ch"), false},
        {u"file_info_bit"_s, infoText(info, "bit"), false},
        {u"file_info_modify_date"_s, either("modify", "modifyTime"), false},
        {u"file_info_add_date"_s, either("add", "addTime"), false},
        {u"file_info_save_file"_s, infoText(info, "size"), false},
        {u"file_info_save_path"_s, savePath(item), true},
        {u"file_info_path_to_file"_s, pathToFile(item), true}};
}

} // namespace file_info

FileInfoFieldListModel::FileInfoFieldListModel(QObject *parent) : QAbstractListModel(parent)
{ }

FileInfoFieldListModel::~FileInfoFieldListModel() = default;

int FileInfoFieldListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant FileInfoFieldListModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index outside the list before at() is reached, which requires a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FileInfoField &field = m_fields.at(index.row());
    switch (role) {
    case LabelRole:
        return field.label;
    case ValueRole:
        // A blank keeps an empty cell as high as the others.
        return field.value.isEmpty() ? u" "_s : field.value;
    case WideRole:
        return field.wide;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileInfoFieldListModel::roleNames() const
{
    return {{LabelRole, "label"}, {ValueRole, "value"}, {WideRole, "wide"}};
}

// Removal and insertion are announced separately, and each is skipped when it has no rows: Qt's
// row ranges are inclusive, so ten cells are 0 to 9, while none would be the invalid 0 to -1.
void FileInfoFieldListModel::replace(QList<FileInfoField> fields)
{
    if (!m_fields.isEmpty()) {
        beginRemoveRows({}, 0, int(m_fields.size()) - 1);
        m_fields.clear();
        endRemoveRows();
    }
    if (fields.isEmpty())
        return;
    beginInsertRows({}, 0, int(fields.size()) - 1);
    m_fields = std::move(fields);
    endInsertRows();
}

FileInfoView::FileInfoView(ContentItem item, Fetch music, Fetch video, QObject *parent)
    : QObject(parent), m_item(std::move(item)), m_music(std::move(music)), m_video(std::move(video))
{ }

FileInfoView::~FileInfoView() = default;

QCoro::Task<Json> FileInfoView::fetch()
{
    // The view may close while the first source answers: the second is asked with copies.
    const ContentItem item = m_item;
    const bool video = isVideoItem(item);
    const Fetch first = video ? m_video : m_music;
    const Fetch second = video ? m_music : m_video;
    try {
        if (first) {
            Json answer = co_await first(item);
            if (file_info::hasFileInfo(answer))
                co_return answer;
        }
    } catch (const std::exception &error) {
        Logging::d(u"[fileInfo] first source failed: "_s + Logging::describe(error));
    }
    // The second answer is returned unchecked. Awaiting it inside the try is what lets its failure
    // be caught here and end in an empty map.
    try {
        if (second)
            co_return co_await second(item);
    } catch (const std::exception &error) {
        Logging::d(u"[fileInfo] second source failed: "_s + Logging::describe(error));
    }
    co_return Json::object();
}

QCoro::Task<> FileInfoView::load()
{
    QPointer self(this);
    Json info = Json::object();
    try {
        info = co_await fetch();
    } catch (const std::exception &error) {
        Logging::d(u"[fileInfo] load failed: "_s + Logging::describe(error));
    }
    if (!self)
        co_return;
    // Cells and flag are set before the signal, so a reader woken by it finds the page complete.
    m_fields.replace(file_info::fields(m_item, info));
    m_loading = false;
    Q_EMIT changed();
}

FileInfoScreens::FileInfoScreens(FileInfoView::Fetch music, FileInfoView::Fetch video)
    : m_music(std::move(music)), m_video(std::move(video))
{ }

QCoro::Task<> FileInfoScreens::showFileInfoScreen(NavigationContext context, ContentItem item)
{
    // The page's view lives as long as the page is shown.
    auto view = std::make_unique<FileInfoView>(std::move(item), m_music, m_video);
    // The unique_ptr deletes the view, so the QML engine must not take ownership and delete it as
    // well.
    QQmlEngine::setObjectOwnership(view.get(), QQmlEngine::CppOwnership);
    // Loading is started without waiting for it, so the page can open while the answer is still
    // due.
    detach(view->load(), u"fileInfo.load"_s);
    RoutePage page = RoutePage::plain(
        u"file_info"_s, FileInfoPage, {{u"view"_s, QVariant::fromValue<QObject *>(view.get())}});
    page.key = nextRoutePageKey();
    const QVariant closed = co_await pushShellPage(std::move(context), std::move(page));
    Q_UNUSED(closed);
}

} // namespace orvia

#include "moc_file_info_view.cpp"
