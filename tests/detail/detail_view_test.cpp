/*
 * Runs the real view base of the detail page, first by itself and then under its QML view, on top
 * of a fake page whose state the tests set. ViewRig ties the parts together: a state handed to
 * show() reaches the base through the page's pageChanged signal, and requests going back end up as
 * words in the page's event list or as calls on the fake source. The drawing tests load the view
 * into a QmlScreenFixture and must let it settle before they look for items. Each test builds its
 * own rig, so nothing carries over.
 */
#include "orvia_one/features/detail/bloc/detail_view_base.h"
#include "test_registry.h"

#include "card_hover_rig.h"
#include "card_items.h"
#include "fakes/fake_content_source.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

const QString ViewUrl = u"qrc:/Orvia/Features/Detail/PcDetailView.qml"_s;

// Ids count from 0 and titles from 1, so t1 is "Track number 2". The durations rise by one from
// 180, which keeps the rows apart on screen.
QList<ContentItem> tracks(int count, const QByteArray &source = "TIDAL")
{
    QList<ContentItem> list;
    for (int i = 0; i < count; ++i) {
        list.append(cardItem(ContentItemKind::track,
            "{'source':'" + source + "','duration':" + QByteArray::number(180 + i) + "}",
            u"t%1"_s.arg(i), u"Track number %1"_s.arg(i + 1), u"The Band"_s));
    }
    return list;
}

// A page's state holder whose state the test sets, writing down the events it is sent.
class FakeViewPage final : public DetailViewPage
{
    Q_OBJECT

public:
    // Hands out the page part of the same facts that viewFacts() returns, so the two can never
    // disagree.
    DetailPageView pageView() const override { return facts.page; }
    const ContentRepository *source() const override { return repository; }
    // Returns the rows already set and loads nothing, even when the state says that the page is
    // not done.
    QCoro::Task<QList<ContentItem>> loadAllRemaining() override { co_return facts.page.items; }
    // The item is taken by value so that it lives in the coroutine's frame and not in a caller
    // that may be gone. A shuffled play of t1 is logged as "play t1 shuffle".
    QCoro::Task<> playItem(ContentItem item, bool shuffle, QueuePlayMode, PlayProgress) override
    {
        events.append(u"play %1%2"_s.arg(item.id, shuffle ? u" shuffle"_s : QString()));
        co_return;
    }
    DetailViewFacts viewFacts() const override { return facts; }
    // Only notes the request and reports success. The facts stay as they were, so whatever changes
    // after a fetch in a test was changed by the view base.
    QCoro::Task<bool> fetch() override
    {
        events.append(u"fetch"_s);
        co_return true;
    }
    QCoro::Task<bool> loadMore() override
    {
        events.append(u"loadMore"_s);
        co_return true;
    }
    // The answer is set by the test, and the star in the facts is left alone in either case.
    QCoro::Task<bool> toggleFavorite() override
    {
        events.append(u"favorite"_s);
        co_return favoriteGoesThrough;
    }
    void toggleSort() override { events.append(u"sort"_s); }
    void toggleVideoViewMode() override { events.append(u"videoMode"_s); }
    void toggleKugouAlgorithm() override { events.append(u"kugou"_s); }

    // The facts are replaced before the signal goes out, because listeners read the new state back
    // through viewFacts() and would otherwise draw the old one.
    void set(DetailViewFacts next)
    {
        facts = std::move(next);
        Q_EMIT pageChanged();
    }

    DetailViewFacts facts;
    // Not owned. It stays null until the rig points it at its source, which lives longer than the
    // page.
    const ContentRepository *repository = nullptr;
    QStringList events;
    bool favoriteGoesThrough = true;
};

// A Tidal (or other) page over the fake state holder, its play paths and its view base.
struct ViewRig
{
    explicit ViewRig(ContentProviderKind kind = ContentProviderKind::Tidal, QString id = u"tidal"_s)
        : own(std::move(id))
    {
        // The order matters: the page needs its source and the commands must be filled in before
        // the play paths are made from them, and the view base comes last because it takes the
        // paths by dereferencing the pointer.
        page.repository = &own;
        services = PlayCommands({.playType = [] { return 15; }});
        paths = std::make_unique<DetailPlayPaths>(page,
            DetailPlayPaths::Inputs{
                .provider = ContentProvider::of(kind, own), .actions = services});
        base = std::make_unique<DetailViewBase>(
            DetailViewBase::Inputs{.page = page, .paths = *paths});
    }

