#pragma once

#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

struct LibraryFolder;
struct LibraryHomeSection;

// One square tile of the library grid: a fixed section or one of the member's folders.
struct LibraryTile
{
    QString key = {};
    QString imageAsset = {};
    // A section's title is its translation key; a folder's is its name (`title`).
    QString titleKey = {};
    QString title = {};
    // "Track", "Album", …; empty for the sections.
    QString typeLabel = {};
    bool favoriteMark = false;
    bool folderMark = false;

    [[nodiscard]] static LibraryTile ofSection(const LibraryHomeSection &section);
    [[nodiscard]] static LibraryTile ofFolder(const LibraryFolder &folder);

    friend bool operator==(const LibraryTile &, const LibraryTile &) = default;
};

// The tiles of the library grid in order: the six sections, then the folders shown.
class LibraryTileListModel : public ORVIA_KEYED_LIST_MODEL(LibraryTile)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the library screen's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ImageAssetRole = Qt::UserRole + 1,
        TitleKeyRole,
        TitleRole,
        TypeLabelRole,
        FavoriteMarkRole,
        FolderMarkRole,
    };
    Q_ENUM(Role)

    explicit LibraryTileListModel(QObject *parent = nullptr) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Diffs by key: "section:<path>", "folder:<id>" (repeats of an id get a running number).
    void setTiles(const QList<LibraryTile> &tiles) { setRows(tiles); }
    [[nodiscard]] const LibraryTile &tileAt(int row) const { return rowAt(row); }

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const LibraryTile &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const LibraryTile &before, const LibraryTile &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
