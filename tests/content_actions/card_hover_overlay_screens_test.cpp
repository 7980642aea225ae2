#include "card_items.h"
#include "fake_more_sheet_support.h"
#include "fakes/fake_content_source.h"
#include "heart_rig.h"
#include "models/content_module.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A page with one carousel section, as a feed places it.
const QByteArray SectionScene = R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentModuleListModel modules
    required property ContentSectionServices services
    property int taps: 0
    color: "black"
    Column {
        id: column
        width: parent.width
        Repeater {
            model: scene.modules
            ContentModuleSection {
                width: column.width
                services: scene.services
                gutter: 16
                showHeader: true
                viewAllWithoutLink: false
                source: "TIDAL"
                onItemTapped: scene.taps++
            }
        }
    }
}
)";

// Item cards with and without a play action of the caller's own.
const QByteArray CardsScene = R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentItemListModel faces
    required property CardHoverActions actions
    property int taps: 0
    property int ownPlays: 0
    color: "black"
    Row {
        x: 20; y: 20; spacing: 20
        Repeater {
            model: scene.faces
            ContentItemCard {
                required face
                required property int position
                objectName: "card" + position
                size: 160
                hoverActions: true
                cardHoverActions: scene.actions
                customPlay: position === 2
                onTapped: scene.taps++
                onPlayRequested: scene.ownPlays++
            }
        }
    }
}
)";

ContentModule albumsModule()
{
    ContentModule module;
    module.title = u"New albums"_s;
    module.rawTitle = true;
    module.layout = ContentModuleLayout::carousel;
    for (const char *id : {"a1", "a2", "a3", "a4"}) {
        module.items.append(cardItem(ContentItemKind::album, "{'source':'TIDAL'}",
            QString::fromLatin1(id), u"Album "_s + QString::fromLatin1(id), u"Artist"_s));
    }
    return module;
}

// The overlay's actions over fake sources: Tidal writes down what it plays, the sheet opens
// its popup, the hearts read the fake ratings of a signed-in member.
struct HoverRig
{
    HoverRig() : router(createAppRouter(u"/home"_s, {}, hearts.clock))
    {
        sources.tidal = &tidal;
        readings.signedIn = MoreSheetAccounts{.isSignedIn = true, .orviaId = u"m1"_s};
        sheet = std::make_unique<ContentMoreSheet>(ContentMoreSheet::Inputs{.popup = popup,
            .clock = hearts.clock,
            .sources = sources,
            .actionServices = &services,
            .toasts = &hearts.toasts,
            .readings = &readings});
        sheet->setRouter(router.get());
        favorites = std::make_unique<ContentFavoriteControls>(
            ContentFavoriteControls::Inputs{.ratings = &hearts.ratings,
                .events = hearts.events,
                .toasts = &hearts.toasts,
                .memberId = [] { return u"m1"_s; }});
        hover = std::make_unique<CardHoverActions>(CardHoverActions::Inputs{.sources = sources,
            .actionServices = &services,
            .favorites = favorites.get(),
            .sheet = sheet.get()});
        hover->setRouter(router.get());
        sections.setCardHoverActions(hover.get());
        modules.setModules({albumsModule()});
    }

    HeartRig hearts;
    std::unique_ptr<PlayerAwareGoRouter> router;
    FakeContentSource tidal{u"tidal"_s};
    ContentSources sources;
    PlayCommands services;
    ContentMorePopup popup;
    FakeMoreSheetReadings readings;
    std::unique_ptr<ContentMoreSheet> sheet;
    std::unique_ptr<ContentFavoriteControls> favorites;
    std::unique_ptr<CardHoverActions> hover;
    ContentSectionServices sections{ContentSectionServices::Inputs{}};
    ContentModuleListModel modules;
};

