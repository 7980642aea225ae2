/*
 * Drives the state holder of the Bugs theme screen through opening, chip taps, tag taps, failures
 * and late answers. ThemeRig answers its requests from the real Bugs source over a fake Bugs, and
 * the fake support records pushes and busy waits. Where a test must choose the answer or its
 * moment, it sets its own answer function and builds the bloc directly. Loads are asynchronous, so
 * a test checks the loading state right after a call and waits for untilSettled before it reads
 * the loaded tags.
 */
#include "bugs/bugs_source_rig.h"
#include "fake_bugs_theme_support.h"
#include "route_extra_fields.h"
#include "test_registry.h"

#include "models/content_module.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_bloc.h"
#include "orvia_one/features/bugs/bloc/bugs_theme_screens.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content_list/content_all_source.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using bugs_source_rig::itemOf;
using bugs_source_rig::PlayRig;

// The code goes into both the id, by which a theme is selected, and the path, by which its tags
// are asked for. For "T1" these are "bugstheme:T1" and "bugs|theme|T1".
ContentItem theme(const QString &code, const QString &title)
{
    ContentItem item{
        .kind = ContentItemKind::category, .id = u"bugstheme:"_s + code, .title = title};
    item.raw = Json{{"_viewAllPath", ("bugs|theme|" + code).toStdString()}};
    return item;
}

// Builds the tags under the field names of the Bugs answer and keeps their order, which matters
// because tests open a tag by its index.
Json tags(std::initializer_list<std::pair<int, const char *>> entries)
{
    Json list = Json::array();
    for (const auto &[id, name] : entries)
        list.push_back(Json{{"tag_id", id}, {"tag_nm", name}});
    return list;
}

QStringList titlesOf(const BugsThemeBloc &bloc)
{
    QStringList titles;
    for (const ContentItem &tag : bloc.state().tags)
        titles.append(tag.title);
    return titles;
}

// There is one mark per chip in row order, so comparing the list checks the number of chips and
// that no second chip is selected.
QList<bool> chipMarks(const BugsThemeBloc &bloc)
{
    QList<bool> marks;
    for (const BugsThemeChip &chip : bloc.chips()->rows())
        marks.append(chip.selected);
    return marks;
}

// The theme screen's state holder over the real Bugs source and the fake Bugs, with the
// pushes and the busy waits it asks for kept by the fake app.
struct ThemeRig
{
    // T1 and T2 have different tags, so the titles on the screen tell which theme was loaded. A
    // test that uses another code must add its tags first, or Bugs does not know the theme.
    ThemeRig()
    {
        rig.r.bugs.setThemeTags(u"T1"_s, tags({{11, "Rainy day"}, {12, "Coffee"}}));
        rig.r.bugs.setThemeTags(u"T2"_s, tags({{21, "Workout"}}));
        // The function keeps a pointer to this rig, so the rig must stay where it was built and
        // outlive the loads it answers.
        support.answer
            = [this](ContentViewAll link) { return rig.source.viewAll(std::move(link)); };
        screens = std::make_unique<BugsThemeScreens>(
            BugsThemeScreens::Inputs{.services = &support, .routes = &support});
    }

    // Returns after the first load has settled. A test that wants to see the loading state must
    // tap a chip afterwards or build the bloc itself.
    BugsThemeBloc *open(QList<ContentItem> themes, std::optional<QString> selectedId)
    {
        BugsThemeBloc *bloc
            = screens->createBlocFor(&page, std::move(themes), std::move(selectedId), 7);
        QCoro::waitFor(bloc->untilSettled());
        return bloc;
    }

