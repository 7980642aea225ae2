#include "bugs/bugs_source_rig.h"
#include "core/completer.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "loopback.h"
#include "music_library_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/features/now_playing/related/playing_related_rules.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "qml_screen_fixture.h"
#include "qobuz/qobuz_source_rig.h"
#include "real_time_wait.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "tidal/tidal_source_rig.h"
#include "tube/tube_test_support.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playing_related_sources_detail {

QStringList sectionTitles(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

QStringList texts(const QStringList &keys)
{
    QStringList texts;
    for (const QString &key : keys)
        texts.append(key == u"Track Credits"_s ? key : qtTrId(key.toUtf8().constData()));
    return texts;
}

// The related state holder over real sources, its pause on a fake clock, and a panel over it
// drawn in an offscreen window. The sources must be made before it (their clocks are real).
struct PanelRig
{
    // `load`: in place of the sources' own loads.
    explicit PanelRig(
        PlayingRelatedSources sources, ContentSources content, PlayingRelatedBloc::Load load = {})
        : bloc({.sources = sources, .imageFill = nullptr, .clock = &clock, .load = std::move(load)})
        , panels({.related = &bloc,
              .actions = &actions,
              .navigator = &navigator,
              .sectionServices = &sectionServices,
              .sources = content,
              .music = sources.music,
              .router = {},
              .ziruzIruzInstalled = {},
              .channelAvailable = {}})
    { }
    ~PanelRig() { QCoreApplication::removeTranslator(translator); }

    // Asks for `playback` and waits until its sections are all in.
    bool shows(const PlaybackState &playback)
    {
        bloc.blocToEnsureLoaded(playback);
        clock.advance(PlayingRelatedBloc::StartDelayMs);
        return waitForFake(
            [this] { return !bloc.state().loading; }, scaledBudget(std::chrono::seconds(10)));
    }
    [[nodiscard]] QStringList shown() const { return sectionTitles(bloc.state().modules); }
    [[nodiscard]] const ContentModule &section(int index) const
    {
        return bloc.state().modules.at(index);
    }

    // The panel for `playType`; `nowItemCard` (a QQmlComponent) stands in for the card of
    // what plays.
    QQuickItem *panelFor(const QString &playType, QObject *nowItemCard = nullptr)
    {
        return screen.load(u"qrc:/Orvia/Features/NowPlaying/PlayingRelatedPanelView.qml"_s,
            {{u"panels"_s, QVariant::fromValue<QObject *>(&panels)}, {u"playType"_s, playType},
                {u"nowItemCard"_s, QVariant::fromValue(nowItemCard)}},
            {640, 900});
    }

    FakeClock clock;
    PlayCommands actions;
    ContentNavigator navigator{{}};
    ContentSectionServices sectionServices{{}};
    PlayingRelatedBloc bloc;
    PlayingRelatedPanels panels;
    // Gone before what it shows.
    QmlScreenFixture screen{u"related_"_s, clock};
    // The section titles are translated as they are built, so the panel's grabs read as a user
    // sees them.
    AppTranslator *translator = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
};

PlaybackState libraryTrack()
{
    PlaybackState playback;
    playback.playType = u"MUSIC"_s;
    playback.title = u"Morning Tide"_s;
    playback.artist = u"Mira Sol"_s;
    playback.album = u"Blue Hours"_s;
    playback.albumId = u"1"_s;
    playback.trackId = u"101"_s;
    playback.subAppJson = uR"({"mMusicSongInfo":{"genre_id":"g1","album_key":"1"}})"_s;
    return playback;
}

PlaybackState tidalTrack()
{
    PlaybackState playback;
    playback.playType = u"TIDAL"_s;
    playback.title = u"Song"_s;
    playback.artist = u"Seven"_s;
    playback.artistId = u"7"_s;
    playback.artists = {{.id = u"7"_s, .name = u"Seven"_s}};
    playback.album = u"Album Five"_s;
    playback.albumId = u"5"_s;
    playback.trackId = u"1"_s;
    return playback;
}

// Tidal records of `shape` with the ids given, titled by their ids.
Json tidalRecords(std::initializer_list<int> ids, Json shape)
{
    Json items = Json::array();
    for (const int id : ids) {
        shape["id"] = id;
        shape["title"] = "T" + std::to_string(id);
        items.push_back(shape);
    }
    return Json{{"items", items}};
}

// A load that ends when `end` is completed.
QCoro::Task<> untilCompleted(Completer<> end)
{
    QCoro::Task<> waiting = end.future();
    co_await std::move(waiting);
}

void serveTidalPanel(FakeTidal &tidal)
{
    const Json track{{"album", {{"id", 99}}}, {"artists", Json::array()}, {"duration", 200}};
    tidal.setRecord(u"/v1/artists/7/toptracks"_s, tidalRecords({1, 2, 3}, track));
    const Json album{
        {"artists",
            Json::array({Json{{"id", 7}, {"name", "Seven"}}, Json{{"id", 8}, {"name", ""}}})},
        {"cover", "ab-cd"}, {"numberOfTracks", 9}};
    tidal.setRecord(u"/v1/artists/7/albums"_s, tidalRecords({50, 51}, album));
    tidal.setRecord(u"/v1/albums/5/review"_s, Json{{"text", " A fine album. "}});
    tidal.setRecord(u"/v1/tracks/1/contributors"_s,
        Json{{"items", Json::array({Json{{"role", "Composer"}, {"name", "A"}}})}});
    Json found = Json::object();
    found["videos"] = tidalRecords({70, 71}, Json{{"artifactId", "a"}, {"imageId", "i-j"}});
    tidal.setRecord(u"/v1/search?types=VIDEOS"_s, found);
}

} // namespace orvia::test::playing_related_sources_detail

