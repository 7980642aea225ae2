#pragma once

#include <QCoroTask>
#include <QStringList>

namespace orvia {

class OrviaPreferences;

// The recent queries of the search fields, newest first: at most 100, no two equal, kept as a
// JSON array under "search.recentQueries". Turning the history off keeps the saved queries; it
// only stops new ones being added.
class SearchHistoryStore
{
public:
    static constexpr int MaxQueries = 100;

    explicit SearchHistoryStore(OrviaPreferences &preferences);

    // Empty when nothing is saved or the saved text is not a JSON array; non-text elements are
    // dropped.
    [[nodiscard]] QStringList load() const;
    // The trimmed query first, an equal earlier entry dropped; nothing when the history is off
    // or the query is blank.
    QCoro::Task<> add(const QString &query) const;
    // Every entry equal to `query` as given (not trimmed).
    QCoro::Task<> remove(const QString &query) const;
    QCoro::Task<> clear() const;
    QCoro::Task<> setEnabled(bool enabled) const;
    // True when never set.
    [[nodiscard]] bool isEnabled() const;

private:
    QCoro::Task<> store(const QStringList &queries) const;

    OrviaPreferences *m_preferences;
};

} // namespace orvia
