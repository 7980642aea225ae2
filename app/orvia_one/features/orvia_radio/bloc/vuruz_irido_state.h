#pragma once

#include "models/radio_records.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

enum class VuruzIridoStatus { loading, loaded, error };

// The screen's tabs, in the tab bar's order: a tab's index is its position.
enum class VuruzIridoTab { home, explore, my };
inline constexpr int VuruzIridoTabCount = 3;

// What the VuruzIrido screen shows. Immutable: every change is a copy; equal when every field
// is.
struct VuruzIridoState
{
    VuruzIridoStatus status = VuruzIridoStatus::loading;
    // The home lists by section key; after a load it holds all five keys.
    QMap<QString, QList<RadioChannel>> sections = {};
    QList<RadioChannel> myChannels = {};
    int myChannelPage = 0; // the next page of own channels
    bool myChannelsHasMore = false;
    bool myChannelsLoadingMore = false;
    // The last read of the first own page failed: the my tab says so, with a Retry.
    bool myChannelsFailed = false;
    QList<RadioCategory> exploreCategories = {};
    bool editing = false;
    QSet<qint64> selectedIds = {};
    VuruzIridoTab selectedTab = VuruzIridoTab::home;

    // Every field that is given replaces the current one.
    struct Patch
    {
        std::optional<VuruzIridoStatus> status = {};
        std::optional<QMap<QString, QList<RadioChannel>>> sections = {};
        std::optional<QList<RadioChannel>> myChannels = {};
        std::optional<int> myChannelPage = {};
        std::optional<bool> myChannelsHasMore = {};
        std::optional<bool> myChannelsLoadingMore = {};
        std::optional<bool> myChannelsFailed = {};
        std::optional<QList<RadioCategory>> exploreCategories = {};
        std::optional<bool> editing = {};
        std::optional<QSet<qint64>> selectedIds = {};
        std::optional<VuruzIridoTab> selectedTab = {};
    };
    [[nodiscard]] VuruzIridoState copyWith(Patch patch) const;

    // Loading with no section yet.
    [[nodiscard]] bool isInitialLoading() const;
    // The list under `key`, or none.
    [[nodiscard]] QList<RadioChannel> section(const QString &key) const;
    // Own channels exist and every one is selected.
    [[nodiscard]] bool allSelected() const;

    friend bool operator==(const VuruzIridoState &, const VuruzIridoState &) = default;
};

} // namespace orvia
