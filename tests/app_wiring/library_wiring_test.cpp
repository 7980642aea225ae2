/*
 * Checks two parts of the library's wiring: the pages that the app object makes for its routes,
 * and the dropping of shared first-page loads when folders change. Both tests begin with a
 * StartupRig run; the first builds the app object on its dependencies and drives the router, the
 * second works on the dependencies alone.
 */
#include "co_test.h"
#include "core/completer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/shared/content_actions/library_folder_screen_opener.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace library_wiring {

// The completer is taken by value so that the coroutine keeps its own copy while suspended. Copies
// share one future, so completing the test's copy resumes this task.
QCoro::Task<ContentAllPage> pageWhenGiven(Completer<ContentAllPage> given)
{
    co_return co_await given.future();
}

} // namespace library_wiring

// The library tab and its folder pages as the app object makes them, and the shared first
// pages that a change of the member's folders empties.
class LibraryWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLibraryRoutesShowTheLibraryPages()
    {
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        OrviaOneLiteApp app(rig.appInputs(rig.startUp->dependencies().get()));
        PlayerAwareGoRouter &router = app.router();
        const UrlRouter::ScreenPage tab = router.screenPage(u"LibraryScreen"_s);
        QCOMPARE(tab.file, u"qrc:/Orvia/Features/Library/LibraryPage.qml"_s);
        QVERIFY(tab.properties.value(u"libraryScreens"_s).value<QObject *>());
        QVERIFY(tab.properties.value(u"gridColumns"_s).value<QObject *>());
        QCOMPARE(router.screenPage(u"LibraryFolderOrderScreen"_s).file,
            u"qrc:/Orvia/Features/Library/LibraryFolderOrderScreen.qml"_s);

        // A folder's edit page opens on the shown branch; left at once, nothing changed.
        router.go(u"/library"_s);
        QVERIFY(rig.settleUntil([&] { return currentBranchNavigator(&router) != nullptr; }));
        // Stays empty until the edit page has closed, so an answer of false can be told from no
        // answer yet.
        auto answer = std::make_shared<std::optional<bool>>();
        QCoro::Task<> editing = keepAnswer(app.libraryScreens().showLibraryFolderEditScreen(
                                               router.contextOf(-1), u"album"_s, 12, u"Jazz"_s),
            answer);
        PageStackNavigator *branch = currentBranchNavigator(&router);
        QVERIFY(rig.settleUntil([&] {
            return branch->top()->component
                == QUrl(u"qrc:/Orvia/Features/Library/PcLibraryFolderEditScreen.qml"_s);
        }));
        QVERIFY(branch->top()->screen.arguments.value(u"libraryScreens"_s).value<QObject *>());
        QVERIFY(branch->pop());
        QVERIFY(rig.settleUntil([&] { return answer->has_value(); }));
        QCOMPARE(*answer, std::optional(false));
    }

    void aChangeOfTheFoldersEmptiesTheFirstPages()
    {
        StartupRig rig;
        QVERIFY(!rig.run().hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        const std::shared_ptr<ContentFirstPages> pages = root.contentFirstPages();
        Completer<ContentAllPage> held;
        // The load hangs on held and stays in flight until the test lets it go. The checks below
        // must use the same key, as loads are tracked by it.
        QCoro::Task<ContentAllPage> first = pages->shareInflight(
            u"|12|TRACK|null"_s, [held] { return library_wiring::pageWhenGiven(held); });
        QVERIFY(pages->isLoading(u"|12|TRACK|null"_s));
        rig.serviceLocator.get<EventController>().publish(LibraryFoldersChangedEvent{});
        QVERIFY(rig.settleUntil([&] { return !pages->isLoading(u"|12|TRACK|null"_s); }));
        // Completed only after the wait, so the entry was gone while its load was still
        // unfinished: the event removed it, not the load's end. The task is then run to its end
        // before the test returns.
        held.complete(ContentAllPage{});
        QCoro::waitFor(std::move(first));
    }
};

ORVIA_TEST(LibraryWiringTest)

} // namespace orvia::test

#include "library_wiring_test.moc"
