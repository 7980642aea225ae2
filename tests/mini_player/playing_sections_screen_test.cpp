/*
 * Loads the player's sections and small controls as real QML scenes and checks the texts they
 * show, saving a picture of each scene. SectionsScreen makes the controllers from a SectionsRig
 * and hands them to the scene as its required properties. The rig has to be started and given its
 * volume first, so that the controllers are built over a player that already has a state. After
 * each change the fake clock is settled before the QML scene, since the scene can only draw what
 * the controllers have already published.
 */
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"
#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"
#include "orvia_one/shared/player/volume_target.h"
#include "playing_sections_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The player's track views, seek and volume sections on their own, with the window's value
// pill over them.
const QByteArray SectionsScene = R"(
import QtQuick
import Orvia.Features.NowPlaying

Item {
    id: root

    required property PlayingSeekSectionController seek
    required property PlayingVolumeSectionController volume
    required property PlayingTrackView view
    required property PlayingDragValueOverlay overlay

    Column {
        x: 40
        y: 30
        width: root.width - 80
        spacing: 24

        Row {
            spacing: 24

            PlayingCoverArt {
                width: 220
                height: 220
                view: root.view
            }

            Column {
                width: 560
                spacing: 12

                PcPlayingAudioInfoBadge {
                    width: parent.width
                    view: root.view
                }

                PlayingTrackInfo {
                    width: parent.width
                    view: root.view
                }
            }
        }

        PlayingSeekSection {
            width: parent.width
            section: root.seek
        }

        PlayingVolumeSection {
            width: parent.width
            section: root.volume
        }
    }

    PlayingDragValuePill {
        anchors.fill: parent
        overlay: root.overlay
    }
}
)";

// The player's small controls: the recognition bars, the Spotify button and the artist picker.
const QByteArray SmallControlsScene = R"(
import QtQuick
import Orvia.Features.NowPlaying

Item {
    id: root

    required property PlayingArtistPicker picker
    required property PlayingOpenSpotifyButtonController spotify

    Row {
        x: 40
        y: 40
        spacing: 40

        ShazamLoadingAnimation {
        }

        PlayingOpenSpotifyButton {
            anchors.verticalCenter: parent.verticalCenter
            controller: root.spotify
        }
    }

    PlayingArtistListDialog {
        picker: root.picker
    }
}
)";

// Holds pointers and references into the rig and the volume target, so both must be declared
// before it in a test and outlive it.
struct SectionsScreen
{
    // A null target is passed on to the volume section as it is; the table test always supplies a
    // target and leaves it unconfigured in the rows that do not use the amplifier.
    explicit SectionsScreen(SectionsRig &rig, VolumeTarget *target = nullptr)
        : seek(rig.seekSection())
        , volume(rig.volumeSection(target))
        , view(PlayingTrackView::Inputs{.player = &rig.bloc})
        , screen(u"playing_sections_"_s)
    { }

    [[nodiscard]] bool show(SectionsRig &rig)
    {
        // The names in this map must match the scene's required properties exactly, because QML
        // does not create an object whose required properties are left unset.
        QQuickItem *root = screen.loadText(SectionsScene, QUrl(u"qrc:/mini_player_test/Scene.qml"_s),
            {{u"seek"_s, QVariant::fromValue<QObject *>(seek.get())},
                {u"volume"_s, QVariant::fromValue<QObject *>(volume.get())},
                {u"view"_s, QVariant::fromValue<QObject *>(&view)},
                {u"overlay"_s, QVariant::fromValue<QObject *>(&rig.overlay)}},
            {1000, 620});
        // Settling the clock delivers the controllers' pending updates; the second settle lets the
        // scene take them in. The other way round, the texts could be read while still stale.
        rig.clock.settle();
        QmlScreenFixture::settle();
        return root != nullptr;
    }
    [[nodiscard]] QString text(const QString &name) const
    {
        // Hidden items are passed over, so a label that exists but is not visible yields an empty
        // string, the same as a label that is missing.
        QQuickItem *item = screen.findWhere(
            [&](QQuickItem *i) { return i->objectName() == name && i->isVisible(); });
        return item ? item->property("text").toString() : QString();
    }

