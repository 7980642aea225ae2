#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class ContentActionsBloc;
class ContentFavoriteControls;
class ContentMoreSheet;
class ServiceLoginGuard;
struct ContentActionsServices;
struct ContentItemFace;

// What the hover overlay of a desktop card does: the heart or like button it shows on the
// left, the play button in the middle (the item played as a tap in a list plays it) and the
// more button on the right (the item's action sheet). Made once by the app object; the cards
// ask it with their face.
class CardHoverActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        ContentSources sources = {};
        // Must outlive the actions; null: nothing plays.
        const ContentActionsServices *actionServices = nullptr;
        // May be null: no sign-in check, no heart, no sheet.
        ServiceLoginGuard *loginGuard = nullptr;
        ContentFavoriteControls *favorites = nullptr;
        ContentMoreSheet *sheet = nullptr;
    };

    explicit CardHoverActions(Inputs inputs, QObject *parent = nullptr);
    ~CardHoverActions() override;

    // The heart of the card's item, or its like button; null for none (a video-service
    // playlist the cloud does not hold, an item without a rating, nobody signed in).
    [[nodiscard]] std::unique_ptr<QObject> contentCardFavoriteHeart(const ContentItem &item) const;
    // Plays the item after its service's sign-in check, through `screen` when that holder is
    // over the item's own source (or the item has none), else through a holder of its own.
    QCoro::Task<> playContentItem(
        NavigationContext context, ContentItem item, ContentActionsBloc *screen = nullptr);

    // The play button's side for an overlay of that size: 0.42 of its shorter side, kept
    // within 24 and 48; 0 when the size is unknown.
    Q_INVOKABLE [[nodiscard]] static double playButtonSize(double width, double height);

    Q_INVOKABLE void play(const orvia::ContentItemFace &face, int pageKey);
    Q_INVOKABLE void more(const orvia::ContentItemFace &face, QPointF globalPosition, int pageKey);

    void setRouter(PlayerAwareGoRouter *router) { m_router = router; }

private:
    Q_DISABLE_COPY_MOVE(CardHoverActions)

    Inputs m_in;
    QPointer<PlayerAwareGoRouter> m_router;
};

} // namespace orvia
