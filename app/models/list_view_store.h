#pragma once

#include "models/tidal_my_collection_sort.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class OrviaPreferences;

// How the content lists are shown, sorted and filtered: list or grid, the sort choices, the
// album and genre filters, the recent-section toggles and Tidal's collection filters.
// Stateless: every call goes to the preference store, which answers reads from memory.
class ListViewStore
{
public:
    explicit ListViewStore(OrviaPreferences &preferences);

    [[nodiscard]] bool listMode() const;
    QCoro::Task<bool> setListMode(bool listMode) const;
    [[nodiscard]] bool detailVideoListMode() const;
    QCoro::Task<bool> setDetailVideoListMode(bool listMode) const;
    [[nodiscard]] bool trackSortToggle() const;
    QCoro::Task<bool> setTrackSortToggle(bool on) const;
    // Default 0.
    [[nodiscard]] int favoriteSortIndex() const;
    QCoro::Task<bool> setFavoriteSortIndex(int index) const;
    // Default 1.
    [[nodiscard]] int musicAlbumSortIndex() const;
    QCoro::Task<bool> setMusicAlbumSortIndex(int index) const;
    // Default 0.
    [[nodiscard]] int qobuzReleaseSortIndex() const;
    QCoro::Task<bool> setQobuzReleaseSortIndex(int index) const;
    // Five ids (sort, order, file type, bit depth, sample rate) joined with "|".
    [[nodiscard]] std::optional<QString> musicAlbumFilter() const;
    QCoro::Task<bool> setMusicAlbumFilter(QString filter) const;
    // The ids chosen in one screen's genre filter, joined with ",".
    [[nodiscard]] std::optional<QString> genreFilterSelection(const QString &screenKey) const;
    QCoro::Task<bool> setGenreFilterSelection(QString screenKey, QString value) const;
    [[nodiscard]] std::optional<QString> recentToggleSelection(const QString &sectionKey) const;
    QCoro::Task<bool> setRecentToggleSelection(QString sectionKey, QString id) const;
    // Always three, for the Defaults, Album and Track slots.
    [[nodiscard]] QList<TidalMyCollectionFilter> tidalMyCollectionFilters() const;
    [[nodiscard]] TidalMyCollectionFilter tidalMyCollectionFilter(
        TidalMyCollectionSortSlot slot) const;
    // Replaces the filter of its slot.
    QCoro::Task<bool> setTidalMyCollectionFilter(TidalMyCollectionFilter filter) const;
    // Default "NAME_ASC".
    [[nodiscard]] QString vuruzIridoChannelSort() const;
    QCoro::Task<bool> setVuruzIridoChannelSort(QString sort) const;

private:
    OrviaPreferences *m_preferences;
};

} // namespace orvia
