#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// What the favourite hearts use of the member's star ratings (0 … 3) on the maker's cloud.
// The app hands the rating use case in through OrviaRatingFavorites; tests hand a fake.
class FavoriteRatings
{
public:
    virtual ~FavoriteRatings();

    // A member is signed in (a member token is there).
    [[nodiscard]] virtual bool available() const = 0;
    // Whether items of `kind` are rated at all.
    [[nodiscard]] virtual bool supports(ContentItemKind kind) const = 0;
    // Keeps `star`, limited to 0 … 3, in the in-memory star cache.
    virtual void cacheStar(const ContentItem &item, const QString &mediaType, int star) = 0;
    // The cached star, else the cloud's; never fails (0 when it cannot be read).
    [[nodiscard]] virtual QCoro::Task<int> getStar(ContentItem item, QString mediaType) = 0;
    // Caches `star` and writes it to the cloud; throws when the write fails, and
    // RatingRecordNotFound (orvia_rating_use_cases.h) when a star of 0 finds no rating to
    // take off.
    [[nodiscard]] virtual QCoro::Task<> setStar(ContentItem item, QString mediaType, int star) = 0;

protected:
    FavoriteRatings() = default;
    FavoriteRatings(const FavoriteRatings &) = default;
    FavoriteRatings &operator=(const FavoriteRatings &) = default;
};

} // namespace orvia
