#include "orvia_one/shared/content/sections/about_text_block.h"
#include "orvia_one/shared/content/sections/about_text_spans.h"
#include "test_registry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A run as the table writes it: "text" for a plain run, "text -> kind:id" for a link.
QStringList written(const QList<AboutTextSpan> &spans)
{
    QStringList out;
    for (const AboutTextSpan &span : spans) {
        if (!span.link) {
            out.append(span.text);
            continue;
        }
        out.append(
            span.text + u" -> "_s + contentItemKindName(span.link->kind) + u":"_s + span.link->id);
    }
    return out;
}

QFont textFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AboutTextSpansTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linksBecomeTheirOwnRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::addRow("an artist, any letter case")
            << u"By [wimpLink ARTISTID=\"123\"]Some Name[/wimpLink], 1959."_s
            << QStringList{u"By "_s, u"Some Name -> artist:123"_s, u", 1959."_s};
        QTest::addRow("a composer is an artist")
            << u"[wimpLink composerId='7']Bach[/wimpLink]"_s << QStringList{u"Bach -> artist:7"_s};
        QTest::addRow("a video opens as an album")
            << u"[wimpLink videoId=\"v9\"]Live[/wimpLink]"_s << QStringList{u"Live -> album:v9"_s};
        QTest::addRow("playlists and mixes")
            << u"[wimpLink playlistId=\"p\"]P[/wimpLink] and [wimpLink mixId=\"m\"]M[/wimpLink]"_s
            << QStringList{u"P -> playlist:p"_s, u" and "_s, u"M -> mix:m"_s};
        QTest::addRow("an unknown attribute is plain text")
            << u"See [wimpLink trackId=\"1\"]a song[/wimpLink]."_s
            << QStringList{u"See "_s, u"a song"_s, u"."_s};
        QTest::addRow("an empty label is nothing")
            << u"A[wimpLink albumId=\"1\"] <b></b> [/wimpLink]B"_s << QStringList{u"A"_s, u"B"_s};
        QTest::addRow("tags inside a label go")
            << u"[wimpLink albumId=\"1\"]<i>Blue</i> <b>Train</b>[/wimpLink]"_s
            << QStringList{u"Blue Train -> album:1"_s};
        QTest::addRow("a label across lines") << u"[wimpLink albumId=\"1\"]Blue\nTrain[/wimpLink]"_s
                                              << QStringList{u"Blue\nTrain -> album:1"_s};
        QTest::addRow("line breaks and paragraphs around links")
            << u"One<br>two<BR/>three</p>  [wimpLink mixId=\"m\"]M[/wimpLink]<p>after</p>"_s
            << QStringList{u"One\ntwo\nthree\n\n"_s, u"M -> mix:m"_s, u"after"_s};
        // Each entity is decoded once: "&amp;lt;" stays the text "&lt;".
        QTest::addRow("entities decode once")
            << u"Tom &amp; Jerry &amp;lt;3 &copy; 2024 &#39;live&#39;"_s
            << QStringList{u"Tom & Jerry &lt;3 © 2024 'live'"_s};
        QTest::addRow("runs of breaks are at most one empty line")
            << u"a<br><br><br><br>b"_s << QStringList{u"a\n\nb"_s};
        QTest::addRow("spaces before a break go") << u"a \t<br>b"_s << QStringList{u"a\nb"_s};
        QTest::addRow("no text") << QString() << QStringList{};
    }

    void linksBecomeTheirOwnRuns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QCOMPARE(written(aboutTextSpans(text, QString())), runs);
    }

    void hostileMarkupIsOnlyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::addRow("a script says nothing")
            << u"Before<script>document.location='https://evil.example'</script>After"_s
            << QStringList{u"BeforeAfter"_s};
        QTest::addRow("a script escaped once says nothing too")
            << u"A&lt;script&gt;alert(1)&lt;/script&gt;B"_s << QStringList{u"AB"_s};
        QTest::addRow("a style says nothing")
            << u"<style>body{background:url(https://evil.example/x.png)}</style>Text"_s
            << QStringList{u"Text"_s};
        QTest::addRow("a picture says nothing")
            << u"Cover: <img src=\"https://evil.example/track.gif\" onerror=\"x()\">done"_s
            << QStringList{u"Cover: done"_s};
        QTest::addRow("a javascript anchor keeps its text only")
            << u"<a href=\"javascript:alert(1)\">click</a> here"_s << QStringList{u"click here"_s};
        QTest::addRow("a javascript marker is no link")
            << u"[wimpLink artistId=\"javascript:alert(1)\"]X[/wimpLink]"_s
            << QStringList{u"X -> artist:javascript:alert(1)"_s};
        QTest::addRow("an iframe and an object")
            << u"<iframe src=\"https://evil.example\">in</iframe><object data=\"x.swf\"></object>ok"_s
            << QStringList{u"inok"_s};
        QTest::addRow("an unclosed comment") << u"a<!-- b"_s << QStringList{u"a"_s};
        QTest::addRow("markup inside a link label")
            << u"[wimpLink albumId=\"1\"]<img src=\"x.png\">Name<script>x()</script>[/wimpLink]"_s
            << QStringList{u"Name -> album:1"_s};
    }

    // The service's markup is read by the HTML parser and only its text stays: no picture,
    // style, script or frame reaches the screen, and a marker's id is only ever an id (the
    // link opens an item of the app by it, never an address).
    void hostileMarkupIsOnlyText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QCOMPARE(written(aboutTextSpans(text, QString())), runs);
    }

    // The links carry the page's service, trimmed and upper-cased; without one their raw
    // record is empty.
    void linksCarryTheSource()
    {
        const QString text = u"[wimpLink artistId=\"5\"]Coltrane[/wimpLink]"_s;
        const QList<AboutTextSpan> tidal = aboutTextSpans(text, u"tidal "_s);
        QCOMPARE(tidal.size(), 1);
        QCOMPARE(tidal.first().link->title, u"Coltrane"_s);
        QCOMPARE(tidal.first().link->subtitle, QString());
        QVERIFY(tidal.first().link->raw == (Json{{"source", "TIDAL"}}));
        QVERIFY(aboutTextSpans(text, QString()).first().link->raw == Json::object());
    }

    // A text that fits five lines shows them all and no toggle; a longer one shows five until
    // it is expanded, and back.
    void longTextsCollapseToFiveLines()
    {
        AboutTextBlock block;
        block.setFont(textFont());
        block.setLinkFont(textFont());
        block.setWidth(300);
        block.setText(u"Short text."_s);
        QCOMPARE(block.lineCount(), 1);
        QVERIFY(!block.overflows());
        QCOMPARE(block.implicitHeight(), 14 * 1.5);

        QSignalSpy laidOut(&block, &AboutTextBlock::laidOut);
        block.setText(u"A line of an about text that is long enough to wrap. "_s.repeated(20));
        QVERIFY(laidOut.count() > 0);
        QVERIFY(block.lineCount() > 5);
        QVERIFY(block.overflows());
        QVERIFY(block.isCollapsed());
        QCOMPARE(block.implicitHeight(), 5 * 14 * 1.5);
        block.toggleExpanded();
        QVERIFY(block.isExpanded());
        QVERIFY(!block.isCollapsed());
        QCOMPARE(block.implicitHeight(), block.lineCount() * 14 * 1.5);
        block.toggleExpanded();
        QCOMPARE(block.implicitHeight(), 5 * 14 * 1.5);

        // Explicit line breaks count as lines.
        block.setText(u"1<br>2<br>3<br>4<br>5"_s);
        QCOMPARE(block.lineCount(), 5);
        QVERIFY(!block.overflows());
        block.setText(u"1<br>2<br>3<br>4<br>5<br>6"_s);
        QVERIFY(block.overflows());
    }

    // Without a width to lay out in, the text never collapses.
    void noWidthNeverCollapses()
    {
        AboutTextBlock block;
        block.setFont(textFont());
        block.setText(u"1<br>2<br>3<br>4<br>5<br>6<br>7"_s);
        QVERIFY(!block.overflows());
        QCOMPARE(block.implicitHeight(), 7 * 14 * 1.5);
    }

    // A link is found where it is drawn, also on the cut last line of a collapsed text, and
    // not under the ellipsis or past the end of a line.
    void linksAreFoundWhereTheyAreDrawn()
    {
        AboutTextBlock block;
        block.setFont(textFont());
        block.setLinkFont(textFont());
        block.setWidth(400);
        block.setText(u"[wimpLink artistId=\"1\"]Miles[/wimpLink] played<br>2<br>3<br>4<br>"
                      u"last [wimpLink albumId=\"9\"]Kind of Blue[/wimpLink] and more "
                      u"words than fit on the line, and more, and more, and more<br>6"_s);
        QCOMPARE(block.linkCount(), 2);
        QVERIFY(block.isCollapsed());
        const qreal step = 14 * 1.5;
        const QVariant miles = block.linkAt(QPointF(5, step / 2));
        QVERIFY(miles.canConvert<ContentItem>());
        QCOMPARE(miles.value<ContentItem>().id, u"1"_s);
        QCOMPARE(miles.value<ContentItem>().kind, ContentItemKind::artist);
        QVERIFY(!block.linkAt(QPointF(390, step / 2)).isValid());
        QVERIFY(!block.linkAt(QPointF(5, step * 1.5)).isValid());
        // The fifth line is cut: its link still opens; nothing below it does.
        const QFontMetricsF metrics(textFont());
        const qreal onAlbum = metrics.horizontalAdvance(u"last Kind"_s);
        const QVariant album = block.linkAt(QPointF(onAlbum, step * 4.5));
        QVERIFY(album.isValid());
        QCOMPARE(album.value<ContentItem>().id, u"9"_s);
        QVERIFY(!block.linkAt(QPointF(5, step * 5.5)).isValid());
    }
};

ORVIA_TEST(AboutTextSpansTest)

} // namespace orvia::test
#include "about_text_spans_test.moc"
