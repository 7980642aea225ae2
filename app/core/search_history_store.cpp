#include "core/search_history_store.h"

#include "core/json.h"
#include "core/orvia_preferences.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<> nothingToWrite()
{
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

SearchHistoryStore::SearchHistoryStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

QStringList SearchHistoryStore::load() const
{
    const QString saved
        = m_preferences->getString(PreferenceKeys::SearchRecentQueries).value_or(QString());
    if (saved.isEmpty())
        return {};
    const std::optional<Json> json = parseJson(saved);
    if (!json || !json->is_array())
        return {};
    QStringList queries;
    for (const Json &element : *json) {
        if (const auto text = stringValue(element))
            queries.append(*text);
    }
    return queries;
}

QCoro::Task<> SearchHistoryStore::add(const QString &query) const
{
    const QString trimmed = query.trimmed();
    if (!isEnabled() || trimmed.isEmpty())
        return ORVIA_UNIT::nothingToWrite();
    QStringList queries{trimmed};
    const QStringList saved = load();
    for (const QString &entry : saved) {
        if (entry != trimmed)
            queries.append(entry);
    }
    return store(queries.mid(0, MaxQueries));
}

QCoro::Task<> SearchHistoryStore::remove(const QString &query) const
{
    QStringList queries = load();
    queries.removeAll(query);
    return store(queries);
}

QCoro::Task<> SearchHistoryStore::clear() const
{
    return store({});
}

QCoro::Task<> SearchHistoryStore::setEnabled(bool enabled) const
{
    return ignoreWriteResult(m_preferences->setBool(PreferenceKeys::SearchHistoryEnabled, enabled));
}

bool SearchHistoryStore::isEnabled() const
{
    return m_preferences->getBool(PreferenceKeys::SearchHistoryEnabled, true);
}

QCoro::Task<> SearchHistoryStore::store(const QStringList &queries) const
{
    return ignoreWriteResult(
        m_preferences->setString(PreferenceKeys::SearchRecentQueries, toJsonText(Json(queries))));
}

} // namespace orvia
