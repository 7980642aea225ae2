#pragma once

#include "core/json.h"
#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

// One cell of the file information page: a translation key, the value as the streamer sent
// it, and whether the cell takes a full row.
struct FileInfoField
{
    QString label = {};
    QString value = {};
    bool wide = false;

    friend bool operator==(const FileInfoField &, const FileInfoField &) = default;
};

// Where a file lies and what it is, from the item's raw record and the streamer's tag
// information.
namespace file_info {

// Raw "#pat", else "path", else "playUrl", as text.
[[nodiscard]] QString rawPath(const ContentItem &item);
// On a network share: the path says "smb" or "/mnt/media_rw/cifs/", raw "isServer" is true,
// or raw "smbParamPath" is not empty.
[[nodiscard]] bool isSmb(const ContentItem &item);
// "smb:" on a share; else "/" + the path's first segment + "/" + its second.
[[nodiscard]] QString savePath(const ContentItem &item);
// The path below the share or the storage.
[[nodiscard]] QString pathToFile(const ContentItem &item);
// The file's extension (a share's raw "ext" first).
[[nodiscard]] QString mimeType(const ContentItem &item);
// The tag information has any of "samplerate", "size", "ch", "bit".
[[nodiscard]] bool hasFileInfo(const Json &info);
// The ten cells in their order.
[[nodiscard]] QList<FileInfoField> fields(const ContentItem &item, const Json &info);

} // namespace file_info

// The cells as QML lists them.
class FileInfoFieldListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of FileInfoView")

public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole, WideRole };

    explicit FileInfoFieldListModel(QObject *parent = nullptr);
    ~FileInfoFieldListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void replace(QList<FileInfoField> fields);

private:
    Q_DISABLE_COPY_MOVE(FileInfoFieldListModel)

    QList<FileInfoField> m_fields;
};

// The file information page of one item: it asks the streamer once for the file's tag
// information (the library side of its kind first, the other when the first has none) and
// then shows the ten cells. A failure shows the cells the item alone fills.
class FileInfoView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FileInfoScreens for its page")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(orvia::FileInfoFieldListModel *fields READ fields CONSTANT)

public:
    using Fetch = std::function<QCoro::Task<Json>(ContentItem item)>;

    FileInfoView(ContentItem item, Fetch music, Fetch video, QObject *parent = nullptr);
    ~FileInfoView() override;

    QCoro::Task<> load();

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] FileInfoFieldListModel *fields() { return &m_fields; }

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(FileInfoView)

    QCoro::Task<Json> fetch();

    ContentItem m_item;
    Fetch m_music;
    Fetch m_video;
    bool m_loading = true;
    FileInfoFieldListModel m_fields;
};

// Opens the file information page of an item on the shown shell branch.
class FileInfoScreens
{
public:
    FileInfoScreens(FileInfoView::Fetch music, FileInfoView::Fetch video);

    // Ends when the page has closed.
    QCoro::Task<> showFileInfoScreen(NavigationContext context, ContentItem item);

private:
    FileInfoView::Fetch m_music;
    FileInfoView::Fetch m_video;
};

} // namespace orvia
