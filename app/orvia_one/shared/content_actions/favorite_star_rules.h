#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The favourite star of an item (0 … 3; 0: not a favourite) and how a change of it is written
// and announced. The star lives on the maker's cloud as the member's rating; a source that keeps
// favourites of its own is told only when the star crosses between 0 and above 0.
namespace orvia {

class ContentRepository;
class EventController;
class FavoriteRatings;

// `star` limited to 0 … 3.
[[nodiscard]] int clampFavoriteStar(int star);
// The star after one tap: 0, 1, 2, 3, then 0 again (the current star is limited first, so
// -1 gives 1 and 9 gives 0).
[[nodiscard]] int nextFavoriteStar(int star);

// The media type an item's star is kept under on the cloud: the source tag of its raw record
// ("TIDAL", "QOBUZ", "MUSIC", "VIDEO" …; a kind word such as "TRACK" gives way to the source
// of the raw "data" record), "YOUTUBE" for the video service, "UNITED" for a united playlist.
// An item of the maker's cloud takes `providerId` (upper-cased); the empty text when there is
// none, which means the item carries no heart.
[[nodiscard]] QString ratingMediaTypeFor(
    const ContentItem &item, const std::optional<QString> &providerId = std::nullopt);

// Writes `star` to the cloud, then, when `interceptor` keeps favourites of its own for the
// item and the star crosses between 0 and above 0 (`previous` to `star`), adds the item to them
// or removes it. Answers false when that second step failed, else true. A failed cloud write
// throws (and the source is not told); a star of 0 for an item without a cloud rating counts
// as written, and the source is told. `ratings` and `interceptor` must outlive the call;
// `interceptor` may be null.
[[nodiscard]] QCoro::Task<bool> applyFavoriteToggle(ContentItem item, QString mediaType, int star,
    int previous, FavoriteRatings &ratings, ContentRepository *interceptor);
// The star goes to 0 and a source that keeps its own favourite removes it, whatever star the
// item had.
[[nodiscard]] QCoro::Task<bool> removeFavorite(
    ContentItem item, QString mediaType, FavoriteRatings &ratings, ContentRepository *interceptor);

// Tells every screen that shows the item its star now (one ContentFavoriteChangedEvent).
// `platformSynced` false: the source's own favourite could not be updated.
void notifyContentFavoriteChanged(EventController &events, const ContentItem &item,
    const QString &mediaType, int star, bool platformSynced = true);

// Whether an announcement (its item id and item) is about `mine`: by id, by the raw
// "clientKey" (not in the `detail` form, which the detail page uses), and for Qobuz playlists
// by any shared id among the id, raw "id", "clientKey" and "qobuz_id".
[[nodiscard]] bool sameFavoriteTarget(const ContentItem &mine, const QString &eventId,
    const ContentItem &eventItem, bool detail = false);

} // namespace orvia
