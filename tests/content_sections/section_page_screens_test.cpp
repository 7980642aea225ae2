#include "core/cover_grid_store.h"
#include "core/lenient_json.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_module_section_state.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/sections/module_section_rules.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "section_page_fixture.h"
#include "stepped_animation_driver.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "ui_kit/grid_columns.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString Url = u"qrc:/content_sections_test/SectionPage.qml"_s;

// A page of sections in a scrolling column, as a feed places them: every section offers its
// view-all action to the page, which counts what comes out.
const QByteArray PageScene = R"(
import QtQuick
import Orvia.Shared
import Ui.Kit
Rectangle {
    id: scene
    required property ContentModuleListModel modules
    required property ContentSectionServices services
    required property real gutter
    readonly property alias page: page
    signal itemTapped(var item)
    signal viewAllRequested(var module)
    color: "black"
    Flickable {
        id: page
        objectName: "page"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        Column {
            id: column
            width: page.width
            Repeater {
                model: scene.modules
                ContentModuleSection {
                    required property int position
                    objectName: "section" + position
                    width: column.width
                    services: scene.services
                    gutter: scene.gutter
                    showHeader: true
                    viewAllWithoutLink: false
                    hasViewAll: true
                    source: "TIDAL"
                    onItemTapped: item => scene.itemTapped(item)
                    onViewAllRequested: module => scene.viewAllRequested(module)
                }
            }
        }
    }
}
)";

// The app's sections over a fake clock, the test player, a preference store of the test's
// own and a link opener that records what it is asked to open.
struct SectionPageRig
{
    SectionPageRig()
        : columns(CoverGridStore(*prefs))
        , services({.rowMarks = &rows.marks,
              .gridColumns = &columns,
              .toggles = ListViewStore(*prefs),
              .openExternally =
                  [this](const QUrl &url) {
                      opened.append(url.toString());
                      return true;
                  },
              .showMore =
                  [this](ContentItem item, std::optional<int> index,
                      std::optional<QList<ContentItem>> siblings, QPointF) {
                      mores.append(
                          {std::move(item), index, siblings.value_or(QList<ContentItem>{})});
                  },
              .tablet = false})
    {
        modules.setModules(sectionPageModules());
    }

    RowMarksRig rows;
    TempPreferences prefs;
    GridColumns columns;
    QStringList opened;
    // The action sheets asked for: the item, its place and its siblings.
    struct More
    {
        ContentItem item;
        std::optional<int> index;
        QList<ContentItem> siblings;
    };
    QList<More> mores;
    ContentSectionServices services;
    ContentModuleListModel modules;
};

// Loads the page of `rig`'s modules with `gutter` in a window of `size`.
QQuickItem *loadPage(QmlScreenFixture &screen, SectionPageRig &rig, qreal gutter, QSize size)
{
    return screen.loadText(PageScene, QUrl(Url),
        {{u"modules"_s, QVariant::fromValue<QObject *>(&rig.modules)},
            {u"services"_s, QVariant::fromValue<QObject *>(&rig.services)}, {u"gutter"_s, gutter}},
        size);
}

QQuickItem *named(QQuickItem *within, const QString &name)
{
    return QmlScreenFixture::findIn(
        within, [&name](QQuickItem *item) { return item->objectName() == name; });
}

QList<QQuickItem *> allNamed(QQuickItem *within, const QString &name)
{
    QList<QQuickItem *> found;
    QmlScreenFixture::findIn(within, [&](QQuickItem *item) {
        if (item->objectName() == name && item->isVisible())
            found.append(item);
        return false;
    });
    return found;
}

ContentModuleSectionState *stateOf(QQuickItem *section)
{
    return qobject_cast<ContentModuleSectionState *>(
        section->property("sectionState").value<QObject *>());
}

