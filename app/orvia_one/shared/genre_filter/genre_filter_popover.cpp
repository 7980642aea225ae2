/*
 * Holds a draft of the filter's selection and sort order and shows it as two cell models. Each tap
 * changes the draft and goes through refresh(), which rebuilds both models and emits changed().
 * Only confirm() hands the selection to the bloc, as a queued event; the sort order is returned to
 * the caller instead.
 */
#include "orvia_one/shared/genre_filter/genre_filter_popover.h"

#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

namespace orvia {

void GenreFilterCellModel::setCells(const QStringList &labels, const QList<bool> &ticked)
{
    // A handful of cells that change together: one reset is simpler than a diff.
    beginResetModel();
    m_labels = labels;
    m_ticked = ticked;
    endResetModel();
}

int GenreFilterCellModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_labels.size());
}

QVariant GenreFilterCellModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case LabelRole:
        return m_labels.at(index.row());
    case TickedRole:
        // value() gives false for a row beyond the ticks, where at() would assert.
        return m_ticked.value(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> GenreFilterCellModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{LabelRole, "label"}, {TickedRole, "ticked"}};
    return names;
}

GenreFilterPopover::GenreFilterPopover(GenreFilterBloc *bloc, QPointF position, QString allLabel,
    QList<SortOption> sortOptions, QString currentSort, QObject *parent)
    : QObject(parent)
    , m_bloc(bloc)
    , m_position(position)
    , m_allLabel(std::move(allLabel))
    , m_sortOptions(std::move(sortOptions))
    , m_selected(bloc ? bloc->state().selectedIds : QStringList())
    , m_sort(std::move(currentSort))
{
    refresh();
}

// Choices are read from the bloc each time, so ones loaded since the last tap appear now. If the
// bloc is gone, only the "all" cell is left.
void GenreFilterPopover::refresh()
{
    const QList<GenreFilterItem> genres
        = m_bloc ? m_bloc->state().genres : QList<GenreFilterItem>();
    QStringList labels{m_allLabel};
    QList<bool> ticked{m_selected.isEmpty()};
    for (const GenreFilterItem &item : genres) {
        labels.append(orviaAppTypeLabel(item.id, item.name));
        ticked.append(m_selected.contains(item.id));
    }
    m_choices.setCells(labels, ticked);
    QStringList sortLabels;
    QList<bool> sortTicked;
    for (const SortOption &option : std::as_const(m_sortOptions)) {
        sortLabels.append(option.label);
        sortTicked.append(option.value == m_sort);
    }
    m_sorts.setCells(sortLabels, sortTicked);
    Q_EMIT changed();
}

void GenreFilterPopover::tapChoice(int row)
{
    const QList<GenreFilterItem> genres
        = m_bloc ? m_bloc->state().genres : QList<GenreFilterItem>();
    // Row 0 is "all", so row 3 is genres.at(2). Other rows out of range change nothing.
    if (row == 0)
        m_selected.clear();
    else if (row > 0 && row <= genres.size())
        m_selected = GenreFilterBloc::toggled(m_selected, genres.at(row - 1).id, genres);
    refresh();
}

void GenreFilterPopover::tapSort(int row)
{
    if (row < 0 || row >= m_sortOptions.size())
        return;
    m_sort = m_sortOptions.at(row).value;
    refresh();
}

void GenreFilterPopover::reset()
{
    m_selected.clear();
    refresh();
}

QString GenreFilterPopover::confirm()
{
    // Once closed, a second confirm() applies nothing, though it still returns the sort order.
    if (m_bloc && m_shown)
        m_bloc->add(GenreFilterApplied{m_selected});
    dismiss();
    return hasSortOptions() ? m_sort : QString();
}

// Only marks the popover closed; the object lives on until its owner deletes it. Repeated calls
// emit nothing.
void GenreFilterPopover::dismiss()
{
    if (!m_shown)
        return;
    m_shown = false;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_genre_filter_popover.cpp"