    std::unique_ptr<PlayingSeekSectionController> seek;
    std::unique_ptr<PlayingVolumeSectionController> volume;
    PlayingTrackView view;
    // Declared last and so destroyed first: the QML items are gone before the controllers they are
    // bound to.
    QmlScreenFixture screen;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlayingSectionsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSectionsShowWhatPlays_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("volumeDrag");
        // The amplifier as the volume target, or the streamer's output at a fixed level.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("volumeLabel");
        QTest::newRow("library_track") << u"MUSIC"_s << false << QString() << u"35"_s;
        QTest::newRow("video_with_skips") << u"VIDEO"_s << false << QString() << u"35"_s;
        // volumeLabel is the text before the drag. The value after the drag is the same fixed 62
        // for every row that drags, so it has no column.
        QTest::newRow("volume_drag") << u"TIDAL"_s << true << QString() << u"35"_s;
        // The streamer's volume is 35 in this row as well. Seeing "-15dB" therefore shows that the
        // label follows the selected amplifier, whose uiVolume of 45 is displayed that way.
        QTest::newRow("amplifier_tb290") << u"MUSIC"_s << false << u"amp"_s << u"-15dB"_s;
        QTest::newRow("fixed_pre_out") << u"MUSIC"_s << false << u"pre-out"_s << u"35"_s;
    }

    void theSectionsShowWhatPlays()
    {
        QFETCH(QString, playType);
        QFETCH(bool, volumeDrag);
        QFETCH(QString, target);
        QFETCH(QString, volumeLabel);
        SectionsRig rig;
        // Created for every row, but it only stands for an amplifier once setAmpState has been
        // called with a selected one that is powered on.
        VolumeTarget volumeTarget({});
        if (target == u"amp"_s)
            volumeTarget.setAmpState({.ip = u"127.0.0.9"_s,
                .model = u"TB290"_s,
                .selected = true,
                .powerOn = true,
                .uiVolume = 45});
        rig.preout = target == u"pre-out"_s;
        // The fake's state is filled in before start, because the first poll that start waits for
        // already reports these values.
        rig.fake().playType = playType;
        rig.fake().bufferAheadSec = 40;
        rig.fake().volume = 35;
        QVERIFY(rig.start());
        QVERIFY(rig.readVolumeInfo());
        rig.showVolume(35);
        SectionsScreen scene(rig, &volumeTarget);
        QVERIFY(scene.show(rig));
        // The rig's play position is 61000 ms, which is 61 seconds and so one minute and one
        // second.
        QCOMPARE(scene.text(u"timeText"_s), u"1:01"_s);
        QCOMPARE(scene.text(u"volumeValue"_s), volumeLabel);
        QCOMPARE(scene.screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"playingSeekSection"_s;
        }) != nullptr,
            true);
        // During a drag the floating pill and the section's own value have to agree: both move
        // from 35 to 62 as soon as the drag is reported.
        if (volumeDrag) {
            scene.volume->drag(62, 420);
            rig.clock.settle();
            QmlScreenFixture::settle();
            QCOMPARE(scene.text(u"pillLabel"_s), u"62"_s);
            QCOMPARE(scene.text(u"volumeValue"_s), u"62"_s);
        }
        // The row's tag names the picture, so tags must stay unique or one row would overwrite
        // another's.
        scene.screen.grab(QString::fromLatin1(QTest::currentDataTag()));
    }

    void theSmallControls()
    {
        PlayingArtistPicker picker;
        // Declared before the controller, whose callback writes into it by reference. The callback
        // only records the address and reports success, so no application is started.
        QStringList opened;
        PlayingOpenSpotifyButtonController spotify([&](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        QmlScreenFixture screen(u"playing_"_s);
        QVERIFY(screen.loadText(SmallControlsScene, QUrl(u"qrc:/mini_player_test/Small.qml"_s),
            {{u"picker"_s, QVariant::fromValue<QObject *>(&picker)},
                {u"spotify"_s, QVariant::fromValue<QObject *>(&spotify)}},
            {800, 500}));
        // The task stays open while the dialog waits for a choice. It is kept in a variable so
        // that its result can be read after the dismissal.
        auto answer = picker.pick({{.id = u"1"_s, .name = u"Miles Davis"_s},
            {.id = u"2"_s, .name = u"John Coltrane"_s}, {.id = u"3"_s, .name = u"Bill Evans"_s}});
        QmlScreenFixture::settle();
        QVERIFY(screen.visibleTexts().contains(u"OPEN SPOTIFY APP"_s));
        screen.grab(u"small_controls"_s);

        // A click on the button opens the application.
        QQuickItem *button = screen.find(u"openSpotifyButton"_s);
        QVERIFY(button);
        // The dialog has to go before the click, as it could otherwise catch the click meant for
        // the button. Dismissing it also completes the pending pick.
        picker.dismiss();
        QmlScreenFixture::settle();
        // The button sits inside a positioned row, so its centre is converted from its own
        // coordinates to those of the scene, which the simulated click on the window uses.
        const QPoint centre
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre);
        QCOMPARE(opened, QStringList{u"spotify:"_s});
        // Dismissing without a choice gives an empty result and not the first artist. This wait
        // returns only because dismiss was called above.
        QCOMPARE(QCoro::waitFor(std::move(answer)), std::optional<PlaybackArtist>());
    }
};

} // namespace orvia::test

using orvia::test::PlayingSectionsScreenTest;
ORVIA_TEST(PlayingSectionsScreenTest)
#include "playing_sections_screen_test.moc"
