#include "playing_sections_rig.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {

// The player's track views, seek and volume sections on their own, with the window's value
// pill over them.
const QByteArray SectionsScene = R"(
import QtQuick
import Orvia.App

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

struct SectionsScreen
{
    explicit SectionsScreen(SectionsRig &rig)
        : seek(rig.seekSection())
        , volume(rig.volumeSection())
        , view(PlayingTrackView::Inputs{.player = &rig.bloc})
        , screen(u"playing_sections_"_s)
    {
    }

    [[nodiscard]] bool show(SectionsRig &rig)
    {
        QQuickItem *root = screen.loadText(SectionsScene, QUrl(u"qrc:/Orvia/App/Scene.qml"_s),
            {{u"seek"_s, QVariant::fromValue<QObject *>(seek.get())},
                {u"volume"_s, QVariant::fromValue<QObject *>(volume.get())},
                {u"view"_s, QVariant::fromValue<QObject *>(&view)},
                {u"overlay"_s, QVariant::fromValue<QObject *>(&rig.overlay)}},
            {1000, 620});
        rig.clock.settle();
        QmlScreenFixture::settle();
        return root != nullptr;
    }
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *item = screen.findWhere(
            [&](QQuickItem *i) { return i->objectName() == name && i->isVisible(); });
        return item ? item->property("text").toString() : QString();
    }

    std::unique_ptr<PlayingSeekSectionController> seek;
    std::unique_ptr<PlayingVolumeSectionController> volume;
    PlayingTrackView view;
    QmlScreenFixture screen;
};

} // namespace

class PlayingSectionsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSectionsShowWhatPlays_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("volumeDrag");
        QTest::newRow("library_track") << u"MUSIC"_s << false;
        QTest::newRow("video_with_skips") << u"VIDEO"_s << false;
        QTest::newRow("volume_drag") << u"TIDAL"_s << true;
    }

    void theSectionsShowWhatPlays()
    {
        QFETCH(QString, playType);
        QFETCH(bool, volumeDrag);
        SectionsRig rig;
        rig.fake().playType = playType;
        rig.fake().bufferAheadSec = 40;
        rig.fake().volume = 35;
        QVERIFY(rig.start());
        rig.showVolume(35);
        SectionsScreen scene(rig);
        QVERIFY(scene.show(rig));
        QCOMPARE(scene.text(u"timeText"_s), u"1:01"_s);
        QCOMPARE(scene.text(u"volumeValue"_s), u"35"_s);
        QCOMPARE(scene.screen.findWhere([](QQuickItem *item) {
            return item->objectName() == u"playingSeekSection"_s;
        }) != nullptr, true);
        if (volumeDrag) {
            scene.volume->drag(62, 420);
            rig.clock.settle();
            QmlScreenFixture::settle();
            QCOMPARE(scene.text(u"pillLabel"_s), u"62"_s);
            QCOMPARE(scene.text(u"volumeValue"_s), u"62"_s);
        }
        scene.screen.grab(QString::fromLatin1(QTest::currentDataTag()));
    }
};

} // namespace orvia::test

using orvia::test::PlayingSectionsScreenTest;
ORVIA_TEST(PlayingSectionsScreenTest)
#include "playing_sections_screen_test.moc"
