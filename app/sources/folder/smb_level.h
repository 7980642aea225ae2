#pragma once

#include "models/folder_entry.h"

#include <QList>
#include <QString>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace orvia {

struct SmbNativeEntry;

// One level of an SMB listing: a host's shares or the entries of one folder of a share, in
// the order shown. A folder may hold a hundred thousand files, so the level keeps only each
// entry's name (all of them in one text) and whether it is a folder; the share and the folder
// are kept once. Each entry is made whole (its path, shown name, extension and record) when it
// is asked for, and is the entry the listing would have held.
//
// Copies share the level; a part of it (first(), where()) shares it too and keeps only the
// places of its entries.
class SmbLevel
{
public:
    SmbLevel() = default;

    // The shares of a host (administrative "$" shares left out), by their shown names.
    [[nodiscard]] static SmbLevel shares(const QList<SmbNativeEntry> &native);
    // The entries of the folder `relative` (empty: the share's own) of `share`: folders first,
    // then by their shown names; with `extensions`, files only of those (never pictures, never
    // without an extension).
    [[nodiscard]] static SmbLevel folder(const QList<SmbNativeEntry> &native, const QString &share,
        const QString &relative, const QStringList &extensions);

    [[nodiscard]] qsizetype size() const { return m_all ? count() : m_rows.size(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    // The entry at `i` (0 <= i < size()). A folder's record holds "smbRoot" and "smbRel" (a
    // share's also "isShareRoot"); a file's is empty.
    [[nodiscard]] FolderEntry at(qsizetype i) const;
    [[nodiscard]] FolderEntry first() const { return at(0); }
    [[nodiscard]] FolderEntry last() const { return at(size() - 1); }
    // The name shown of the entry at `i` and whether it is a folder, without making it.
    [[nodiscard]] QString name(qsizetype i) const;
    [[nodiscard]] bool isDir(qsizetype i) const;

    // The first `n` entries (all when there are fewer).
    [[nodiscard]] SmbLevel first(qsizetype n) const;
    // The entries whose place `keep` keeps, in order.
    [[nodiscard]] SmbLevel where(const std::function<bool(qsizetype)> &keep) const;
    // Every entry, made now.
    [[nodiscard]] QList<FolderEntry> toList() const;

    // Whether both are the same level, whole, without comparing their entries.
    [[nodiscard]] bool isSharedWith(const SmbLevel &other) const
    {
        return m_level == other.m_level && m_all && other.m_all;
    }

    friend bool operator==(const SmbLevel &a, const SmbLevel &b);

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FolderEntry;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = FolderEntry;

        const_iterator() = default;
        const_iterator(const SmbLevel *listing, qsizetype at) : m_listing(listing), m_at(at) { }
        FolderEntry operator*() const { return m_listing->at(m_at); }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b)
        {
            return a.m_at == b.m_at;
        }

    private:
        const SmbLevel *m_listing = nullptr;
        qsizetype m_at = 0;
    };

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

    // What copies share (opaque).
    struct Level;

private:
    [[nodiscard]] qsizetype count() const;
    // The place in the level of the entry at `i`.
    [[nodiscard]] qsizetype placeOf(qsizetype i) const { return m_all ? i : m_rows.at(i); }

    std::shared_ptr<const Level> m_level;
    // The places of a part's entries; unused while the listing is the whole level.
    QList<qsizetype> m_rows;
    bool m_all = true;
};

} // namespace orvia
