/*
 * Pins down the values behind the cards: title line counts, overlay flags, opacities, colours and
 * section spacing, as plain function results without loading any QML. The table-driven slots get
 * their rows from the slot of the same name ending in _data, and read them back by column name, so
 * a column renamed in one must be renamed in the other. Two objects with state, CardHoverState and
 * FullScreenImageViewerController, are instead led through a sequence of calls, with signal spies
 * or a connected handler watching what happens on the way.
 */
#include "test_registry.h"
#include "ui_kit/card_rules.h"
#include "ui_kit/full_screen_image_viewer_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class CardRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mediaCardTitleLines_data()
    {
        QTest::addColumn<bool>("showSubtitle");
        QTest::addColumn<bool>("circular");
        QTest::addColumn<bool>("hasSubtitle");
        QTest::addColumn<int>("lines");
        // Switched-off subtitles decide alone: this row is also round and has a subtitle, either
        // of which gives 1 line in the rows below, and still gets 2.
        QTest::newRow("subtitles off") << false << true << true << 2;
        QTest::newRow("round card") << true << true << false << 1;
        QTest::newRow("with subtitle") << true << false << true << 1;
        QTest::newRow("without subtitle") << true << false << false << 2;
    }
    void mediaCardTitleLines()
    {
        QFETCH(bool, showSubtitle);
        QFETCH(bool, circular);
        QFETCH(bool, hasSubtitle);
        QFETCH(int, lines);
        // The namespace is spelled out because the plain name would find this slot, which takes no
        // arguments and hides the function under test.
        QCOMPARE(orvia::mediaCardTitleLines(showSubtitle, circular, hasSubtitle), lines);
    }

    void titleOverlayNeedsASquareCardAndATitle()
    {
        QVERIFY(mediaCardTitleOverlayEnabled(true, false, u"Blue"_s));
        QVERIFY(!mediaCardTitleOverlayEnabled(true, true, u"Blue"_s));
        // A title of blanks counts as no title, so the test for one has to ignore white space.
        QVERIFY(!mediaCardTitleOverlayEnabled(true, false, u"   "_s));
        QVERIFY(!mediaCardTitleOverlayEnabled(false, false, u"Blue"_s));
    }

    // The hover overlay wins over the title overlay; while it shows the card takes no tap, and
    // once the pointer is back on the texts the card opens again.
    void hoverFlags()
    {
        CardHoverState hover;
        hover.setHasHoverOverlay(true);
        hover.setTitleOverlayEnabled(true);
        hover.titleEntered();
        QVERIFY(hover.showsTitleOverlay());
        QVERIFY(hover.takesTap());
        hover.coverEntered();
        QVERIFY(!hover.showsTitleOverlay());
        QVERIFY(hover.showsHoverOverlay());
        QVERIFY(!hover.takesTap());
        // The cover is left before the texts are entered, the order in which a pointer crosses the
        // card; the tap comes back only with the hover overlay gone.
        hover.coverExited();
        hover.titleEntered();
        QVERIFY(hover.takesTap());

        // Without a hover overlay the cover never counts as hovered.
        CardHoverState plain;
        // The spy is attached before the event, so a count of 0 proves that the ignored hover is
        // not announced either.
        QSignalSpy changed(&plain, &CardHoverState::changed);
        plain.coverEntered();
        QVERIFY(!plain.coverHovered());
        QCOMPARE(changed.count(), 0);
    }

    void trackSecondLine_data()
    {
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("secondLine");
        QTest::newRow("artist") << u"Nina"_s << u""_s << true << true;
        QTest::newRow("unknown in any case") << u"UnKnown"_s << u""_s << false << false;
        QTest::newRow("quality pill alone") << u""_s << u"FLAC"_s << false << true;
        QTest::newRow("nothing") << u""_s << u""_s << false << false;
    }
    void trackSecondLine()
    {
        QFETCH(QString, subtitle);
        QFETCH(QString, quality);
        QFETCH(bool, shown);
        QFETCH(bool, secondLine);
        QCOMPARE(trackTileShowsSubtitle(subtitle, false), shown);
        // The two questions are separate: a quality pill keeps the second line even where no
        // subtitle is shown. Fields not named here keep their defaults.
        QCOMPARE(trackTileHasSecondLine({.subtitle = subtitle, .quality = quality}), secondLine);
        // With true as the second argument no row shows its subtitle, not even "Nina", which shows
        // with false.
        QVERIFY(!trackTileShowsSubtitle(subtitle, true));
    }

    void trackOpacityAndTitle_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<bool>("playable");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("current");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<QColor>("title");
        QTest::newRow("playable") << false << true << false << false << 1.0 << QColor(Qt::white);
        QTest::newRow("hovered dims") << false << true << true << false << 0.5 << QColor(Qt::white);
        QTest::newRow("unplayable cover")
            << false << false << false << false << 0.5 << QColor(Qt::white);
        // Hovered and current as well, yet the row stays at full opacity and its title is grey:
        // for a numbered row, not being playable beats the current colour, and neither state dims
        // it.
        QTest::newRow("unplayable number")
            << true << false << true << true << 1.0 << QColor(0xFFB3B3B3);
        QTest::newRow("current") << true << true << false << true << 1.0 << QColor(0xFFB18658);
    }
    void trackOpacityAndTitle()
    {
        QFETCH(bool, numbered);
        QFETCH(bool, playable);
        QFETCH(bool, hovered);
        QFETCH(bool, current);
        QFETCH(qreal, opacity);
        QFETCH(QColor, title);
        QCOMPARE(trackTileOpacity(numbered, playable, hovered), opacity);
        QCOMPARE(trackTileTitleColor(numbered, playable, current), title);
    }

    void feedSectionSpacing()
    {
        const QStringList recent{
            u"sec_recent_album"_s, u"recent_play_orvia_tube"_s, u"sec_orvia_recent_playlist"_s};
        // A section named in the list gets no space above it; another one gets the amount passed
        // in, here 20.
        QCOMPARE(feedSectionTopSpace(u"sec_recent_album"_s, recent, 20), 0.0);
        QCOMPARE(feedSectionTopSpace(u"sec_new_album"_s, recent, 20), 20.0);
    }

    void historyColours_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("most") << u"history_most.webp"_s << QColor(0xFF8A2518);
        QTest::newRow("07") << u"history_07.webp"_s << QColor(0xFF554747);
        QTest::newRow("12") << u"history_12.webp"_s << QColor(0xFF7F7767);
        QTest::newRow("no picture") << u""_s << QColor(0xFF3A3A3A);
        // One past the 12 listed above: an unknown name falls back to grey rather than failing.
        QTest::newRow("unknown") << u"history_13.webp"_s << QColor(0xFF3A3A3A);
    }
    void historyColours()
    {
        QFETCH(QString, picture);
        QFETCH(QColor, colour);
        QCOMPARE(historyBannerColor(picture), colour);
    }

    // The viewer opens only with a picture to show, at the asked one brought within them; the
    // index is set after the pictures, so a pager that restarts at the new pictures' first
    // page does not override it.
    void imageViewerOpensWithinItsPictures()
    {
        FullScreenImageViewerController viewer;
        QSignalSpy opened(&viewer, &FullScreenImageViewerController::opened);
        QVERIFY(!viewer.open({u""_s, 5, QVariant()}, 0));
        QCOMPARE(opened.count(), 0);
        QVERIFY(viewer.urls().isEmpty());

        QStringList seenUrls;
        // No valid index is -1, so finding 0 here later also proves that the handler ran.
        int indexWhenUrlsChanged = -1;
        // Plays the pager that jumps to its first page when the pictures change. Were the index
        // set before this signal, pageTo(0) would overwrite it and the viewer would end at 0
        // instead of 2.
        connect(&viewer, &FullScreenImageViewerController::urlsChanged, &viewer, [&] {
            seenUrls = viewer.urls();
            indexWhenUrlsChanged = viewer.index();
            viewer.pageTo(0);
        });
        // Three of the four entries are kept, so the last index is 2 and the asked 7 is brought
        // down to it.
        QVERIFY(viewer.open({u"a.jpg"_s, u""_s, u"b.jpg"_s, u"c.jpg"_s}, 7));
        QCOMPARE(seenUrls, (QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s}));
        QCOMPARE(indexWhenUrlsChanged, 0);
        QCOMPARE(viewer.index(), 2);
        QCOMPARE(opened.count(), 1);

        viewer.pageTo(1);
        QCOMPARE(viewer.index(), 1);
        // A negative index is brought up to 0. The viewer was not closed in between: a second open
        // replaces the pictures and signals opened again.
        QVERIFY(viewer.open({u"d.jpg"_s}, -3));
        QCOMPARE(viewer.index(), 0);
        QCOMPARE(viewer.urls(), QStringList{u"d.jpg"_s});
        QCOMPARE(opened.count(), 2);
    }
};

ORVIA_TEST(CardRulesTest)

} // namespace orvia::test

#include "card_rules_test.moc"