    // Members are destroyed in reverse order, so screens goes first, while the support object it
    // points to and the source behind it still exist.
    PlayRig rig;
    QObject page;
    FakeBugsThemeSupport support;
    std::unique_ptr<BugsThemeScreens> screens;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The Bugs theme screen's state holder: the theme it opens on, the tags of the chosen theme
// from Bugs, reloads, failures, the tag's list, and late answers of earlier choices.
class BugsThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheChosenThemeOrTheFirst_data()
    {
        // An invalid QVariant stands for "no id" and becomes std::nullopt in the test. An empty
        // string could not say this, as it would be passed on as an id.
        QTest::addColumn<QVariant>("selectedId");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QList<bool>>("chips");
        // The row's view-all link gives no id.
        QTest::newRow("view-all") << QVariant() << QStringList{u"Rainy day"_s, u"Coffee"_s}
                                  << QList<bool>{true, false};
        QTest::newRow("tapped") << QVariant(u"bugstheme:T2"_s) << QStringList{u"Workout"_s}
                                << QList<bool>{false, true};
        // T9 is not among the two themes, so the screen opens on the first one as if no id had
        // been given.
        QTest::newRow("not in the row")
            << QVariant(u"bugstheme:T9"_s) << QStringList{u"Rainy day"_s, u"Coffee"_s}
            << QList<bool>{true, false};
    }
    void opensOnTheChosenThemeOrTheFirst()
    {
        QFETCH(QVariant, selectedId);
        QFETCH(QStringList, tags);
        QFETCH(QList<bool>, chips);
        ThemeRig t;
        BugsThemeBloc *bloc = t.open({theme(u"T1"_s, u"Mood"_s), theme(u"T2"_s, u"Sport"_s)},
            selectedId.isValid() ? std::optional(selectedId.toString()) : std::nullopt);
        QCOMPARE(bloc->state().status, BugsThemeStatus::loaded);
        QCOMPARE(titlesOf(*bloc), tags);
        QCOMPARE(chipMarks(*bloc), chips);
        QCOMPARE(bloc->tagModel()->count(), int(bloc->state().tags.size()));
        // The first load waits under the busy overlay.
        QCOMPARE(t.support.busyWaits, 1);
    }

    // Under the device error the loads go on without the busy overlay.
    void noBusyOverlayUnderTheDeviceError()
    {
        ThemeRig t;
        // Must be set before open, which already runs the first load. The zero at the end covers
        // both that load and the chip tap.
        t.support.deviceErrorShown = true;
        BugsThemeBloc *bloc = t.open({theme(u"T1"_s, u"Mood"_s), theme(u"T2"_s, u"Sport"_s)}, {});
        QCOMPARE(titlesOf(*bloc), (QStringList{u"Rainy day"_s, u"Coffee"_s}));
        bloc->blocToSelectTheme(1);
        QCoro::waitFor(bloc->untilSettled());
        QCOMPARE(titlesOf(*bloc), QStringList{u"Workout"_s});
        QCOMPARE(t.support.busyWaits, 0);
    }

    // A theme shows its first 50 tags, in Bugs' order.
    void aThemeShowsItsFirstFiftyTags()
    {
        ThemeRig t;
        Json many = Json::array();
        for (int i = 1; i <= 60; ++i)
            many.push_back(Json{{"tag_id", 100 + i}, {"tag_nm", "Tag " + std::to_string(i)}});
        t.rig.r.bugs.setThemeTags(u"T3"_s, many);
        BugsThemeBloc *bloc = t.open({theme(u"T3"_s, u"Many"_s)}, {});
        // Of the 60 tags the last ten are cut, so the list ends with "Tag 50", and the model must
        // show the same cut list as the state.
        QCOMPARE(bloc->state().tags.size(), 50);
        QCOMPARE(titlesOf(*bloc).first(), u"Tag 1"_s);
        QCOMPARE(titlesOf(*bloc).last(), u"Tag 50"_s);
        QCOMPARE(bloc->tagModel()->count(), 50);
    }

