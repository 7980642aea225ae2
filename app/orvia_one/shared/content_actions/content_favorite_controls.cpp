/*
 * Turns the services held in the inputs into hearts and like buttons, each call making a new
 * object that the caller owns. Missing services or an unsuitable item give null.
 */
#include "orvia_one/shared/content_actions/content_favorite_controls.h"

#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"

namespace orvia {

ContentFavoriteControls::ContentFavoriteControls(Inputs inputs) : m_in(std::move(inputs))
{ }

ContentFavoriteControls::~ContentFavoriteControls() = default;

std::unique_ptr<ContentFavoriteHeart> ContentFavoriteControls::heartFor(
    const ContentItem &item, const QString &mediaType, ContentRepository *interceptor) const
{
    // Null ratings make the choice None, so the dereference of m_in.ratings below relies on this
    // test coming first.
    if (mediaType.isEmpty()
        || contentFavoriteHeartFor(m_in.ratings, item) != FavoriteHeartChoice::List)
        return nullptr;
    return std::make_unique<ContentFavoriteHeart>(
        FavoriteHeartControl::Services{
            .ratings = *m_in.ratings, .events = m_in.events, .toasts = m_in.toasts},
        item, mediaType, interceptor);
}

bool ContentFavoriteControls::isOrviaPlaylistLikeTarget(const ContentItem &item) const
{
    // The qualified name is needed because the member function hides the free one. The id is asked
    // for on each call.
    return orvia::isOrviaPlaylistLikeTarget(item, m_in.memberId ? m_in.memberId() : QString());
}

std::unique_ptr<ContentPlaylistLikeButton> ContentFavoriteControls::likeButtonFor(
    const ContentItem &item) const
{
    if (!m_in.playlists)
        return nullptr;
    return std::make_unique<ContentPlaylistLikeButton>(
        ContentPlaylistLikeButton::Services{.playlists = *m_in.playlists, .events = m_in.events},
        item);
}

} // namespace orvia
