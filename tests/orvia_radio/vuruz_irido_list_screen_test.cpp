/*
 * Opens the radio list pages offscreen with a fake radio cloud behind them, and checks both the
 * page's controller and the QML items it shows. A case seeds the cloud, or sets it to fail, before
 * it opens the page, because opening starts the first load. Items are then looked up by name, and
 * the requests the cloud received are read back to tell a reload from a page that merely stayed as
 * it was. Seeded rows belong to one ScreenRig, so a case that needs different rows makes another
 * rig.
 */
#include "accessibility_walk.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "test_registry.h"
#include "text_layout_check.h"
#include "vuruz_irido_screen_rig.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::ScreenRig;

namespace {
namespace ORVIA_UNIT {

// Replaces the cloud's channels through a reference to its own list, so a second call does not add
// to the first. Ids run from 1 to `count`; a count of 0 leaves an empty list.
void seedListChannels(vuruz_irido_rig::Rig &r, int count)
{
    Json &all = r.cloud.radioChannels();
    all = Json::array();
    for (int i = 1; i <= count; ++i) {
        // Every fourth channel starts as a favourite: of 12, ids 4, 8 and 12. Id 1 starts without
        // the mark, so flipping it turns it on.
        all.push_back(Json{{"id", i}, {"title", "Station " + std::to_string(i)},
            {"url", "https://stream.invalid/" + std::to_string(i)}, {"favorite", i % 4 == 0},
            {"bitrate", "128"}, {"codec", "MP3"}});
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The VuruzIrido list pages offscreen over the radio cloud on the fake cloud.
class VuruzIridoListScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Filtered lists and the "region" section show the sort row; other sections do not.
    void theSortRowShowsForSortableLists_data()
    {
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("sortRow");
        // Name of the picture to grab; an empty one means the row takes no picture.
        QTest::addColumn<QString>("shot");
        QTest::addRow("genre") << VuruzIridoAllExtra{.filter = VuruzIridoFilter{.genreId = u"2"_s},
            .title = u"Jazz"_s}
                                      .toVariant()
                               << true << u"all_genre"_s;
        QTest::addRow("region section")
            << VuruzIridoAllExtra{.sectionKey = u"region"_s, .title = u"Stations A to Z"_s}
                   .toVariant()
            << true << QString();
        QTest::addRow("popular section")
            << VuruzIridoAllExtra{.sectionKey = u"popular"_s, .title = u"Popular"_s}.toVariant()
            << false << u"all_section"_s;
    }
    void theSortRowShowsForSortableLists()
    {
        QFETCH(QVariant, extra);
        QFETCH(bool, sortRow);
        QFETCH(QString, shot);
        ScreenRig s;
        // 40 channels are more than one page of 30, so the count of 30 below shows that only the
        // first page was loaded.
        seedListChannels(s.r, 40);
        auto *controller = s.openList<VuruzIridoAllViewController>(u"VuruzIridoAllScreen"_s, extra);
        QVERIFY(controller);
        // shown() gives a null pointer for an item that is not on screen, so the cast turns
        // presence into the expected yes or no.
        QCOMPARE(bool(s.shown(u"vuruzIridoSortRow"_s)), sortRow);
        QCOMPARE(controller->channels()->count(), 30);
        QVERIFY(s.shown(u"vuruzIridoAllGrid"_s));
        if (!shot.isEmpty())
            s.screen.grab(shot);
        // Each card's name beside its picture, not over the picture's own label, and clear of
        // the other texts.
        QVERIFY(!s.shown(u"vuruzIridoThumbTitle"_s));
        const QStringList faults = textLayoutFaultsInEnglish(s.screen.engine, s.screen.window);
        // The faults are joined into the failure message, so one run names all that were found.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The sort row, the cards and their stars, as a screen reader and the keyboard meet them.
        const QStringList gaps = unnamedInteractiveItems(s.screen.window.contentItem());
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(u'\n')));
    }

