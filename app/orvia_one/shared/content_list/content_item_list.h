#pragma once

#include "models/content_item.h"

#include <QCoroTask>

#include <QList>
#include <QSet>
#include <QString>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>

namespace orvia {

// The items a content list holds, compact when they came as a long page. A packed page is
// written once into one block: each item as MessagePack (its kind, id, texts, picture and
// record) beside an entry with what the list reads of every item (its kind, absolute index and
// selection key), so that a list of 200,000 albums holds some 300 bytes an album instead of a
// ContentItem and its record's tree, and an item is decoded only when at() reads it. Items
// added one by one are kept as they are.
//
// Copies share the blocks: a copy, mid() and an append of another list cost their runs, not
// their items. A record read back from a block is the record packed, but for a non-negative
// integer made in code, which reads back unsigned, as it does when parsed from an answer.
class ContentItemList
{
public:
    ContentItemList() = default;
    // `items` as they are, not packed.
    ContentItemList(QList<ContentItem> items); // NOLINT(google-explicit-constructor)
    ContentItemList(std::initializer_list<ContentItem> items)
        : ContentItemList(QList<ContentItem>(items))
    { }

    // `items` packed into one block: some microseconds an item, work for a worker thread.
    [[nodiscard]] static ContentItemList packed(const QList<ContentItem> &items);
    // A page as a list holds it: packed on the records' thread when it has PackedPageItems
    // items or more, else as it is (the hand-over would cost more than the items).
    [[nodiscard]] static QCoro::Task<ContentItemList> heldPage(QList<ContentItem> items);
    static constexpr qsizetype PackedPageItems = 200;

    [[nodiscard]] qsizetype size() const { return m_ends.isEmpty() ? 0 : m_ends.last(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }

    // The item at `position` (0 <= position < size()), decoded when it is packed.
    [[nodiscard]] ContentItem at(qsizetype position) const;
    [[nodiscard]] ContentItem first() const { return at(0); }
    [[nodiscard]] ContentItem last() const { return at(size() - 1); }
    // What contentListIdx(), contentSelectionKey() and the kind give for the item at
    // `position`, read without decoding it.
    [[nodiscard]] std::optional<qint64> idxAt(qsizetype position) const;
    [[nodiscard]] QString keyAt(qsizetype position) const;
    [[nodiscard]] ContentItemKind kindAt(qsizetype position) const;

    void append(const ContentItem &item);
    void append(const ContentItemList &items);
    void insert(qsizetype position, const ContentItemList &items);
    void remove(qsizetype position, qsizetype count = 1);
    void replace(qsizetype position, const ContentItem &item);
    // `length` items from `position` on, to the end when negative; sharing the blocks.
    [[nodiscard]] ContentItemList mid(qsizetype position, qsizetype length = -1) const;

    // Every item decoded.
    [[nodiscard]] QList<ContentItem> toList() const;
    // The item at `position` equals `other`'s at `otherPosition`: without decoding either when
    // both are one item of one block.
    [[nodiscard]] bool sameItemAt(
        qsizetype position, const ContentItemList &other, qsizetype otherPosition) const;
    // The item at `position` is `other`'s at `otherPosition` itself, held once for both.
    [[nodiscard]] bool isSameStoredItem(
        qsizetype position, const ContentItemList &other, qsizetype otherPosition) const;
    // The list begins with the items of `prefix`.
    [[nodiscard]] bool startsWith(const ContentItemList &prefix) const;
    // Both are the same share of the same items: a copy of one list, neither changed since.
    [[nodiscard]] bool sharesItemsWith(const ContentItemList &other) const
    {
        return m_runs.constData() == other.m_runs.constData() && size() == other.size();
    }

    // Reads the items in order, decoding each as it is reached.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ContentItem;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = ContentItem;

        const_iterator() = default;
        [[nodiscard]] ContentItem operator*() const { return m_list->at(m_position); }
        const_iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_position;
            return before;
        }
        friend bool operator==(const const_iterator &, const const_iterator &) = default;

    private:
        friend class ContentItemList;
        const_iterator(const ContentItemList *list, qsizetype position)
            : m_list(list), m_position(position)
        { }

        const ContentItemList *m_list = nullptr;
        qsizetype m_position = 0;
    };
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }
    [[nodiscard]] const_iterator cbegin() const { return begin(); }
    [[nodiscard]] const_iterator cend() const { return end(); }

    // The same items in the same order, packed or not.
    friend bool operator==(const ContentItemList &a, const ContentItemList &b);

    struct Block;

private:
    friend class ContentKeySet;

    // `count` items of `block` from its item `first` on.
    struct Run
    {
        std::shared_ptr<const Block> block;
        qsizetype first = 0;
        qsizetype count = 0;
    };

    // `count` items of `a` from `aFrom` equal those of `b` from `bFrom`; the spans both share
    // from one block are equal without being read.
    [[nodiscard]] static bool equalSpans(const ContentItemList &a, qsizetype aFrom,
        const ContentItemList &b, qsizetype bFrom, qsizetype count);
    // The run that holds `position`, and the position's place in that run's block.
    [[nodiscard]] std::pair<const Run *, qsizetype> find(qsizetype position) const;
    // Splits the run holding `position` so that a run starts there; answers that run's index
    // (the run count when `position` is size()).
    qsizetype splitAt(qsizetype position);
    void addRun(qsizetype at, Run run);
    void noteEnds();

    QList<Run> m_runs;
    // The position after each run's last item.
    QList<qsizetype> m_ends;
};

// The selection keys of a list's items, for telling whether an item is held. A packed item's
// key is read in place from its block, which the set keeps: the keys of 200,000 albums cost
// their set's slots, not a string each.
class ContentKeySet
{
public:
    // The keys of every item of `items`.
    [[nodiscard]] static ContentKeySet of(const ContentItemList &items);

    [[nodiscard]] bool contains(const QString &key) const { return m_keys.contains(key); }
    void insert(QString key) { m_keys.insert(std::move(key)); }
    // The key of the item at `position` of `items`.
    void insertKeyOf(const ContentItemList &items, qsizetype position);
    [[nodiscard]] qsizetype size() const { return m_keys.size(); }

private:
    // Declared before the keys, so destroyed after them: the blocks whose bytes keys point into.
    QList<std::shared_ptr<const ContentItemList::Block>> m_blocks;
    QSet<QString> m_keys;
};

} // namespace orvia