    void aChipTapShowsTheSkeletonAndLoadsThatTheme()
    {
        ThemeRig t;
        BugsThemeBloc *bloc = t.open({theme(u"T1"_s, u"Mood"_s), theme(u"T2"_s, u"Sport"_s)}, {});
        bloc->blocToSelectTheme(1);
        // These checks run before any wait: the tap itself must switch to loading, clear the old
        // tags and move the selection, or tags of the first theme would show under the second
        // chip.
        QVERIFY(bloc->isLoading());
        QVERIFY(bloc->state().tags.isEmpty());
        QCOMPARE(bloc->state().selectedTheme->id, u"bugstheme:T2"_s);
        // One wait comes from the first load and one from this tap.
        QCOMPARE(t.support.busyWaits, 2);
        QCoro::waitFor(bloc->untilSettled());
        QCOMPARE(titlesOf(*bloc), QStringList{u"Workout"_s});

        // The chosen chip reloads too.
        const auto asked = t.rig.r.bugs.requests().size();
        bloc->blocToSelectTheme(1);
        QVERIFY(bloc->isLoading());
        QCoro::waitFor(bloc->untilSettled());
        QCOMPARE(titlesOf(*bloc), QStringList{u"Workout"_s});
        // Exactly one more request shows that the tags are fetched again and not reused from the
        // earlier load.
        QCOMPARE(t.rig.r.bugs.requests().size(), asked + 1);
        // There are only two chips, so index 5 is out of range and starts no load.
        bloc->blocToSelectTheme(5);
        QVERIFY(!bloc->isLoading());
    }

    void failuresAndEmptyThemes()
    {
        ThemeRig t;
        ContentItem pathless = theme(u"T3"_s, u"No path"_s);
        // Clearing the raw map removes the path that theme() had put in.
        pathless.raw = Json::object();
        BugsThemeBloc *bloc = t.open({theme(u"T404"_s, u"Gone"_s), pathless}, {});
        // Bugs does not know the theme: "load_failed" until another chip.
        QVERIFY(bloc->isFailed());
        // A failed theme and an empty one both have no tags, so the tag list cannot tell them
        // apart. The two flags must exclude each other, which is checked both ways here.
        QVERIFY(!bloc->isEmpty());
        QVERIFY(bloc->state().tags.isEmpty());
        // A theme without a path is asked with the empty path: the source has nothing there.
        bloc->blocToSelectTheme(1);
        QCoro::waitFor(bloc->untilSettled());
        QVERIFY(bloc->isEmpty());
        QVERIFY(!bloc->isFailed());
    }

    void aTagOpensItsListUnderTheBugsBranch()
    {
        ThemeRig t;
        BugsThemeBloc *bloc = t.open({theme(u"T1"_s, u"Mood"_s)}, {});
        // Index 1 is "Coffee", whose tag id 12 ends up in the path "bugs|tag|12".
        bloc->blocToOpenTag(1);
        QCOMPARE(t.support.pushes.size(), 1);
        QCOMPARE(t.support.pushes[0].first, u"/bugs/all"_s);
        const QVariantMap extra = extraFields(t.support.pushes[0].second);
        QCOMPARE(extra.value(u"title"_s).toString(), u"Coffee"_s);
        const auto source = extra.value(u"source"_s).value<ContentAllSource>();
        // QVERIFY leaves the test when the pointer is null, so the next check can dereference it.
        QVERIFY(source.as<ContentAllViewAll>());
        QCOMPARE(source.as<ContentAllViewAll>()->viewAll,
            (ContentViewAll{.path = u"bugs|tag|12"_s, .type = u"PLAYLIST"_s}));
    }

    void aTagWithoutAPathOpensNothing()
    {
        ThemeRig t;
        // The two tags cover a path that is present but empty and a path that is not there at all.
        QList<ContentItem> tagsShown{
            itemOf(ContentItemKind::category, u"bugstag:1"_s, "{'_viewAllPath':''}", u"A"_s),
            itemOf(ContentItemKind::category, u"bugstag:2"_s, "{}", u"B"_s)};
        t.support.answer = [tagsShown](ContentViewAll) -> QCoro::Task<QList<ContentItem>> {
            // The items are passed as a parameter because a coroutine copies its parameters into
            // its own frame. Captures would live in this temporary lambda, which is gone once the
            // statement ends.
            return [](QList<ContentItem> items) -> QCoro::Task<QList<ContentItem>> {
                co_return items;
            }(tagsShown);
        };
        const BugsThemeBloc::Inputs inputs{.services = &t.support, .routes = &t.support};
        // Declared after the rig, so it is destroyed before the support object its inputs point
        // to.
        BugsThemeBloc bloc(inputs, {theme(u"T1"_s, u"Mood"_s)}, std::nullopt);
        QCoro::waitFor(bloc.untilSettled());
        QCOMPARE(bloc.state().tags.size(), 2);
        bloc.blocToOpenTag(0);
        bloc.blocToOpenTag(1);
        QVERIFY(t.support.pushes.isEmpty());
    }

