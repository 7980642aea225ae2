#pragma once

#include "models/radio_records.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

// The radio screen's tabs, in the order the screen shows them: a tab's index is its position.
enum class RadioTab { Favorite, Country, My };
inline constexpr int RadioTabCount = 3;

enum class RadioStatus { Loading, Loaded, Error };

// What the radio screen shows. Immutable: every change is a copy. Equal when every field is,
// the channels' countries included.
struct RadioState
{
    RadioStatus status = RadioStatus::Loading;
    QList<RadioCountry> countries = {};
    QString selectedCountryId = {};
    QList<RadioChItem> countryChannels = {};
    QList<RadioChItem> favorites = {};
    QList<RadioChItem> userChannels = {};
    bool countryLoading = false;
    // The last read of the chosen country's channels failed: the list is not known.
    bool countryChannelsFailed = false;
    // The streamer's radio token of the last fetch; never cleared once set.
    std::optional<QString> deviceToken = {};
    bool editing = false;
    // Stream URLs of the own channels selected in edit mode.
    QSet<QString> selectedUrls = {};
    RadioTab selectedTab = RadioTab::Country;

    // Every field that is given replaces the current one; an absent one keeps it.
    struct Patch
    {
        std::optional<RadioStatus> status = {};
        std::optional<QList<RadioCountry>> countries = {};
        std::optional<QString> selectedCountryId = {};
        std::optional<QList<RadioChItem>> countryChannels = {};
        std::optional<bool> countryChannelsFailed = {};
        std::optional<QList<RadioChItem>> favorites = {};
        std::optional<QList<RadioChItem>> userChannels = {};
        std::optional<bool> countryLoading = {};
        std::optional<QString> deviceToken = {};
        std::optional<bool> editing = {};
        std::optional<QSet<QString>> selectedUrls = {};
        std::optional<RadioTab> selectedTab = {};
    };
    [[nodiscard]] RadioState copyWith(Patch patch) const;

    // Loading with neither countries nor favourites yet.
    [[nodiscard]] bool isInitialLoading() const;
    [[nodiscard]] bool hasLoadedContent() const;
    [[nodiscard]] std::optional<RadioCountry> selectedCountry() const;
    // The own channels whose stream URL is selected, in list order.
    [[nodiscard]] QList<RadioChItem> selectedChannels() const;
    // Compares the number of selected URLs with the number of own channels.
    [[nodiscard]] bool allSelected() const;

    friend bool operator==(const RadioState &a, const RadioState &b);
};

} // namespace orvia