    // A favourite flipped in the grid, and one changed anywhere else, start the list again
    // from its first page.
    void aFavoriteChangeReloadsTheList()
    {
        ScreenRig s;
        seedListChannels(s.r, 12);
        auto *controller = s.openList<VuruzIridoAllViewController>(u"VuruzIridoAllScreen"_s,
            VuruzIridoAllExtra{
                .filter = VuruzIridoFilter{.languageId = u"5"_s}, .title = u"Korean"_s}
                .toVariant());
        QVERIFY(controller);
        // Opening the page has already asked for channels, so reloads are counted from here and
        // not from zero.
        const qsizetype before = s.r.radio(u"/channel"_s).size();
        // Blocks until the cloud has answered the flip; an answer without data counts as a failure
        // through value_or(false).
        QVERIFY(QCoro::waitFor(
            controller->bloc().toggleFavorite(controller->bloc().state().items.at(0)))
                    .data.value_or(false));
        // The request is counted before its answer has reached the page, so the wait also needs
        // initialLoading to be over. Without that, the rows read below could be those from before
        // the reload.
        QVERIFY(waitForFake([&] {
            return s.r.radio(u"/channel"_s).size() == before + 1 && !controller->initialLoading();
        }));
        // Pages are numbered from 0, so this shows a fresh start and not a further page.
        QCOMPARE(s.r.radio(u"/channel"_s).constLast().query.queryItemValue(u"page"_s), u"0"_s);
        QVERIFY(controller->bloc().state().items.at(0).isFavorite);
        // Stands for a change made elsewhere: the event is published directly on the bus with
        // another source, and the list's own toggle is not called. The second reload makes it
        // `before` + 2.
        s.r.events.publish(RadioFavoriteEvent{.channel = Json{{"source", "player"}}});
        QVERIFY(waitForFake([&] { return s.r.radio(u"/channel"_s).size() == before + 2; }));
    }

    // The category page lists its rows; the country page its chips and its station row, or
    // "list_empty" with neither.
    void theCategoryAndCountryPagesShowTheirRows()
    {
        ScreenRig s;
        seedListChannels(s.r, 6);
        Json regions = Json::array();
        // std::string(name, 2) keeps the first two letters, so the ids are "Ko", "Ja", "Fr" and
        // "Br". The empty parentId puts these four at the top level.
        for (const char *name : {"Korea", "Japan", "France", "Brazil"})
            regions.push_back(Json{{"id", std::string(name, 2)}, {"name", name}, {"parentId", ""}});
        // Here the id is the full name and the parent is "Ko", the id made from "Korea" above. The
        // two must stay in step, or the country page finds no regions.
        for (const char *name : {"Seoul", "Busan", "Incheon", "Daegu", "Gwangju"})
            regions.push_back(Json{{"id", std::string(name)}, {"name", name}, {"parentId", "Ko"}});
        // Copied and not moved, because the two rigs further down are seeded with the same nine
        // rows.
        s.r.cloud.radioCategories()["region"] = regions;
        auto *categories
            = s.openList<VuruzIridoCategoryViewController>(u"VuruzIridoCategoryScreen"_s,
                VuruzIridoCategoryExtra{.kind = u"region"_s, .title = u"Country"_s}.toVariant());
        QVERIFY(categories);
        // Four of the nine rows: the page was opened without a parent, so the five below "Ko" stay
        // out. Four is also less than a full page, so there is no more to load.
        QCOMPARE(categories->rows()->count(), 4);
        QVERIFY(!categories->hasMore());
        s.screen.grab(u"category_countries"_s);
        const QStringList gaps = unnamedInteractiveItems(s.screen.window.contentItem());
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(u'\n')));

        // A new rig has its own cloud, so channels and regions have to be seeded again.
        ScreenRig country;
        seedListChannels(country.r, 6);
        country.r.cloud.radioCategories()["region"] = regions;
        auto *detail = country.openList<VuruzIridoCountryViewController>(
            u"VuruzIridoCountryDetailScreen"_s,
            VuruzIridoCountryDetailExtra{.countryId = u"Ko"_s, .title = u"Korea"_s}.toVariant());
        QVERIFY(detail);
        // The five rows whose parentId is "Ko"; the four countries are not among them.
        QCOMPARE(detail->regions()->count(), 5);
        QCOMPARE(detail->channels()->count(), 6);
        QVERIFY(country.shown(u"vuruzIridoRegionRow"_s));
        QVERIFY(country.shown(u"vuruzIridoStationSection"_s));
        country.screen.grab(u"country"_s);