    // Two chips tapped one after the other: whichever answer comes last, the screen ends on
    // the tags of the second.
    void aLateAnswerOfAnEarlierChoiceIsDropped_data()
    {
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("older answer last") << true;
        QTest::newRow("older answer first") << false;
    }
    void aLateAnswerOfAnEarlierChoiceIsDropped()
    {
        QFETCH(bool, newestFirst);
        // Holds one open answer per path, so the test decides when and in which order the two
        // loads finish.
        QHash<QString, Completer<QList<ContentItem>>> answers;
        FakeBugsThemeSupport lists;
        lists.answer = [&answers](ContentViewAll link) {
            answers[link.path] = Completer<QList<ContentItem>>();
            return answers[link.path].future();
        };
        const BugsThemeBloc::Inputs inputs{.services = &lists};
        const ContentItem first = theme(u"T1"_s, u"Mood"_s);
        const ContentItem second = theme(u"T2"_s, u"Sport"_s);
        BugsThemeBloc bloc(inputs, {first, second}, std::nullopt);
        // The bloc asks for the first theme while it is being constructed, so the entry exists by
        // now. Read any earlier, value() would give a default Completer that nobody waits on.
        const Completer<QList<ContentItem>> older = answers.value(u"bugs|theme|T1"_s);
        bloc.blocToSelectTheme(1);
        const Completer<QList<ContentItem>> newer = answers.value(u"bugs|theme|T2"_s);
        const QList<ContentItem> oldTags{ContentItem{.id = u"old"_s, .title = u"Old"_s}};
        const QList<ContentItem> newTags{ContentItem{.id = u"new"_s, .title = u"New"_s}};
        if (newestFirst) {
            newer.complete(newTags);
            QCoro::waitFor(bloc.untilSettled());
            older.complete(oldTags);
        } else {
            older.complete(oldTags);
            QCoreApplication::processEvents();
            // The older answer has arrived, yet the screen must still be loading: it may neither
            // show the old tags nor end the wait for the newer ones.
            QVERIFY(bloc.isLoading());
            newer.complete(newTags);
            QCoro::waitFor(bloc.untilSettled());
        }
        // Gives a late answer turns of the event loop in which it could overwrite the result.
        // Without them the checks could pass before the older answer was handled.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(bloc.state().status, BugsThemeStatus::loaded);
        QCOMPARE(titlesOf(bloc), QStringList{u"New"_s});
        QCOMPARE(bloc.state().selectedTheme->id, second.id);
        QCOMPARE(chipMarks(bloc), (QList<bool>{false, true}));
    }

    void withoutThemesNothingIsLoaded()
    {
        ThemeRig t;
        // No themes were handed over for this page, so there is nothing to build a state holder
        // from and the result is null.
        QVERIFY(t.screens->createBloc(&t.page, 1) == nullptr);
        int asked = 0;
        FakeBugsThemeSupport lists;
        lists.answer = [&asked](ContentViewAll) {
            ++asked;
            // This answer never completes; the counter alone shows whether the bloc asked for
            // anything.
            return Completer<QList<ContentItem>>().future();
        };
        BugsThemeBloc bloc({.services = &lists}, {}, std::nullopt);
        QCOMPARE(asked, 0);
        // Without themes the status stays at loading although no request is under way, so
        // isLoading alone does not prove that an answer will come.
        QVERIFY(bloc.isLoading());
        QCOMPARE(bloc.chips()->count(), 0);
    }
};

ORVIA_TEST(BugsThemeTest)

} // namespace orvia::test

#include "bugs_theme_test.moc"
