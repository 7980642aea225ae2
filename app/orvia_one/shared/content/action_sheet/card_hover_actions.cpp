/*
 * Decides what a card's hover overlay offers and carries out its buttons. One shared object builds
 * the heart or like button, plays the item and opens its sheet, while a small QML-side holder per
 * overlay asks it for the control and owns the result. Playing goes through the sign-in check
 * first, then picks a provider by the item's source. The holder builds nothing until QML has
 * finished setting its properties, and afterwards rebuilds whenever one of them changes.
 */
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"
#include "sources/content_repository.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CardHoverActions::CardHoverActions(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{ }

CardHoverActions::~CardHoverActions() = default;

// The checks run from special to general: a foreign playlist gets nothing, a like target gets the
// like button, and the rest get a heart if they have a rating media type. The caller owns the
// returned control.
std::unique_ptr<QObject> CardHoverActions::contentCardFavoriteHeart(const ContentItem &item) const
{
    if (!m_in.favorites || isZiruzIruzForeignPlaylist(item))
        return nullptr;
    const QString source = memberText(item.raw, "source");
    const std::optional<ContentProvider> provider = contentProviderForSource(m_in.sources, source);
    if (m_in.favorites->isOrviaPlaylistLikeTarget(item))
        return m_in.favorites->likeButtonFor(item);
    // The media type is looked up by the provider's id when the source resolves, else by the raw
    // source text, so an unresolved source can still get a heart.
    const QString mediaType
        = ratingMediaTypeFor(item, provider ? provider->source().providerId() : source);
    if (mediaType.isEmpty())
        return nullptr;
    return m_in.favorites->heartFor(item, mediaType, provider ? &provider->source() : nullptr);
}

QCoro::Task<> CardHoverActions::playContentItem(
    NavigationContext context, ContentItem item, std::optional<ContentProvider> screen)
{
    QPointer self(this);
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->guardServiceItemAction(
            QPointer<QObject>(context.router.data()), item);
        // The sign-in check may wait on the user, and this object can be destroyed meanwhile.
        // `self` must be tested before m_in is read again.
        if (!self || !may)
            co_return;
    }
    if (!context.isMounted() || !m_in.actionServices)
        co_return;
    // Another source's provider would send the item to the wrong service.
    std::optional<ContentProvider> provider
        = contentProviderForSource(m_in.sources, memberText(item.raw, "source"));
    // `screen` counts only when the item's own source resolves to no provider. Calls from play()
    // pass none, so such an item then does not play.
    if (!provider)
        provider = std::move(screen);
    if (!provider)
        co_return;
    // The copy lives in the coroutine's frame for as long as the playing is awaited.
    const PlayCommands commands = *m_in.actionServices;
    // A refusal is told on the commands' toast sink.
    QCoro::Task<PlayOutcome> playing
        = playTappedItem(commands, std::move(*provider), std::move(item), TappedItemPlace{});
    co_await std::move(playing);
}

double CardHoverActions::playButtonSize(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return 0;
    // An overlay of 200 × 100 gives 42. One of 40 × 40 would give 16.8 and is raised to 24, and
    // one of 300 × 300 would give 126 and is cut to 48.
    return std::clamp(std::min(width, height) * 0.42, 24.0, 48.0);
}

double CardHoverActions::fitScale(double width, double height, double roomWidth, double roomHeight)
{
    // The negated comparisons also catch NaN, which a plain `<= 0` would let through. An unknown
    // size leaves the control unscaled.
    if (!(width > 0) || !(height > 0) || !(roomWidth > 0) || !(roomHeight > 0))
        return 1;
    // A control of 100 × 40 in a room of 50 × 30 gives the smallest of 1, 0.5 and 0.75, so 0.5
    // fits both sides.
    return std::min({1.0, roomWidth / width, roomHeight / height});
}

void CardHoverActions::play(const ContentItemFace &face, int pageKey)
{
    // Without a router the context is a default one, and playContentItem checks whether it is
    // mounted before it plays.
    const NavigationContext context = m_router ? m_router->contextOf(pageKey) : NavigationContext{};
    detach(playContentItem(context, face.item), u"cardHover.play"_s);
}

void CardHoverActions::more(const ContentItemFace &face, QPointF globalPosition, int pageKey)
{
    if (m_in.sheet)
        m_in.sheet->showForFace(face, globalPosition, pageKey);
}

CardHoverFavorite::CardHoverFavorite(QObject *parent) : QObject(parent)
{ }

CardHoverFavorite::~CardHoverFavorite() = default;

void CardHoverFavorite::setActions(CardHoverActions *actions)
{
    if (m_actions == actions)
        return;
    m_actions = actions;
    Q_EMIT inputsChanged();
    rebuild();
}

void CardHoverFavorite::setFace(const ContentItemFace &face)
{
    // A model row hands the same face again on every change of its row.
    if (m_face.item == face.item)
        return;
    m_face = face;
    Q_EMIT inputsChanged();
    rebuild();
}

void CardHoverFavorite::setPlayOnly(bool playOnly)
{
    if (m_playOnly == playOnly)
        return;
    m_playOnly = playOnly;
    Q_EMIT inputsChanged();
    rebuild();
}

FavoriteHeartControl *CardHoverFavorite::heart() const
{
    // One pointer holds either kind of control, so at most one of heart() and likeButton() is not
    // null.
    return qobject_cast<FavoriteHeartControl *>(m_control.get());
}

ContentPlaylistLikeButton *CardHoverFavorite::likeButton() const
{
    return qobject_cast<ContentPlaylistLikeButton *>(m_control.get());
}

void CardHoverFavorite::componentComplete()
{
    // Set before rebuild(), which returns at once while the flag is false. Setters called during
    // QML creation therefore only store their value.
    m_complete = true;
    rebuild();
}

// Made once the overlay has its inputs: each control loads its star or like when made.
void CardHoverFavorite::rebuild()
{
    if (!m_complete)
        return;
    // Stays null with playOnly or without actions, which makes the exchange below remove a control
    // made earlier.
    std::unique_ptr<QObject> next;
    if (m_actions && !m_playOnly)
        next = m_actions->contentCardFavoriteHeart(m_face.item);
    // Nothing before and nothing now: QML has no change to hear of.
    if (!next && !m_control)
        return;
    // QML still reads the old control until it hears of the new one.
    std::unique_ptr<QObject> old = std::exchange(m_control, std::move(next));
    Q_EMIT controlChanged();
    old.reset();
}

} // namespace orvia

#include "moc_card_hover_actions.cpp"