        // Both lists must come back empty here: there are no channels, and no seeded region has
        // "Nowhere" as its parent. Regions alone would be enough to keep the page from being
        // empty.
        ScreenRig none;
        none.r.cloud.radioChannels() = Json::array();
        none.r.cloud.radioCategories()["region"] = regions;
        auto *emptyCountry
            = none.openList<VuruzIridoCountryViewController>(u"VuruzIridoCountryDetailScreen"_s,
                VuruzIridoCountryDetailExtra{.countryId = u"Nowhere"_s, .title = u"Nowhere"_s}
                    .toVariant());
        QVERIFY(emptyCountry);
        QVERIFY(waitForFake([&] { return emptyCountry->empty(); }));
        // empty() is the controller's state; the items are given time to follow it before one is
        // looked up.
        QmlScreenFixture::settle();
        QVERIFY(none.shown(u"vuruzIridoCountryEmpty"_s));
    }

    // A page whose first load the radio cloud does not answer says so with a named Retry, not
    // "list_empty"; the Retry loads the page.
    void aFailedPageSaysSoAndItsRetryLoads_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariant>("extra");
        // The cloud path that is made to fail, which has to be one the screen loads from.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("emptyName");
        QTest::addRow("genre channels")
            << u"VuruzIridoAllScreen"_s
            << VuruzIridoAllExtra{.filter = VuruzIridoFilter{.genreId = u"2"_s}, .title = u"Jazz"_s}
                   .toVariant()
            << u"/radio/v2/channel"_s << u"vuruzIridoAllEmpty"_s;
        QTest::addRow("countries")
            << u"VuruzIridoCategoryScreen"_s
            << VuruzIridoCategoryExtra{.kind = u"region"_s, .title = u"Country"_s}.toVariant()
            << u"/radio/v2/region"_s << u"vuruzIridoCategoryEmpty"_s;
        // Only the region path fails here while channels can still be answered, so one missing
        // list is enough to fail the whole country page.
        QTest::addRow("a country")
            << u"VuruzIridoCountryDetailScreen"_s
            << VuruzIridoCountryDetailExtra{.countryId = u"Ko"_s, .title = u"Korea"_s}.toVariant()
            << u"/radio/v2/region"_s << u"vuruzIridoCountryEmpty"_s;
    }
    void aFailedPageSaysSoAndItsRetryLoads()
    {
        QFETCH(QString, screen);
        QFETCH(QVariant, extra);
        QFETCH(QString, path);
        QFETCH(QString, emptyName);
        ScreenRig s;
        seedListChannels(s.r, 6);
        // One country and one region below it give each of the region-based pages a row after the
        // retry, so the final check for an empty page has something to rule out.
        s.r.cloud.radioCategories()["region"]
            = Json::array({Json{{"id", "Ko"}, {"name", "Korea"}, {"parentId", ""}},
                Json{{"id", "Seoul"}, {"name", "Seoul"}, {"parentId", "Ko"}}});
        TestHttpServer &cloud = s.r.cloud.server();
        // Set before the page is opened, since its first load starts with it.
        cloud.failRequests(path, TestHttpServer::reply(500, "{}", "application/json"));
        QVERIFY(s.screen.loadScreenPage(
            s.screens.screenPages(), screen, {{u"extra"_s, extra}}, {1280, 860}));
        // The three screens have different controller types, so their state is read by property
        // name through QObject. QObject::property() gives an invalid value for an unknown name,
        // and that reads as false, so these names must match the controllers' properties.
        QObject *controller = s.screen.root->property("controller").value<QObject *>();
        QVERIFY(controller);
        QVERIFY(waitForFake([&] { return controller->property("failed").toBool(); }));
        QmlScreenFixture::settle();
        QVERIFY(s.shown(u"loadFailedRetry"_s));
        QVERIFY(s.shown(u"loadFailedMessage"_s));
        // A failed load also has no rows, so the empty notice must be kept apart from the failure.
        QCOMPARE(s.shown(emptyName), nullptr);
        const QStringList gaps = unnamedInteractiveItems(s.screen.window.contentItem());
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join(u'\n')));

        // Cleared before the click, or the retry would run into the same 500 answer.
        cloud.clearFailures();
        s.click(s.shown(u"loadFailedRetry"_s));
        // Both flags must be down: a retry still under way is no longer failed but has not loaded
        // either.
        QVERIFY(waitForFake([&] {
            return !controller->property("failed").toBool()
                && !controller->property("initialLoading").toBool();
        }));
        QmlScreenFixture::settle();
        QCOMPARE(s.shown(u"loadFailedRetry"_s), nullptr);
        QCOMPARE(s.shown(emptyName), nullptr);
        QVERIFY(!controller->property("empty").toBool());
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoListScreenTest;
ORVIA_TEST(VuruzIridoListScreenTest)

#include "vuruz_irido_list_screen_test.moc"
