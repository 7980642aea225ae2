/*
 * Works out which media type an item's star is filed under, steps the star, and carries a change
 * through the rating service first and the source's own favourites second. applyFavoriteToggle()
 * compares the caller's previous star with the new one to see whether the source has to hear of
 * it, so the caller must still know the old star. notifyContentFavoriteChanged() then publishes
 * the result, and sameFavoriteTarget() lets a receiver match that event with the item it shows.
 * Nothing is kept between calls: the helpers work from the item and its raw record alone.
 */
#include "orvia_one/shared/content_actions/favorite_star_rules.h"

#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "sources/content_repository.h"
#include "usecases/orvia_rating_use_cases.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isOneOf(const QString &text, std::initializer_list<QLatin1StringView> words)
{
    return std::any_of(
        words.begin(), words.end(), [&text](QLatin1StringView word) { return text == word; });
}

bool isPlaylistLike(ContentItemKind kind)
{
    return kind == ContentItemKind::playlist || kind == ContentItemKind::mix;
}

bool isUnitedPlaylist(const ContentItem &item, const QString &type)
{
    if (!isPlaylistLike(item.kind))
        return false;
    if (type == "UNITED"_L1 || type == "ALL"_L1)
        return true;
    // `type` may by now hold the tag of the wrapped "data" record, so the item's own raw "type" is
    // asked as well.
    const QString rawType = memberText(item.raw, "type").trimmed().toUpper();
    return rawType == "UNITED"_L1 || rawType == "ALL"_L1;
}

bool isQobuzPlaylist(const ContentItem &item)
{
    return isPlaylistLike(item.kind)
        && firstPresentMemberText(item.raw, {"source", "type", "mediaType"}).trimmed().toUpper()
        == "QOBUZ"_L1;
}

QString clientKeyOf(const ContentItem &item)
{
    return memberText(item.raw, "clientKey").trimmed();
}