QQuickItem *named(QQuickItem *within, const QString &name)
{
    return QmlScreenFixture::findIn(within,
        [&name](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
}

QQuickItem *nthNamed(QQuickItem *within, const QString &name, int n)
{
    int seen = 0;
    return QmlScreenFixture::findIn(within, [&](QQuickItem *item) {
        return item->objectName() == name && item->isVisible() && seen++ == n;
    });
}

void hoverOver(QmlScreenFixture &screen, QQuickItem *item, QPointF at)
{
    QTest::mouseMove(&screen.window, item->mapToScene(at).toPoint());
    QmlScreenFixture::settle();
}

void clickAt(QmlScreenFixture &screen, QQuickItem *item)
{
    QTest::mouseClick(&screen.window, Qt::LeftButton, {},
        item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    QmlScreenFixture::settle();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The hover overlay over the cards of a module section and over item cards: when it shows,
// what its buttons reach and which taps its dimmed layer takes.
class CardHoverOverlayScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hovering a section's card shows the overlay with the heart, the play and the more
    // button; the play button plays the card's item on its source, the more button opens the
    // item's sheet; leaving the card takes the overlay away.
    void aSectionCardShowsItsOverlayWhileHovered()
    {
        HoverRig rig;
        QmlScreenFixture screen{u"card_hover_"_s, rig.hearts.clock};
        QQuickItem *root = screen.loadText(SectionScene, QUrl(u"qrc:/hover_test/Section.qml"_s),
            {{u"modules"_s, QVariant::fromValue<QObject *>(&rig.modules)},
                {u"services"_s, QVariant::fromValue<QObject *>(&rig.sections)}},
            QSize(900, 360));
        QVERIFY2(root, qPrintable(screen.errors));
        QVERIFY(!named(root, u"cardHoverActions"_s));

        QQuickItem *second = nthNamed(root, u"sectionCard"_s, 1);
        QVERIFY(second);
        const ContentItem hovered = second->property("face").value<ContentItemFace>().item;
        const qreal side = second->width();
        hoverOver(screen, second, {side / 2, side / 2});
        rig.hearts.clock.settle();
        QmlScreenFixture::settle();
        QQuickItem *overlay = named(root, u"cardHoverActions"_s);
        QVERIFY(overlay);
        QVERIFY(second->isAncestorOf(overlay));
        QQuickItem *play = named(overlay, u"cardHoverPlay"_s);
        QQuickItem *more = named(overlay, u"cardHoverMore"_s);
        QQuickItem *heart = named(overlay, u"favoriteHeart"_s);
        screen.grab(u"section_card_hovered"_s);
        QVERIFY(play);
        QVERIFY(more);
        QVERIFY(heart);
        QCOMPARE(
            play->width(), CardHoverActions::playButtonSize(overlay->width(), overlay->height()));
        // The heart in the left third, the play button in the middle, the more button 8 from
        // the right.
        const QRectF heartBox = heart->mapRectToItem(overlay, heart->boundingRect());
        QVERIFY(heartBox.center().x() < overlay->width() / 3);
        const QRectF playBox = play->mapRectToItem(overlay, play->boundingRect());
        QCOMPARE(playBox.center().x(), overlay->width() / 2);
        const QRectF moreBox = more->mapRectToItem(overlay, more->boundingRect());
        QCOMPARE(moreBox.right(), overlay->width() - 8);

        clickAt(screen, play);
        rig.hearts.clock.settle();
        QCOMPARE(rig.tidal.calls.join(u'|'), u"play "_s + hovered.id + u" directAdd"_s);
        // A click on the overlay is its own: the card did not open its item.
        QCOMPARE(root->property("taps").toInt(), 0);

        QVERIFY(!rig.popup.isOpen());
        clickAt(screen, more);
        rig.hearts.clock.settle();
        QVERIFY(rig.popup.isOpen());
        QCOMPARE(rig.popup.title(), hovered.title);

        // Off the card, over the section's header: the overlay goes.
        hoverOver(screen, root, {450, 5});
        QVERIFY(!named(root, u"cardHoverActions"_s));
    }

    // A card that plays its item itself shows only the play button, which runs its action;
    // an album's dimmed layer opens the album; a track's takes no taps.
    void theCardDecidesWhatTheOverlayOffers()
    {
        HoverRig rig;
        ContentItemListModel faces;
        faces.setItems({cardItem(ContentItemKind::album, "{'source':'TIDAL'}", u"a1"_s, u"Album"_s),
            cardItem(ContentItemKind::track, "{'source':'TIDAL'}", u"t1"_s, u"Track"_s),
            cardItem(ContentItemKind::album, "{'source':'TIDAL'}", u"a2"_s, u"Own play"_s)});
        QmlScreenFixture screen{u"card_hover_"_s, rig.hearts.clock};
        QQuickItem *root = screen.loadText(CardsScene, QUrl(u"qrc:/hover_test/Cards.qml"_s),
            {{u"faces"_s, QVariant::fromValue<QObject *>(&faces)},
                {u"actions"_s, QVariant::fromValue<QObject *>(rig.hover.get())}},
            QSize(600, 260));
        QVERIFY2(root, qPrintable(screen.errors));

        // The card with its own play action.
        QQuickItem *own = screen.find(u"card2"_s);
        hoverOver(screen, own, {80, 80});
        rig.hearts.clock.settle();
        QmlScreenFixture::settle();
        QQuickItem *overlay = named(own, u"cardHoverActions"_s);
        QVERIFY(overlay);
        QVERIFY(!named(overlay, u"cardHoverMore"_s));
        QVERIFY(!named(overlay, u"favoriteHeart"_s));
        screen.grab(u"card_own_play"_s);
        clickAt(screen, named(overlay, u"cardHoverPlay"_s));
        rig.hearts.clock.settle();
        QCOMPARE(root->property("ownPlays").toInt(), 1);
        QVERIFY(rig.tidal.calls.isEmpty());
        // Its background opens nothing: the card has a play action of its own.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, own->mapToScene({10, 10}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 0);

        // The album: its dimmed layer opens it.
        QQuickItem *album = screen.find(u"card0"_s);
        hoverOver(screen, album, {80, 80});
        QVERIFY(named(album, u"cardHoverActions"_s));
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, album->mapToScene({10, 10}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 1);

        // The track: only its buttons act.
        QQuickItem *track = screen.find(u"card1"_s);
        hoverOver(screen, track, {80, 80});
        QVERIFY(named(track, u"cardHoverActions"_s));
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, track->mapToScene({10, 10}).toPoint());
        QCOMPARE(root->property("taps").toInt(), 1);
    }
};

ORVIA_TEST(CardHoverOverlayScreensTest)

} // namespace orvia::test

#include "card_hover_overlay_screens_test.moc"
