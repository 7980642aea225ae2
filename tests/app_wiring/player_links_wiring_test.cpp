#include "orvia_one/features/detail/bloc/detail_bloc.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "qml_screen_fixture.h"
#include "shown_app.h"
#include "test_registry.h"
#include "window_clicks.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The streamer's queue holds the tracks of the library's album `albumId` and plays the first;
// the state names what plays as a streamer does before it reports the track's own record.
void queueAlbum(FakeStreamerState &state, const std::string &albumId)
{
    for (const Json &album : std::as_const(state.albums)) {
        if (album.value("#abi", std::string()) != albumId)
            continue;
        for (const Json &track : album.at("tracks"))
            state.queue.append(Json{{"PLAY_TAG", "MUSIC"}, {"track", toJsonText(track)}});
        const Json &first = album.at("tracks").front();
        state.titleName = fromStd(first.value("#tit", std::string()));
        state.artistName = fromStd(first.value("#art", std::string()));
        state.albumName = fromStd(first.value("#abm", std::string()));
    }
    state.queuePosition = 0;
    state.playType = u"MUSIC"_s;
    state.isPlaying = true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The player's artist line as a user meets it in the running app: a library track the
// streamer moved on to from its queue names its artist, and the line opens that artist's page
// on the branch in view.
class PlayerLinksWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theArtistLineOpensTheArtistOnTheBranchInView_data()
    {
        QTest::addColumn<QString>("sideNavTab");
        QTest::addColumn<QString>("detailLocation");
        QTest::addRow("home") << QString() << u"/home/content_detail"_s;
        QTest::addRow("settings") << u"tab_setting"_s << u"/setting/content_detail"_s;
    }

    void theArtistLineOpensTheArtistOnTheBranchInView()
    {
        QFETCH(QString, sideNavTab);
        QFETCH(QString, detailLocation);
        ShownApp shown(
            u"app_player_links_"_s, [](FakeStreamerState &state) { queueAlbum(state, "AQIDBA"); });
        QVERIFY(shown.started);
        QQuickWindow &window = shown.screen->window;
        const auto settled = [&](const std::function<bool()> &done) {
            return shown.rig.settleUntil([&] {
                shown.rig.clock.advance(50);
                QmlScreenFixture::settle();
                return done();
            });
        };
        if (!sideNavTab.isEmpty()) {
            shown.announceMenu();
            QVERIFY(settled([&] { return shown.sideNavEntry(sideNavTab) != nullptr; }));
            shown.click(shown.sideNavEntry(sideNavTab));
            const QString root = detailLocation.section(u'/', 0, 1);
            QVERIFY(settled([&] { return shown.router().location().startsWith(root); }));
        }
        // The mini player's next: the streamer plays the queue's second track.
        const auto named = [&](const QString &name) {
            return [&shown, name] { return shown.visibleNamed(name).value(0); };
        };
        QVERIFY(clickFoundWhenStill(window, named(u"nextButton"_s), settled));
        QVERIFY(settled([&] { return shown.streamer.state().queuePosition == 1; }));

        QVERIFY(clickFoundWhenStill(window, named(u"miniPlayerTitle"_s), settled));
        QVERIFY(settled([&] { return shown.router().location() == u"/player"_s; }));
        // The artist line takes a tap once the play state named the artist.
        const auto artistLink = [&]() -> QQuickItem * {
            for (QQuickItem *line : shown.visibleNamed(u"artistLine"_s)) {
                const QList<QQuickItem *> inside = line->childItems();
                const bool tappable = std::any_of(inside.cbegin(), inside.cend(),
                    [](QQuickItem *child) { return child->isVisible(); });
                if (tappable && line->property("text").toString() == u"Aria Quartet"_s)
                    return line;
            }
            return nullptr;
        };
        QVERIFY(settled([&] { return artistLink() != nullptr; }));
        shown.screen->grab(u"player_"_s + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(clickFoundWhenStill(window, artistLink, settled));

        QVERIFY(settled([&] { return shown.router().location() == detailLocation; }));
        const QVariantMap extra = shown.router().currentPage().state.extra.toMap();
        const auto artist = extra.value(u"item"_s).value<ContentItem>();
        QCOMPARE(artist.kind, ContentItemKind::artist);
        QCOMPARE(artist.id, u"a3"_s);
        QCOMPARE(extra.value(u"source"_s).toString(), u"MUSIC"_s);
        QQuickItem *page = shown.shownPage(u"DetailScreen"_s, "detailScreens");
        QVERIFY(page);
        auto *detail = page->property("detail").value<DetailScreen *>();
        QVERIFY(detail);
        QVERIFY(settled([&] { return detail->bloc()->isLoaded() && detail->bloc()->isDone(); }));
        // The artist's page shows its name once the player has gone down.
        QVERIFY(settled([&] {
            return shown.visibleNamed(u"playingTrackInfo"_s).isEmpty()
                && shown.screen->visibleTexts().contains(u"Aria Quartet"_s);
        }));
        shown.screen->grab(u"artist_"_s + QString::fromLatin1(QTest::currentDataTag()));
    }
};

} // namespace orvia::test

using orvia::test::PlayerLinksWiringTest;
ORVIA_TEST(PlayerLinksWiringTest)

#include "player_links_wiring_test.moc"
