/*
 * Copies, queries and compares the radio screen's state. Changes go through copyWith, which
 * patches a copy, and the queries derive their answers from the stored lists on each call, so
 * nothing derived can go stale. A new field has to be added to the patch, to copyWith and to the
 * equality.
 */
#include "orvia_one/features/radio/bloc/radio_state.h"

#include "core/state_patch.h"

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// RadioChItem's own equality leaves the country out; the state's does not.
bool sameChannels(const QList<RadioChItem> &a, const QList<RadioChItem> &b)
{
    // With both end iterators given, lists of different length compare unequal instead of being
    // read past the end.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const RadioChItem &x, const RadioChItem &y) {
            return x == y && x.country() == y.country();
        });
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::sameChannels;

RadioState RadioState::copyWith(Patch patch) const
{
    RadioState next = *this;
    take(next.status, patch.status);
    take(next.countries, patch.countries);
    take(next.selectedCountryId, patch.selectedCountryId);
    take(next.countryChannels, patch.countryChannels);
    take(next.favorites, patch.favorites);
    take(next.userChannels, patch.userChannels);
    take(next.countryLoading, patch.countryLoading);
    take(next.countryChannelsFailed, patch.countryChannelsFailed);
    // The state's own field is optional too, so it is assigned whole. An absent token in the patch
    // means keep, so a patch cannot clear it.
    if (patch.deviceToken)
        next.deviceToken = std::move(patch.deviceToken);
    take(next.editing, patch.editing);
    take(next.selectedUrls, patch.selectedUrls);
    take(next.selectedTab, patch.selectedTab);
    return next;
}

bool RadioState::isInitialLoading() const
{
    // Own channels are not looked at: a state holding only those still counts as initial loading.
    return status == RadioStatus::Loading && countries.isEmpty() && favorites.isEmpty();
}

bool RadioState::hasLoadedContent() const
{
    return !countries.isEmpty() || !favorites.isEmpty();
}

std::optional<RadioCountry> RadioState::selectedCountry() const
{
    for (const RadioCountry &country : countries) {
        // An empty or unknown id matches no listed country and gives nothing, so callers must
        // handle that case.
        if (country.countryID == selectedCountryId)
            return country;
    }
    return std::nullopt;
}

QList<RadioChItem> RadioState::selectedChannels() const
{
    QList<RadioChItem> chosen;
    // Walks the channels rather than the URL set, which has no order. A selected URL whose channel
    // is gone adds nothing, and two channels sharing a selected URL are both returned.
    for (const RadioChItem &channel : userChannels) {
        if (selectedUrls.contains(channel.radioUrl()))
            chosen.append(channel);
    }
    return chosen;
}

bool RadioState::allSelected() const
{
    // An empty own list does not count as all selected, although both sizes are zero.
    return !userChannels.isEmpty() && selectedUrls.size() == userChannels.size();
}

bool operator==(const RadioState &a, const RadioState &b)
{
    // The three channel lists go through sameChannels, so a change of country alone still makes
    // two states differ.
    return a.status == b.status && a.countries == b.countries
        && a.selectedCountryId == b.selectedCountryId
        && sameChannels(a.countryChannels, b.countryChannels)
        && sameChannels(a.favorites, b.favorites) && sameChannels(a.userChannels, b.userChannels)
        && a.countryLoading == b.countryLoading
        && a.countryChannelsFailed == b.countryChannelsFailed && a.deviceToken == b.deviceToken
        && a.editing == b.editing && a.selectedUrls == b.selectedUrls
        && a.selectedTab == b.selectedTab;
}

} // namespace orvia
