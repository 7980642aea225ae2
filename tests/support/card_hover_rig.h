#pragma once

#include "fake_clock.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "qml_screen_fixture.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

namespace orvia::test {

// The hover overlay's actions over `given` and a fake Tidal that writes down what it plays, and
// the item sheet's popup that its more button opens (for an item of one of those sources); no
// member signed in, so the overlay shows no heart. `sections` carries the actions as the app's
// section services do.
struct CardHoverRig
{
    explicit CardHoverRig(ContentSources given = {})
        : router(createAppRouter(QStringLiteral("/home"), {}, clock)), sources(given)
    {
        sources.tidal = &tidal;
        sheet = std::make_unique<ContentMoreSheet>(ContentMoreSheet::Inputs{.popup = popup,
            .clock = clock,
            .sources = sources,
            .actionServices = &services,
            .toasts = &toasts});
        sheet->setRouter(router.get());
        hover = std::make_unique<CardHoverActions>(CardHoverActions::Inputs{
            .sources = sources, .actionServices = &services, .sheet = sheet.get()});
        hover->setRouter(router.get());
        sections.setCardHoverActions(hover.get());
    }

    // The visible item named `name` inside `within`, or null.
    [[nodiscard]] static QQuickItem *named(QQuickItem *within, const QString &name)
    {
        return QmlScreenFixture::findIn(within,
            [&name](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
    }

    // Moves the pointer over `item` at `at` (in its own coordinates).
    static void hoverOver(QmlScreenFixture &screen, QQuickItem *item, QPointF at)
    {
        QTest::mouseMove(&screen.window, item->mapToScene(at).toPoint());
        QmlScreenFixture::settle();
    }

    // Moves the pointer to the middle of the cover of `card` (square, as wide as the card) and
    // gives the overlay that shows inside it then, or null.
    static QQuickItem *hoverOverCover(QmlScreenFixture &screen, QQuickItem *card)
    {
        const qreal side = card->width();
        hoverOver(screen, card, {side / 2, side / 2});
        return named(card, QStringLiteral("cardHoverActions"));
    }

    void clickOn(QmlScreenFixture &screen, QQuickItem *item)
    {
        QTest::mouseClick(&screen.window, Qt::LeftButton, {},
            item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        QmlScreenFixture::settle();
        clock.settle();
        QmlScreenFixture::settle();
    }

    FakeClock clock;
    ToastBloc toasts{clock};
    std::unique_ptr<PlayerAwareGoRouter> router;
    FakeContentSource tidal{QStringLiteral("tidal")};
    ContentSources sources;
    PlayCommands services;
    ContentMorePopup popup;
    std::unique_ptr<ContentMoreSheet> sheet;
    std::unique_ptr<CardHoverActions> hover;
    ContentSectionServices sections{ContentSectionServices::Inputs{}};
};

} // namespace orvia::test
