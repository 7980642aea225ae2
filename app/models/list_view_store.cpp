#include "models/list_view_store.h"

#include "core/orvia_preferences.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ListViewStore::ListViewStore(OrviaPreferences &preferences) : m_preferences(&preferences)
{ }

bool ListViewStore::listMode() const
{
    return m_preferences->getBool(PreferenceKeys::ViewListMode);
}

QCoro::Task<bool> ListViewStore::setListMode(bool listMode) const
{
    return m_preferences->setBool(PreferenceKeys::ViewListMode, listMode);
}

bool ListViewStore::detailVideoListMode() const
{
    return m_preferences->getBool(PreferenceKeys::ViewDetailVideoListMode);
}

QCoro::Task<bool> ListViewStore::setDetailVideoListMode(bool listMode) const
{
    return m_preferences->setBool(PreferenceKeys::ViewDetailVideoListMode, listMode);
}

bool ListViewStore::trackSortToggle() const
{
    return m_preferences->getBool(PreferenceKeys::TrackSortToggle);
}

QCoro::Task<bool> ListViewStore::setTrackSortToggle(bool on) const
{
    return m_preferences->setBool(PreferenceKeys::TrackSortToggle, on);
}

int ListViewStore::favoriteSortIndex() const
{
    return int(m_preferences->getInt(PreferenceKeys::FavoriteSortIndex, 0));
}

QCoro::Task<bool> ListViewStore::setFavoriteSortIndex(int index) const
{
    return m_preferences->setInt(PreferenceKeys::FavoriteSortIndex, index);
}

int ListViewStore::musicAlbumSortIndex() const
{
    return int(m_preferences->getInt(PreferenceKeys::MusicAlbumSortIndex, 1));
}

QCoro::Task<bool> ListViewStore::setMusicAlbumSortIndex(int index) const
{
    return m_preferences->setInt(PreferenceKeys::MusicAlbumSortIndex, index);
}

int ListViewStore::qobuzReleaseSortIndex() const
{
    return int(m_preferences->getInt(PreferenceKeys::QobuzReleaseSortIndex, 0));
}

QCoro::Task<bool> ListViewStore::setQobuzReleaseSortIndex(int index) const
{
    return m_preferences->setInt(PreferenceKeys::QobuzReleaseSortIndex, index);
}

std::optional<QString> ListViewStore::musicAlbumFilter() const
{
    return m_preferences->getString(PreferenceKeys::MusicAlbumFilter);
}

QCoro::Task<bool> ListViewStore::setMusicAlbumFilter(QString filter) const
{
    return m_preferences->setString(PreferenceKeys::MusicAlbumFilter, std::move(filter));
}

std::optional<QString> ListViewStore::genreFilterSelection(const QString &screenKey) const
{
    return m_preferences->getString(PreferenceKeys::genreFilter(screenKey));
}

QCoro::Task<bool> ListViewStore::setGenreFilterSelection(QString screenKey, QString value) const
{
    return m_preferences->setString(PreferenceKeys::genreFilter(screenKey), std::move(value));
}

std::optional<QString> ListViewStore::recentToggleSelection(const QString &sectionKey) const
{
    return m_preferences->getString(PreferenceKeys::recentToggleSelection(sectionKey));
}

QCoro::Task<bool> ListViewStore::setRecentToggleSelection(QString sectionKey, QString id) const
{
    return m_preferences->setString(
        PreferenceKeys::recentToggleSelection(sectionKey), std::move(id));
}

QList<TidalMyCollectionFilter> ListViewStore::tidalMyCollectionFilters() const
{
    return TidalMyCollectionSort::decodeList(
        m_preferences->getString(PreferenceKeys::TidalMyCollectionFilter));
}

TidalMyCollectionFilter ListViewStore::tidalMyCollectionFilter(TidalMyCollectionSortSlot slot) const
{
    const auto filters = tidalMyCollectionFilters();
    const auto it = std::find_if(filters.cbegin(), filters.cend(),
        [slot](const auto &filter) { return filter.slot == slot; });
    return it != filters.cend() ? *it : TidalMyCollectionFilter::initial(slot);
}

QCoro::Task<bool> ListViewStore::setTidalMyCollectionFilter(TidalMyCollectionFilter filter) const
{
    QList<TidalMyCollectionFilter> filters = tidalMyCollectionFilters();
    bool replaced = false;
    for (auto &current : filters) {
        if (current.slot == filter.slot) {
            current = filter;
            replaced = true;
        }
    }
    if (!replaced)
        filters.append(filter);
    return m_preferences->setString(
        PreferenceKeys::TidalMyCollectionFilter, TidalMyCollectionSort::encodeList(filters));
}

QString ListViewStore::vuruzIridoChannelSort() const
{
    return m_preferences->getString(PreferenceKeys::VuruzIridoChannelSort).value_or(u"NAME_ASC"_s);
}

QCoro::Task<bool> ListViewStore::setVuruzIridoChannelSort(QString sort) const
{
    return m_preferences->setString(PreferenceKeys::VuruzIridoChannelSort, std::move(sort));
}

} // namespace orvia
