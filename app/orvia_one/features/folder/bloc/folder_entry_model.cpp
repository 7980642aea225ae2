/*
 * Keeps the drawn rows of one folder level. show() builds them from a listing, while
 * refreshThumbnail() and markPlaying() change single rows, so a late picture or a new track needs
 * no new list. Pictures and marks come from functions the caller passes in, which keeps the player
 * and the picture source out of the model.
 */
#include "orvia_one/features/folder/bloc/folder_entry_model.h"

#include "orvia_one/shared/content/cards/content_item_face.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FolderEntryModel::FolderEntryModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant FolderEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    return rowData(rowAt(index.row()), role);
}

QVariant FolderEntryModel::faceOf(const FolderEntry &entry, const QString &thumbnail)
{
    return QVariant::fromValue(ContentItemFace::of(folderContentItem(entry, thumbnail)));
}

QHash<int, QByteArray> FolderEntryModel::roleNames() const
{
    return {{PathRole, "path"}, {NameRole, "name"}, {IsDirRole, "isDir"},
        {FileIndexRole, "fileIndex"}, {ThumbnailRole, "thumbnail"}, {CurrentRole, "current"},
        {PlayingRole, "playing"}, {FaceRole, "face"}};
}

QList<int> FolderEntryModel::changedRoles(
    const FolderEntryRow &before, const FolderEntryRow &after) const
{
    QList<int> roles;
    if (before.entry.name != after.entry.name)
        roles.append(NameRole);
    if (before.entry.isDir != after.entry.isDir)
        roles.append(IsDirRole);
    if (before.fileIndex != after.fileIndex)
        roles.append(FileIndexRole);
    if (before.thumbnail != after.thumbnail)
        roles.append({ThumbnailRole, FaceRole});
    if (before.current != after.current)
        roles.append(CurrentRole);
    if (before.playing != after.playing)
        roles.append(PlayingRole);
    return roles;
}

void FolderEntryModel::show(
    const QList<FolderEntry> &entries, const std::function<QString(const FolderEntry &)> &thumb)
{
    // show() is told nothing about the player, so the marks are carried over by row key; otherwise
    // they would vanish with each new page until the next markPlaying().
    QHash<QString, std::pair<bool, bool>> marks;
    for (const FolderEntryRow &row : rows())
        marks.insert(row.key, {row.current, row.playing});
    QList<FolderEntryRow> next;
    next.reserve(entries.size());
    QSet<QString> keys;
    // Counts files only: folder, file, folder, file gives -1, 0, -1, 1.
    int files = 0;
    for (const FolderEntry &entry : entries) {
        // A path listed twice (or none) still gets a row of its own.
        QString key = entry.path;
        // A path "/a" listed three times gives the keys "/a", "/a#1" and "/a#2"; the loop goes on
        // until the key is free.
        for (int copy = 1; keys.contains(key); ++copy)
            key = entry.path + u'#' + QString::number(copy);
        keys.insert(key);
        // A key that was not shown before gives false for both marks.
        const auto mark = marks.value(key);
        next.append(FolderEntryRow{.key = key,
            .entry = entry,
            .fileIndex = entry.isDir ? -1 : files++,
            .thumbnail = thumb ? thumb(entry) : QString(),
            .current = !entry.isDir && mark.first,
            .playing = !entry.isDir && mark.second});
    }
    setRows(next);
}

// Unlike in show(), thumb is called without a test here, so it must hold a function.
void FolderEntryModel::refreshThumbnail(
    const QString &path, const std::function<QString(const FolderEntry &)> &thumb)
{
    for (int row = 0; row < count(); ++row) {
        // The search goes on after a match because several rows can share one path.
        if (rowAt(row).entry.path != path)
            continue;
        const QString url = thumb(rowAt(row).entry);
        if (rowAt(row).thumbnail == url)
            continue;
        FolderEntryRow next = rowAt(row);
        next.thumbnail = url;
        updateRow(row, next);
    }
}

void FolderEntryModel::markPlaying(
    const std::function<std::pair<bool, bool>(const FolderEntry &)> &mark)
{
    for (int at = 0; at < count(); ++at) {
        const FolderEntryRow &row = rowAt(at);
        if (row.entry.isDir)
            continue;
        const auto [current, playing] = mark(row.entry);
        // Rows whose marks stay the same are skipped, so a track change updates just the rows it
        // affects.
        if (current == row.current && playing == row.playing)
            continue;
        FolderEntryRow next = row;
        next.current = current;
        next.playing = playing;
        updateRow(at, next);
    }
}

ContentItem FolderEntryModel::folderContentItem(const FolderEntry &entry, const QString &thumbnail)
{
    // Folders and files both become an album card with the path as id. An empty thumbnail turns
    // into no picture at all, not an empty address.
    return ContentItem{.kind = ContentItemKind::album,
        .id = entry.path,
        .title = entry.name,
        .subtitle = QString(),
        .imageUrl = thumbnail.isEmpty() ? std::nullopt : std::optional<QString>(thumbnail)};
}

// Keeps the order of the rows, so the entry at position n here is the row whose fileIndex is n.
QList<FolderEntry> FolderEntryModel::files() const
{
    QList<FolderEntry> found;
    for (const FolderEntryRow &row : rows()) {
        if (!row.entry.isDir)
            found.append(row.entry);
    }
    return found;
}

} // namespace orvia

#include "moc_folder_entry_model.cpp"
