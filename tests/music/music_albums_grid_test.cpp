#include "card_hover_rig.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "models/list_view_store.h"
#include "music_library_rig.h"
#include "orvia_one/features/music/bloc/music_album_letter_grid_state.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/grid_columns.h"

#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using music_library_rig::LibraryRig;

// The first row visible in a grid view and where it shows: the title of the album at its
// first cell (empty for a placeholder) and that cell's place in the window.
struct TopCell
{
    QString title;
    bool placeholder = true;
    QPointF place;
};

TopCell topCellOf(QQuickItem *view)
{
    QQuickItem *cell = nullptr;
    QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(qreal, 5),
        Q_ARG(qreal, view->property("contentY").toReal() + 5));
    if (!cell)
        return {};
    return {cell->property("title").toString(), cell->property("placeholder").toBool(),
        cell->mapToScene(QPointF(0, 0))};
}

// The view lays its rows out on whole pixels: an offset within one of the aim is on it.
bool atOffset(QQuickItem *view, qreal offset)
{
    return qAbs(flickableOffset(view) - offset) < 1;
}

QList<qint64> indexesOf(const ContentAllBloc &bloc)
{
    QList<qint64> out;
    for (const ContentItem &item : bloc.state().items)
        out.append(contentListIdx(item).value_or(-1));
    return out;
}

// The albums tab over the fake streamer's lettered library of `albums` albums, as many of
// each letter (3900: 150 a letter, "M" from 1800).
struct AlbumsRig
{
    explicit AlbumsRig(int albums = 3900) : library(FakeStreamerState::withLetteredAlbums(albums))
    {
        filter = std::make_unique<MusicFilterBloc>(ListViewStore(*prefs));
        columns = std::make_unique<GridColumns>(CoverGridStore(*prefs));
        this->albums = std::make_unique<MusicAlbumsRoot>(*filter, inputs());
    }

    // The tab's inputs as the composition root makes them; a tapped album opens in `router`.
    MusicAlbumsInputs inputs(
        UrlRouter *router = nullptr, ContentSectionServices *sections = nullptr)
    {
        return MusicAlbumsInputs{.provider = musicContentProvider(library.content),
            .makeList =
                [this](ContentAllSource source) {
                    return std::make_unique<ContentAllBloc>(
                        ContentAllBloc::Inputs{.repository = library.content,
                            .source = std::move(source),
                            .events = &events});
                },
            .busy = &library.busy,
            .router = router,
            .sections = sections};
    }

    ~AlbumsRig()
    {
        screen.reset();
        albums.reset();
    }

    bool waitFor(const std::function<bool()> &condition)
    {
        return clock.followRealTime(condition, 20s);
    }

    // One frame of the grid, with what it laid out.
    void frame()
    {
        clock.advance(16);
        QmlScreenFixture::settle();
    }

    QQuickItem *showTab(QSize size = {1280, 800})
    {
        screen = std::make_unique<QmlScreenFixture>(u"music_"_s, clock);
        return screen->load(u"qrc:/Orvia/Features/Music/MusicAlbumsTab.qml"_s,
            {{u"albums"_s, QVariant::fromValue<QObject *>(albums.get())},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(columns.get())},
                {u"desktopContentInset"_s, 30}},
            size);
    }

    [[nodiscard]] ContentAllBloc *list() const { return albums->currentPage()->bloc(); }
    [[nodiscard]] MusicAlbumLetterGridState *grid() const
    {
        return screen->root->findChild<MusicAlbumLetterGridState *>();
    }
    [[nodiscard]] QQuickItem *view() const { return grid()->list(); }

    // The streamer side keeps the process's clock: a late answer of a request that outlives a
    // test then never meets a clock that has gone. The grid's frames run on the fake one.
    LibraryRig library;
    FakeClock clock;
    EventController events;
    TempPreferences prefs;
    std::unique_ptr<MusicFilterBloc> filter;
    std::unique_ptr<GridColumns> columns;
    std::unique_ptr<MusicAlbumsRoot> albums;
    std::unique_ptr<QmlScreenFixture> screen;
};

QCoro::Task<QList<ContentItem>> itemsOf(std::shared_ptr<QList<ContentItem>> items)
{
    // A copy: the task moves what it returns.
    QList<ContentItem> copy = *items;
    co_return copy;
}

