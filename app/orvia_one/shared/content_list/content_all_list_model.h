#pragma once

#include "models/content_item.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content_list/content_item_list.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia {

// The rows of a content list, fed by ContentAllBloc on every new state.
//
// A plain list has one row per item. A sparse list (the streamer library's long lists, whose
// items carry their absolute index) has one row per absolute index: the items held, and a
// placeholder row for every index not yet loaded between them, before the first one and, when
// the total is known, after the last, so the scroll bar shows the whole list. A page or a gap
// arriving is then dataChanged on placeholder rows, or rows inserted at their absolute index
// where the list grows; rows are removed only for items that are gone. The model never resets,
// and never moves: a new order is one remove and one insert.
//
// Rows that are one per absolute index (row r stands for index r, as in a sparse list whose
// items' indexes rise) are not stored: only the items' rows are, so that the first page of a
// list of 200,000 holds the rows of its own 1,000 items and lays out none of the others.
class ContentAllListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by ContentAllBloc")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemRole = Qt::UserRole + 1,
        IdRole,
        TitleRole,
        SubtitleRole,
        ImageUrlRole,
        KindRole,
        SelectionKeyRole,
        // The row's absolute index in its source; -1 when the item has none.
        AbsoluteIndexRole,
        // A row that stands for an item not loaded yet.
        PlaceholderRole,
        // The item's selection key is in the delete mode's selection.
        SelectedRole,
        // What the cards draw (ContentItemFace); a default face for a placeholder.
        FaceRole,
    };
    Q_ENUM(Role)

    // No sparse list has more rows than this: placeholders beyond it are left out.
    static constexpr qint64 MaxRows = 2'000'000;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_rowPerIndex ? m_indexRows : m_rows.size()); }

    // Shows `items`; `sparse`: rows by absolute index with placeholders, up to `total` rows
    // when it is known.
    void setItems(const ContentItemList &items, std::optional<int> total, bool sparse);
    // setItems for `items` that are the items shown now, `from` of them, with more after them:
    // only the rows of the new items are inserted (or, in a sparse list, their placeholders
    // filled), so that a page costs its own rows however many are held. Anything else (a held
    // item that changed, an index out of order) goes through setItems.
    void appendItems(
        const ContentItemList &items, qsizetype from, std::optional<int> total, bool sparse);
    // setItems for `items` that are the items shown now with new ones among them, at the rising
    // positions `inserted`, the others being the held ones in their order: in a sparse list
    // whose rows stand for absolute indexes, the new items' placeholder rows are filled and no
    // held item is looked at or compared. Anything else (a new item with no placeholder row, a
    // change of the row count) goes through setItems.
    void insertItems(const ContentItemList &items, const QList<qsizetype> &inserted,
        std::optional<int> total, bool sparse);
    // Lets go of the model's share of its items, so that the list they came from can grow in
    // place instead of being copied; the next setItems or appendItems takes them back. Nothing
    // may read the model in between (a row then reads as a placeholder).
    void releaseItems();

    // Marks the rows whose selection key is in `keys`; only rows whose mark changes are told.
    void setSelection(const QSet<QString> &keys);

    // The row that shows the item at list position `position`; -1 when there is none.
    int rowForPosition(int position) const;
    // The list position of the item a row shows; -1 for a placeholder or no such row.
    int positionForRow(int row) const;
    [[nodiscard]] bool isPlaceholder(int row) const;
    // The list position of the first item shown at `row` or below it; the item count when
    // none is (a row past the end, or only placeholders below).
    [[nodiscard]] int positionAtOrAfterRow(int row) const;
    // The selection key of each row's item, in row order; empty for a placeholder. Kept
    // between calls, and grown by the rows a page fills, so that a page costs its own keys.
    [[nodiscard]] QStringList rowKeys() const;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        int entry = -1; // position in m_items; -1 for a placeholder
        qint64 idx = -1; // the absolute index a sparse row stands for; -1 in a plain list
    };
    struct Key
    {
        qint64 idx = -1;
        QString text = {};
        int repeat = 0;

        friend bool operator==(const Key &, const Key &) = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.idx, key.text, key.repeat);
    }

    [[nodiscard]] static QList<Row> rowsOf(
        const ContentItemList &items, std::optional<int> total, bool sparse);
    // How many rows rowsOf() lays out for `items` when they are one per absolute index (every
    // item has an index, after the one before it, and the placeholders fit MaxRows); none else.
    [[nodiscard]] static std::optional<qint64> indexRowsOf(
        const ContentItemList &items, std::optional<int> total, bool sparse);
    // The row at `row` (0 <= row < count()), however the rows are held.
    [[nodiscard]] Row rowAt(qsizetype row) const;
    // setItems for rows one per index before and after: what the diff by keys does, the keys
    // being the indexes, told by looking at the rows that hold an item only.
    void setIndexRows(const ContentItemList &items, qint64 rows);
    // Rows one per index laid out one by one again, for the steps below that walk them.
    void expandRows();
    [[nodiscard]] static QList<Key> keysOf(const ContentItemList &items, const QList<Row> &rows);
    // Every row of `next` stands for the absolute index the row at its place stands for now.
    [[nodiscard]] bool keepsEveryRow(const QList<Row> &next) const;
    // Every row of `next` up to the count of the rows now is the row at its place now, showing
    // the same item, and more rows follow them.
    [[nodiscard]] bool extendsShownRows(const ContentItemList &items, const QList<Row> &next) const;
    // setItems for rows that all stay where they are: only their contents change.
    void updateRowsInPlace(const ContentItemList &items, const QList<Row> &next);
    // The steps of setItems' diff by keys: the old rows the new list keeps (none unless they
    // keep their order), the removes, the new rows that are kept ones, which of those change
    // what they show, the new items (with the faces that stay), and the inserts.
    [[nodiscard]] static QList<bool> keptOldRows(
        const QList<Key> &oldKeys, const QList<Key> &newKeys);
    void removeRowsNotKept(const QList<bool> &oldKept);
    [[nodiscard]] static QList<bool> keptNewRows(
        const QList<Key> &oldKeys, const QList<bool> &oldKept, const QList<Key> &newKeys);
    [[nodiscard]] QList<bool> changedKeptRows(
        const ContentItemList &items, const QList<Row> &next, const QList<bool> &isKeptNew) const;
    void takeItems(const ContentItemList &items);
    void insertNewRows(const QList<Row> &next, const QList<bool> &isKeptNew);
    void indexEntries();
    // One dataChanged per run of rows marked changed, `changed` starting at row `firstRow`.
    void signalChangedRuns(const QList<bool> &changed, qint64 firstRow = 0);
    // One dataChanged per run of consecutive rows in the rising `rows`.
    void signalChangedRows(const QList<int> &rows);
    // Whether row r stands for absolute index r for every r, and the first index after the
    // last item's: what an append to a sparse list needs to know, computed with the rows. Rows
    // one per index are then let go of, m_indexRows counting them.
    void noteRowShape();
    // After releaseItems(): the items the rows show, from `items` when it begins with them.
    void takeBackReleased(const ContentItemList &items);
    // appendItems' steps for each kind of list; false when the new items do not simply follow
    // the held ones.
    bool appendPlainRows(const ContentItemList &items, qsizetype from);
    bool appendSparseRows(const ContentItemList &items, qsizetype from, std::optional<int> total);
    // The kept row keys, if any, with the rows of `items` from `from` on.
    void noteRowKeys(const ContentItemList &items, qsizetype from);
    bool insertSparseRows(
        const ContentItemList &items, const QList<qsizetype> &inserted, std::optional<int> total);

    // The item at `entry`, decoded; the rows asked for last are kept so.
    [[nodiscard]] const ContentItem &itemAt(int entry) const;

    ContentItemList m_items;
    // Decoded items by entry, at most DecodedRows of them: a few screens of rows.
    static constexpr qsizetype DecodedRows = 512;
    mutable QHash<int, ContentItem> m_decoded;
    // The faces of the rows asked for last, by position in m_items, at most KeptFaces of them:
    // made on first use, as a long list shows a few screens of its rows, and no slot for the
    // others, so that a page of a list of 200,000 items grows no array of them all.
    static constexpr qsizetype KeptFaces = 4096;
    using Faces = QHash<int, std::shared_ptr<const ContentItemFace>>;
    mutable Faces m_faces;
    QSet<QString> m_selection;
    // The rows, but none while they are one per index (m_rowPerIndex).
    QList<Row> m_rows;
    // The row of each item: rising with the positions, so that in rows one per index an item's
    // row is found by a binary search.
    QList<int> m_rowOfEntry;
    // How the rows were last laid out (setItems' `sparse`), and what noteRowShape() found: with
    // m_rowPerIndex, row r stands for index r for every r, m_rows is empty and m_indexRows
    // counts the rows (0 otherwise).
    bool m_sparse = false;
    bool m_rowPerIndex = false;
    qint64 m_indexRows = 0;
    qint64 m_nextIdx = 0;
    // What rowKeys() answered, while the rows stay as they were then or grow by appends and
    // inserts; none once setItems lays them out again.
    mutable std::optional<QStringList> m_rowKeys;
    // releaseItems() let go of this many items; the rows still stand for them.
    std::optional<qsizetype> m_released;
};

} // namespace orvia
