#pragma once

#include <QHash>
#include <QString>

#include <deque>

namespace orvia {

// A small cache of values kept for one owner (an account) and at most `capacity` entries:
// the oldest entry goes first when a new one would pass the bound, and every entry goes when
// the owner changes (a sign-out or another account). For continuation links and cursors that
// would otherwise grow for as long as the program runs and outlive the account they came from.
template<class Key, class Value>
class BoundedCache
{
public:
    explicit BoundedCache(qsizetype capacity) : m_capacity(capacity > 0 ? capacity : 1) { }

    // Forgets every entry when `owner` is not the one they were kept for.
    void keepFor(const QString &owner)
    {
        if (owner == m_owner)
            return;
        clear();
        m_owner = owner;
    }

    [[nodiscard]] const Value *find(const Key &key) const
    {
        const auto found = m_values.constFind(key);
        return found == m_values.cend() ? nullptr : &found.value();
    }

    // Replaces the value of a key kept, else keeps it as the newest entry.
    void insert(const Key &key, Value value)
    {
        const auto found = m_values.find(key);
        if (found != m_values.end()) {
            found.value() = std::move(value);
            return;
        }
        m_values.insert(key, std::move(value));
        m_order.push_back(key);
        while (qsizetype(m_order.size()) > m_capacity) {
            m_values.remove(m_order.front());
            m_order.pop_front();
        }
    }

    void clear()
    {
        m_values.clear();
        m_order.clear();
    }

    [[nodiscard]] qsizetype size() const { return m_values.size(); }
    [[nodiscard]] qsizetype capacity() const { return m_capacity; }

private:
    qsizetype m_capacity;
    QString m_owner;
    QHash<Key, Value> m_values;
    std::deque<Key> m_order; // oldest first
};

} // namespace orvia