QList<ContentItem> albumsNamed(const QString &prefix, int count)
{
    QList<ContentItem> out;
    for (int i = 0; i < count; ++i) {
        out.append(ContentItem{.kind = ContentItemKind::album,
            .id = prefix + QString::number(i),
            .title = prefix.toUpper() + u" Album "_s + QString::number(i),
            .subtitle = u"Artist"_s});
    }
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class MusicAlbumsGridTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theTabShowsTheFilteredAlbums()
    {
        AlbumsRig rig;
        QVERIFY(rig.library.rig.started);
        QQuickItem *tab = rig.showTab();
        QVERIFY2(tab, qPrintable(rig.screen->errors));
        QVERIFY(rig.screen->find(u"albumsSkeleton"_s)->isVisible());
        QVERIFY(rig.waitFor([&] { return rig.list()->state().total == 3900; }));
        QmlScreenFixture::settle();
        QVERIFY(!rig.screen->find(u"albumsSkeleton"_s)->isVisible());
        QCOMPARE(rig.list()->model()->count(), 3900);
        QCOMPARE(rig.library.musicDb(u"/v1/albums"_s, "GET")
                     .first()
                     .request.query.queryItemValue(u"sort"_s),
            u"album"_s);
        const QStringList texts = rig.screen->visibleTexts();
        QVERIFY(texts.contains(u"1000/3900 apple_music_sec_albums"_s));
        QVERIFY(texts.contains(u"meta_info_title"_s));
        QVERIFY(texts.contains(u"A Album 00001"_s));
        QVERIFY(rig.screen->find(u"albumIndexBar"_s)->isVisible());
        // The index bar's room on the right.
        QCOMPARE(rig.grid()->rightPadding(), 50.0);
        QCOMPARE(rig.grid()->columns(), contentAllGridColumns(1280, CoverSettings{}));
        rig.screen->grab(u"albums_grid"_s);

        // A sort that hides the index makes a new list from the start.
        ContentAllBloc *before = rig.list();
        QSignalSpy pages(rig.albums.get(), &MusicAlbumsRoot::currentPageChanged);
        rig.filter->blocToChangeFilter(
            MusicAlbumFilterState::fromFingerprint(u"plays|asc|ft_all|bd_all|sr_all"_s));
        QVERIFY(rig.waitFor([&] {
            return pages.count() == 1 && rig.list()->isLoaded() && rig.list()->state().total;
        }));
        QVERIFY(rig.list() != before);
        QmlScreenFixture::settle();
        QVERIFY(!rig.screen->find(u"albumIndexBar"_s)->isVisible());
        QCOMPARE(rig.grid()->rightPadding(), 16.0);
        QStringList sorts;
        for (const FakeStreamerRequest &request : rig.library.musicDb(u"/v1/albums"_s, "GET"))
            sorts.append(request.request.query.queryItemValue(u"sort"_s));
        QVERIFY(sorts.contains(u"plays"_s));
    }

    void aFolderTurnsThePageAndKeepsTheOthers()
    {
        AlbumsRig rig(60);
        AlbumFolderPage *all = rig.albums->currentPage();
        QVERIFY(all);
        QVERIFY(all->showIndex());
        QVERIFY(rig.waitFor([&] { return all->bloc()->isLoaded() && all->bloc()->state().total; }));
        rig.filter->blocToSelectFolder(u"/storage/usb1/Jazz"_s);
        QVERIFY(rig.waitFor([&] { return rig.albums->currentPage() != all; }));
        AlbumFolderPage *jazz = rig.albums->currentPage();
        QCOMPARE(jazz->albumsPath(), u"albums|album|asc|||||/storage/usb1/Jazz"_s);
        // Inside a favourite folder there is no letter index.
        QVERIFY(!jazz->showIndex());
        QCOMPARE(jazz->thumbInset(), 0.0);
        QVERIFY(rig.waitFor([&] { return !jazz->bloc()->isLoading(); }));
        // No album of the library lies in that folder: the empty view, still pullable.
        QCOMPARE(jazz->bloc()->count(), 0);
        QVERIFY2(rig.showTab(), qPrintable(rig.screen->errors));
        QQuickItem *empty = rig.screen->find(u"albumsEmpty"_s);
        QVERIFY(empty && empty->isVisible());
        QVERIFY(rig.screen->visibleTexts().contains(u"list_empty"_s));
        QCOMPARE(rig.screen->root->findChild<MusicAlbumLetterGridState *>()->rightPadding(), 16.0);
        rig.filter->blocToSelectFolder(QString());
        QVERIFY(rig.waitFor([&] { return rig.albums->currentPage() == all; }));

        // A new order throws every page away.
        QPointer<AlbumFolderPage> kept(jazz);
        rig.filter->blocToToggleSort();
        QVERIFY(rig.waitFor([&] { return rig.albums->currentPage() != all; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept.isNull());
        QCOMPARE(rig.albums->currentPage()->albumsPath(), u"albums|album|desc|||||"_s);
        QVERIFY(rig.waitFor([&] { return rig.list()->isLoaded() && rig.list()->state().total; }));
        QVERIFY(!rig.albums->currentPage()->isAscending());
    }

    // The old list's answers arrive after its page was thrown away: they are dropped.
    void aNewOrderWhileTheFirstPageLoadsDropsTheOldList()
    {
        AlbumsRig rig(60);
        QPointer<ContentAllBloc> first(rig.list());
        QVERIFY(first->isLoading());
        rig.filter->blocToToggleSort();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(
            rig.waitFor([&] { return rig.list()->isLoaded() && rig.list()->state().total == 60; }));
        QStringList orders;
        for (const FakeStreamerRequest &request : rig.library.musicDb(u"/v1/albums"_s, "GET"))
            orders.append(request.request.query.queryItemValue(u"order"_s));
        QCOMPARE(orders.first(), u"asc"_s);
        QVERIFY(orders.contains(u"desc"_s));
        QCOMPARE(rig.list()->state().items.first().title, u"Z Album 00052"_s);
    }

    void onlyThePageOnDisplayRefreshes()
    {
        AlbumsRig rig(60);
        QVERIFY(rig.waitFor([&] { return rig.list()->isLoaded() && rig.list()->state().total; }));
        const auto pagesAsked = [&] {
            int pages = 0;
            for (const FakeStreamerRequest &request : rig.library.musicDb(u"/v1/albums"_s, "GET"))
                pages += request.request.query.queryItemValue(u"option"_s) != u"count"_s;
            return pages;
        };
        QCOMPARE(pagesAsked(), 1);
        // A loaded list stays as it is unless everything is to be reloaded.
        rig.albums->onMediaTabRefresh(false);
        rig.albums->onMediaTabRefresh(true);
        QVERIFY(rig.waitFor([&] { return pagesAsked() == 2 && rig.list()->isLoaded(); }));
        QCOMPARE(rig.list()->state().items.size(), 60);
    }

    void aTappedAlbumOpensItsDetailPage()
    {
        AlbumsRig rig(60);
        UrlRouter router(createAppRouteTable(), u"/music"_s, {});
        rig.albums.reset();
        rig.albums = std::make_unique<MusicAlbumsRoot>(*rig.filter, rig.inputs(&router));
        QVERIFY(rig.waitFor([&] { return rig.list()->isLoaded() && rig.list()->state().total; }));
        AlbumFolderPage *page = rig.albums->currentPage();
        page->openAlbum(-1);
        QCOMPARE(router.path(), u"/music"_s);
        page->openAlbum(2);
        QCOMPARE(router.path(), u"/music/detail"_s);
        const ContentItem opened = router.currentPage().state.extra.value<ContentItem>();
        QCOMPARE(opened.id, rig.list()->state().items.at(2).id);
        QCOMPARE(opened.kind, ContentItemKind::album);
    }

    // Hovering an album's cover shows the content cards' overlay; its more button opens the
    // album's sheet, and its dimmed layer opens the album as the card's tap does.
    void anAlbumCardShowsTheHoverActions()
    {
        AlbumsRig rig(60);
        CardHoverRig hover({.music = &rig.library.content});
        UrlRouter router(createAppRouteTable(), u"/music"_s, {});
        rig.albums.reset();
        rig.albums
            = std::make_unique<MusicAlbumsRoot>(*rig.filter, rig.inputs(&router, &hover.sections));
        QVERIFY2(rig.showTab({1100, 640}), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.list()->isLoaded() && rig.list()->state().total; }));
        QmlScreenFixture::settle();
        rig.frame();

        QQuickItem *cell = rig.screen->findWhere([](QQuickItem *item) {
            return item->objectName() == u"albumCell"_s && item->isVisible()
                && !item->property("placeholder").toBool() && item->property("index").toInt() == 1;
        });
        QVERIFY(cell);
        QVERIFY(!CardHoverRig::named(cell, u"cardHoverActions"_s));
        QQuickItem *overlay = CardHoverRig::hoverOverCover(*rig.screen, cell);
        QVERIFY(overlay);
        QVERIFY(CardHoverRig::named(overlay, u"cardHoverPlay"_s));
        QQuickItem *more = CardHoverRig::named(overlay, u"cardHoverMore"_s);
        QVERIFY(more);
        rig.screen->grab(u"albums_grid_hovered"_s);

        hover.clickOn(*rig.screen, more);
        QVERIFY(hover.popup.isOpen());
        QCOMPARE(hover.popup.title(), cell->property("title").toString());
        QCOMPARE(router.path(), u"/music"_s);
        hover.popup.dismiss();
        QmlScreenFixture::settle();

        QTest::mouseClick(
            &rig.screen->window, Qt::LeftButton, {}, overlay->mapToScene({6, 6}).toPoint());
        QmlScreenFixture::settle();
        QCOMPARE(router.path(), u"/music/detail"_s);
        QCOMPARE(router.currentPage().state.extra.value<ContentItem>().id,
            rig.list()->state().items.at(1).id);
        // The screen goes before the actions it draws.
        rig.screen.reset();
    }

    void theCountLabelReadsCountAndTotal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");

        QTest::addRow("a known total") << 250 << 1200 << u"250/1200 albums"_s;
        QTest::addRow("no total") << 250 << -1 << u"250 albums"_s;
        QTest::addRow("a total of 0") << 250 << 0 << u"250 albums"_s;
    }

    void theCountLabelReadsCountAndTotal()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, label);

        QCOMPARE(AlbumFolderPage::countLabel(count, total, u"albums"_s), label);
        ContentAllState state;
        state.items = QList<ContentItem>(count);
        if (total >= 0)
            state.total = total;
        QCOMPARE(musicAlbumCountLabel(state, u"albums"_s), label);
        QCOMPARE(musicAlbumCount(state), count);
    }

    // A finger on the bar, or the keyboard: Tab to the bar, then a held key steps it to the
    // letter and letting go of it hands the letter on.
    void aLetterOnTheBarJumpsToItsAlbums_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("finger") << false;
        QTest::newRow("keys") << true;
    }

    void aLetterOnTheBarJumpsToItsAlbums()
    {
        QFETCH(bool, byKeys);
        AlbumsRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY2(rig.showTab(), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.list()->state().total == 3900; }));
        QmlScreenFixture::settle();
        QSignalSpy resets(rig.list()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(rig.list()->model(), &QAbstractItemModel::rowsInserted);

        // "M" is the ninth letter of the run of E to U (slots 4 to 10): 3.5 slots into it.
        QQuickItem *bar = rig.screen->find(u"albumIndexBar"_s);
        QQuickWindow *window = &rig.screen->window;
        const qreal slot = (bar->height() - 8) / 26;
        QQuickItem *keys = rig.screen->find(u"indexKeys"_s);
        if (byKeys) {
            QVERIFY(keys);
            QAccessible::setActive(true);
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(keys);
            QVERIFY(node);
            QCOMPARE(node->role(), QAccessible::Slider);
            // Named from the string table (not loaded here: the key is the text).
            QCOMPARE(node->text(QAccessible::Name), u"music_letter_index"_s);
            QCOMPARE(node->text(QAccessible::Description), u"A"_s);
            for (int tabs = 0; tabs < 60 && window->activeFocusItem() != keys; ++tabs)
                QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(window->activeFocusItem(), keys);
            // Held down: each repeat steps a letter, dot runs' hidden ones too; one seek at
            // the end.
            for (int step = 0; step < 12; ++step)
                QTest::keyPress(window, Qt::Key_Down);
            QCOMPARE(node->text(QAccessible::Description), u"M"_s);
            QVERIFY(rig.screen->find(u"indexBubble"_s)->isVisible());
            QVERIFY(rig.screen->visibleTexts().contains(u"M"_s));
            QTest::keyRelease(window, Qt::Key_Down);
        } else {
            const QPoint at = bar->mapToScene(QPointF(25, 7.5 * slot)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        }
        // The seek's busy mark ends when its request's call returns, which may be a turn of
        // the event loop after the list has taken the page.
        QVERIFY(rig.waitFor([&] {
            return indexesOf(*rig.list()).contains(1800) && !rig.list()->state().refreshing
                && rig.library.busy.activeCount() == 0;
        }));
        QCOMPARE(rig.library.musicDb(u"/v1/albums"_s, "GET")
                     .last()
                     .request.query.queryItemValue(u"first_item_idx"_s),
            u"1500"_s);
        rig.frame();
        rig.frame();
        const qreal target = rig.grid()->offsetFor(1800);
        QVERIFY(atOffset(rig.view(), target));
        QCOMPARE(rig.grid()->lastPixels(), target);
        const TopCell top = topCellOf(rig.view());
        QVERIFY(!top.placeholder);
        QVERIFY2(top.title.startsWith(u"M Album"_s), qPrintable(top.title));
        // The letter's albums were placeholders: they were filled in place.
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(resets.count(), 0);
        if (!byKeys)
            rig.screen->grab(u"albums_grid_letter_m"_s);

        // "#" seeks the start of the list, which is loaded: back to the top.
        if (byKeys) {
            QCOMPARE(window->activeFocusItem(), keys);
            QTest::keyClick(window, Qt::Key_End);
        } else {
            const QPoint hash = bar->mapToScene(QPointF(25, 25.5 * slot)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, hash);
            QTest::mouseRelease(window, Qt::LeftButton, {}, hash);
        }
        QVERIFY(rig.waitFor([&] { return flickableOffset(rig.view()) == 0; }));
    }

    void stretchesComingIntoViewAreFilledAndTheRowsStayStill()
    {
        AlbumsRig rig;
        QVERIFY(rig.library.rig.started);
        QVERIFY2(rig.showTab(), qPrintable(rig.screen->errors));
        QVERIFY(rig.waitFor([&] { return rig.list()->state().total == 3900; }));
        QmlScreenFixture::settle();
        MusicAlbumLetterGridState *grid = rig.grid();
        auto seek = grid->seekLetter(u"M"_s);
        QVERIFY(rig.waitFor([&] { return seek.isReady(); }));
        rig.frame();
        rig.frame();
        const int perRow = grid->columns();
        QVERIFY(atOffset(rig.view(), grid->offsetFor(1800)));
        // The first page, and "M" with the 300 albums before it: 1000 to 1499 is missing.
        QCOMPARE(indexesOf(*rig.list()).size(), 2300);
        const qsizetype asked = rig.library.musicDb(u"/v1/albums"_s, "GET").size();
        QSignalSpy resets(rig.list()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(rig.list()->model(), &QAbstractItemModel::rowsInserted);
        // The held albums go into the grown list shared, rather than being copied with every
        // stretch.
        const ContentItemList held = rig.list()->state().items;

        // Scrolling up to the gap's end: the whole gap is asked for, most of it above the
        // viewport, and the rows on screen stay where they are while it fills in.
        const int top = 1420 / perRow * perRow;
        setFlickableOffset(rig.view(), grid->offsetFor(top));
        // Laid out at once, before the library's answer can come.
        rig.view()->ensurePolished();
        const TopCell waiting = topCellOf(rig.view());
        QVERIFY(waiting.placeholder);
        QVERIFY(rig.waitFor([&] { return rig.list()->state().items.size() == 2800; }));
        QmlScreenFixture::settle();
        rig.frame();
        QCOMPARE(indexesOf(*rig.list()).mid(1000, 500).first(), 1000);
        QVERIFY(rig.list()->state().items.isSameStoredItem(1500, held, 1000));
        QList<FakeStreamerRequest> requests = rig.library.musicDb(u"/v1/albums"_s, "GET");
        QCOMPARE(requests.size(), asked + 1);
        QCOMPARE(requests.last().request.query.queryItemValue(u"first_item_idx"_s), u"1000"_s);
        QCOMPARE(requests.last().request.query.queryItemValue(u"max_item_count"_s), u"500"_s);
        const TopCell filled = topCellOf(rig.view());
        QVERIFY(!filled.placeholder);
        QCOMPARE(filled.title, rig.list()->state().items.at(top).title);
        QCOMPARE(filled.place, waiting.place);
        QVERIFY(atOffset(rig.view(), grid->offsetFor(top)));
        rig.screen->grab(u"albums_grid_gap_filled"_s);

        // Past the loaded window the rows are placeholders up to the known total: coming
        // into view, the next page is asked for.
        const int last = 2799 / perRow * perRow;
        setFlickableOffset(rig.view(), grid->offsetFor(last));
        QmlScreenFixture::settle();
        QVERIFY(rig.waitFor([&] { return rig.list()->state().items.size() == 3800; }));
        requests = rig.library.musicDb(u"/v1/albums"_s, "GET");
        QCOMPARE(requests.last().request.query.queryItemValue(u"first_item_idx"_s), u"2800"_s);
        QmlScreenFixture::settle();
        rig.frame();
        QVERIFY(atOffset(rig.view(), grid->offsetFor(last)));
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(resets.count(), 0);
    }

    // A list whose rows are its items (no absolute indexes): rows inserted above the viewport
    // leave the albums on screen where they were.
    void rowsInsertedAboveKeepTheAlbumsOnScreenStill()
    {
        AlbumsRig rig(60);
        QVERIFY(rig.library.rig.started);
        auto shown = std::make_shared<QList<ContentItem>>(albumsNamed(u"a"_s, 120));
        ContentAllBloc bloc(ContentAllBloc::Inputs{.repository = rig.library.content,
            .source = ContentAllSource{ContentAllLoader{[shown] { return itemsOf(shown); }}},
            .events = &rig.events});
        bloc.add(ContentAllFetchEvent{.initial = true});
        QVERIFY(rig.waitFor([&] { return bloc.isLoaded(); }));
        QCOMPARE(bloc.model()->count(), 120);

        rig.screen = std::make_unique<QmlScreenFixture>(u"music_"_s, rig.clock);
        QQuickItem *root = rig.screen->load(u"qrc:/Orvia/Features/Music/MusicAlbumLetterGrid.qml"_s,
            {{u"bloc"_s, QVariant::fromValue<QObject *>(&bloc)},
                {u"gridColumns"_s, QVariant::fromValue<QObject *>(rig.columns.get())},
                {u"desktopContentInset"_s, 30}},
            QSize(1280, 800));
        QVERIFY2(root, qPrintable(rig.screen->errors));
        MusicAlbumLetterGridState *grid = rig.grid();
        const int perRow = grid->columns();
        setFlickableOffset(rig.view(), grid->offsetFor(10 * perRow));
        QmlScreenFixture::settle();
        const TopCell before = topCellOf(rig.view());
        QCOMPARE(before.title, u"A Album "_s + QString::number(10 * perRow));

        // Two rows' worth arrive above: the view moves down with them.
        *shown = albumsNamed(u"n"_s, 2 * perRow) + *shown;
        bloc.add(ContentAllRefreshEvent{});
        QVERIFY(rig.waitFor([&] { return bloc.model()->count() == 120 + 2 * perRow; }));
        QmlScreenFixture::settle();
        rig.frame();
        const TopCell after = topCellOf(rig.view());
        QCOMPARE(after.title, before.title);
        QCOMPARE(after.place, before.place);
        QVERIFY(atOffset(rig.view(), grid->offsetFor(12 * perRow)));
        QCOMPARE(grid->pendingShift()->value, 0.0);

        // Less than a row above: no shift, the rows keep their offset.
        *shown = albumsNamed(u"x"_s, 1) + *shown;
        bloc.add(ContentAllRefreshEvent{});
        QVERIFY(rig.waitFor([&] { return bloc.model()->count() == 121 + 2 * perRow; }));
        QmlScreenFixture::settle();
        rig.frame();
        QVERIFY(atOffset(rig.view(), grid->offsetFor(12 * perRow)));
        rig.screen.reset();
    }
};

} // namespace orvia::test

using orvia::test::MusicAlbumsGridTest;
ORVIA_TEST(MusicAlbumsGridTest)

#include "music_albums_grid_test.moc"
