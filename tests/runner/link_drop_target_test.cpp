/*
 * Checks how a web link is taken out of dragged data, from the smallest step to the whole. Table
 * rows feed bytes to isWebLink, markup to firstHrefLink and sets of formats to extractLink, where
 * an empty result stands for no link. The last case installs a LinkDropTarget as event filter on a
 * window, sends it drag events by hand and compares the order of its callbacks with a list.
 */
#include "runner/platform/link_drop_target.h"
#include "test_registry.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

using Formats = QList<std::pair<QString, QByteArray>>;

namespace orvia::test {

class LinkDropTargetTest : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QMimeData> mimeData(const Formats &formats)
    {
        auto data = std::make_unique<QMimeData>();
        for (const auto &[format, bytes] : formats)
            data->setData(format, bytes);
        return data;
    }

    // Writes the three callbacks into one list, so a single comparison checks their order and the
    // link together. The lambdas hold this, so a Recorder has to stay in place and outlive the
    // target it feeds.
    struct Recorder
    {
        QStringList calls;
        runner::LinkDropTarget::Calls sink()
        {
            return {.entered = [this] { calls.append(u"entered"_s); },
                .exited = [this] { calls.append(u"exited"_s); },
                .dropped =
                    [this](const QByteArray &link) {
                        calls.append(u"dropped "_s + QString::fromUtf8(link));
                    }};
        }
    };

private Q_SLOTS:
    void recognisesWebLinks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("link");

