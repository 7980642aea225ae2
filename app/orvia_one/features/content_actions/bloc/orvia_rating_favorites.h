/*
 * Passes each favourite-rating call on to the rating use case behind m_ratings, with no state or
 * checks of its own.
 */
#pragma once

#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "usecases/orvia_rating_use_cases.h"

namespace orvia {

// The member's star ratings of the rating use case, as the favourite hearts take them.
// `ratings` must outlive it.
class OrviaRatingFavorites final : public FavoriteRatings
{
public:
    explicit OrviaRatingFavorites(OrviaRatingUseCases &ratings) : m_ratings(ratings) { }

    [[nodiscard]] bool available() const override { return m_ratings.available(); }
    [[nodiscard]] bool supports(ContentItemKind kind) const override
    {
        // Asked of the class, not of m_ratings, so a supported kind says nothing about
        // available().
        return OrviaRatingUseCases::supports(kind);
    }
    void cacheStar(const ContentItem &item, const QString &mediaType, int star) override
    {
        m_ratings.cacheStar(item, mediaType, star);
    }
    [[nodiscard]] QCoro::Task<int> getStar(ContentItem item, QString mediaType) override
    {
        // Returns the use case's own task without awaiting it, so the star or an exception reaches
        // the caller directly.
        return m_ratings.getStar(std::move(item), std::move(mediaType));
    }
    [[nodiscard]] QCoro::Task<> setStar(ContentItem item, QString mediaType, int star) override
    {
        return m_ratings.setStar(std::move(item), std::move(mediaType), star);
    }

private:
    OrviaRatingUseCases &m_ratings;
};

} // namespace orvia
