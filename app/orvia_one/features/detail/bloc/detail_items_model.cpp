/*
 * Turns a detail page's items into the flat list its view draws, and answers what a tap on a row
 * hands to the page. New inputs pick one form from the first row, a complete row list is built for
 * that form, and the model then changes only from the first row that differs. Beside the rows it
 * keeps a sibling list, and a row's index counts in that list rather than in the model, because
 * disc headers take up model rows without being items. Rows, siblings and form must therefore stay
 * in step, which is why a single setter replaces them all.
 */
#include "orvia_one/features/detail/bloc/detail_items_model.h"

#include "orvia_one/shared/content/cards/content_raw_reads.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The kind is read from the first row alone, so a mixed list follows its first item. A video whose
// source is not "VIDEO" gives Videos, or Rows in list mode; an album gives Cards even in list
// mode.
DetailItemsForm detailItemsFormFor(const DetailItemsInputs &inputs)
{
    if (inputs.rows.isEmpty())
        return DetailItemsForm::Rows;
    const ContentItem &first = inputs.rows.first();
    const bool isVideo = first.kind == ContentItemKind::video;
    const bool libraryVideo = isVideo && contentItemSource(first) == u"VIDEO"_s;
    if (first.kind == ContentItemKind::track || libraryVideo || (isVideo && inputs.listView)) {
        // Videos can reach this branch too, but they stay plain rows: grouping needs a track
        // first, and only then are all the rows examined.
        const bool grouped = inputs.enableMultiAlbum && first.kind == ContentItemKind::track
            && multiAlbumShouldGroup(inputs.providerId, inputs.rows);
        return grouped ? DetailItemsForm::GroupedRows : DetailItemsForm::Rows;
    }
    return isVideo ? DetailItemsForm::Videos : DetailItemsForm::Cards;
}

int DetailItemsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be one of its own rows, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant DetailItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case EntryRole:
        return QVariant::fromValue(row.entry);
    case FaceRole:
        return QVariant::fromValue(row.face);
    case IndexRole:
        return row.index;
    case TrackNumberRole:
        return row.trackNumber;
    case DiscTitleRole:
        return row.discTitle;
    case WorkTitleRole:
        return row.workTitle;
    case ShowDiscIconRole:
        return row.showDiscIcon;
    case ShowViewAllRole:
        return row.showViewAll;
    default:
        return {};
    }
}

QHash<int, QByteArray> DetailItemsModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{EntryRole, "entry"}, {FaceRole, "face"},
        {IndexRole, "siblingIndex"}, {TrackNumberRole, "trackNumber"}, {DiscTitleRole, "discTitle"},
        {WorkTitleRole, "workTitle"}, {ShowDiscIconRole, "showDiscIcon"},
        {ShowViewAllRole, "showViewAll"}};
    return names;
}

