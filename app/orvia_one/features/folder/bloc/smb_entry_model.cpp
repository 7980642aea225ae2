/*
 * Hands a level's entries to a view, building a row the first time it is asked for and keeping it
 * in a cache. built() fills m_built and m_rowOfThumb together, even from const methods, and
 * data(), rowAt() and rows() all read through it. show() either refreshes the cached rows in place
 * or swaps the whole list. rebuild() replaces a single cached row and signals what changed in it.
 * Both caches are keyed to row numbers of the list shown, so they are emptied whenever its rows
 * are removed.
 */
#include "orvia_one/features/folder/bloc/smb_entry_model.h"

namespace orvia {

SmbEntryModel::SmbEntryModel(RowBuilder build, QObject *parent)
    : QAbstractListModel(parent), m_build(std::move(build))
{ }

int SmbEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

// The reference points into m_built and may dangle after the next insertion, so callers copy the
// row or use it at once. The range of `row` is the caller's to check.
const SmbEntryRow &SmbEntryModel::built(int row) const
{
    auto found = m_built.find(row);
    if (found == m_built.end()) {
        found = m_built.insert(row, m_build(m_entries.at(row), row, m_fileIndex.at(row)));
        m_rowOfThumb.insert(found->thumbKey, row);
    }
    return *found;
}

SmbEntryRow SmbEntryModel::rowAt(int row) const
{
    return built(row);
}

QList<SmbEntryRow> SmbEntryModel::rows() const
{
    QList<SmbEntryRow> all;
    all.reserve(m_shown);
    for (int row = 0; row < count(); ++row)
        all.append(built(row));
    return all;
}

QVariant SmbEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    return FolderEntryModel::rowData(built(index.row()), role);
}

QHash<int, QByteArray> SmbEntryModel::roleNames() const
{
    return {{NameRole, "name"}, {IsDirRole, "isDir"}, {ThumbnailRole, "thumbnail"},
        {CurrentRole, "current"}, {PlayingRole, "playing"}, {FaceRole, "face"}};
}

void SmbEntryModel::show(const SmbLevel &entries, qsizetype shown, bool sameLevel)
{
    shown = std::clamp<qsizetype>(shown, 0, entries.size());
    // A different `shown` on the same level also goes the long way: growing from 50 to 80 rows
    // replaces them all.
    if (sameLevel && shown == m_shown
        && (entries.isSharedWith(m_entries) || entries.first(shown) == m_entries.first(shown))) {
        m_entries = entries;
        refreshBuilt();
        return;
    }
    // Another level: its rows are removed and the new ones inserted, rather than the model
    // reset, so a view keeps its delegates' state and sees the rows come.
    const qsizetype before = m_shown;
    if (before > 0) {
        beginRemoveRows({}, 0, int(before) - 1);
        // Everything is emptied between the begin and end calls, so count() is already 0 when
        // endRemoveRows() tells the views.
        m_entries = {};
        m_shown = 0;
        m_fileIndex.clear();
        m_built.clear();
        m_rowOfThumb.clear();
        endRemoveRows();
    }
    if (shown > 0) {
        beginInsertRows({}, 0, int(shown) - 1);
        m_entries = entries;
        m_shown = shown;
        m_fileIndex.assign(size_t(shown), -1);
        // Folder, file, folder, file gives -1, 0, -1, 1.
        int files = 0;
        for (qsizetype row = 0; row < shown; ++row) {
            if (!entries.isDir(row))
                m_fileIndex[size_t(row)] = files++;
        }
        endInsertRows();
    } else {
        m_entries = entries;
    }
    // Compared over both steps: 5 rows replaced by 5 others emit nothing here.
    if (m_shown != before)
        Q_EMIT countChanged();
}

// A row not built yet is skipped, as its first use will build it from current data anyway.
void SmbEntryModel::rebuild(int row)
{
    auto found = m_built.find(row);
    if (found == m_built.end())
        return;
    SmbEntryRow next = m_build(m_entries.at(row), row, m_fileIndex.at(row));
    const QList<int> roles = changedRoles(*found, next);
    // Several rows may share a key, so only this row's pair is removed, and while `found` still
    // holds the old key.
    if (next.thumbKey != found->thumbKey) {
        m_rowOfThumb.remove(found->thumbKey, row);
        m_rowOfThumb.insert(next.thumbKey, row);
    }
    *found = std::move(next);
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(row), index(row), roles);
}

void SmbEntryModel::refreshBuilt()
{
    // A copy of the keys, because a slot on dataChanged may call data() and insert into m_built
    // during the loop.
    const QList<int> builtRows = m_built.keys();
    for (const int row : builtRows)
        rebuild(row);
}

void SmbEntryModel::refreshThumb(const QString &thumbKey)
{
    const QList<int> matching = m_rowOfThumb.values(thumbKey);
    for (const int row : matching)
        rebuild(row);
}

QList<int> SmbEntryModel::changedRoles(const SmbEntryRow &before, const SmbEntryRow &after)
{
    QList<int> roles;
    if (before.entry.name != after.entry.name)
        roles.append(NameRole);
    if (before.entry.isDir != after.entry.isDir)
        roles.append(IsDirRole);
    if (before.thumbnail != after.thumbnail)
        roles.append(ThumbnailRole);
    if (before.entry.path != after.entry.path || before.entry.name != after.entry.name
        || before.thumbnail != after.thumbnail)
        roles.append(FaceRole);
    if (before.current != after.current)
        roles.append(CurrentRole);
    if (before.playing != after.playing)
        roles.append(PlayingRole);
    return roles;
}

} // namespace orvia

#include "moc_smb_entry_model.cpp"
