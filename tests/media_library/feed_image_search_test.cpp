/*
 * Drives the picture search page's view against a loopback fake of the web image search. Two kinds
 * of time run side by side: the typing delay passes only when a test advances the fake clock,
 * while requests and their answers travel in real time and have to be waited for. A test opens a
 * view through the rig, acts on it with its bloc calls, waits until loading has settled, then
 * compares the hit model with what the service was asked. The rig also keeps what the view hands
 * to its close callback. The last tests load the real QML screen over such a view and check the
 * column count.
 */
#include "fake_clock.h"
#include "fakes/fake_image_search.h"
#include "orvia_one/features/home/bloc/feed_image_search_view.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/naver_image_search_use_cases.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is left out of the program unless something refers to its plugin;
// this reference is what lets the screen tests load from the Home module.
Q_IMPORT_QML_PLUGIN(Orvia_Features_HomePlugin)

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The picture search page's view over the web image search, which is the fake service on a
// loopback HTTPS host trusted through its own test CA.
struct SearchRig
{
    // The service is started before its origin and CA certificate are read for the search. The
    // outcome is only stored, because a QVERIFY in here would leave the constructor and not the
    // test; tests that need the service check `started` themselves.
    SearchRig()
    {
        started = images.start();
        search = std::make_unique<NaverImageSearchUseCases>(NaverImageSearchUseCases::Inputs{
            .clock = clock,
            .settings = {.clientId = QString::fromLatin1(FakeImageSearch::ClientId),
                .clientSecret = QString::fromLatin1(FakeImageSearch::ClientSecret),
                .base = images.origin()},
            .trust = DeviceSecurityContext({images.caCertificate()}, {}),
        });
    }

    // An empty `query` gives a page to type in, any other fixes the query. The close callback
    // captures the rig, so the rig has to outlive the view: tests declare it first.
    std::unique_ptr<FeedImageSearchView> open(int maxSelect, const QString &query = {})
    {
        auto view
            = std::make_unique<FeedImageSearchView>(FeedImageSearchView::Inputs{.search = *search,
                .clock = clock,
                .toasts = &toasts,
                .maxSelect = maxSelect,
                .initialQuery = query,
                .close = [this](std::optional<QStringList> chosen) { closed = chosen; }});
        // Checks the model's signals and indexes on every change and turns a breach into a test
        // failure, so each test also covers how the hits are inserted and cleared.
        tester = std::make_unique<QAbstractItemModelTester>(
            view->hits(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return view;
    }

    // Counts what reached the service, so a request the view has just begun may not be in it yet.
    [[nodiscard]] int searches() const
    {
        return int(images.requestsTo(u"/v1/search/image"_s).size());
    }
    // Needs at least one search to have arrived, since it takes the last of the list. Full
    // decoding turns an encoded space back, so keys compare as plain text.
    [[nodiscard]] QString lastAsked(const QString &key) const
    {
        return images.requestsTo(u"/v1/search/image"_s)
            .last()
            .query.queryItemValue(key, QUrl::FullyDecoded);
    }

    // False when the wait runs out. It also holds for a view that never began to load, so check
    // `isLoading()` first where the start of a search matters.
    static bool settled(const FeedImageSearchView &view)
    {
        return waitForFake([&view] { return !view.isLoading() && !view.isLoadingMore(); });
    }

    // Declared ahead of `toasts`, which is built from it.
    FakeClock clock;
    FakeImageSearch images;
    bool started = false;
    std::unique_ptr<NaverImageSearchUseCases> search;
    ToastBloc toasts{clock};
    // Two levels: empty means the page was never closed, holding an empty optional means it closed
    // with nothing chosen, holding a list means "done".
    std::optional<std::optional<QStringList>> closed;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The picture search page: its first page, typing, paging to the end, the selection limit and
// what "done" and back hand back.
class FeedImageSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The given query is trimmed before use: "  Blue Hours " is shown and asked as "Blue Hours".
    void aQueryGivenLoadsAtOnceAndCannotChange()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(1, u"  Blue Hours "_s);
        QVERIFY(view->isQueryLocked());
        QCOMPARE(view->query(), u"Blue Hours"_s);
        QVERIFY(view->isLoading());
        QVERIFY(SearchRig::settled(*view));
        QCOMPARE(rig.searches(), 1);
        QCOMPARE(rig.lastAsked(u"query"_s), u"Blue Hours"_s);
        QCOMPARE(view->hits()->count(), NaverImageSearchUseCases::PageSize);
        QVERIFY(view->hasMore());

        view->blocToEditText(u"other"_s);
        view->blocToSubmit(u"other"_s);
        // Goes past the typing delay, so a search scheduled by the edit above would have come due.
        rig.clock.advance(FeedImageSearchView::TypingDelay * 2);
        QCOMPARE(view->query(), u"Blue Hours"_s);
        QCOMPARE(rig.searches(), 1);
    }

    void typingSearchesOnceTheTextRests()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(1);
        QVERIFY(!view->isQueryLocked());
        QVERIFY(!view->isLoading());
        QCOMPARE(view->hits()->count(), 0);

        view->blocToEditText(u"ca"_s);
        rig.clock.advance(std::chrono::milliseconds(300));
        view->blocToEditText(u"cat"_s);
        // The second edit restarted the delay: 300 + 399 = 699 ms have passed since "ca" but only
        // 399 since "cat". One more millisecond makes the 400 that start the search, and "ca" is
        // never asked for.
        rig.clock.advance(std::chrono::milliseconds(399));
        QCOMPARE(rig.searches(), 0);
        rig.clock.advance(std::chrono::milliseconds(1));
        QVERIFY(view->isLoading());
        QVERIFY(SearchRig::settled(*view));
        QCOMPARE(rig.searches(), 1);
        QCOMPARE(rig.lastAsked(u"query"_s), u"cat"_s);

        // The same words with a trailing space are the same query.
        view->blocToEditText(u"cat "_s);
        rig.clock.advance(FeedImageSearchView::TypingDelay);
        QCOMPARE(rig.searches(), 1);

        // Submitting searches at once; clearing empties the grid without asking.
        view->blocToSubmit(u"dog"_s);
        QVERIFY(SearchRig::settled(*view));
        QCOMPARE(rig.searches(), 2);
        view->blocToSubmit(QString());
        QCOMPARE(view->hits()->count(), 0);
        QVERIFY(!view->hasMore());
        QCOMPARE(rig.searches(), 2);
    }

