/*
 * Checks which buttons the player's bottom bar offers for a play type, and how the list model
 * passes changes of that bar on. Qt Test runs a slot named with _data first, then the slot it is
 * named after once for each row, so bar() and rules() hold the logic and their tables hold the
 * cases. bar() turns the buttons into words through describe() and compares whole lists, so a
 * wrong order fails as well as a wrong button. modelFollowsTheBar() needs its calls in the written
 * order, since each step compares with the state the one before it left.
 */
#include "orvia_one/features/now_playing/bloc/playing_bottom_actions.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The bar as words: "kind" for an enabled button, "kind-off" for a disabled one, "kind*" for a
// highlighted one.
QStringList describe(const QList<PlayingActionButton> &buttons)
{
    QStringList out;
    for (const PlayingActionButton &button : buttons) {
        QString word = PlayingActionListModel::kindName(button.kind);
        // The two marks are independent and keep this order, so a button both disabled and
        // highlighted would read "hdmi-off*".
        if (!button.enabled)
            word += u"-off"_s;
        if (button.highlighted)
            word += u'*';
        out.append(word);
    }
    return out;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class BottomActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row streams its values in the order of the addColumn calls and with exactly those types;
    // Qt Test asserts on a mismatch.
    void bar_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("vlc");
        QTest::addColumn<bool>("hdmiOn");
        QTest::addColumn<bool>("recognition");
        QTest::addColumn<QStringList>("bar");

        const QStringList musicBar{u"signalPath"_s, u"remotePlayView"_s};
        // With no connection the play type no longer counts: TIDAL gives three buttons once
        // connected, and none here.
        QTest::addRow("no streamer: empty")
            << u"TIDAL"_s << false << false << false << false << QStringList{};
        QTest::addRow("input: signal path and remote view, both off")
            << u"INOUT"_s << true << false << false << false
            << QStringList{u"signalPath-off"_s, u"remotePlayView-off"_s};
        QTest::addRow("radio: recognition, no hdmi")
            << u"RADIO"_s << true << false << false << false
            << QStringList{u"signalPath"_s, u"recognition"_s, u"remotePlayView"_s};
        // The recognition flag leaves the words the same as in the radio row; what it changes is
        // the button's picture, which bar() checks separately.
        QTest::addRow("orvia radio with a recognised song")
            << u"ORVIA_RADIO"_s << true << false << false << true
            << QStringList{u"signalPath"_s, u"recognition"_s, u"remotePlayView"_s};
        QTest::addRow("fm tuner") << u"FM_TUNER"_s << true << false << false << false << musicBar;
        QTest::addRow("library track") << u"MUSIC"_s << true << false << false << false << musicBar;
        // Lower case "music" must give the same bar as "MUSIC", and the HDMI flag being on must
        // not add an hdmi button to it.
        QTest::addRow("usb file (library play type)")
            << u"music"_s << true << false << true << false << musicBar;
        // The HDMI flag is on here, yet the word has no star: a disabled hdmi button must not be
        // highlighted.
        QTest::addRow("tidal track: hdmi shown disabled")
            << u"TIDAL"_s << true << false << true << false
            << QStringList{u"signalPath"_s, u"hdmi-off"_s, u"remotePlayView"_s};
        QTest::addRow("tidal video with hdmi on")
            << u"TIDAL_VIDEO"_s << true << false << true << false
            << QStringList{u"signalPath"_s, u"hdmi*"_s, u"remotePlayView"_s};
        // With VLC the bar is not just longer: hdmi comes before signalPath, while in the next
        // row, without VLC, it comes after.
        QTest::addRow("local video through vlc")
            << u"VIDEO"_s << true << true << false << false
            << QStringList{
                   u"ratio"_s, u"vlcOptions"_s, u"hdmi"_s, u"signalPath"_s, u"remotePlayView"_s};
        QTest::addRow("local video without vlc")
            << u"VIDEO"_s << true << false << false << false
            << QStringList{u"signalPath"_s, u"hdmi"_s, u"remotePlayView"_s};
        QTest::addRow("vlc flag outside a local video counts for nothing")
            << u"TIDAL"_s << true << true << false << false
            << QStringList{u"signalPath"_s, u"hdmi-off"_s, u"remotePlayView"_s};
        QTest::addRow("nothing plays")
            << u"NONE"_s << true << false << false << false
            << QStringList{u"signalPath"_s, u"hdmi-off"_s, u"remotePlayView"_s};
    }
    void bar()
    {
        QFETCH(QString, playType);
        QFETCH(bool, connected);
        QFETCH(bool, vlc);
        QFETCH(bool, hdmiOn);
        QFETCH(bool, recognition);
        QFETCH(QStringList, bar);

        PlaybackState playback;
        playback.playType = playType;
        playback.isHdmiOn = hdmiOn;
        const QList<PlayingActionButton> buttons
            = playingBottomActions(playback, connected, vlc, recognition);
        QCOMPARE(describe(buttons), bar);
        // The words don't show the picture, so the recognition button is looked at again: its
        // asset must end in the "on" name exactly when the flag is set. Bars without that button
        // pass through the loop unchecked.
        for (const PlayingActionButton &button : buttons) {
            if (button.kind == PlayingActionButton::Kind::Recognition) {
                QCOMPARE(button.asset.endsWith(u"shazam_ico_on.png"_s), recognition);
            }
        }
    }

    void rules_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("heart");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("localVideo");

        QTest::addRow("library") << u"MUSIC"_s << true << true << false;
        QTest::addRow("tidal") << u"TIDAL"_s << true << true << false;
        QTest::addRow("local video: heart, no more") << u"VIDEO"_s << true << false << true;
        QTest::addRow("amazon: heart, no more") << u"AMAZON_MUSIC"_s << true << false << false;
        // For " video " the heart is true and more is false, as for "VIDEO", but localVideo turns
        // false because that rule compares the text with its blanks.
        QTest::addRow("blanks: trimmed for heart and more, not for video")
            << u" video "_s << true << false << false;
        QTest::addRow("radio") << u"RADIO"_s << false << false << false;
        QTest::addRow("cd") << u"CD"_s << false << false << false;
        QTest::addRow("spotify connect") << u"SPOTIFY_CONNECT"_s << true << true << false;
        QTest::addRow("nothing plays") << u"NONE"_s << false << false << false;
        QTest::addRow("empty") << u"  "_s << false << false << false;
        // "CDPLAY" gets heart and more although "CD" gets neither, so the rule must match the
        // whole name and not its beginning.
        QTest::addRow("unknown source") << u"CDPLAY"_s << true << true << false;
    }
    void rules()
    {
        QFETCH(QString, playType);
        QFETCH(bool, heart);
        QFETCH(bool, more);
        QFETCH(bool, localVideo);

        QCOMPARE(playingSupportsHeart(playType), heart);
        QCOMPARE(playingSupportsMore(playType), more);
        QCOMPARE(playingIsLocalVideo(playType), localVideo);
    }

    void modelFollowsTheBar()
    {
        PlayingActionListModel model;
        // Attached while the model is still empty, the tester checks the model's signals and
        // indexes through every later change, and reports a broken model rule as a test failure.
        QAbstractItemModelTester tester(&model);
        // The spy has to exist before the first setButtons, or the change from 0 to 3 rows would
        // go uncounted.
        QSignalSpy counts(&model, &PlayingActionListModel::countChanged);
        PlaybackState playback;
        playback.playType = u"TIDAL_VIDEO"_s;
        model.setButtons(playingBottomActions(playback, true, false, false));
        QCOMPARE(model.count(), 3);
        // Row 1 is the middle of signalPath, hdmi, remotePlayView, the one button whose state the
        // HDMI flag changes below.
        QCOMPARE(model.data(model.index(1), PlayingActionListModel::KindRole), u"hdmi"_s);
        QCOMPARE(model.data(model.index(1), PlayingActionListModel::EnabledRole), true);

        // The same buttons again change nothing; the HDMI output going on changes one row.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setButtons(playingBottomActions(playback, true, false, false));
        QCOMPARE(resets.count(), 0);
        playback.isHdmiOn = true;
        model.setButtons(playingBottomActions(playback, true, false, false));
        QCOMPARE(model.data(model.index(1), PlayingActionListModel::HighlightedRole), true);
        // One signal for three setButtons calls: the first went from 0 to 3 rows, the other two
        // kept 3.
        QCOMPARE(counts.count(), 1);
    }
};

ORVIA_TEST(BottomActionsTest)

} // namespace orvia::test
#include "bottom_actions_test.moc"
