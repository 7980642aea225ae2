#include "sources/apple_music/apple_music_explore_constants.h"

#include "core/json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia::apple_music_explore {

namespace {
namespace ORVIA_UNIT {

struct Genre
{
    const char *name;
    const char *curator;
    const char *etc;
};

constexpr Genre Genres[] = {
    {"Classical", "989071074", "976439532"},
    {"Jazz", "976439542", nullptr},
    {"Rock", "976439554", nullptr},
    {"Latin", "1531542847", nullptr},
    {"Chill", "1558256251", nullptr},
    {"Reggae", "976439552", nullptr},
    {"Hits", "1526756058", nullptr},
    {"Urbano Latino", "976439553", nullptr},
    {"Hard Rock", "979231690", nullptr},
    {"Romance", "1558257331", nullptr},
    {"Pop Latino", "976439549", nullptr},
    {"Oldies", "976439547", nullptr},
    {"Worldwide", "976439587", nullptr},
    {"K-Pop", "988658197", nullptr},
    {"Soul/Funk", "976439585", nullptr},
    {"Kids", "976439538", nullptr},
    {"Fitness", "1558256909", nullptr},
    {"Country", "976439534", nullptr},
    {"Alternative", "976439526", nullptr},
    {"Christian", "1482068485", nullptr},
    {"Classic Rock", "976439531", nullptr},
    {"Indie", "976439541", nullptr},
    {"Focus", "1558257095", nullptr},
    {"C-Pop", "1479949880", nullptr},
    {"Americana", "976439527", nullptr},
    {"Blues", "976439528", nullptr},
    {"Party", "1558257035", nullptr},
    {"Pop", "976439548", nullptr},
    {"Hip-Hop", "976439539", nullptr},
    {"African", "988656348", nullptr},
    {"Feel Good", "1558256919", nullptr},
    {"Family", "1555173397", nullptr},
    {"Música Mexicana", "976439544", nullptr},
    {"Metal", "976439543", nullptr},
    {"Film, Tv & Stage", "976439586", nullptr},
    {"Gospel", "1482068827", nullptr},
    {"Wellness", "1558257443", nullptr},
};

static_assert(std::size(Genres) == GenreCount);

} // namespace ORVIA_UNIT
} // namespace

QList<ContentItem> genreItems()
{
    QList<ContentItem> items;
    for (const ORVIA_UNIT::Genre &genre : ORVIA_UNIT::Genres) {
        const QString curator = QString::fromLatin1(genre.curator);
        Json raw = Json::object();
        raw["genre"] = genre.name;
        raw["id"] = genre.curator;
        if (genre.etc)
            raw["etcId"] = genre.etc;
        raw["source"] = "APPLE_MUSIC";
        raw["_viewAllPath"] = toStd(u"applemusiccurator/"_s + curator);
        items.append(ContentItem{.kind = ContentItemKind::category,
            .id = u"apple-music-genre:"_s + curator,
            .title = QString::fromUtf8(genre.name),
            .raw = std::move(raw)});
    }
    return items;
}

const QStringList &cityChartPlaylistIds()
{
    static const QStringList ids{
        u"pl.d6f003a501da4b3c9d33b0c7b8cfa0ae"_s,
        u"pl.b4a7b0c2558941f68b329cde7774139a"_s,
        u"pl.a88b5c26caea48a59484370b6f79c9df"_s,
    };
    return ids;
}

const QStringList &countryChartPlaylistIds()
{
    static const QStringList ids{
        u"pl.d3d10c32fbc540b38e266367dc8cb00c"_s,
        u"pl.606afcbb70264d2eb2b51d8dbcfa6a12"_s,
        u"pl.d25f5d1181894928af76c85c967f8f31"_s,
    };
    return ids;
}

} // namespace orvia::apple_music_explore
