#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("orvia_one/shared/content_actions/content_favorite_heart.h")
Q_MOC_INCLUDE("orvia_one/shared/content_actions/content_playlist_like_button.h")

namespace orvia {

class ContentFavoriteControls;
class ContentMoreSheet;
class ContentPlaylistLikeButton;
class FavoriteHeartControl;
class ServiceLoginGuard;
class PlayCommands;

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
        const PlayCommands *actionServices = nullptr;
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
    // Plays the item after its service's sign-in check, through the item's own source, else
    // (an item without one) through `screen`, the screen's provider. A refusal shows its toast.
    QCoro::Task<> playContentItem(NavigationContext context, ContentItem item,
        std::optional<ContentProvider> screen = std::nullopt);

    // The play button's side for an overlay of that size: 0.42 of its shorter side, kept
    // within 24 and 48; 0 when the size is unknown.
    Q_INVOKABLE [[nodiscard]] static double playButtonSize(double width, double height);
    // The scale that fits a control of `width` × `height` into `roomWidth` × `roomHeight`:
    // smaller when it does not fit, never larger than 1.
    Q_INVOKABLE [[nodiscard]] static double fitScale(
        double width, double height, double roomWidth, double roomHeight);

    Q_INVOKABLE void play(const orvia::ContentItemFace &face, int pageKey);
    Q_INVOKABLE void more(const orvia::ContentItemFace &face, QPointF globalPosition, int pageKey);

    void setRouter(PlayerAwareGoRouter *router) { m_router = router; }

private:
    Q_DISABLE_COPY_MOVE(CardHoverActions)

    Inputs m_in;
    QPointer<PlayerAwareGoRouter> m_router;
};

// The heart or like button of one hover overlay, kept while the overlay shows (QML: made by
// the overlay with its `actions` and `face`). Neither with `playOnly`, without `actions`, or
// when the item shows none.
class CardHoverFavorite : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(orvia::CardHoverActions *actions READ actions WRITE setActions NOTIFY inputsChanged)
    Q_PROPERTY(orvia::ContentItemFace face READ face WRITE setFace NOTIFY inputsChanged)
    Q_PROPERTY(bool playOnly READ playOnly WRITE setPlayOnly NOTIFY inputsChanged)
    Q_PROPERTY(orvia::FavoriteHeartControl *heart READ heart NOTIFY controlChanged)
    Q_PROPERTY(orvia::ContentPlaylistLikeButton *likeButton READ likeButton NOTIFY controlChanged)

public:
    explicit CardHoverFavorite(QObject *parent = nullptr);
    ~CardHoverFavorite() override;

    [[nodiscard]] CardHoverActions *actions() const { return m_actions; }
    void setActions(CardHoverActions *actions);
    [[nodiscard]] const ContentItemFace &face() const { return m_face; }
    void setFace(const ContentItemFace &face);
    [[nodiscard]] bool playOnly() const { return m_playOnly; }
    void setPlayOnly(bool playOnly);

    [[nodiscard]] FavoriteHeartControl *heart() const;
    [[nodiscard]] ContentPlaylistLikeButton *likeButton() const;

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void controlChanged();

private:
    Q_DISABLE_COPY_MOVE(CardHoverFavorite)

    void rebuild();

    QPointer<CardHoverActions> m_actions;
    ContentItemFace m_face;
    bool m_playOnly = false;
    bool m_complete = false;
    std::unique_ptr<QObject> m_control;
};

} // namespace orvia
