/*
 * Draws the recognition bars, the Spotify button and the artist dialog in one scene, takes a
 * picture while the dialog's question is open, then clicks the button with a simulated mouse
 * event. The picker and the button's controller are C++ objects on the test's stack, handed to the
 * scene as its required properties. A lambda stands in for the URL opener and collects what it is
 * asked to open.
 */
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"
#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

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

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PlayingSmallControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSmallControls()
    {
        PlayingArtistPicker picker;
        QStringList opened;
        // Returning true reports the URL as opened, so the controller has no reason to try another
        // one and the list ends with a single entry.
        PlayingOpenSpotifyButtonController spotify([&](const QUrl &url) {
            opened.append(url.toString());
            return true;
        });
        QmlScreenFixture screen(u"playing_"_s);
        QVERIFY(screen.loadText(SmallControlsScene, QUrl(u"qrc:/mini_player_test/Small.qml"_s),
            {{u"picker"_s, QVariant::fromValue<QObject *>(&picker)},
                {u"spotify"_s, QVariant::fromValue<QObject *>(&spotify)}},
            {800, 500}));
        // Three artists with ids leave a real choice, so the task stays pending while the picture
        // is taken.
        auto answer = picker.pick({{.id = u"1"_s, .name = u"Miles Davis"_s},
            {.id = u"2"_s, .name = u"John Coltrane"_s}, {.id = u"3"_s, .name = u"Bill Evans"_s}});
        QmlScreenFixture::settle();
        QVERIFY(screen.visibleTexts().contains(u"open_spotify_app"_s));
        screen.grab(u"small_controls"_s);

        // A click on the button opens the application.
        QQuickItem *button = screen.find(u"openSpotifyButton"_s);
        QVERIFY(button);
        // Closing the question also completes the pending task with no artist, which the last
        // check reads.
        picker.dismiss();
        QmlScreenFixture::settle();
        // The button sits in a Row offset by 40, so its centre must be mapped to scene coordinates
        // before the window is clicked there.
        const QPoint centre
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre);
        QCOMPARE(opened, QStringList{u"spotify:"_s});
        QCOMPARE(QCoro::waitFor(std::move(answer)), std::optional<PlaybackArtist>());
    }
};

} // namespace orvia::test

using orvia::test::PlayingSmallControlsTest;
ORVIA_TEST(PlayingSmallControlsTest)
#include "playing_small_controls_test.moc"
