#pragma once

#include "models/radio_records.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_state.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvia {

// The filter of the all-channel list: each id empty when it does not apply.
struct VuruzIridoFilter
{
    QString genreId = {};
    QString regionId = {};
    QString languageId = {};

    friend bool operator==(const VuruzIridoFilter &, const VuruzIridoFilter &) = default;
};

// The route value of "/vuruzirido/all": one home section's list or a filtered list of every
// channel, under a title. As a route extra it is the map {"sectionKey", "genreId", "regionId",
// "languageId", "title"} (absent keys: not given).
struct VuruzIridoAllExtra
{
    std::optional<QString> sectionKey = {};
    std::optional<VuruzIridoFilter> filter = {};
    QString title = {};

    [[nodiscard]] QVariant toVariant() const;
    [[nodiscard]] static VuruzIridoAllExtra fromVariant(const QVariant &extra);

    friend bool operator==(const VuruzIridoAllExtra &, const VuruzIridoAllExtra &) = default;
};

// The route value of "/vuruzirido/category": a kind of category ("region" or "language")
// below a parent (empty: the top), under a title. As a route extra: {"kind", "parentId",
// "title"}.
struct VuruzIridoCategoryExtra
{
    QString kind = {};
    QString parentId = {};
    QString title = {};

    [[nodiscard]] QVariant toVariant() const;
    [[nodiscard]] static VuruzIridoCategoryExtra fromVariant(const QVariant &extra);

    friend bool operator==(const VuruzIridoCategoryExtra &, const VuruzIridoCategoryExtra &)
        = default;
};

// The route value of "/vuruzirido/country": one country, under a title. As a route extra:
// {"countryId", "title"}.
struct VuruzIridoCountryDetailExtra
{
    QString countryId = {};
    QString title = {};

    [[nodiscard]] QVariant toVariant() const;
    [[nodiscard]] static VuruzIridoCountryDetailExtra fromVariant(const QVariant &extra);

    friend bool operator==(
        const VuruzIridoCountryDetailExtra &, const VuruzIridoCountryDetailExtra &)
        = default;
};

// Where a tile of the explore tab leads: the route and its extra.
struct VuruzIridoRoute
{
    QString location = {};
    QVariant extra = {};
};

// Whether the page's load failed before any section came: the home tab says so with a retry.
[[nodiscard]] bool vuruzIridoLoadFailed(const VuruzIridoState &state);
// The home sections shown, in the order of VuruzIridoBloc::sections(): the member's own lists
// ("recent", "favorite") while signed in, even empty; the others while they hold channels. None
// after a failed load (vuruzIridoLoadFailed): the member's lists were not read either.
[[nodiscard]] QStringList vuruzIridoVisibleSections(const VuruzIridoState &state, bool signedIn);

// The explore tab's tiles: Country, Language, then the genres.
[[nodiscard]] QList<RadioCategory> vuruzIridoExploreTiles(const QList<RadioCategory> &genres);
[[nodiscard]] VuruzIridoRoute vuruzIridoExploreTarget(const RadioCategory &tile);
// A row of a category list: a language's or a country's region's channels, or a country.
[[nodiscard]] VuruzIridoRoute vuruzIridoCategoryTarget(
    const VuruzIridoCategoryExtra &list, const RadioCategory &row);
// The channels of one region (a chip of the country screen, or its stations' view-all with
// the country's id).
[[nodiscard]] VuruzIridoRoute vuruzIridoRegionChannels(
    const QString &regionId, const QString &title);
// The country screen's regions view-all.
[[nodiscard]] VuruzIridoRoute vuruzIridoCountryRegions(
    const QString &countryId, const QString &title);
// The view-all of a home section.
[[nodiscard]] VuruzIridoRoute vuruzIridoSectionViewAll(const QString &key, const QString &title);

} // namespace orvia
