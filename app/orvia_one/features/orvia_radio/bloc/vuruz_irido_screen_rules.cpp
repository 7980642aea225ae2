/*
 * Works out which sections and tiles are shown and where a tap leads, keeping no state between
 * calls. A route pairs a path with a typed extra that toVariant() flattens into a map, and
 * fromVariant() reads the same keys back, so each pair must change together. Several lists share
 * one path: the kind and parent id tell category lists apart, and a section key or a filter tells
 * channel lists apart.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"

#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Each serves as both id and type of a fixed tile. The tile model compares against the same
// literals to pick the icons, so a change here has to be made there too.
const QString CountryId = u"country"_s;
const QString LanguageId = u"language"_s;

bool memberOnly(const QString &key)
{
    return key == u"recent"_s || key == u"favorite"_s;
}

// Keeps an absent key apart from an empty value: the first gives nullopt, the second an empty
// string.
std::optional<QString> textAt(const QVariantMap &map, const QString &key)
{
    if (!map.contains(key))
        return std::nullopt;
    return map.value(key).toString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QVariant VuruzIridoAllExtra::toVariant() const
{
    QVariantMap map{{u"title"_s, title}};
    // Unset parts are left out instead of written empty, because fromVariant() takes the presence
    // of a key as the sign that the part was set.
    if (sectionKey)
        map.insert(u"sectionKey"_s, *sectionKey);
    if (filter) {
        map.insert(u"genreId"_s, filter->genreId);
        map.insert(u"regionId"_s, filter->regionId);
        map.insert(u"languageId"_s, filter->languageId);
    }
    return map;
}

VuruzIridoAllExtra VuruzIridoAllExtra::fromVariant(const QVariant &extra)
{
    // A variant that cannot become a map yields an empty one, and with it an empty title, no
    // section key and no filter.
    const QVariantMap map = extra.toMap();
    VuruzIridoAllExtra out{
        .sectionKey = textAt(map, u"sectionKey"_s), .title = map.value(u"title"_s).toString()};
    // One id is enough to make a filter, and the missing ones become empty strings: a map with
    // only genreId "7" gives the genre "7" with an empty region and language.
    if (map.contains(u"genreId"_s) || map.contains(u"regionId"_s)
        || map.contains(u"languageId"_s)) {
        out.filter = VuruzIridoFilter{.genreId = map.value(u"genreId"_s).toString(),
            .regionId = map.value(u"regionId"_s).toString(),
            .languageId = map.value(u"languageId"_s).toString()};
    }
    return out;
}

QVariant VuruzIridoCategoryExtra::toVariant() const
{
    return QVariantMap{{u"kind"_s, kind}, {u"parentId"_s, parentId}, {u"title"_s, title}};
}

VuruzIridoCategoryExtra VuruzIridoCategoryExtra::fromVariant(const QVariant &extra)
{
    const QVariantMap map = extra.toMap();
    return {.kind = map.value(u"kind"_s).toString(),
        .parentId = map.value(u"parentId"_s).toString(),
        .title = map.value(u"title"_s).toString()};
}

QVariant VuruzIridoCountryDetailExtra::toVariant() const
{
    return QVariantMap{{u"countryId"_s, countryId}, {u"title"_s, title}};
}

VuruzIridoCountryDetailExtra VuruzIridoCountryDetailExtra::fromVariant(const QVariant &extra)
{
    const QVariantMap map = extra.toMap();
    return {.countryId = map.value(u"countryId"_s).toString(),
        .title = map.value(u"title"_s).toString()};
}

bool vuruzIridoLoadFailed(const VuruzIridoState &state)
{
    // An error with sections still in the state does not count, so content loaded earlier stays
    // visible.
    return state.status == VuruzIridoStatus::error && state.sections.isEmpty();
}

QStringList vuruzIridoVisibleSections(const VuruzIridoState &state, bool signedIn)
{
    QStringList shown;
    if (vuruzIridoLoadFailed(state))
        return shown;
    for (const VuruzIridoSectionSpec &spec : VuruzIridoBloc::sections()) {
        // The member sections depend on the sign-in alone and appear even when empty; the others
        // need at least one entry. The order is that of VuruzIridoBloc::sections().
        const bool visible = memberOnly(spec.key) ? signedIn : !state.section(spec.key).isEmpty();
        if (visible)
            shown.append(spec.key);
    }
    return shown;
}

QList<RadioCategory> vuruzIridoExploreTiles(const QList<RadioCategory> &genres)
{
    QList<RadioCategory> tiles{
        {.id = CountryId, .name = u"Country"_s, .imageUrl = {}, .type = CountryId},
        {.id = LanguageId, .name = u"Language"_s, .imageUrl = {}, .type = LanguageId}};
    // The fixed tiles stay in front and exist even without genres: 5 genres give 7 tiles.
    tiles.append(genres);
    return tiles;
}

VuruzIridoRoute vuruzIridoExploreTarget(const RadioCategory &tile)
{
    if (tile.id == CountryId) {
        // The empty parent id marks a list whose rows are countries; vuruzIridoCategoryTarget()
        // relies on it to open a country page.
        return {u"/vuruzirido/category"_s,
            VuruzIridoCategoryExtra{.kind = u"region"_s, .parentId = {}, .title = tile.name}
                .toVariant()};
    }
    if (tile.id == LanguageId) {
        return {u"/vuruzirido/category"_s,
            VuruzIridoCategoryExtra{.kind = u"language"_s, .parentId = {}, .title = tile.name}
                .toVariant()};
    }
    return {u"/vuruzirido/all"_s,
        VuruzIridoAllExtra{.sectionKey = std::nullopt,
            .filter = VuruzIridoFilter{.genreId = tile.id},
            .title = tile.name}
            .toVariant()};
}

VuruzIridoRoute vuruzIridoSectionViewAll(const QString &key, const QString &title)
{
    return {u"/vuruzirido/all"_s,
        VuruzIridoAllExtra{.sectionKey = key, .filter = std::nullopt, .title = title}.toVariant()};
}

VuruzIridoRoute vuruzIridoCategoryTarget(
    const VuruzIridoCategoryExtra &list, const RadioCategory &row)
{
    // Language is tested first, since its list also has an empty parent id and would otherwise
    // fall through to the country page.
    if (list.kind == u"language"_s) {
        return {u"/vuruzirido/all"_s,
            VuruzIridoAllExtra{.filter = VuruzIridoFilter{.languageId = row.id}, .title = row.name}
                .toVariant()};
    }
    // With a parent the rows are regions inside a country and lead straight to channels; without
    // one they are countries.
    if (!list.parentId.isEmpty())
        return vuruzIridoRegionChannels(row.id, row.name);
    return {u"/vuruzirido/country"_s,
        VuruzIridoCountryDetailExtra{.countryId = row.id, .title = row.name}.toVariant()};
}

VuruzIridoRoute vuruzIridoRegionChannels(const QString &regionId, const QString &title)
{
    return {u"/vuruzirido/all"_s,
        VuruzIridoAllExtra{.filter = VuruzIridoFilter{.regionId = regionId}, .title = title}
            .toVariant()};
}

VuruzIridoRoute vuruzIridoCountryRegions(const QString &countryId, const QString &title)
{
    return {u"/vuruzirido/category"_s,
        VuruzIridoCategoryExtra{.kind = u"region"_s, .parentId = countryId, .title = title}
            .toVariant()};
}

} // namespace orvia
