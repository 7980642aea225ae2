#pragma once

#include "models/content_item.h"

#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class ContentFavoriteHeart;
class ContentPlaylistLikeButton;
class ContentRepository;
class EventController;
class FavoriteRatings;
class PlaylistAddUseCases;
class ToastBloc;

// The favourite hearts and the cloud playlists' like buttons that lists, cards, the item action
// sheet and detail headers show beside an item, made from what the composition root gave once.
// A screen asks for the like button first (isOrviaPlaylistLikeTarget), else for a heart.
class ContentFavoriteControls
{
public:
    // All must outlive the controls and what they make. Without `ratings` there is no heart;
    // without `playlists` no like button. `memberId`: the signed-in member's id, empty while
    // nobody is signed in; unset, nobody is.
    struct Inputs
    {
        FavoriteRatings *ratings = nullptr;
        EventController &events;
        ToastBloc *toasts = nullptr;
        PlaylistAddUseCases *playlists = nullptr;
        std::function<QString()> memberId = {};
    };

    explicit ContentFavoriteControls(Inputs inputs);
    ~ContentFavoriteControls();
    ContentFavoriteControls(const ContentFavoriteControls &) = delete;
    ContentFavoriteControls &operator=(const ContentFavoriteControls &) = delete;

    // The heart of `item` rated under `mediaType` (ratingMediaTypeFor), told to `interceptor`
    // (the item's source, or null) when the star crosses 0; null for an empty media type, a kind
    // that is not rated, and while no member is signed in.
    [[nodiscard]] std::unique_ptr<ContentFavoriteHeart> heartFor(
        const ContentItem &item, const QString &mediaType, ContentRepository *interceptor) const;
    // Whether `item` shows the like button instead of a heart, for the member signed in now.
    [[nodiscard]] bool isOrviaPlaylistLikeTarget(const ContentItem &item) const;
    // The like button of `item`; null without the playlists.
    [[nodiscard]] std::unique_ptr<ContentPlaylistLikeButton> likeButtonFor(
        const ContentItem &item) const;

private:
    Inputs m_in;
};

} // namespace orvia