    void aPageForAnEarlierQueryIsNotAdded()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(1);
        view->blocToSubmit(u"cat"_s);
        view->blocToSubmit(u"dog"_s);
        // Both requests must have reached the service, otherwise there would be no earlier answer
        // to turn away.
        QVERIFY(waitForFake([&rig] { return rig.searches() == 2; }));
        QVERIFY(SearchRig::settled(*view));
        // Let the earlier answer arrive too, whatever the order.
        QVERIFY(!waitForFake([] { return false; }, std::chrono::milliseconds(200)));
        // One page and not two: hits of "cat" appended to those of "dog" would double the count.
        QCOMPARE(view->hits()->count(), NaverImageSearchUseCases::PageSize);
        QCOMPARE(view->query(), u"dog"_s);
    }

    void pagingStopsAtTheLastPage()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        rig.images.setTotal(45);
        auto view = rig.open(1, u"cat"_s);
        QVERIFY(SearchRig::settled(*view));
        QVERIFY(view->hasMore());

        // The end reached twice while the next page loads asks once.
        view->blocToLoadMore();
        QVERIFY(view->isLoadingMore());
        view->blocToLoadMore();
        QVERIFY(SearchRig::settled(*view));
        QCOMPARE(rig.searches(), 2);
        // `start` counts from one. The first page brought hits 1 to 30, so the second begins at 31
        // and brings the remaining 15 of 45.
        QCOMPARE(rig.lastAsked(u"start"_s), u"31"_s);
        QCOMPARE(view->hits()->count(), 45);
        QVERIFY(!view->hasMore());

        view->blocToLoadMore();
        QCOMPARE(rig.searches(), 2);
    }

    void aFailedPageKeepsTheHitsAndStopsPaging()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(1, u"cat"_s);
        QVERIFY(SearchRig::settled(*view));
        // Set only after the first page has settled, so it is the second page that fails.
        rig.images.answer("GET", u"/v1/search/image"_s, 500, "broken");
        view->blocToLoadMore();
        QVERIFY(SearchRig::settled(*view));
        QCOMPARE(view->hits()->count(), NaverImageSearchUseCases::PageSize);
        QVERIFY(!view->hasMore());
    }

    void theSelectionKeepsToItsLimit()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(1, u"cat"_s);
        QVERIFY(SearchRig::settled(*view));
        // Both lambdas read through the model's roles, the same way a QML delegate does.
        const auto thumbnail = [&view](int row) {
            return view->hits()
                ->data(view->hits()->index(row), FeedImageSearchHitModel::ThumbnailRole)
                .toString();
        };
        const auto selected = [&view](int row) {
            return view->hits()
                ->data(view->hits()->index(row), FeedImageSearchHitModel::SelectedRole)
                .toBool();
        };

        // "done" with nothing selected stays.
        view->blocToDone();
        QVERIFY(!rig.closed);

        view->blocToToggleSelect(0);
        QVERIFY(selected(0));
        // At the limit a further pick is refused with a toast; it does not replace the earlier
        // one.
        view->blocToToggleSelect(1);
        QVERIFY(!selected(1));
        QCOMPARE(rig.toasts.message(), qtTrId("feed_image_select_max").arg(1));

        // Unselecting the first lets the second in.
        view->blocToToggleSelect(0);
        view->blocToToggleSelect(1);
        QVERIFY(!selected(0));
        QVERIFY(selected(1));
        QCOMPARE(view->selectedCount(), 1);

        view->blocToDone();
        QVERIFY(rig.closed && *rig.closed);
        QCOMPARE(**rig.closed, QStringList{thumbnail(1)});
        // Row 1 carries picture 2, because rows count from zero and the fake's pictures from one.
        QCOMPARE(thumbnail(1), u"https://thumb.invalid/2.jpg"_s);
    }

    void backHandsBackNothingAndLateAnswersAreDropped()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        auto view = rig.open(3, u"cat"_s);
        // Called while the first page is still loading. The view lives on after closing, so the
        // answer does arrive and must leave the model empty.
        view->blocToBack();
        QVERIFY(rig.closed && !*rig.closed);
        QVERIFY(waitForFake([&rig] { return rig.searches() == 1; }));
        QVERIFY(!waitForFake([] { return false; }, std::chrono::milliseconds(200)));
        QCOMPARE(view->hits()->count(), 0);
    }

    void thePageShowsTheHitsAndTheSelection()
    {
        SearchRig rig;
        QVERIFY(rig.started);
        // Fewer than one page of 30, so a single answer holds every hit.
        rig.images.setTotal(20);
        auto view = rig.open(1, u"Blue Hours"_s);
        QVERIFY(SearchRig::settled(*view));
        view->blocToToggleSelect(4);
        FakeClock clock;
        // Declared after the view and so destroyed before it: the screen's bindings never see a
        // deleted view.
        QmlScreenFixture screen(u"feed_image_search_"_s, clock);
        QQuickItem *page = screen.load(u"qrc:/Orvia/Features/Home/FeedImageSearchScreen.qml"_s,
            {{u"view"_s, QVariant::fromValue<QObject *>(view.get())}}, {1000, 700});
        QVERIFY2(page, qPrintable(screen.errors));
        QCOMPARE(screen.find(u"imageSearchField"_s)->property("text").toString(), u"Blue Hours"_s);
        QVERIFY(screen.find(u"imageSearchField"_s)->property("readOnly").toBool());
        QVERIFY(screen.find(u"imageSearchGrid"_s)->isVisible());
        QVERIFY(!screen.find(u"imageSearchEmpty"_s)->isVisible());
        screen.grab(u"hits"_s);

        view->blocToSubmit(QString()); // locked: nothing changes
        QVERIFY(screen.find(u"imageSearchGrid"_s)->isVisible());
    }

    void anEmptyPageSaysSo()
    {
        // Nothing is searched here, so it does not matter whether the service started.
        SearchRig rig;
        auto view = rig.open(1);
        FakeClock clock;
        QmlScreenFixture screen(u"feed_image_search_"_s, clock);
        QQuickItem *page = screen.load(u"qrc:/Orvia/Features/Home/FeedImageSearchScreen.qml"_s,
            {{u"view"_s, QVariant::fromValue<QObject *>(view.get())}}, {1000, 700});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(screen.find(u"imageSearchEmpty"_s)->isVisible());
        QVERIFY(!screen.find(u"imageSearchField"_s)->property("readOnly").toBool());
        screen.grab(u"empty"_s);
    }

    void columnsFollowTheWindow_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<int>("columns");
        QTest::addRow("wider than high") << QSizeF(1400, 900) << 9;
        QTest::addRow("higher than wide") << QSizeF(800, 1200) << 6;
    }
    void columnsFollowTheWindow()
    {
        QFETCH(QSizeF, window);
        SearchRig rig;
        auto view = rig.open(1);
        // Compares with the row's "columns" value, whose type must match the result's: 1400 x 900
        // gives 9 columns, 800 x 1200 gives 6.
        QTEST(view->columnsFor(window.width(), window.height()), "columns");
    }
};

} // namespace orvia::test

using orvia::test::FeedImageSearchTest;
ORVIA_TEST(FeedImageSearchTest)
#include "feed_image_search_test.moc"
