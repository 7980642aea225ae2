#include "fakes/fake_streamer.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// What the module sections are handed: the track rows' marks, the grid columns and the cards'
// hover actions of the app object, and the app's preference store for the recent toggles'
// choice.
class ContentSectionsWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSectionsShareTheAppsParts()
    {
        FakeStreamer streamer;
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        auto app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(&root));
        rig.clock.settle();

        ContentSectionServices &sections = app->contentSectionServices();
        QCOMPARE(sections.rowMarks(), &app->contentRowMarks());
        QVERIFY(sections.gridColumns());
        QVERIFY(sections.cardHoverActions());
        QCOMPARE(sections.isTablet(), root.isTablet());
        sections.rememberRecentToggleSelection(u"sec_recent_album"_s, u"tidal_toggle_playlist"_s);
        QCOMPARE(ListViewStore(root.preferences()).recentToggleSelection(u"sec_recent_album"_s),
            std::optional(u"tidal_toggle_playlist"_s));
        QCOMPARE(sections.recentToggleSelection(u"sec_recent_album"_s),
            std::optional(u"tidal_toggle_playlist"_s));
    }
};

} // namespace orvia::test

using orvia::test::ContentSectionsWiringTest;
ORVIA_TEST(ContentSectionsWiringTest)
#include "content_sections_wiring_test.moc"
