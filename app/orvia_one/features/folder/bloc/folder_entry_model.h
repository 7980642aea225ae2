#pragma once

#include "models/content_item.h"
#include "models/folder_entry.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace orvia {

// One row of a USB browser level: the entry, its place among the files shown (-1 for a
// folder), its picture and the playing mark.
struct FolderEntryRow
{
    QString key;
    FolderEntry entry;
    int fileIndex = -1;
    QString thumbnail = {};
    bool current = false;
    bool playing = false;
};

// The entries a USB browser shows, keyed by path: a further page appends rows, a new level
// replaces them; a picture found later or a new playing mark changes that row's role only.
class FolderEntryModel : public KeyedListModel<FolderEntryRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the USB browser's view")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PathRole = Qt::UserRole + 1,
        NameRole,
        IsDirRole,
        FileIndexRole,
        ThumbnailRole,
        CurrentRole,
        PlayingRole,
        // The file card's face: an album card of the file's name and picture.
        FaceRole,
    };
    Q_ENUM(Role)

    explicit FolderEntryModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rows;

    // Shows `entries`, each with its picture from `thumb`; the marks stay as they were for
    // rows that stay.
    void show(const QList<FolderEntry> &entries,
        const std::function<QString(const FolderEntry &)> &thumb);
    // The rows of `path` take their picture from `thumb` again.
    void refreshThumbnail(
        const QString &path, const std::function<QString(const FolderEntry &)> &thumb);
    // The playing marks of the file rows; only rows whose pair changed are signalled.
    void markPlaying(const std::function<std::pair<bool, bool>(const FolderEntry &)> &mark);
    // The content item a file card shows.
    [[nodiscard]] static ContentItem folderContentItem(
        const FolderEntry &entry, const QString &thumbnail);
    // What a folder row shows under `role`: a row of this model, or of another that draws the
    // same rows (an entry with its file index, picture and playing marks: the SMB browser's);
    // empty for a role that is not one of these.
    template<typename Row>
    [[nodiscard]] static QVariant rowData(const Row &row, int role)
    {
        switch (role) {
        case PathRole:
            return row.entry.path;
        case NameRole:
            return row.entry.name;
        case IsDirRole:
            return row.entry.isDir;
        case FileIndexRole:
            return row.fileIndex;
        case ThumbnailRole:
            return row.thumbnail;
        case CurrentRole:
            return row.current;
        case PlayingRole:
            return row.playing;
        case FaceRole:
            return faceOf(row.entry, row.thumbnail);
        default:
            return {};
        }
    }
    // The files shown, in order.
    [[nodiscard]] QList<FolderEntry> files() const;

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] static QVariant faceOf(const FolderEntry &entry, const QString &thumbnail);
    [[nodiscard]] QString keyOf(const FolderEntryRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const FolderEntryRow &before, const FolderEntryRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
