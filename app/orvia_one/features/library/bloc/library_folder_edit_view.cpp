/*
 * Holds a working copy of one folder's name, picture number and items, and sends edits of it
 * through m_in.folders. The item list changes only through setItems(), which rebuilds m_rows, so
 * row numbers from QML index m_items. The coroutines take a QPointer before they await, because
 * the page can be gone when the reply comes, and they touch no member until it is checked.
 * markChanged() collects edits into one flag, which back() passes on as the page's result.
 */
#include "orvia_one/features/library/bloc/library_folder_edit_view.h"

#include "core/detach.h"
#include "resource/app_images.h"
#include "sources/library_folder/library_folders.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LibraryFolderEditViewController::LibraryFolderEditViewController(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_name(m_in.name)
{
    detach(load(), u"libraryFolderEdit.load"_s);
}

LibraryFolderEditViewController::~LibraryFolderEditViewController() = default;

QStringList LibraryFolderEditViewController::thumbnails()
{
    QStringList pictures;
    // Picture numbers start at 1, so number n stands at list index n - 1. The bounds must match
    // the check in chooseThumbnail().
    for (int number = 1; number <= 20; ++number)
        pictures.append(AppImages::libraryTileImage(u"a"_s, number));
    return pictures;
}

QCoro::Task<> LibraryFolderEditViewController::load()
{
    QPointer self(this);
    // Both requests are created before either is awaited, so the second does not wait for the
    // first to finish.
    auto meta = m_in.folders.fetchFolderMeta(m_in.folderId);
    auto page = m_in.folders.fetchFolderContentsWithTotal(
        m_in.folderId, libraryFolderItemKind(m_in.type), 0, ItemPageSize);
    const std::optional<LibraryFolder> folder = co_await std::move(meta);
    const LibraryFolderContentPage contents = co_await std::move(page);
    if (!self)
        co_return;
    // A missing record or an empty name leaves the name the caller passed in.
    if (folder && !folder->name.isEmpty()) {
        m_name = folder->name;
        Q_EMIT nameChanged();
    }
    m_thumbnailIndex = folder ? folder->thumbnailIndex : 1;
    // Cleared before setItems(), whose changed() signal also announces the new loading state and
    // picture number.
    m_loading = false;
    setItems(contents.items);
    // Only a failed item page is reported. A missing record alone passes silently, with picture 1.
    if (contents.failed && m_in.toasts)
        m_in.toasts->showKey(u"load_failed"_s);
}

void LibraryFolderEditViewController::setItems(QList<ContentItem> items)
{
    m_items = std::move(items);
    updateRows();
}

void LibraryFolderEditViewController::updateRows()
{
    const QStringList keys = LibraryItemListModel::keysOf(m_items, &libraryFolderItemId);
    QList<LibraryItemRow> rows;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // Ticks are kept by item id and not by row, so they follow an item when it moves.
        const std::optional<qint64> id = libraryFolderItemId(m_items.at(i));
        rows.append(LibraryItemRow::of(
            m_items.at(i), keys.at(i), id && m_selected.contains(*id), id.has_value()));
    }
    m_rows.setItems(rows);
    Q_EMIT changed();
}

void LibraryFolderEditViewController::markChanged()
{
    // onChanged runs at most once per page. The flag is set before the call, so a callback that
    // reads isChanged() already sees true.
    const bool first = !m_changed;
    m_changed = true;
    if (first && m_in.onChanged)
        m_in.onChanged();
}

void LibraryFolderEditViewController::chooseThumbnail(int number)
{
    if (number < 1 || number > 20)
        return;
    m_thumbnailIndex = number;
    markChanged();
    Q_EMIT changed();
}

void LibraryFolderEditViewController::editName(const QString &text)
{
    const QString cut = text.left(MaximumNameLength);
    // Every edit counts as a change, even when the cut text equals the name already held;
    // nameChanged() is emitted only for a real difference.
    markChanged();
    if (cut != m_name) {
        m_name = cut;
        Q_EMIT nameChanged();
    }
    // A text of 60 characters is cut to 50 and so gives the message too, while 49 gives none.
    if (cut.size() == MaximumNameLength && m_in.toasts)
        m_in.toasts->showKey(u"folder_name_max_length"_s);
}

void LibraryFolderEditViewController::toggle(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    const std::optional<qint64> id = libraryFolderItemId(m_items.at(row));
    if (!id)
        return;
    // QSet::remove() returns false when the id was not there, so one call both tests for a tick
    // and clears it.
    if (!m_selected.remove(*id))
        m_selected.insert(*id);
    updateRows();
}

void LibraryFolderEditViewController::reorder(int from, int to)
{
    detach(moveAndSend(from, to), u"libraryFolderEdit.move"_s);
}