namespace orvia::test {

using namespace playing_related_sources_detail;
using music_library_rig::LibraryRig;
using tidal_test_support::settle;
using tidal_test_support::SourceRig;

// The related panel of each source against the fakes of the streamer and of the services.
class PlayingRelatedSourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A library track: the tracks of its genre, from the streamer's library.
    void aLibraryTracksPanel()
    {
        LibraryRig library;
        QVERIFY(library.rig.started);
        PanelRig rig({.music = &library.content}, {.music = &library.content});
        QVERIFY(rig.shows(libraryTrack()));
        QCOMPARE(rig.shown(), texts({u"current_relate_content"_s}));
        const ContentModule &tracks = rig.section(0);
        QCOMPARE(tracks.effectiveLayout(), ContentModuleLayout::trackList);
        QCOMPARE(tracks.items.size(), 6);
        for (const ContentItem &track : tracks.items)
            QCOMPARE(memberText(track.raw, "genreId"), u"g1"_s);

        QQuickItem *panel = rig.panelFor(u"MUSIC"_s);
        QVERIFY2(panel, qPrintable(rig.screen.errors));
        QVERIFY(rig.screen.find(u"relatedSection0"_s));
        QVERIFY(!rig.screen.find(u"relatedNowItemCard"_s)->property("active").toBool());
        rig.screen.grab(u"library"_s);
    }

