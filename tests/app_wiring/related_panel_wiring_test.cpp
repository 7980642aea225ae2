/*
 * Starts the app with a streamer that is already playing a library track, opens the player and
 * waits until its related panel has loaded sections and drawn the first one. The track is
 * described entirely by the streamer's state, set before the app starts.
 */
#include "core/detach.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The player of the running app shows the related sections of the library track the
// streamer plays, fetched through the app's own sources.
class RelatedPanelWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePlayerShowsTheRelatedPanelOfTheLibraryTrack()
    {
        ShownApp shown(u"app_related_"_s, [](FakeStreamerState &state) {
            state.titleName = u"Blue in Green"_s;
            state.artistName = u"Mira Sol"_s;
            state.albumName = u"Blue Hours"_s;
            state.playType = u"MUSIC"_s;
            state.isPlaying = true;
            // The track's own record is JSON held as text inside the state, here with just a genre
            // id.
            state.subAppCurrentData = uR"({"mMusicSongInfo":{"genre_id":"g1"}})"_s;
        });
        QVERIFY(shown.started);
        // The push is left to run by itself; the test watches the screen instead of its result.
        detach(shown.app->router().push(u"/player"_s), u"test.player"_s);
        PlayingRelatedPanel *panel = nullptr;
        // The panel is looked up afresh on each turn and is null while its view is hidden or
        // absent, so the null check comes first. Filled sections alone are not enough: progress
        // must have ended and the first section must be on screen.
        QVERIFY(shown.rig.settleUntil([&] {
            shown.rig.clock.advance(50);
            QmlScreenFixture::settle();
            QQuickItem *view = shown.screen->findWhere([](QQuickItem *item) {
                return item->objectName() == u"playingRelatedPanel"_s && item->isVisible();
            });
            panel = view ? view->property("panel").value<PlayingRelatedPanel *>() : nullptr;
            return panel && panel->view() == u"sections"_s && panel->sections()->count() > 0
                && !panel->showsProgress() && shown.screen->find(u"relatedSection0"_s);
        }));
        // Reached only when the wait succeeded, so the panel is not null here.
        QCOMPARE(panel->sectionSource(), u"MUSIC"_s);
        QCOMPARE(panel->shownModules().first().effectiveLayout(), ContentModuleLayout::trackList);
        shown.screen->grab(u"player"_s);
    }
};

} // namespace orvia::test

using orvia::test::RelatedPanelWiringTest;
ORVIA_TEST(RelatedPanelWiringTest)

#include "related_panel_wiring_test.moc"