    void show(DetailViewFacts facts) { page.set(std::move(facts)); }

    // The desktop view over this page, five card and four video columns, a gutter of 24.
    QQuickItem *load(QmlScreenFixture &screen, QSize size, CardHoverActions *hoverActions = nullptr)
    {
        // The properties are passed with the load so the view has them from its start. The hover
        // actions are converted to QObject * explicitly, which also gives QML a plain null when a
        // test passes none.
        return screen.load(ViewUrl,
            {{u"base"_s, QVariant::fromValue(base.get())},
                {u"marks"_s, QVariant::fromValue(&marks.marks)}, {u"cardColumns"_s, 5},
                {u"videoColumns"_s, 4}, {u"gutter"_s, 24},
                {u"cardHoverActions"_s, QVariant::fromValue<QObject *>(hoverActions)}},
            size);
    }

    // Members are destroyed from the bottom up: the base goes first, then the paths, and the page
    // and its source after them. Moving the pointers above the page would leave them referring to
    // destroyed objects. The screen is declared after the rig in each test for the same reason.
    RowMarksRig marks;
    FakeQueueingContentSource own;
    FakeViewPage page;
    PlayCommands services;
    std::unique_ptr<DetailPlayPaths> paths;
    std::unique_ptr<DetailViewBase> base;
};

// A state after a successful load. Passing done as false leaves the page open for more rows, which
// the window test needs.
DetailViewFacts loadedPage(ContentItem header, QList<ContentItem> items, bool done = true)
{
    return DetailViewFacts{
        .page = {.header = std::move(header), .items = std::move(items), .done = done},
        .loading = false,
        .loaded = true,
        .favoriteSupported = true};
}