QList<DetailItemsModel::Row> DetailItemsModel::build(
    const DetailItemsInputs &inputs, DetailItemsForm form, bool hasDiscViewAll)
{
    QList<Row> rows;
    switch (form) {
    case DetailItemsForm::GroupedRows: {
        const QList<MultiAlbumTrackEntry> entries
            = buildMultiAlbumTrackEntries(inputs.providerId, inputs.trackCompare, inputs.rows);
        // Track numbers are looked up by position, so the items are first collected in grouped
        // order without headers. With a header, two tracks, a header and a track, the last track
        // is model row 4 but position 2 here.
        QList<ContentItem> grouped;
        for (const MultiAlbumTrackEntry &entry : entries) {
            if (!entry.isHeader && entry.item)
                grouped.append(*entry.item);
        }
        for (const MultiAlbumTrackEntry &entry : entries) {
            Row row;
            if (entry.isHeader) {
                row.entry = Entry::DiscHeader;
                row.discTitle = entry.discTitle.value_or(QString());
                row.workTitle = entry.workTitle.value_or(QString());
                // A header that carries only a work title gets no disc icon; a disc title that is
                // present but empty still counts.
                row.showDiscIcon = entry.showDiscIcon && entry.discTitle.has_value();
                row.discTracks = entry.discTracks;
                row.showViewAll = hasDiscViewAll && entry.isDiscHeader && entry.discTitle
                    && !entry.discTracks.isEmpty();
            } else if (entry.item) {
                row.face = ContentItemFace::of(*entry.item);
                row.index = entry.index.value_or(0);
                if (inputs.showTrackNumber)
                    row.trackNumber = albumTrackSlotNumber(grouped, row.index);
            } else {
                // An entry with neither header nor item was also left out of the collected items,
                // so skipping it keeps positions aligned.
                continue;
            }
            rows.append(row);
        }
        break;
    }
    case DetailItemsForm::Rows:
    case DetailItemsForm::Cards:
    case DetailItemsForm::Videos: {
        const Entry entry = form == DetailItemsForm::Rows ? Entry::TrackRow
            : form == DetailItemsForm::Cards              ? Entry::Card
                                                          : Entry::VideoCard;
        for (int i = 0; i < inputs.rows.size(); ++i) {
            Row row;
            row.entry = entry;
            row.face = ContentItemFace::of(inputs.rows.at(i));
            // In the Rows form this position is later used in the full item list, so the window
            // has to be a leading part of that list.
            row.index = i;
            if (entry == Entry::TrackRow && inputs.showTrackNumber)
                row.trackNumber = albumTrackSlotNumber(inputs.rows, i);
            rows.append(row);
        }
        break;
    }
    }
    return rows;
}

void DetailItemsModel::setInputs(const DetailItemsInputs &inputs, bool hasDiscViewAll)
{
    const DetailItemsForm form = detailItemsFormFor(inputs);
    QList<Row> next = build(inputs, form, hasDiscViewAll);
    switch (form) {
    case DetailItemsForm::GroupedRows:
        // Rebuilt from the new rows in display order, headers left out, so that next and previous
        // follow the discs as shown.
        m_siblings.clear();
        for (const Row &row : std::as_const(next)) {
            if (row.entry == Entry::TrackRow)
                m_siblings.append(row.face.item);
        }
        break;
    case DetailItemsForm::Rows:
        // A plain row plays from among every loaded row, not only those the window shows.
        m_siblings = inputs.items;
        break;
    case DetailItemsForm::Cards:
    case DetailItemsForm::Videos:
        m_siblings = inputs.rows;
        break;
    }

    const int before = count();
    int kept = 0;
    // Finds the common prefix. Growing from 50 to 80 unchanged rows keeps 50, removes none and
    // inserts 50 to 79; a change in row 10 of 50 removes 10 to 49 and inserts everything from 10
    // on.
    while (kept < before && kept < next.size() && m_rows.at(kept) == next.at(kept))
        ++kept;
    if (kept < before) {
        beginRemoveRows({}, kept, before - 1);
        m_rows.remove(kept, before - kept);
        endRemoveRows();
    }
    const Form nextForm = Form(int(form));
    // The form switches after the outdated rows are gone and before the new ones arrive, so new
    // rows are never announced under the old form.
    if (nextForm != m_form) {
        m_form = nextForm;
        Q_EMIT formChanged();
    }
    if (kept < next.size()) {
        beginInsertRows({}, kept, int(next.size()) - 1);
        m_rows.append(next.mid(kept));
        endInsertRows();
    }
    // Compared with the count at the start, so replacing 50 rows by 50 others sends no count
    // change.
    if (count() != before)
        Q_EMIT countChanged();
}

std::optional<DetailItemsModel::Tap> DetailItemsModel::tapAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).entry == Entry::DiscHeader)
        return std::nullopt;
    const Row &r = m_rows.at(row);
    return Tap{.item = r.face.item, .index = r.index, .siblings = m_siblings};
}

std::optional<MultiAlbumDiscGroup> DetailItemsModel::discViewAllAt(int row) const
{
    // The flag alone is enough to test: building sets it only on a disc header that has a title
    // and at least one track.
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).showViewAll)
        return std::nullopt;
    const Row &r = m_rows.at(row);
    return MultiAlbumDiscGroup{.title = r.discTitle, .tracks = r.discTracks};
}

} // namespace orvia

#include "moc_detail_items_model.cpp"
