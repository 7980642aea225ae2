#pragma once

#include "models/folder_entry.h"
#include "ui_kit/keyed_list_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace orvia {

// One entry of an SMB level as it is drawn. `fileIndex` counts the files of the filtered
// level only (-1 for a folder): what a file tap plays from.
struct SmbEntryRow
{
    QString key; // the CIFS path; else path, name and index joined by "|"
    FolderEntry entry;
    int fileIndex = -1;
    QString thumbnail = {};
    bool current = false;
    bool playing = false;

    friend bool operator==(const SmbEntryRow &, const SmbEntryRow &) = default;
};

// The filtered entries of the level shown, keyed by CIFS path: a resolved cover or the player
// changes one row's roles, never the list.
class SmbEntryModel : public ORVIA_KEYED_LIST_MODEL(SmbEntryRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by SmbBrowsingView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsDirRole,
        ThumbnailRole,
        CurrentRole,
        PlayingRole,
        // A file's card face: an album card of the file's name and resolved picture, the
        // USB browser's file card.
        FaceRole,
    };
    Q_ENUM(Role)

    explicit SmbEntryModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using KeyedListModel::rowAt;
    using KeyedListModel::rows;
    void show(const QList<SmbEntryRow> &rows) { setRows(rows); }

Q_SIGNALS:
    void countChanged();

protected:
    [[nodiscard]] QString keyOf(const SmbEntryRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const SmbEntryRow &before, const SmbEntryRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
};

} // namespace orvia