ContentItem playlistHeader()
{
    ContentItem header = cardItem(ContentItemKind::playlist, "{'source':'TIDAL'}"_ba, u"p1"_s,
        u"Late night drive"_s, u"By Orvia editors"_s);
    header.imageUrl = u"https://img.example.invalid/cover.jpg"_s;
    return header;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The desktop detail page: its list window, sticky bar, heart and reloads, and what it draws.
class DetailViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Follows the list window through 100, 200 and 300 over 250 rows, then checks which sign-in
    // changes reset it.
    void theWindowGrowsAndStartsOverOnASignInChange()
    {
        ViewRig rig;
        rig.show(loadedPage(playlistHeader(), tracks(250), false));
        QCOMPARE(rig.base->items()->count(), 100);
        // Half of the extent is not near enough to the end, so the window stays at 100; 1400 of
        // 2000 on the next call is.
        rig.base->listScrolled(1000, 2000);
        QCOMPARE(rig.base->items()->count(), 100);
        rig.base->listScrolled(1400, 2000);
        QCOMPARE(rig.base->items()->count(), 200);
        rig.base->listScrolled(4000, 4000);
        QCOMPARE(rig.base->items()->count(), 250);
        // The window itself stands at 300 while the model holds only the 250 rows there are, so
        // the two numbers must not be taken for the same thing.
        QCOMPARE(rig.base->visibleCount(), 300);

        // Qobuz signs out: a Tidal page does not care.
        rig.base->serviceSignInChanged(u"QOBUZ"_s, {.signedIn = true}, {.signedIn = false});
        // The empty list says more than that Qobuz was ignored: the three scrolls before it did
        // not ask the page for anything either.
        QVERIFY(rig.page.events.isEmpty());
        rig.base->serviceSignInChanged(u"TIDAL"_s, {.signedIn = true, .countryCode = u"KR"_s},
            {.signedIn = true, .countryCode = u"US"_s});
        QCOMPARE(rig.page.events, QStringList{u"fetch"_s});
        // The fake fetch left all 250 rows in place, so falling back to 100 is the base starting
        // its window over and not a shorter page.
        QCOMPARE(rig.base->visibleCount(), 100);
        QCOMPARE(rig.base->items()->count(), 100);
    }

    void theStickyBarRedrawsOnlyWhenItCrosses()
    {
        ViewRig rig;
        rig.show(loadedPage(playlistHeader(), tracks(3)));
        // Created after the first state is shown, so the spy counts only what the scrolling
        // causes.
        QSignalSpy sticky(rig.base.get(), &DetailViewBase::stickyChanged);
        rig.base->scrolled(279, 1201);
        QCOMPARE(sticky.count(), 0);
        rig.base->scrolled(280, 1201);
        QCOMPARE(sticky.count(), 1);
        QVERIFY(rig.base->stickyShown());
        rig.base->scrolled(900, 1201);
        QCOMPARE(sticky.count(), 1);
        // The window narrows to exactly 1200.
        rig.base->scrolled(900, 1200);
        // The offset is still 900; the width alone took the bar away, so a change of width has to
        // be checked even when 280 is not crossed.
        QCOMPARE(sticky.count(), 2);
        QVERIFY(!rig.base->stickyShown());
        // A new state keeps it as it is.
        rig.show(loadedPage(playlistHeader(), tracks(4)));
        QCOMPARE(sticky.count(), 2);
    }

    // Any level above 0 goes to 0, so 3 gives the removal text, while 0 goes to 1. A change that
    // fails returns an empty text, which leaves nothing to toast.
    void theHeartToastsTheLevelItWentTo_data()
    {
        QTest::addColumn<int>("star");
        QTest::addColumn<bool>("goesThrough");
        QTest::addColumn<QString>("toast");
        QTest::addRow("3 goes to 0") << 3 << true << u"success_remove_favorite"_s;
        QTest::addRow("0 goes to 1") << 0 << true << u"success_add_to_favorite"_s;
        QTest::addRow("a failed change says nothing") << 1 << false << QString();
    }
    void theHeartToastsTheLevelItWentTo()
    {
        QFETCH(int, star);
        QFETCH(bool, goesThrough);
        QFETCH(QString, toast);
        ViewRig rig;
        DetailViewFacts facts = loadedPage(playlistHeader(), tracks(2));
        facts.favoriteStar = star;
        rig.show(facts);
        rig.page.favoriteGoesThrough = goesThrough;
        // The fake never changes the star, so the text has to come from the level shown before the
        // tap. The event list then proves that the page was asked exactly once.
        QCOMPARE(QCoro::waitFor(rig.base->toggleFavoriteWithToast()), toast);
        QCOMPARE(rig.page.events, QStringList{u"favorite"_s});
    }

    void aTappedRowPlaysThroughThePagesSource()
    {
        ViewRig rig;
        rig.show(loadedPage(playlistHeader(), tracks(3)));
        // The task is kept in a variable while the event loop turns once, which gives the tap's
        // coroutine the chance to reach the source.
        QCoro::QmlTask tapping = rig.base->blocToTapRow(1);
        Q_UNUSED(tapping);
        QCoreApplication::processEvents();
        QCOMPARE(rig.own.calls.size(), 1);
        QVERIFY(rig.own.calls.first().contains(u"t1"_s));
    }

    void aTrackOfARelatedSectionPlaysAmongItsPreview()
    {
        ViewRig rig;
        rig.show(loadedPage(playlistHeader(), tracks(2)));
        // The page itself has only t0 and t1, so a call naming t2 can only come from the section's
        // own three tracks.
        const ContentModule related{.title = u"tidal_related"_s, .items = tracks(3, "TIDAL")};
        QCoro::waitFor(rig.base->onSectionItemTap(related, related.items.at(2)));
        QCOMPARE(rig.own.calls.size(), 1);
        QVERIFY(rig.own.calls.first().contains(u"t2"_s));
    }

    void theRowsOfAPageAreDrawn()
    {
        ViewRig rig;
        rig.show(loadedPage(playlistHeader(), tracks(12)));
        QmlScreenFixture screen(u"detail_"_s, rig.marks.clock);
        QVERIFY2(rig.load(screen, {1400, 800}), qPrintable(screen.errors));
        QVERIFY(screen.find(u"detailList"_s));
        QVERIFY(screen.find(u"detailRow0"_s));
        // The bar is always part of the view and merely hidden, so the test asks for its
        // visibility and not whether it exists.
        QVERIFY(!screen.find(u"stickyBar"_s)->isVisible());
        QVERIFY(!screen.find(u"detailLoading"_s)->isVisible());
        screen.grab(u"rows"_s);

        // Scrolled past the header on a wide window: the sticky bar shows the page.
        QQuickItem *list = screen.find(u"detailList"_s);
        // A ListView's content need not begin at 0, for instance when it has a header, so the 300
        // is counted from originY. That is past 280, and the 1400 wide window is past 1200.
        list->setProperty("contentY", list->property("originY").toReal() + 300);
        screen.settle();
        QVERIFY(screen.find(u"stickyBar"_s)->isVisible());
        QVERIFY(screen.visibleTexts().contains(u"Late night drive"_s));
        QVERIFY(screen.visibleTexts().contains(u"By Orvia editors"_s));
        QVERIFY(screen.find(u"stickyPlay"_s)->isVisible());
        screen.grab(u"sticky"_s);
    }

    // The movements have the same titles on both discs, so only the headings and the ids, such as
    // d2t1, tell the two halves apart. The discs come from media_number in each record.
    void aTwoDiscAlbumIsDrawnUnderItsDiscs()
    {
        ViewRig rig(ContentProviderKind::Qobuz, u"qobuz"_s);
        QList<ContentItem> rows;
        for (int disc = 1; disc <= 2; ++disc) {
            for (int track = 1; track <= 3; ++track) {
                rows.append(cardItem(ContentItemKind::track,
                    "{'source':'QOBUZ','media_number':" + QByteArray::number(disc)
                        + ",'track_number':" + QByteArray::number(track) + "}",
                    u"d%1t%2"_s.arg(disc).arg(track), u"Movement %1"_s.arg(track), u"Orchestra"_s));
            }
        }
        rig.show(loadedPage(
            cardItem(ContentItemKind::album, "{'source':'QOBUZ'}"_ba, u"a1"_s, u"Symphonies"_s),
            rows));
        QmlScreenFixture screen(u"detail_"_s, rig.marks.clock);
        QVERIFY2(rig.load(screen, {1000, 800}), qPrintable(screen.errors));
        QCOMPARE(rig.base->items()->form(), DetailItemsModel::Form::GroupedRows);
        QVERIFY(screen.visibleTexts().contains(u"CD 1"_s));
        QVERIFY(screen.visibleTexts().contains(u"CD 2"_s));
        screen.grab(u"grouped"_s);
    }

    // A card of the page's grid shows the content cards' overlay while hovered: its play
    // button plays the card's album on its source, its more button opens the album's sheet.
    void aGridCardShowsTheHoverActions()
    {
        ViewRig rig;
        // Brings its own Tidal source, separate from the one in the rig. This is how the test
        // tells a play started by the overlay from one started by the page.
        CardHoverRig hover;
        QList<ContentItem> albums;
        for (int i = 0; i < 4; ++i)
            albums.append(cardItem(ContentItemKind::album, "{'source':'TIDAL'}"_ba, u"a%1"_s.arg(i),
                u"Album %1"_s.arg(i + 1), u"Artist"_s));
        // The _radio key makes this artist page a container, whose albums are laid out as cards in
        // a grid.
        rig.show(loadedPage(
            cardItem(ContentItemKind::artist, "{'_radio':1}"_ba, u"ar"_s, u"Radio"_s), albums));
        QmlScreenFixture screen(u"detail_"_s, rig.marks.clock);
        QVERIFY2(rig.load(screen, {1000, 700}, hover.hover.get()), qPrintable(screen.errors));
        QQuickItem *cell = screen.find(u"detailCell1"_s);
        QVERIFY(cell);
        QQuickItem *card = CardHoverRig::named(cell, u"contentItemCard"_s);
        QVERIFY(card);
        QQuickItem *overlay = CardHoverRig::hoverOverCover(screen, card);
        QVERIFY(overlay);
        screen.grab(u"card_hovered"_s);

        hover.clickOn(screen, CardHoverRig::named(overlay, u"cardHoverPlay"_s));
        // Cell 1 is the second album: its id is a1 and its title "Album 2", as the sheet's title
        // confirms further down.
        QCOMPARE(hover.tidal.calls.join(u'|'), u"play a1 directAdd"_s);
        // The page's own play path did not run: the tap was the overlay's.
        QVERIFY(rig.own.calls.isEmpty());

        hover.clickOn(screen, CardHoverRig::named(overlay, u"cardHoverMore"_s));
        QVERIFY(hover.popup.isOpen());
        QCOMPARE(hover.popup.title(), u"Album 2"_s);
    }

    // Sends one loaded view through several states in turn, so it also checks that the view swaps
    // between grid, rows, overlay and empty message without being loaded again.
    void aPageOfAlbumsIsACardGridAndAnEmptyOneLoads()
    {
        ViewRig rig;
        QList<ContentItem> albums;
        for (int i = 0; i < 7; ++i)
            albums.append(cardItem(ContentItemKind::album, "{'source':'TIDAL'}"_ba, u"a%1"_s.arg(i),
                u"Album %1"_s.arg(i + 1), u"Artist"_s));
        rig.show(loadedPage(
            cardItem(ContentItemKind::artist, "{'_radio':1}"_ba, u"ar"_s, u"Radio"_s), albums));
        QmlScreenFixture screen(u"detail_"_s, rig.marks.clock);
        QVERIFY2(rig.load(screen, {1000, 700}), qPrintable(screen.errors));
        QVERIFY(screen.find(u"detailGrid"_s));
        QVERIFY(screen.find(u"detailCell0"_s));
        screen.grab(u"cards"_s);

        // Videos of the video service: a video grid; the streamer's own videos: rows.
        QList<ContentItem> videos;
        for (int i = 0; i < 5; ++i)
            videos.append(cardItem(ContentItemKind::video, "{'source':'YOUTUBE','duration':245}"_ba,
                u"v%1"_s.arg(i), u"Session %1"_s.arg(i + 1), u"Channel"_s));
        rig.show(loadedPage(
            cardItem(ContentItemKind::playlist, "{'type':'YOUTUBE'}"_ba, u"yt"_s, u"Live"_s),
            videos));
        screen.settle();
        QCOMPARE(rig.base->items()->form(), DetailItemsModel::Form::Videos);
        QVERIFY(screen.find(u"detailGrid"_s));
        // The grid makes the new page's cells as it lays out, which can take more than one turn.
        QVERIFY(rig.marks.clock.followRealTime(
            [&] {
                // Settles on each try, since the cells appear over several turns of the event
                // loop. The wait ends as soon as the first title is on screen and gives up after
                // ten seconds.
                screen.settle();
                return screen.visibleTexts().contains(u"Session 1"_s);
            },
            std::chrono::seconds(10)));
        screen.grab(u"videos"_s);
        // The header above the cards spans the page, as it does over rows: the grid's gutters
        // are its cards' alone.
        QQuickItem *header = screen.find(u"containerHeader"_s);
        QVERIFY(header);
        // Mapped to the scene because the header sits inside the scrolled grid. In a window 1000
        // wide it must reach from 0 to 1000, without the 24 of gutter that the cards have.
        const QRectF spans
            = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
        QCOMPARE(spans.left(), 0.0);
        QCOMPARE(spans.right(), 1000.0);
        // The same videos are reused with nothing but the source changed, and the header becomes
        // an album, so the switch from grid to rows comes from these two alone.
        for (ContentItem &video : videos)
            video.raw["source"] = "VIDEO";
        rig.show(
            loadedPage(cardItem(ContentItemKind::album, "{}"_ba, u"va"_s, u"Holidays"_s), videos));
        screen.settle();
        QCOMPARE(rig.base->items()->form(), DetailItemsModel::Form::Rows);
        QVERIFY(screen.find(u"detailList"_s));

        // No row yet and not done: only the loading overlay.
        rig.show(DetailViewFacts{.page = {.header = playlistHeader()}, .loading = true});
        // This state is neither done nor filled, which must not be mistaken for an empty page: the
        // overlay shows and the empty message stays hidden.
        screen.settle();
        QVERIFY(screen.find(u"detailLoading"_s)->isVisible());
        QVERIFY(!screen.find(u"listEmpty"_s)->isVisible());
        // Done and empty: the empty message.
        rig.show(DetailViewFacts{
            .page = {.header = playlistHeader(), .done = true}, .loading = false, .loaded = true});
        // Only now that the page is done with no rows does the message take the overlay's place.
        screen.settle();
        QVERIFY(!screen.find(u"detailLoading"_s)->isVisible());
        QVERIFY(screen.find(u"listEmpty"_s)->isVisible());
        screen.grab(u"empty"_s);
    }
};

ORVIA_TEST(DetailViewTest)

} // namespace orvia::test

#include "detail_view_test.moc"