// The ids a Qobuz playlist is known by; empty, "0" and "null" name nothing.
QSet<QString> qobuzKeys(const ContentItem &item, const QString &extra = {})
{
    QSet<QString> keys;
    const QStringList candidates{item.id.trimmed(), memberText(item.raw, "id").trimmed(),
        clientKeyOf(item), memberText(item.raw, "qobuz_id").trimmed(), extra.trimmed()};
    for (const QString &key : candidates) {
        if (!key.isEmpty() && key != "0"_L1 && key != "null"_L1)
            keys.insert(key);
    }
    return keys;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FavoriteRatings::~FavoriteRatings() = default;

int clampFavoriteStar(int star)
{
    return std::clamp(star, 0, 3);
}

int nextFavoriteStar(int star)
{
    const int current = clampFavoriteStar(star);
    return current + 1 <= 3 ? current + 1 : 0;
}

QString ratingMediaTypeFor(const ContentItem &item, const std::optional<QString> &providerId)
{
    QString type
        = firstPresentMemberText(item.raw, {"source", "type", "mediaType", "EntityType"}).toUpper();
    // A kind word or the cloud's own tag says nothing of the source; the wrapped record may.
    const bool vague = type.isEmpty()
        || isOneOf(type,
            {"ORVIA"_L1, "UNITED"_L1, "ORVIA_HOME"_L1, "TRACK"_L1, "TRACKS"_L1, "VIDEO"_L1,
                "VIDEOS"_L1, "ALBUM"_L1, "ALBUMS"_L1, "PLAYLIST"_L1, "PLAYLISTS"_L1, "ARTIST"_L1,
                "ARTISTS"_L1});
    if (const Json *data = member(item.raw, "data"); vague && data && data->is_object()) {
        const QString inner
            = firstPresentMemberText(*data, {"source", "type", "mediaType"}).toUpper();
        if (!inner.isEmpty() && !isOneOf(inner, {"ORVIA"_L1, "UNITED"_L1, "TRACK"_L1}))
            type = inner;
    }
    // Settled before the next step overwrites `type`: a playlist whose raw "source" is "UNITED"
    // and whose provider is "TIDAL" would otherwise come out as "TIDAL".
    const bool united = isUnitedPlaylist(item, type);
    if (type.isEmpty() || isOneOf(type, {"ORVIA"_L1, "UNITED"_L1, "ORVIA_HOME"_L1}))
        type = providerId.value_or(QString()).toUpper();
    // Stands ahead of the united check, so a playlist of this provider is filed under "YOUTUBE"
    // even when it is united.
    if (type == "ZIRUZIRUZ"_L1)
        return u"YOUTUBE"_s;
    if (united)
        return u"UNITED"_s;
    // A cloud tag at this point came from `providerId` itself and names no source either. Without
    // a provider `type` is already empty and falls through to the last return.
    if (isOneOf(type, {"ORVIA_HOME"_L1, "ORVIA"_L1, "UNITED"_L1}))
        return {};
    return type;
}

QCoro::Task<bool> applyFavoriteToggle(ContentItem item, QString mediaType, int star, int previous,
    FavoriteRatings &ratings, ContentRepository *interceptor)
{
    // A failed cloud write ends it here: the caller puts the old star back. Taking the star off
    // an item the cloud holds no rating for leaves it at 0, as asked, and still removes the
    // source's own favourite: one made outside the app has no rating on the cloud.
    try {
        // The item goes in as a copy because the interceptor still needs it below.
        QCoro::Task<> writing = ratings.setStar(item, mediaType, star);
        co_await std::move(writing);
    } catch (const RatingRecordNotFound &) {
        if (star != 0)
            throw;
    }
    if (!interceptor || !interceptor->favoriteSupportedFor(item))
        co_return true;
    // Stays unset unless the star crosses: 0 to 1 adds, 3 to 0 removes, while 1 to 2 or 0 to 0
    // leaves the source alone.
    std::optional<bool> favorite;
    if (previous == 0 && star > 0)
        favorite = true;
    else if (previous > 0 && star == 0)
        favorite = false;
    if (!favorite)
        co_return true;
    // The cloud already holds the new star here, so a failing source is answered with false. A
    // throw would make the caller put the old star back although the cloud write stands.
    try {
        QCoro::Task<> telling = interceptor->setFavorite(item, *favorite);
        co_await std::move(telling);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> removeFavorite(
    ContentItem item, QString mediaType, FavoriteRatings &ratings, ContentRepository *interceptor)
{
    // The previous star of 1 is made up so that going to 0 counts as a crossing; with a real
    // previous star of 0 the source would not be told.
    QCoro::Task<bool> removing
        = applyFavoriteToggle(std::move(item), std::move(mediaType), 0, 1, ratings, interceptor);
    co_return co_await std::move(removing);
}

void notifyContentFavoriteChanged(EventController &events, const ContentItem &item,
    const QString &mediaType, int star, bool platformSynced)
{
    events.publish(ContentFavoriteChangedEvent{.mediaType = mediaType,
        .itemId = item.id,
        .star = star,
        .kind = item.kind,
        .item = item,
        .platformSynced = platformSynced});
}

bool sameFavoriteTarget(
    const ContentItem &mine, const QString &eventId, const ContentItem &eventItem, bool detail)
{
    const QString myId = mine.id.trimmed();
    const QString myKey = clientKeyOf(mine);
    const QString id = eventId.trimmed();
    if (!id.isEmpty() && (id == myId || (!myKey.isEmpty() && myKey == id)))
        return true;
    // The detail form still compares the announced id with both keys above; it skips only this
    // comparison with the announced item's own id and client key.
    if (!detail) {
        // Two items without an id are not one item.
        const QString otherId = eventItem.id.trimmed();
        if (!myId.isEmpty() && otherId == myId)
            return true;
        if (!myKey.isEmpty() && myKey == clientKeyOf(eventItem))
            return true;
    }
    // One recognised side is enough, so a copy whose raw record lacks the Qobuz tag can still
    // match. With the id "12" and the "qobuz_id" "900" on this side, an announcement for "900" is
    // a match.
    if (!isQobuzPlaylist(mine) && !isQobuzPlaylist(eventItem))
        return false;
    return qobuzKeys(mine).intersects(qobuzKeys(eventItem, id));
}

} // namespace orvia
