#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "interceptors/content_repository.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/content_actions/content_actions_bloc.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/content_favorite_heart.h"
#include "orvia_one/shared/content_actions/content_playlist_like_button.h"
#include "orvia_one/shared/content_actions/favorite_star_rules.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CardHoverActions::CardHoverActions(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs))
{ }

CardHoverActions::~CardHoverActions() = default;

std::unique_ptr<QObject> CardHoverActions::contentCardFavoriteHeart(const ContentItem &item) const
{
    if (!m_in.favorites || isZiruzIruzForeignPlaylist(item))
        return nullptr;
    const QString source = memberText(item.raw, "source");
    const std::optional<ContentProvider> provider = contentProviderForSource(m_in.sources, source);
    if (m_in.favorites->isOrviaPlaylistLikeTarget(item))
        return m_in.favorites->likeButtonFor(item);
    const QString mediaType
        = ratingMediaTypeFor(item, provider ? provider->interceptor().providerId() : source);
    if (mediaType.isEmpty())
        return nullptr;
    return m_in.favorites->heartFor(
        item, mediaType, provider ? &provider->interceptor() : nullptr);
}

QCoro::Task<> CardHoverActions::playContentItem(
    NavigationContext context, ContentItem item, ContentActionsBloc *screen)
{
    QPointer self(this);
    if (m_in.loginGuard) {
        const bool may = co_await m_in.loginGuard->guardServiceItemAction(
            QPointer<QObject>(context.router.data()), item);
        if (!self || !may)
            co_return;
    }
    if (!context.isMounted())
        co_return;
    const std::optional<ContentProvider> provider
        = contentProviderForSource(m_in.sources, memberText(item.raw, "source"));
    ContentActionsBloc *holder = screen;
    std::unique_ptr<ContentActionsBloc> own;
    if (provider && m_in.actionServices
        && !(screen && screen->provider().id().toUpper() == provider->id().toUpper())) {
        own = std::make_unique<ContentActionsBloc>(*provider, *m_in.actionServices);
        holder = own.get();
    }
    if (!holder)
        co_return;
    try {
        TappedItemPlace place;
        const bool played = co_await playTappedItem(*holder, std::move(item), std::move(place));
        Q_UNUSED(played);
    } catch (...) {
        if (own)
            own->close();
        throw;
    }
    if (own)
        own->close();
}

double CardHoverActions::playButtonSize(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return 0;
    return std::clamp(std::min(width, height) * 0.42, 24.0, 48.0);
}

void CardHoverActions::play(const ContentItemFace &face, int pageKey)
{
    const NavigationContext context = m_router ? m_router->contextOf(pageKey) : NavigationContext{};
    detach(playContentItem(context, face.item), u"cardHover.play"_s);
}

void CardHoverActions::more(const ContentItemFace &face, QPointF globalPosition, int pageKey)
{
    if (m_in.sheet)
        m_in.sheet->showForFace(face, globalPosition, pageKey);
}

} // namespace orvia

#include "moc_card_hover_actions.cpp"