QCoro::Task<> LibraryFolderEditViewController::moveAndSend(int from, int to)
{
    const int count = int(m_items.size());
    // Both places must lie inside the list, and a row dropped where it started sends nothing.
    if (from == to || from < 0 || from >= count || to < 0 || to >= count)
        co_return;
    const std::optional<qint64> id = libraryFolderItemId(m_items.at(from));
    if (!id)
        co_return;
    const QList<ContentItem> before = m_items;
    QList<ContentItem> moved = m_items;
    moved.move(from, to);
    markChanged();
    setItems(moved);
    const bool isTop = to == 0;
    // The target is the item now directly above the moved one, so it must be read from the new
    // order. Moving A from 0 to 2 in A, B, C, D gives B, C, A, D, and the target is C, at index 1;
    // the old order would give B there. At the top there is no such item and 0 is sent.
    const qint64 target = isTop ? 0 : libraryFolderItemId(moved.at(to - 1)).value_or(0);
    QPointer self(this);
    auto sending = m_in.folders.moveFolderContent(m_in.type, m_in.folderId, isTop, *id, target);
    const bool agreed = co_await std::move(sending);
    // An agreed move needs no further work, as the rows have shown the new order since before the
    // request.
    if (!self || agreed)
        co_return;
    if (m_in.toasts)
        m_in.toasts->showKey(u"folder_move_failed"_s);
    // Other moves since this one leave no order to go back to: the cloud's is the one to show.
    if (m_items == moved) {
        setItems(before);
        co_return;
    }
    auto page = m_in.folders.fetchFolderContentsWithTotal(
        m_in.folderId, libraryFolderItemKind(m_in.type), 0, ItemPageSize);
    const LibraryFolderContentPage contents = co_await std::move(page);
    // The page may have gone during this second wait, so self is checked again. If the reading
    // fails too, the rows stay as they are.
    if (self && !contents.failed)
        setItems(contents.items);
}

void LibraryFolderEditViewController::deleteSelected()
{
    if (!m_deleting && !m_selected.isEmpty())
        detach(deleteAndApply(), u"libraryFolderEdit.delete"_s);
}

QCoro::Task<> LibraryFolderEditViewController::deleteAndApply()
{
    if (m_deleting || m_selected.isEmpty())
        co_return;
    // Set before the first await, so a second press is refused by the check above while the
    // request runs.
    m_deleting = true;
    Q_EMIT changed();
    // A copy, because ticks can change during the request, and only the items that were sent may
    // leave the list.
    const QSet<qint64> selected = m_selected;
    QPointer self(this);
    auto removing = m_in.folders.removeFolderContent(
        m_in.type, m_in.folderId, QList<qint64>(selected.begin(), selected.end()));
    const bool agreed = co_await std::move(removing);
    if (!self)
        co_return;
    m_deleting = false;
    if (!agreed) {
        Q_EMIT changed();
        if (m_in.toasts)
            m_in.toasts->showKey(u"folder_content_delete_failed"_s);
        co_return;
    }
    QList<ContentItem> kept;
    // Filters the list as it stands now, so a reordering made during the request is kept. Items
    // without an id were never sent and stay.
    for (const ContentItem &item : std::as_const(m_items)) {
        const std::optional<qint64> id = libraryFolderItemId(item);
        if (!id || !selected.contains(*id))
            kept.append(item);
    }
    // Cleared before setItems(), so that the rows are rebuilt without ticks and its changed()
    // signal covers the selection and m_deleting as well.
    m_selected.clear();
    markChanged();
    setItems(kept);
    if (m_in.toasts)
        m_in.toasts->showKey(u"folder_content_delete_success"_s);
}

void LibraryFolderEditViewController::confirm()
{
    if (!m_saving)
        detach(save(), u"libraryFolderEdit.save"_s);
}

QCoro::Task<> LibraryFolderEditViewController::save()
{
    if (m_saving)
        co_return;
    // Trimmed into a local, which leaves the field's text alone. A name of spaces only counts as
    // empty: it brings the placeholder message and sends nothing.
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        if (m_in.toasts)
            m_in.toasts->showKey(u"folder_name_placeholder"_s);
        co_return;
    }
    m_saving = true;
    Q_EMIT changed();
    QPointer self(this);
    auto saving = m_in.folders.editFolder(m_in.folderId, name, m_thumbnailIndex);
    const bool agreed = co_await std::move(saving);
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
    if (!agreed) {
        if (m_in.toasts)
            m_in.toasts->showKey(u"folder_save_failed"_s);
        co_return;
    }
    // Closing may destroy this controller, so it comes after the last use of its state.
    if (m_in.close)
        m_in.close(true);
}

void LibraryFolderEditViewController::back()
{
    if (m_in.close)
        m_in.close(m_changed);
}

} // namespace orvia

#include "moc_library_folder_edit_view.cpp"