    // A library that cannot be reached, or a track without a genre: no section, and the panel
    // shows the now-playing card's place instead of an empty list.
    void aLibraryPanelWithNothingToShow_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::addRow("library unreachable") << true;
        QTest::addRow("no genre") << false;
    }
    void aLibraryPanelWithNothingToShow()
    {
        QFETCH(bool, unreachable);
        LibraryRig library;
        QVERIFY(library.rig.started);
        if (unreachable)
            library.connection.ip = nextLoopbackAddress().toString();
        PlaybackState playback = libraryTrack();
        if (!unreachable)
            playback.subAppJson.clear();
        PanelRig rig({.music = &library.content}, {.music = &library.content});
        QVERIFY(rig.shows(playback));
        QVERIFY(rig.shown().isEmpty());
        QVERIFY(rig.panelFor(u"MUSIC"_s));
        PlayingRelatedPanel *panel
            = rig.screen.root->property("panel").value<PlayingRelatedPanel *>();
        QVERIFY(panel && panel->showsCard() && !panel->showsProgress());
        QVERIFY(rig.screen.find(u"relatedNowItemCard"_s));
    }

    // The premium picture is made where the play type shows it, and not under the other views;
    // it draws on the software renderer too, which draws no shader effect.
    void thePremiumPictureIsMadeOnlyWhereItShows()
    {
        PanelRig rig({}, {});
        QVERIFY(rig.panelFor(u"DOVARUDE_VOZEZAV"_s));
        QQuickItem *premium = rig.screen.find(u"relatedPremium"_s);
        QVERIFY(premium && premium->property("item").value<QQuickItem *>());
        const QRect area = premium->mapRectToScene(premium->boundingRect()).toAlignedRect();
        const QImage shown = rig.screen.grab(u"premium"_s).copy(area);
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 8) {
            for (int x = 0; x < shown.width(); x += 8)
                colours.insert(shown.pixel(x, y));
        }
        QVERIFY2(colours.size() > 1, "the premium picture draws nothing");

        QVERIFY(rig.panelFor(u"RADIO"_s));
        premium = rig.screen.find(u"relatedPremium"_s);
        QVERIFY(premium && !premium->property("item").value<QQuickItem *>());
    }

    // A load that has not answered yet: the card of what plays stands in, still, and no
    // spinner turns; the first sections replace it.
    void aLoadingPanelShowsTheCardAndNoSpinner()
    {
        SourceRig tidal;
        QVERIFY(tidal.r.started);
        Completer<> end;
        ContentModulesListener told;
        PanelRig rig({.tidal = &tidal.source}, {.tidal = &tidal.source},
            [&told, end](QString, PlaybackState, ContentModulesListener listener) {
                told = std::move(listener);
                return untilCompleted(end);
            });
        QQmlComponent card(&rig.screen.engine);
        card.setData(
            "import QtQuick\nRectangle { objectName: \"standIn\"; width: 100; height: 100 }",
            QUrl(u"qrc:/related_test/Card.qml"_s));
        // No artist to seed a section with: nothing to show until the load answers.
        PlaybackState playback = tidalTrack();
        playback.artists.clear();
        rig.bloc.blocToEnsureLoaded(playback);
        rig.clock.advance(PlayingRelatedBloc::StartDelayMs);
        QVERIFY(waitForFake([&] { return bool(told); }, scaledBudget(std::chrono::seconds(10))));
        QVERIFY(rig.bloc.state().loading && rig.bloc.state().modules.isEmpty());
        QVERIFY2(rig.panelFor(u"TIDAL"_s, &card), qPrintable(rig.screen.errors));
        PlayingRelatedPanel *panel
            = rig.screen.root->property("panel").value<PlayingRelatedPanel *>();
        QVERIFY(panel && panel->view() == u"sections"_s && panel->showsProgress());
        QVERIFY(panel->showsCard());
        QQuickItem *standIn = rig.screen.find(u"standIn"_s);
        QVERIFY(standIn && standIn->isVisible());
        QVERIFY(!rig.screen.findWhere([](QQuickItem *item) {
            return item->isVisible()
                && QString::fromLatin1(item->metaObject()->className())
                       .startsWith(u"OrviaLoadingIndicator"_s);
        }));
        rig.screen.grab(u"loading"_s);

        ContentModule tracks;
        tracks.title = u"Tracks"_s;
        tracks.rawTitle = true;
        tracks.items
            = {ContentItem{.kind = ContentItemKind::track, .id = u"1"_s, .title = u"One"_s}};
        told({tracks});
        end.complete();
        QVERIFY(waitForFake(
            [&] { return !rig.bloc.state().loading; }, scaledBudget(std::chrono::seconds(10))));
        QmlScreenFixture::settle();
        QVERIFY(!panel->showsCard());
        QVERIFY(!rig.screen.find(u"standIn"_s));
    }

    // A Tidal track: the artist's top tracks, the album review, the artists, their albums,
    // the credits and the Tidal videos, in that order.
    void aTidalTracksPanel()
    {
        SourceRig tidal;
        QVERIFY(tidal.r.started);
        serveTidalPanel(tidal.r.tidal);
        PanelRig rig({.tidal = &tidal.source}, {.tidal = &tidal.source});
        QVERIFY(rig.shows(tidalTrack()));
        QCOMPARE(rig.shown(),
            texts({u"current_relate_content"_s, u"str_album_desc"_s, u"str_artist_info"_s,
                u"str_artist_other_album"_s, u"Track Credits"_s, u"str_related_tidal_video"_s}));
        QCOMPARE(rig.section(0).items.size(), 3);
        QCOMPARE(rig.section(1).text, std::optional(u"A fine album."_s));
        QCOMPARE(rig.section(2).items.size(), 1);
        QCOMPARE(rig.section(2).items.first().title, u"Seven"_s);
        QCOMPARE(memberText(rig.section(2).items.first().raw, "source"), u"TIDAL"_s);
        QCOMPARE(rig.section(3).items.size(), 2);
        QCOMPARE(rig.section(4).credits->first().role, u"Composer"_s);
        QCOMPARE(rig.section(5).effectiveLayout(), ContentModuleLayout::videoCarousel);

        QVERIFY2(rig.panelFor(u"TIDAL"_s), qPrintable(rig.screen.errors));
        QVERIFY(rig.screen.find(u"relatedSection0"_s));
        QCOMPARE(
            rig.screen.root->property("panel").value<PlayingRelatedPanel *>()->sections()->count(),
            6);
        rig.screen.grab(u"tidal"_s);
    }

    // Signed out of Tidal: the services answer nothing, and the artists the playback names stay.
    void aTidalPanelSignedOut()
    {
        SourceRig tidal;
        QVERIFY(tidal.r.started);
        serveTidalPanel(tidal.r.tidal);
        tidal.user.reset();
        PanelRig rig({.tidal = &tidal.source}, {.tidal = &tidal.source});
        QVERIFY(rig.shows(tidalTrack()));
        QCOMPARE(rig.shown(), texts({u"str_artist_info"_s}));
        QCOMPARE(rig.section(0).items.first().id, u"7"_s);
    }

    // The next track comes while the first one's sections are still on their way: only the
    // next track's show; the first one's land in the cache for when it comes back.
    void aTrackChangeWhileTidalAnswers()
    {
        SourceRig tidal;
        QVERIFY(tidal.r.started);
        serveTidalPanel(tidal.r.tidal);
        tidal.r.tidal.hold(u"/v1/artists/7"_s);
        PanelRig rig({.tidal = &tidal.source}, {.tidal = &tidal.source});
        // No artist to seed a section with: nothing to show until the load answers.
        PlaybackState playback = tidalTrack();
        playback.artists.clear();
        rig.bloc.blocToEnsureLoaded(playback);
        rig.clock.advance(PlayingRelatedBloc::StartDelayMs);
        QVERIFY(waitForFake([&] { return tidal.r.tidal.heldCount() > 0; }));

        PlaybackState next = tidalTrack();
        next.trackId = u"2"_s;
        next.artistId = u"8"_s;
        next.artists = {{.id = u"8"_s, .name = u"Eight"_s}};
        next.albumId.reset();
        QVERIFY(rig.shows(next));
        const QString nextKey = rig.bloc.state().loadKey;
        tidal.r.tidal.release();
        tidal.r.tidal.hold(QString());
        settle();
        QCOMPARE(rig.bloc.state().loadKey, nextKey);
        QVERIFY(!rig.shown().contains(qtTrId("current_relate_content")));

        rig.bloc.blocToEnsureLoaded(tidalTrack());
        QVERIFY(waitForFake(
            [&] { return rig.bloc.state().loadKey != nextKey && !rig.bloc.state().loading; }));
        QCOMPARE(rig.shown().first(), qtTrId("current_relate_content"));
    }

    // A Qobuz track: the videos the video service finds, the album's description from Qobuz,
    // the artists the playback names and the credits its performers text gives; a label
    // without albums adds no section.
    void aQobuzTracksPanel()
    {
        qobuz_test_support::QobuzSourceRig qobuz;
        QVERIFY(qobuz.r.started);
        qobuz.r.qobuz.answerJson("GET", u"/api.json/0.2/album/get"_s, 200,
            Json{{"title", "Blue"}, {"description", "Blue notes"},
                {"label", {{"id", 5}, {"name", "Impulse"}}}});
        PlaybackState playback;
        playback.playType = u"QOBUZ"_s;
        playback.title = u"Blue"_s;
        playback.trackId = u"q1"_s;
        playback.albumId = u"al"_s;
        playback.artists = {{.id = u"9"_s, .name = u"Miles"_s}};
        playback.subAppJson = uR"({"performers":"Miles, Trumpet - Bill, Piano"})"_s;
        PanelRig rig({.qobuz = &qobuz.source}, {.qobuz = &qobuz.source});
        QVERIFY(rig.shows(playback));
        QCOMPARE(rig.shown(),
            texts({u"ziruziruz_content_title"_s, u"str_album_desc"_s, u"str_artist_info"_s,
                u"Track Credits"_s}));
        QVERIFY(rig.section(1).text->contains(u"notes"_s));
        QCOMPARE(rig.section(2).items.first().id, u"9"_s);
        QCOMPARE(rig.section(3).credits->size(), 2);
    }

    // A Bugs track: the album's description and its artists from Bugs, in place of the
    // artists the playback names.
    void aBugsTracksPanel()
    {
        bugs_source_rig::PlayRig bugs;
        QVERIFY(bugs.r.started && bugs.user);
        bugs.r.bugs.answerJson("GET", u"/open/5/album/70"_s, 200,
            Json{{"result",
                Json{{"album_id", 70}, {"descr", " Recorded live. "},
                    {"artists",
                        Json::array({Json{{"artist_id", 12}, {"artist_nm", "Singer"}}})}}}});
        PlaybackState playback;
        playback.playType = u"BUGS"_s;
        playback.title = u"Song"_s;
        playback.album = u"Album"_s;
        playback.artists = {{.id = u"99"_s, .name = u"From the playback"_s}};
        playback.subAppJson
            = uR"({"track_id":"7","artists":[{"artist_id":12}],"album":{"album_id":70}})"_s;
        PanelRig rig({.bugs = &bugs.source}, {.bugs = &bugs.source});
        QVERIFY(rig.shows(playback));
        QCOMPARE(rig.shown(), texts({u"str_album_desc"_s, u"str_artist_info"_s}));
        QCOMPARE(rig.section(0).text, std::optional(u"Recorded live."_s));
        QCOMPARE(rig.section(1).items.size(), 1);
        QCOMPARE(rig.section(1).items.first().title, u"Singer"_s);
    }

    // A video of the video service: the videos its stream information lists beside it, as
    // the related section the video-service panel shows, and it goes when the streamer lacks
    // the video service.
    void aVideoServicePanel()
    {
        tube_test_support::TubeRig tube;
        QVERIFY(tube.started);
        tube.proxy.answerJson("GET", u"/newpipe/v1/streamInfo"_s, 200,
            Json{{"relatedItems",
                Json::array({tube_test_support::videoRecord(tube_test_support::VideoB),
                    tube_test_support::videoRecord(u"cccccccccc3"_s)})}});
        PlaybackState playback;
        playback.playType = u"YOUTUBE"_s;
        playback.title = u"Singer - Song"_s;
        playback.trackId = tube_test_support::VideoA;
        PanelRig rig({.tube = tube.tube.get()}, {.ziruzIruz = tube.tube.get()});
        QVERIFY(rig.shows(playback));
        QCOMPARE(rig.shown(), texts({u"current_relate_content"_s}));
        QCOMPARE(rig.section(0).items.size(), 2);
        QCOMPARE(rig.section(0).effectiveLayout(), ContentModuleLayout::videoCarousel);
        QCOMPARE(visibleRelatedModules(rig.bloc.state().modules, false, u"ZIRUZIRUZ"_s).size(), 0);
    }

    // A tap on a track of the track list plays the section's preview from that track; a tap on
    // an item of another source with no content source here does nothing.
    void tapsPlayThePreviewFromTheTappedTrack()
    {
        LibraryRig library;
        QVERIFY(library.rig.started);
        PanelRig rig({.music = &library.content}, {.music = &library.content});
        QVERIFY(rig.shows(libraryTrack()));
        QVERIFY(rig.panelFor(u"MUSIC"_s));
        PlayingRelatedPanel *panel
            = rig.screen.root->property("panel").value<PlayingRelatedPanel *>();
        QVERIFY(panel);
        const ContentModule tracks = panel->shownModules().first();
        const auto before = library.rig.fake.requests().size();
        QCoro::Task<> tapped = panel->tapItem(tracks, tracks.previewItems().at(2));
        QCoro::waitFor(std::move(tapped));
        QVERIFY(library.rig.fake.requests().size() > before);

        ContentItem foreign = tracks.items.first();
        foreign.raw["source"] = "BUGS";
        const auto sent = library.rig.fake.requests().size();
        QCoro::Task<> ignored = panel->tapItem(tracks, foreign);
        QCoro::waitFor(std::move(ignored));
        QCOMPARE(library.rig.fake.requests().size(), sent);
    }
};

} // namespace orvia::test

using orvia::test::PlayingRelatedSourcesTest;
ORVIA_TEST(PlayingRelatedSourcesTest)

#include "playing_related_sources_test.moc"
