#include "orvia_one/shared/content/action_sheet/more_action.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The sheet's dispatch and its rows follow the actions' index order, and the labels and icons
// are looked up by key and asset path: a slip in either shows the wrong row or runs the wrong
// action.
class MoreActionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("playback");

        const auto row = [](int index, const char *name, const char *labelKey, const char *icon,
                             bool playback) {
            QTest::addRow("%s", name)
                << index << QString::fromLatin1(name) << QString::fromLatin1(labelKey)
                << u"assets/images/png/"_s + QString::fromLatin1(icon) << playback;
        };
        row(0, "queueLast", "more_queue_last", "pu_ico1.png", true);
        row(1, "queueClean", "more_queue_clean", "pu_ico2.png", true);
        row(2, "queueDirect", "more_queue_direct", "pu_ico17.png", true);
        row(3, "queueNext", "more_queue_next", "pu_ico4.png", true);
        row(4, "playFromHere", "more_play_from_here", "pu_ico21.png", true);
        row(5, "cleanFromHere", "more_clean_from_here", "pu_ico20.png", true);
        row(6, "endFromHere", "more_end_from_here", "pu_ico19.png", true);
        row(7, "subscribeInfo", "subscribe_info", "pu_ico14.png", false);
        row(8, "feed", "more_feed", "pu_ico28.png", false);
        row(9, "addPlaylist", "more_add_playlist", "pu_ico5.png", false);
        row(10, "goAlbum", "more_go_album", "pu_ico6.png", false);
        row(11, "goArtist", "more_go_artist", "pu_ico7.png", false);
        row(12, "goTrackRadio", "more_go_track_radio", "pu_ico15.png", true);
        row(13, "goRadio", "more_go_radio", "pu_ico15.png", true);
        row(14, "goArtistRadio", "more_go_artist_radio", "pu_ico15.png", true);
        row(15, "trackDetails", "more_track_details", "pu_ico9.png", false);
        row(16, "seeLabel", "more_see_label", "pu_ico27.png", false);
        row(17, "lyrics", "more_lyrics", "pu_ico22.png", false);
        row(18, "bugsMvs", "bugs_mvs_view", "pu_ico23.png", false);
        row(19, "share", "more_share", "share_ico.png", false);
        row(20, "fileInfo", "file_info", "pu_ico9.png", false);
        row(21, "metaInfo", "meta_info", "pu_ico8.png", false);
        row(22, "editPlaylist", "playlist_edit", "pu_ico13.png", false);
        row(23, "deletePlaylist", "playlist_delete", "pu_ico11.png", false);
        row(24, "deleteTrack", "playlist_track_delete", "pu_ico11.png", false);
        row(25, "removeFavorite", "more_remove_favorite", "pu_ico11.png", false);
        row(26, "download", "download", "pu_ico25.png", false);
    }
    void actions()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, labelKey);
        QFETCH(QString, icon);
        QFETCH(bool, playback);

        QCOMPARE(allMoreActions().size(), 27);
        const MoreAction action = allMoreActions().at(index);
        QCOMPARE(int(action), index);
        QCOMPARE(moreActionName(action), name);
        QCOMPARE(moreActionLabelKey(action), labelKey);
        QCOMPARE(moreActionIconAsset(action), icon);
        QCOMPARE(isPlaybackMoreAction(action), playback);
    }
};

ORVIA_TEST(MoreActionTest)

} // namespace orvia::test
#include "more_action_test.moc"