        // At 8 bytes this is the shortest link taken: the 7 of the scheme part and one more.
        QTest::addRow("http with one more character") << "http://a"_ba << true;
        QTest::addRow("http alone is 7 bytes") << "http://"_ba << false;
        QTest::addRow("https") << "https://example.com/album/1"_ba << true;
        QTest::addRow("capital scheme") << "HTTPS://Example.com"_ba << true;
        QTest::addRow("other scheme") << "ftp://example.com"_ba << false;
        // Trimming is left to the callers: extractLink and firstHrefLink both have rows with white
        // space around the link.
        QTest::addRow("leading space is not trimmed here") << " http://a.b"_ba << false;
        QTest::addRow("short") << "http:/"_ba << false;
    }

    void recognisesWebLinks()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, link);
        QCOMPARE(runner::isWebLink(text), link);
    }

    void takesTheFirstHref_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QByteArray>("link");

        // The link has an equals sign of its own, so a scan that split the value at a later one
        // would fail these rows.
        const QByteArray link = "https://example.com/a?b=1"_ba;
        QTest::addRow("double quotes") << "<a href=\"https://example.com/a?b=1\">x</a>"_ba << link;
        QTest::addRow("single quotes") << "<a href='https://example.com/a?b=1'>x</a>"_ba << link;
        QTest::addRow("unquoted, ends at a space")
            << "<a href=https://example.com/a?b=1 title=x>"_ba << link;
        QTest::addRow("unquoted, ends at >")
            << "<a href=https://example.com/a?b=1>x</a>"_ba << link;
        QTest::addRow("capital HREF and spaces around =")
            << "<A HREF =  \"https://example.com/a?b=1\">"_ba << link;
        QTest::addRow("value trimmed inside quotes")
            << "<a href=\" https://example.com/a?b=1\n\">"_ba << link;
        // Input may stop anywhere. With no closing quote the value runs to the last byte.
        QTest::addRow("value to the end without closing quote")
            << "<a href=\"https://example.com/a?b=1"_ba << link;
        // The search ends at the first href even when its value is refused, so the web link in the
        // second one is not returned.
        QTest::addRow("first href is no web link")
            << "<a href=\"mailto:a@b.c\"></a><a href=\"https://example.com\"></a>"_ba
            << QByteArray();
        // The > comes where an equals sign is needed, so the address in the element's text must
        // not be taken for the value.
        QTest::addRow("no equals sign") << "<a href>https://example.com</a>"_ba << QByteArray();
        QTest::addRow("nothing after equals") << "<a href=  "_ba << QByteArray();
        QTest::addRow("no href") << "<b>https://example.com</b>"_ba << QByteArray();
        // Shorter than the word href itself, which a search counting back from the end has to
        // allow for.
        QTest::addRow("three bytes") << "<a>"_ba << QByteArray();
    }

    void takesTheFirstHref()
    {
        QFETCH(QByteArray, html);
        QFETCH(QByteArray, link);
        QCOMPARE(runner::firstHrefLink(html), link);
    }

    void extractsTheLinkInFormatOrder_data()
    {
        QTest::addColumn<Formats>("formats");
        QTest::addColumn<QByteArray>("link");

        const QString uriList = u"text/uri-list"_s;
        const QString utf8 = u"text/plain;charset=utf-8"_s;
        const QString plain = u"text/plain"_s;
        const QString html = u"text/html"_s;

        // The URI list wins over the text, and only the first of its two links is returned,
        // without the line end.
        QTest::addRow("address bar: the URI list") << Formats{
            {uriList, "https://a.example/x\r\nhttps://b.example/\r\n"_ba},
            {utf8, "https://other.example/"_ba}} << "https://a.example/x"_ba;
        QTest::addRow("comment lines of a URI list skipped")
            << Formats{{uriList, "# Album\r\nhttps://a.example/x\r\n"_ba}}
            << "https://a.example/x"_ba;
        // A format that is present but holds no web link does not end the search; the next format
        // is tried.
        QTest::addRow("a file in the URI list, the link in the text")
            << Formats{{uriList, "file:///home/me/a.txt\r\n"_ba}, {utf8, "https://a.example"_ba}}
            << "https://a.example"_ba;
        QTest::addRow("text trimmed")
            << Formats{{utf8, "\t https://a.example/ \r\n"_ba}} << "https://a.example/"_ba;
        QTest::addRow("title line, then the link")
            << Formats{{utf8, "Some album\nhttps://a.example/album\n"_ba}}
            << "https://a.example/album"_ba;
        QTest::addRow("capitals kept as dropped")
            << Formats{{utf8, "HTTP://A.Example/X"_ba}} << "HTTP://A.Example/X"_ba;
        // The byte 0xff occurs in no valid UTF-8, so this text is passed over whole although it
        // starts like a link.
        QTest::addRow("not UTF-8: the plain text instead")
            << Formats{{utf8, "https://a.example/\xff"_ba}, {plain, "https://plain.example"_ba}}
            << "https://plain.example"_ba;
        // Here a lone 0xe9 is kept, as this format names no encoding. The literal keeps its full
        // length, so the zero byte and "tail" do reach the code, and the link ends before them.
        QTest::addRow("plain text bytes as they are")
            << Formats{{plain, "https://caf\xe9.example\0tail"_ba}} << "https://caf\xe9.example"_ba;
        QTest::addRow("HTML href")
            << Formats{{plain, "Album"_ba}, {html, "<a href=\"https://h.example/1\">Album</a>"_ba}}
            << "https://h.example/1"_ba;
        // The bytes 0xff 0xfe are the little-endian UTF-16 mark. The tag has 30 code units, so 60
        // bytes follow; the length is given because every other byte is zero and would end a C
        // string.
        QTest::addRow("HTML in UTF-16") << Formats{{html,
            QByteArray("\xff\xfe", 2)
                + QByteArray(reinterpret_cast<const char *>(u"<a href='https://h.example/2'>"),
                    30 * 2)}} << "https://h.example/2"_ba;
        QTest::addRow("text without a link") << Formats{{utf8, "hello\nworld"_ba}} << QByteArray();
        QTest::addRow("the text's third line is not looked at")
            << Formats{{utf8, "a\nb\nhttps://a.example"_ba}} << QByteArray();
        QTest::addRow("other scheme everywhere") << Formats{{uriList, "ftp://a.example\r\n"_ba},
            {utf8, "ftp://a.example"_ba}, {html, "<a href=\"ftp://a.example\">"_ba}}
                                                 << QByteArray();
        QTest::addRow("no text format") << Formats{{u"image/png"_s, "\x89PNG"_ba}} << QByteArray();
    }

    void extractsTheLinkInFormatOrder()
    {
        QFETCH(Formats, formats);
        QFETCH(QByteArray, link);
        QCOMPARE(runner::extractLink(*mimeData(formats)), link);
    }

    void announcesDragsAndDrops_data()
    {
        QTest::addColumn<Formats>("formats");
        QTest::addColumn<bool>("drop");
        // Expected of the enter and move events only; what is expected of the drop event is worked
        // out from the calls.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("calls");

        const Formats link{{u"text/uri-list"_s, "https://a.example/x\r\n"_ba}};
        const Formats text{{u"text/plain"_s, "just words"_ba}};
        const Formats image{{u"image/png"_s, "\x89PNG"_ba}};

        // The drag is announced as over before its link is delivered, so a receiver gets exited
        // first.
        QTest::addRow("link dropped")
            << link << true << true
            << QStringList{u"entered"_s, u"exited"_s, u"dropped https://a.example/x"_s};
        QTest::addRow("link dragged away")
            << link << false << true << QStringList{u"entered"_s, u"exited"_s};
        // An accepted drag is no promise of a link: this text is accepted while hovering, yet its
        // drop ends with exited alone.
        QTest::addRow("text without a link dropped")
            << text << true << true << QStringList{u"entered"_s, u"exited"_s};
        // A refused drag is not announced at all, so there is no exited without an entered.
        QTest::addRow("image dropped") << image << true << false << QStringList{};
        QTest::addRow("image dragged away") << image << false << false << QStringList{};
    }

    void announcesDragsAndDrops()
    {
        QFETCH(Formats, formats);
        QFETCH(bool, drop);
        QFETCH(bool, accepted);
        QFETCH(QStringList, calls);

        QWindow window;
        Recorder recorder;
        runner::LinkDropTarget target(recorder.sink());
        window.installEventFilter(&target);
        // The events keep only a bare pointer to this data, so it has to live until the last of
        // them is sent.
        const auto data = mimeData(formats);
        // Both actions are offered, so that the check after the move event shows the target
        // settling on copy. A move could lead the source to remove its original.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;

        QDragEnterEvent enter(QPoint(5, 5), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        QDragMoveEvent move(QPoint(6, 6), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QCOMPARE(move.isAccepted(), accepted);
        QCOMPARE(move.dropAction(), accepted ? Qt::CopyAction : Qt::IgnoreAction);

        // A drag ends in either a drop or a leave, so just one of the two is sent.
        if (drop) {
            QDropEvent dropEvent(
                QPointF(6, 6), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &dropEvent);
            // Three calls mean entered, exited and dropped. A drop is therefore accepted only if
            // it delivered a link, even where the drag before it was accepted; a new row with
            // three calls has to keep to that.
            const bool linkDropped = calls.size() == 3;
            QCOMPARE(dropEvent.isAccepted(), linkDropped);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(&window, &leave);
        }
        QCOMPARE(recorder.calls, calls);

        // The next drag starts afresh: leaving without having entered announces nothing.
        recorder.calls.clear();
        target.dragLeave();
        QVERIFY(recorder.calls.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::LinkDropTargetTest;
ORVIA_TEST(LinkDropTargetTest)
#include "link_drop_target_test.moc"
