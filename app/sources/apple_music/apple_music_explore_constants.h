#pragma once

#include "models/content_item.h"

#include <QList>
#include <QStringList>

// The fixed data of the Apple Music explore tab.
namespace orvia::apple_music_explore {

// The genre id of the explore charts (all genres) and how many entries each chart asks for.
inline constexpr const char *ChartGenre = "34";
inline constexpr int ChartLimit = 50;
// How many chart playlists of each list the explore tab shows.
inline constexpr int ChartPlaylistPreview = 25;
// How many genre chips there are.
inline constexpr int GenreCount = 37;

// The genre chips, in their order: kind category, id "apple-music-genre:" + the curator id,
// titled by the genre; raw holds "genre", "id" (and "etcId" where there is one), "source"
// "APPLE_MUSIC" and "_viewAllPath" "applemusiccurator/" + the curator id. Made anew each call.
[[nodiscard]] QList<ContentItem> genreItems();

// The catalogue playlists of the city charts and of the country charts, in their order.
[[nodiscard]] const QStringList &cityChartPlaylistIds();
[[nodiscard]] const QStringList &countryChartPlaylistIds();

} // namespace orvia::apple_music_explore
