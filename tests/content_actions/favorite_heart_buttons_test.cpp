#include "heart_rig.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ContentActionsPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The list heart and the player's heart side by side.
const QByteArray HeartsScene = R"(
import QtQuick
import Orvia.Shared
import Orvia.Features.ContentActions
Row {
    id: scene
    required property FavoriteHeartControl listHeart
    required property FavoriteHeartControl playerHeart
    spacing: 10
    FavoriteHeartButton { heart: scene.listHeart }
    PlayerFavoriteHeartButton { heart: scene.playerHeart }
}
)";

// The item sheet's menu, whose header shows the item's heart.
const QByteArray PopupScene = R"(
import QtQuick
import Orvia.Shared
Item {
    id: scene
    required property ContentMorePopup sheet
    ContentMorePopupMenu { sheet: scene.sheet }
}
)";

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class FavoriteHeartButtonsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A heart takes no room until its star is there; then the list heart's whole 44 × 35
    // area takes the tap, and the player's heart is a 30 × 30 icon of its star.
    void heartsDrawTheirStar()
    {
        HeartRig rig;
        rig.ratings.holdReads = true;
        const auto listHeart = rig.listHeart(HeartRig::item(u"77"_s));
        const auto playerHeart
            = rig.playerHeart(HeartRig::item(u"t1"_s), HeartRig::playing(u"TIDAL"_s, 2));
        QmlScreenFixture screen{u"content_actions_"_s};
        QVERIFY2(screen.loadText(HeartsScene, QUrl(u"qrc:/content_actions_test/Hearts.qml"_s),
                     {{u"listHeart"_s, QVariant::fromValue<QObject *>(listHeart.get())},
                         {u"playerHeart"_s, QVariant::fromValue<QObject *>(playerHeart.get())}},
                     QSize(200, 60)),
            qPrintable(screen.errors));
        QQuickItem *list = screen.find(u"favoriteHeart"_s);
        QQuickItem *player = screen.find(u"playerFavoriteHeart"_s);
        QVERIFY(list && player);
        QVERIFY(!list->isVisible());
        QCOMPARE(list->width(), 0.0);
        QCOMPARE(player->size(), QSizeF(30, 30));
        QCOMPARE(player->x(), 0.0);

        rig.ratings.pendingReads.first().complete(0);
        rig.clock.settle();
        QmlScreenFixture::settle();
        QVERIFY(list->isVisible());
        QCOMPARE(list->size(), QSizeF(44, 35));
        screen.grab(u"hearts"_s);
        // The row laid out again for the grab's frame: the list heart takes room now.
        QCOMPARE(player->x(), 54.0);

        // A tap near the area's corner counts.
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, list->mapToScene({3, 3}).toPoint());
        QCOMPARE(listHeart->star(), 1);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, player->mapToScene({15, 15}).toPoint());
        QCOMPARE(playerHeart->star(), 3);
        rig.clock.settle();
        QmlScreenFixture::settle();
        screen.grab(u"hearts_tapped"_s);
    }

    // The menu's heart goes when the menu closes and lets go of it: the heart it showed is
    // dropped without reading the control that is no longer there.
    void theMenusHeartGoesWithTheMenu()
    {
        HeartRig rig;
        const auto heart = rig.listHeart(HeartRig::item(u"77"_s));
        ContentMorePopup popup;
        QmlScreenFixture screen{u"content_actions_"_s};
        QVERIFY2(screen.loadText(PopupScene, QUrl(u"qrc:/content_actions_test/Popup.qml"_s),
                     {{u"sheet"_s, QVariant::fromValue<QObject *>(&popup)}}, QSize(600, 400)),
            qPrintable(screen.errors));
        QCoro::Task<> showing = popup.showActionMoreSheet({MoreSheetEntry{.label = u"file_info"_s}},
            u"Song"_s, std::nullopt, QString(), heart.get());
        rig.clock.settle();
        QmlScreenFixture::settle();
        // The menu hangs in the window's overlay, beside the scene.
        const auto heartShown = [&screen] {
            return QmlScreenFixture::findIn(screen.window.contentItem(), [](QQuickItem *item) {
                return item->objectName() == u"favoriteHeart"_s && item->parentItem();
            }) != nullptr;
        };
        QVERIFY(heartShown());

        popup.dismiss();
        rig.clock.settle();
        QmlScreenFixture::settle();
        QVERIFY(showing.isReady());
        QVERIFY(!heartShown());
    }
};

ORVIA_TEST(FavoriteHeartButtonsTest)

} // namespace orvia::test
#include "favorite_heart_buttons_test.moc"
