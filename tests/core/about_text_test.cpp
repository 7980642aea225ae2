#include "core/about_text.h"
#include "core/capped_text.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class AboutTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesTheServicesEntities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");

        QTest::addRow("all nine") << u"&gt;&lt;&amp;&quot;&#39;&#x27;&nbsp;&copy;&#169;"_s
                                  << u"><&\"'' ©©"_s;
        QTest::addRow("named ones in any case")
            << u"&GT;&Lt;&AMP;&QUOT;&#X27;&NBSP;&COPY;"_s << u"><&\"' ©"_s;
        QTest::addRow("one pass only") << u"&amp;lt;b&amp;gt;"_s << u"&lt;b&gt;"_s;
        QTest::addRow("others stay") << u"&eacute; &#40; &#169x"_s << u"&eacute; &#40; &#169x"_s;
    }

    void decodesTheServicesEntities()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(decodeHtmlEntities(text), decoded);
    }

    void convertsHtmlToPlainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");

        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("blank") << u" \n\t "_s << QString();
        QTest::addRow("two paragraphs")
            << u"<p>One</p>\n  <p class=\"x\">Two</p >"_s << u"One\n\nTwo"_s;
        QTest::addRow("four line breaks are one empty line")
            << u"A<br><BR/><br class=\"c\"><br>B"_s << u"A\n\nB"_s;
        QTest::addRow("divisions")
            << u"<div>One</div>\n\n<div>Two</div>Tail"_s << u"One\nTwo\nTail"_s;
        QTest::addRow("nested tags") << u"<p>Born in <b>Hamlet, <i>North Carolina</i></b>.</p>"_s
                                     << u"Born in Hamlet, North Carolina."_s;
        QTest::addRow("a script says nothing")
            << u"Before<script type=\"text/javascript\">document.write('<b>x</b>')</script>After"_s
            << u"BeforeAfter"_s;
        QTest::addRow("a style says nothing")
            << u"<style>p { color: red }</style>Text"_s << u"Text"_s;
        QTest::addRow("comments say nothing") << u"A<!-- <p>hidden</p> -->B"_s << u"AB"_s;
        QTest::addRow("entities")
            << u"Tom &amp; Jerry &copy; 2024, &#39;live&#39; &eacute;t&eacute;"_s
            << u"Tom & Jerry © 2024, 'live' été"_s;
        QTest::addRow("markup escaped once more is still markup")
            << u"&lt;p&gt;Bold &lt;b&gt;move&lt;/b&gt;&lt;/p&gt;next"_s << u"Bold move\n\nnext"_s;
        QTest::addRow("a lone less-than is text")
            << u"x &lt; 3 and y &gt; 2"_s << u"x < 3 and y > 2"_s;
        QTest::addRow("a greater-than inside an attribute")
            << u"<span title=\"a>b\">Kind</span> of Blue"_s << u"Kind of Blue"_s;
        QTest::addRow("unclosed paragraphs")
            << u"<p>Unclosed <b>bold<p>Next</b>"_s << u"Unclosed bold\n\nNext"_s;
        QTest::addRow("stray closing tags") << u"</b>One</i></p>Two"_s << u"One\n\nTwo"_s;
        QTest::addRow("spaces before a break go")
            << u"Line one \t <br>Line two"_s << u"Line one\nLine two"_s;
        QTest::addRow("anchors keep their text")
            << u"See <a href=\"tidal://album/1\">Giant Steps</a>"_s << u"See Giant Steps"_s;
        QTest::addRow("markers pass through")
            << u"<p>[wimpLink artistId=\"5\"]Coltrane[/wimpLink]</p>"_s
            << u"[wimpLink artistId=\"5\"]Coltrane[/wimpLink]"_s;
        QTest::addRow("release notes")
            << u"<h3>1.2.0</h3><ul><li>Faster search</li><li>Fixes</li></ul>"_s
            << u"1.2.0Faster searchFixes"_s;
    }

    void convertsHtmlToPlainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QCOMPARE(htmlToPlainText(html), plain);
    }

    // The parser gives up below a fixed depth instead of exhausting the stack; what comes
    // before the nesting is kept.
    void survivesHostileNesting()
    {
        const QString html = u"<p>Intro</p>"_s + u"<b>"_s.repeated(100'000) + u"deep"_s
            + u"</b>"_s.repeated(100'000);
        QCOMPARE(htmlToPlainText(html), u"Intro"_s);
        QCOMPARE(htmlToPlainText(u"<b>"_s.repeated(200) + u"fine"_s), u"fine"_s);
    }

    // An about text is cut at the description cap, the cut marked, and never through a link
    // marker; one of a normal length stays whole.
    void longAboutTextsAreCut_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        const QString link = u"<a href=\"tidal://album/1\">Blue Train</a>"_s;
        const QString marker = u"[wimpLink albumId=\"1\"]Blue Train[/wimpLink]"_s;
        QTest::addRow("normal") << u"<p>Born in 1926.</p>"_s << u"Born in 1926."_s;
        QTest::addRow("one megabyte")
            << QString(1024 * 1024, u'x') << QString(MaxDescriptionChars - 1, u'x') + QChar(0x2026);
        // The marker would begin ten characters before the cut.
        const qsizetype before = MaxDescriptionChars - 10;
        QTest::addRow("a marker across the cut") << QString(before, u'x') + link
                + QString(1024, u'y') << QString(before, u'x') + QChar(0x2026);
        QTest::addRow("a marker before the cut stays whole")
            << QString(100, u'x') + link + QString(1024 * 1024, u'y')
            << QString(100, u'x') + marker
                + QString(MaxDescriptionChars - 1 - 100 - marker.size(), u'y') + QChar(0x2026);
    }

    void longAboutTextsAreCut()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        const QString about = aboutTextFromHtml(html);
        QCOMPARE(about.size(), expected.size());
        QCOMPARE(about, expected);
    }

    // A text that already carries markers is cut the same way.
    void longMarkedTextsAreCut()
    {
        const QString marker = u"[wimpLink albumId=\"1\"]Blue Train[/wimpLink]"_s;
        const qsizetype before = MaxDescriptionChars - 10;
        QCOMPARE(
            cappedAboutText(QString(before, u'x') + marker), QString(before, u'x') + QChar(0x2026));
        QCOMPARE(cappedAboutText(u"short "_s + marker), u"short "_s + marker);
    }

    void marksServiceLinks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("marked");

        QTest::addRow("a tidal album")
            << u"<p>His <a href=\"tidal://album/123\">Blue Train</a> was recorded in 1957.</p>"_s
            << u"His [wimpLink albumId=\"123\"]Blue Train[/wimpLink] was recorded in 1957."_s;
        QTest::addRow("single quotes and spaces around the equals sign")
            << u"<a class='x' href = 'wimp://artist/42'>Miles</a>"_s
            << u"[wimpLink artistId=\"42\"]Miles[/wimpLink]"_s;
        QTest::addRow("tags inside the anchor, across lines")
            << u"<a href=\"tidal://artist/5\">John\n<b>Coltrane</b> </a>"_s
            << u"[wimpLink artistId=\"5\"]John\nColtrane[/wimpLink]"_s;
        QTest::addRow("entities in the anchor")
            << u"<a href=\"wimp://artist/7\">Simon &amp; Garfunkel</a>"_s
            << u"[wimpLink artistId=\"7\"]Simon & Garfunkel[/wimpLink]"_s;
        QTest::addRow("an unknown link keeps its text")
            << u"Read <a href=\"https://example.com/about\">more</a>."_s << u"Read more."_s;
        QTest::addRow("an anchor without text is dropped")
            << u"A<a href=\"tidal://album/1\"> <img src=\"x.png\"></a>B"_s << u"AB"_s;
        QTest::addRow("an anchor without a target is text")
            << u"<a name=\"top\">Top</a>"_s << u"Top"_s;
        QTest::addRow("a script inside an anchor")
            << u"<a href=\"tidal://mix/00ab\">Mix<script>x()</script></a>"_s
            << u"[wimpLink mixId=\"00ab\"]Mix[/wimpLink]"_s;
        QTest::addRow("a video opens as an album")
            << u"<a href=\"https://tidal.example/browse/video/987\">Live</a>"_s
            << u"[wimpLink albumId=\"987\"]Live[/wimpLink]"_s;
        QTest::addRow("a blank text") << u"  "_s << QString();
    }

    void marksServiceLinks()
    {
        QFETCH(QString, html);
        QFETCH(QString, marked);
        QCOMPARE(aboutTextFromHtml(html), marked);
    }

    void recognisesLinkTargets_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("attribute"); // empty: not a link of ours
        QTest::addColumn<QString>("id");

        QTest::addRow("tidal host and id") << u"tidal://album/123"_s << u"albumId"_s << u"123"_s;
        QTest::addRow("host in upper case") << u" tidal://ARTIST/9 "_s << u"artistId"_s << u"9"_s;
        QTest::addRow("wimp with an empty host")
            << u"wimp:///artist/123"_s << u"artistId"_s << u"123"_s;
        QTest::addRow("tidal host without id") << u"tidal://album"_s << QString() << QString();
        QTest::addRow("tidal host of another kind")
            << u"tidal://track/5"_s << QString() << QString();
        QTest::addRow("a playlist uuid")
            << u"tidal://playlist/0f5c1e2a-77"_s << u"playlistId"_s << u"0f5c1e2a-77"_s;
        QTest::addRow("web album with a title slug")
            << u"https://www.qobuz.example/gb-en/album/blue-train-john-coltrane/0602557"_s
            << u"albumId"_s << u"0602557"_s;
        QTest::addRow("web album id last")
            << u"https://open.qobuz.example/album/xk3jrx"_s << u"albumId"_s << u"xk3jrx"_s;
        QTest::addRow("web album id first")
            << u"https://tidal.example/album/123/credits"_s << u"albumId"_s << u"123"_s;
        QTest::addRow("an interpreter is an artist")
            << u"https://www.qobuz.example/gb-en/interpreter/miles-davis/36819"_s << u"artistId"_s
            << u"36819"_s;
        QTest::addRow("artist before album")
            << u"https://x.example/album/1/artist/2"_s << u"artistId"_s << u"2"_s;
        QTest::addRow("type segment in any case")
            << u"https://x.example/Mix/77a"_s << u"mixId"_s << u"77a"_s;
        QTest::addRow("a video") << u"https://x.example/video/55"_s << u"albumId"_s << u"55"_s;
        QTest::addRow("a type without id")
            << u"https://x.example/album"_s << QString() << QString();
        QTest::addRow("no type") << u"https://x.example/about/1"_s << QString() << QString();
        // A quote would end the marker's id early and leave a broken marker on screen.
        QTest::addRow("an id with a quote") << u"tidal://album/a%22b"_s << QString() << QString();
        QTest::addRow("empty") << u"  "_s << QString() << QString();
        QTest::addRow("not a URI") << u"http://[::1"_s << QString() << QString();
    }

    void recognisesLinkTargets()
    {
        QFETCH(QString, href);
        QFETCH(QString, attribute);
        QFETCH(QString, id);
        const std::optional<AboutLink> link = parseAboutHref(href);
        QCOMPARE(link.has_value(), !attribute.isEmpty());
        if (link)
            QCOMPARE(*link, (AboutLink{attribute, id}));
    }

    void splitsMarkedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts"); // links in braces

        QTest::addRow("plain only") << u"Just text"_s << QStringList{u"Just text"_s};
        QTest::addRow("a marker between texts")
            << u"By [wimpLink artistId=\"1\"]Ann[/wimpLink] and Bo"_s
            << QStringList{u"By "_s, u"{[wimpLink artistId=\"1\"]Ann[/wimpLink]}"_s, u" and Bo"_s};
        QTest::addRow("markers next to each other, closing in another case, across lines")
            << u"[wimpLink albumId='2']A\nB[/WIMPLINK][wimpLink mix_Id=\"x\"]C[/wimpLink]"_s
            << QStringList{u"{[wimpLink albumId='2']A\nB[/WIMPLINK]}"_s,
                   u"{[wimpLink mix_Id=\"x\"]C[/wimpLink]}"_s};
        QTest::addRow("an unclosed marker is text")
            << u"[wimpLink artistId=\"1\"]Ann"_s << QStringList{u"[wimpLink artistId=\"1\"]Ann"_s};
        QTest::addRow("empty") << QString() << QStringList();
    }

    void splitsMarkedText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QStringList read;
        for (const AboutTextPart &part : splitAboutText(text))
            read.append(part.isLink ? u'{' + part.text + u'}' : part.text);
        QCOMPARE(read, parts);
    }

    void marksAKnownName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("marked");

        const QString bach = u"[wimpLink artistId=\"9\"]Bach[/wimpLink]"_s;
        QTest::addRow("a whole word only")
            << u"Bach and Bachmann"_s << u" Bach "_s << bach + u" and Bachmann"_s;
        QTest::addRow("any case, as written")
            << u"The BACH family."_s << u"bach"_s
            << u"The [wimpLink artistId=\"9\"]BACH[/wimpLink] family."_s;
        QTest::addRow("every occurrence") << u"Bach, Bach"_s << u"Bach"_s << bach + u", "_s + bach;
        QTest::addRow("not inside a marker")
            << bach + u" wrote"_s << u"Bach"_s << bach + u" wrote"_s;
        QTest::addRow("not right after a bracket") << u"see ]Bach"_s << u"Bach"_s << u"see ]Bach"_s;
        QTest::addRow("not right before a bracket") << u"Bach[x"_s << u"Bach"_s << u"Bach[x"_s;
        QTest::addRow("pattern characters in the name")
            << u"By C.P.E. Bach (1714)"_s << u"C.P.E. Bach"_s
            << u"By [wimpLink artistId=\"9\"]C.P.E. Bach[/wimpLink] (1714)"_s;
        QTest::addRow("a dot is no wildcard")
            << u"CxPxEx Bach"_s << u"C.P.E. Bach"_s << u"CxPxEx Bach"_s;
        QTest::addRow("a blank name") << u"Bach"_s << u"  "_s << u"Bach"_s;
    }

    void marksAKnownName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, marked);
        QCOMPARE(linkifyAboutName(text, u"artistId"_s, u"9"_s, name), marked);
    }

    void needsAnIdToMark()
    {
        QCOMPARE(linkifyAboutName(u"Bach"_s, u"artistId"_s, QString(), u"Bach"_s), u"Bach"_s);
    }
};

ORVIA_TEST(AboutTextTest)

} // namespace orvia::test

#include "about_text_test.moc"
