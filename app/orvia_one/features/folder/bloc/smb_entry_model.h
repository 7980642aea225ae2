#pragma once

#include "models/folder_entry.h"
#include "orvia_one/features/folder/bloc/folder_entry_model.h"
#include "sources/folder/smb_level.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <vector>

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
    // What the thumbnail resolver knows the entry by (its CIFS path when it has one).
    QString thumbKey = {};

    friend bool operator==(const SmbEntryRow &, const SmbEntryRow &) = default;
};

// The filtered entries of the level shown. A row is built (its CIFS path, cover and playing
// mark) only when it is first asked for, by a view or by the browser; a resolved cover changes
// that one row's roles and a player change the roles of the rows built so far, never the list.
// A level of a hundred thousand files thus costs its rows' building only for the few drawn.
class SmbEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by SmbBrowsingView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The USB browser's roles, which draw the same rows: both models answer through
    // FolderEntryModel::rowData.
    enum Role {
        NameRole = FolderEntryModel::NameRole,
        IsDirRole = FolderEntryModel::IsDirRole,
        ThumbnailRole = FolderEntryModel::ThumbnailRole,
        CurrentRole = FolderEntryModel::CurrentRole,
        PlayingRole = FolderEntryModel::PlayingRole,
        // A file's card face: an album card of the file's name and resolved picture, the
        // USB browser's file card.
        FaceRole = FolderEntryModel::FaceRole,
    };
    Q_ENUM(Role)

    // Builds the row of `entry`, the `row`th of the list shown and its `fileIndex`th file (-1:
    // a folder). It may be called at any time for any row shown.
    using RowBuilder = std::function<SmbEntryRow(const FolderEntry &entry, int row, int fileIndex)>;

    explicit SmbEntryModel(RowBuilder build, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_shown); }
    // The row at `row` (0 <= row < count()), built now when it was not yet.
    [[nodiscard]] SmbEntryRow rowAt(int row) const;
    // Every row shown, each built now when it was not yet.
    [[nodiscard]] QList<SmbEntryRow> rows() const;

    // Shows the first `shown` of `entries`. The same list as shown (the same entries, which
    // `sameLevel` says are of the same level) only has its built rows brought up to date;
    // any other removes the rows shown and inserts the new ones (no reset).
    void show(const SmbLevel &entries, qsizetype shown, bool sameLevel);
    // Builds the built rows again and signals the roles that changed in each.
    void refreshBuilt();
    // Builds again the built row the thumbnail resolver knows by `thumbKey`, if there is one.
    void refreshThumb(const QString &thumbKey);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] static QList<int> changedRoles(
        const SmbEntryRow &before, const SmbEntryRow &after);
    const SmbEntryRow &built(int row) const;
    void rebuild(int row);

    RowBuilder m_build;
    SmbLevel m_entries;
    qsizetype m_shown = 0;
    // The file index of each row shown (-1: a folder).
    std::vector<int> m_fileIndex;
    // The rows built so far, by row, and their rows by thumbnail key.
    mutable QHash<int, SmbEntryRow> m_built;
    mutable QMultiHash<QString, int> m_rowOfThumb;
};

} // namespace orvia