// Brings `item` into view on the page, then clicks it at `at` (its own coordinates).
void clickOn(QmlScreenFixture &screen, QQuickItem *page, QQuickItem *item, QPointF at)
{
    const QPointF onPage = item->mapToItem(page->property("contentItem").value<QQuickItem *>(), at);
    page->setProperty("contentY", std::max<qreal>(0, onPage.y() - 200));
    QmlScreenFixture::settle();
    QTest::mouseClick(&screen.window, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    QmlScreenFixture::settle();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class SectionPageScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPageOfEveryLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("gutter");
        QTest::addRow("a window 1200 wide") << 1200 << 90.0;
        QTest::addRow("a window 760 wide") << 760 << 30.0;
    }

    // One section per layout and the recent toggle section, grabbed from top to bottom; each
    // section shows the body of its layout, its header as the rules say, and its rows the
    // arrows they need.
    void aPageOfEveryLayout()
    {
        QFETCH(int, width);
        QFETCH(qreal, gutter);
        SectionPageRig rig;
        SteppedAnimationDriver animations;
        animations.install();
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        const int height = 1000;
        QQuickItem *root = loadPage(screen, rig, gutter, QSize(width, height));
        QVERIFY2(root, qPrintable(screen.errors));
        rig.rows.clock.settle();
        animations.step(1000);
        QmlScreenFixture::settle();

        QQuickItem *page = screen.find(u"page"_s);
        const qreal contentHeight = page->property("contentHeight").toReal();
        QVERIFY(contentHeight > height);
        int part = 0;
        for (qreal top = 0; top < contentHeight; top += height, ++part) {
            page->setProperty("contentY", std::min(top, contentHeight - height));
            QmlScreenFixture::settle();
            screen.grab(u"page_%1_part%2"_s.arg(width).arg(part));
        }
        page->setProperty("contentY", 0);
        QmlScreenFixture::settle();

        // Each section has the body of its layout, in the module list's order.
        const QStringList bodies{u"CardRow"_s, u"TrackList"_s, u"VideoRow"_s, u"FeaturedVideoRow"_s,
            u"Chips"_s, u"CardRow"_s, u"ShortcutGrid"_s, u"GenreGrid"_s, u"PlaylistRow"_s,
            u"PlaylistRow"_s, u"HistoryBannerRow"_s, u"About"_s, u"Credits"_s, u"QobuzBanner"_s,
            u"QobuzWideRow"_s, u"FullWidthPlaylistRow"_s, u"RecommendPlaylistRow"_s,
            u"QobuzTagGrid"_s, u"AlbumList"_s, u"HomeBanner"_s, u"KugouCategoryGrid"_s,
            u"KugouPlaylistCards"_s, u"KugouBanner"_s, u"KugouPerfectionRow"_s,
            u"KugouFreeListen"_s, u"RecentToggle"_s};
        QCOMPARE(rig.modules.count(), bodies.size());
        const QMetaEnum bodyNames = QMetaEnum::fromType<ContentModuleSectionState::Body>();
        for (int i = 0; i < bodies.size(); ++i) {
            QQuickItem *section = screen.find(u"section"_s + QString::number(i));
            QVERIFY2(section, qPrintable(QString::number(i)));
            ContentModuleSectionState *state = stateOf(section);
            QVERIFY(state);
            QCOMPARE(QString::fromLatin1(bodyNames.valueToKey(int(state->body()))), bodies.at(i));
            QVERIFY2(section->height() > 0, qPrintable(bodies.at(i)));
            // The body itself takes room (a header above an empty body would pass the above).
            if (!state->isRecentToggle())
                QVERIFY2(named(section, u"sectionBody"_s)->height() > 0, qPrintable(bodies.at(i)));
        }

        const QStringList texts = screen.visibleTexts();
        // The carousel's count follows its title; the chips' stands before it; the track list
        // shows three of its five; the about text is plain text without its script; the
        // credits name their people.
        for (const QString &text : {u"New albums(12)"_s, u"7"_s, u"Blue in Green"_s, u"view_all"_s,
                 u"Saxophone"_s, u"Alfred Lion"_s, u"tidal_about_more"_s,
                 u"kugou_free_listen_disc"_s, u"Köln Concert"_s, u"Song two"_s})
            QVERIFY2(texts.contains(text), qPrintable(text));
        QVERIFY(!texts.contains(u"All Blues"_s));
        QVERIFY(!texts.contains(u"Shortcuts"_s)); // a shortcut grid draws no header
        QVERIFY(!texts.contains(u"Kugou banners"_s));
        QVERIFY(!texts.contains(u"Categories"_s));
        // Only the layouts that may offer it show the view-all action: here the carousel with
        // its link (and the recent section), no one else without a link.
        QCOMPARE(texts.count(u"view_all"_s), 2);

        // The about text: its runs are plain, its picture and script are gone.
        QQuickItem *about = named(screen.find(u"section11"_s), u"aboutTextBlock"_s);
        QVERIFY(about);
        const QString aboutText = about->property("plainText").toString();
        QVERIFY(
            aboutText.startsWith(u"John Coltrane recorded Blue Train in 1957 for Blue Note."_s));
        QVERIFY(!aboutText.contains(u"alert"_s));
        QVERIFY(!aboutText.contains(u"<"_s));
        QVERIFY(about->property("collapsed").toBool());
        QCOMPARE(about->property("linkCount").toInt(), 2);

        // The wide window's carousel has more than it shows: the right arrow only.
        QQuickItem *carousel = screen.find(u"section0"_s);
        QQuickItem *right = named(carousel, u"rowArrowRight"_s);
        QQuickItem *left = named(carousel, u"rowArrowLeft"_s);
        QVERIFY(right->isVisible());
        QVERIFY(!left->isVisible());
        QCOMPARE(right->y(), 230 / 2 - 25.0);
        QCOMPARE(right->x(), width - (gutter - 30) - 50);
        // A row of three playlists fits: no arrow.
        QQuickItem *playlists = screen.find(u"section8"_s);
        QVERIFY(!named(playlists, u"rowArrowRight"_s)->isVisible());
        QVERIFY(!named(playlists, u"rowArrowLeft"_s)->isVisible());

        // The header pads by the gutter: 16 more on the right.
        QQuickItem *header = named(carousel, u"sectionHeader"_s);
        QCOMPARE(header->property("leftPadding").toReal(), gutter);
        QCOMPARE(header->property("rightPadding").toReal(), gutter + 16);
        // A genre grid is padded by the gutter; a carousel is not (its row places it).
        QCOMPARE(named(screen.find(u"section7"_s), u"sectionBody"_s)->x(), gutter);
        QCOMPARE(named(carousel, u"sectionBody"_s)->x(), 0.0);
        QVERIFY(named(screen.find(u"section7"_s), u"sectionSpacer"_s)->isVisible());

        // A Kugou wide playlist card is as large as a playlist card gets, and its source badge,
        // which stands out beyond its corner, lies within the section's body.
        QQuickItem *kugouBody = named(screen.find(u"section21"_s), u"sectionBody"_s);
        QQuickItem *wide = allNamed(kugouBody, u"kugouWide"_s).value(0);
        QVERIFY(wide);
        QCOMPARE(wide->height(), std::min<qreal>(328, width));
        QQuickItem *badge = named(wide, u"cardSourceBadge"_s);
        QVERIFY(badge && badge->isVisible());
        const QRectF badgeInBody = badge->mapRectToItem(kugouBody, badge->boundingRect());
        QVERIFY2(badgeInBody.left() >= 0 && badgeInBody.top() >= 0,
            qPrintable(u"badge at %1,%2"_s.arg(badgeInBody.left()).arg(badgeInBody.top())));
        animations.uninstall();
    }

    // The right arrow scrolls one visible width in 300 ms, never past the end; then the left
    // arrow shows, and takes the row back to its start.
    void theArrowsPageTheRow()
    {
        SectionPageRig rig;
        SteppedAnimationDriver animations;
        animations.install();
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        QQuickItem *root = loadPage(screen, rig, 90.0, QSize(1200, 900));
        QVERIFY2(root, qPrintable(screen.errors));
        QQuickItem *carousel = screen.find(u"section0"_s);
        QQuickItem *list = named(carousel, u"scrollRowList"_s);
        const qreal viewport = list->width();
        QCOMPARE(viewport, 1200 - 2 * 90.0);
        // The last card's slot ends in its gap too.
        const qreal end = list->property("contentWidth").toReal() + 20 - viewport;

        QQuickItem *right = named(carousel, u"rowArrowRight"_s);
        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, right->mapToScene({25, 25}).toPoint());
        animations.step(1);
        animations.step(150);
        QmlScreenFixture::settle();
        const qreal halfway = list->property("contentX").toReal();
        QVERIFY(halfway > viewport / 2); // an ease-out: more than half the way at half the time
        QVERIFY(halfway < viewport);
        animations.step(200);
        QmlScreenFixture::settle();
        QCOMPARE(list->property("contentX").toReal(), viewport);
        QQuickItem *left = named(carousel, u"rowArrowLeft"_s);
        QVERIFY(left->isVisible());
        screen.grab(u"row_paged"_s);

        QTest::mouseClick(
            &screen.window, Qt::LeftButton, {}, right->mapToScene({25, 25}).toPoint());
        animations.step(400);
        QmlScreenFixture::settle();
        QCOMPARE(list->property("contentX").toReal(), end);
        QVERIFY(!right->isVisible());

        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, left->mapToScene({25, 25}).toPoint());
        animations.step(400);
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, left->mapToScene({25, 25}).toPoint());
        animations.step(400);
        QmlScreenFixture::settle();
        QCOMPARE(list->property("contentX").toReal(), 0.0);
        QVERIFY(!left->isVisible());
        animations.uninstall();
    }

    // What the sections hand their owner: the tapped items (also through links, the title and
    // the free-listening play corner) and the view-all module; a banner opens only its https
    // link, and outside the app.
    void theSectionsReportWhatWasTapped()
    {
        SectionPageRig rig;
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        QQuickItem *root = loadPage(screen, rig, 90.0, QSize(1200, 900));
        QVERIFY2(root, qPrintable(screen.errors));
        QQuickItem *page = screen.find(u"page"_s);
        QSignalSpy taps(root, SIGNAL(itemTapped(QVariant)));
        QSignalSpy viewAlls(root, SIGNAL(viewAllRequested(QVariant)));
        const auto lastTap = [&taps] { return taps.last().at(0).value<ContentItem>(); };

        QQuickItem *carousel = screen.find(u"section0"_s);
        QQuickItem *firstCard = named(carousel, u"sectionCard"_s);
        clickOn(screen, page, firstCard, {115, 260});
        QCOMPARE(taps.count(), 1);
        QCOMPARE(lastTap().title, u"Kind of Blue"_s);

        clickOn(screen, page, named(carousel, u"sectionAction"_s), {10, 10});
        QCOMPARE(viewAlls.count(), 1);
        const ContentModule listed = viewAlls.last().at(0).value<ContentModule>();
        QCOMPARE(listed.title, u"New albums"_s);
        QCOMPARE(listed.viewAll->path, u"tidal|new_albums"_s);

        // A link of the about text opens its artist, tagged with the page's service.
        QQuickItem *about = named(screen.find(u"section11"_s), u"aboutTextBlock"_s);
        clickOn(screen, page, about, {10, 10});
        QCOMPARE(lastTap().kind, ContentItemKind::artist);
        QCOMPARE(lastTap().id, u"5"_s);
        QCOMPARE(memberText(lastTap().raw, "source"), u"TIDAL"_s);
        // The toggle under it expands the text.
        QQuickItem *toggle = named(screen.find(u"section11"_s), u"aboutToggle"_s);
        QVERIFY(toggle->isVisible());
        clickOn(screen, page, toggle, {5, 5});
        QVERIFY(!about->property("collapsed").toBool());

        // The credits' linked name opens as an artist of the page's service.
        clickOn(screen, page, named(screen.find(u"section12"_s), u"creditLink"_s), {5, 5});
        QCOMPARE(lastTap().title, u"John Coltrane"_s);
        QCOMPARE(memberText(lastTap().raw, "source"), u"TIDAL"_s);

        // The first banner's https link opens; the second's javascript one does not.
        QQuickItem *banner = named(screen.find(u"section19"_s), u"homeBanner"_s);
        clickOn(screen, page, banner, {50, 30});
        QCOMPARE(rig.opened, QStringList{u"https://events.example.com/1"_s});
        const int tapsBefore = int(taps.count());
        rig.rows.clock.advance(5000); // the kit's carousel turns to the second banner
        QmlScreenFixture::settle();
        clickOn(screen, page, banner, {50, 30});
        QCOMPARE(rig.opened, QStringList{u"https://events.example.com/1"_s});
        QCOMPARE(taps.count(), tapsBefore); // a banner never reports a tap

        // The free-listening card: its corner plays, the rest opens.
        QQuickItem *free = named(screen.find(u"section24"_s), u"kugouFreeListen"_s);
        clickOn(screen, page, free, {40, 40});
        QVERIFY(!lastTap().raw.contains("kugou_freesongs_play"));
        QQuickItem *corner = named(free, u"kugouPlayCorner"_s);
        clickOn(screen, page, corner, {36, 36});
        QCOMPARE(lastTap().raw.value("kugou_freesongs_play", false), true);
        QCOMPARE(lastTap().title, u"Free songs"_s);

        // A track row's more button opens the row's sheet, with its module's shown items as its
        // siblings.
        QQuickItem *more = named(screen.find(u"section1"_s), u"trackMore"_s);
        const QPointF center{more->width() / 2, more->height() / 2};
        const QPointF onPage
            = more->mapToItem(page->property("contentItem").value<QQuickItem *>(), center);
        page->setProperty("contentY", std::max<qreal>(0, onPage.y() - 200));
        QmlScreenFixture::settle();
        QTest::mousePress(&screen.window, Qt::LeftButton, {}, more->mapToScene(center).toPoint());
        QTest::mouseRelease(&screen.window, Qt::LeftButton, {}, more->mapToScene(center).toPoint());
        QCOMPARE(rig.mores.size(), 1);
        QCOMPARE(rig.mores.last().item.title, u"So What"_s);
        QCOMPARE(rig.mores.last().siblings.size(), 3);
        QCOMPARE(rig.mores.last().index, std::optional<int>(0));
    }

    // The recent section: the albums first; a tap on the playlists pill shows them and is
    // remembered for the next page; its view-all hands on the playlists' list.
    void theRecentToggleRemembersItsPill()
    {
        SectionPageRig rig;
        QList<ContentModule> one{sectionPageModules().last()};
        rig.modules.setModules(one);
        {
            QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
            QQuickItem *root = loadPage(screen, rig, 90.0, QSize(1200, 500));
            QVERIFY2(root, qPrintable(screen.errors));
            QVERIFY(screen.visibleTexts().contains(u"Recent album"_s));
            screen.grab(u"recent_toggle_albums"_s);
            const QList<QQuickItem *> pills = allNamed(root, u"recentTogglePill"_s);
            QCOMPARE(pills.size(), 2);
            QTest::mouseClick(
                &screen.window, Qt::LeftButton, {}, pills.at(1)->mapToScene({10, 8}).toPoint());
            QmlScreenFixture::settle();
            // The row lets go of the albums' cards when it next lays itself out: one frame.
            (void)screen.window.grabWindow();
            QVERIFY(screen.visibleTexts().contains(u"Recent playlist"_s));
            QVERIFY(!screen.visibleTexts().contains(u"Recent album"_s));
            screen.grab(u"recent_toggle_playlists"_s);

            QSignalSpy viewAlls(root, SIGNAL(viewAllRequested(QVariant)));
            QQuickItem *viewAll = named(root, u"recentToggleViewAll"_s);
            QTest::mouseClick(
                &screen.window, Qt::LeftButton, {}, viewAll->mapToScene({10, 10}).toPoint());
            QCOMPARE(viewAlls.count(), 1);
            const ContentModule listed = viewAlls.last().at(0).value<ContentModule>();
            QCOMPARE(listed.viewAll->path, u"orvia|recent|playlist|TIDAL|album|1"_s);
            QCOMPARE(listed.viewAll->type, u"PLAYLIST"_s);
        }
        QVERIFY(rig.prefs.flush());
        QmlScreenFixture screen{u"content_sections_"_s, rig.rows.clock};
        QQuickItem *root = loadPage(screen, rig, 0.0, QSize(760, 500));
        QVERIFY2(root, qPrintable(screen.errors));
        QVERIFY(screen.visibleTexts().contains(u"Recent playlist"_s));
        screen.grab(u"recent_toggle_reopened"_s);
    }
};

ORVIA_TEST(SectionPageScreensTest)

} // namespace orvia::test
#include "section_page_screens_test.moc"
