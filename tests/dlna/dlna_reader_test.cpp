/*
 * Feeds fixed text and bytes to the functions that read and write DLNA, SSDP and cover-art
 * messages, without sockets or clocks. Small builders wrap a listing, a count pair or a service in
 * the markup around it, so each row shows the one thing that varies. Most tests come in pairs: a
 * _data function fills the table and the slot of the same name runs once per row. Expected results
 * separate three outcomes: a value, an empty value, and an XmlParseError.
 */
#include "data/discovery/cover_art_udp.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Inserts the result exactly as given, so the caller decides whether the listing is escaped, in
// CDATA or raw. The counts follow Result, where a reader meets them after the listing.
QString envelope(const QString &result, const QString &counts = {})
{
    return uR"(<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><u:BrowseResponse xmlns:u="urn:schemas-upnp-org:service:ContentDirectory:1"><Result>)"_s
        + result + u"</Result>"_s + counts + u"</u:BrowseResponse></s:Body></s:Envelope>"_s;
}

// Takes the total first although the element for the returned number is written first; swapped
// arguments would compile and turn the paging rows around.
QString counts(int total, int returned)
{
    return u"<NumberReturned>"_s + QString::number(returned) + u"</NumberReturned><TotalMatches>"_s
        + QString::number(total) + u"</TotalMatches>"_s;
}

// The item comes before the container on purpose, as the reader is expected to list containers
// first. The "&amp;" in the title shows whether the text was unescaped once too often or too
// seldom.
const QString Didl
    = uR"(<DIDL-Lite xmlns="urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:upnp="urn:schemas-upnp-org:metadata-1-0/upnp/"><item id="i1"><dc:title>Song &amp; Dance</dc:title><res protocolInfo="http-get:*:audio/flac:*">http://h/1.flac</res></item><container id="c1"><dc:title>Folder</dc:title></container></DIDL-Lite>)"_s;

// The ampersand must be replaced first. Done last, it would hit the entities just written and turn
// "<" into "&amp;lt;".
QString escaped(QString markup)
{
    return markup.replace(u'&', u"&amp;"_s).replace(u'<', u"&lt;"_s).replace(u'>', u"&gt;"_s);
}

// Puts "+" before containers and "-" before items, so one list comparison checks kind, title and
// order together.
QStringList titlesOf(const QList<DlnaEntry> &entries)
{
    QStringList titles;
    for (const DlnaEntry &entry : entries)
        titles.append((entry.isContainer ? u"+"_s : u"-"_s) + entry.title);
    return titles;
}

// Works on code units, without a byte order mark; callers prepend the one they want. For ♫,
// U+266B, little-endian gives 6B 26 and big-endian 26 6B.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? lo : hi);
        bytes.append(littleEndian ? hi : lo);
    }
    return bytes;
}

// Compared byte for byte, so a change in attribute order or spacing fails the test even where a
// server would accept it.
const QByteArray BrowseRequest
    = R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" s:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body><u:Browse xmlns:u="urn:x"><ObjectID>64$1&amp;&lt;&quot;</ObjectID><BrowseFlag>BrowseDirectChildren</BrowseFlag><Filter>*</Filter><StartingIndex>40</StartingIndex><RequestedCount>200</RequestedCount><SortCriteria></SortCriteria></u:Browse></s:Body></s:Envelope>)"_ba;

const QString Location = u"http://198.18.0.2:8200/rootDesc.xml"_s;

QString description(const QString &device)
{
    return uR"(<?xml version="1.0"?><root xmlns="urn:schemas-upnp-org:device-1-0">)"_s + device
        + u"</root>"_s;
}

QString service(const QString &type, const QString &control)
{
    return u"<service><serviceType>"_s + type + u"</serviceType><controlURL>"_s + control
        + u"</controlURL></service>"_s;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The readers of what media servers send: SSDP answers, device descriptions and Browse
// answers, the well-formed variants servers use and hostile input.
class DlnaReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsListingsHoweverTheServerWrapsThem_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("titles");

        // Containers first, although the listing has them the other way round.
        const QStringList both = {u"+Folder"_s, u"-Song & Dance"_s};
        QTest::addRow("escaped once") << envelope(escaped(Didl)) << both;
        // Some layer has been escaped once more than needed, so one unescaping still yields text
        // instead of markup.
        QTest::addRow("escaped twice") << envelope(escaped(escaped(Didl))) << both;
        QTest::addRow("in CDATA") << envelope(u"<![CDATA["_s + Didl + u"]]>"_s) << both;
        QTest::addRow("raw markup") << envelope(Didl) << both;
        // Neither character is allowed in XML, so both must be removed before parsing; otherwise
        // this good listing would be refused.
        QTest::addRow("form feed and NUL in the envelope")
            << envelope(escaped(Didl)).replace(u"<s:Body>"_s, u"<s:Body>\f"_s + QChar(0)) << both;
        // The spoiled closing tag makes the envelope unreadable as XML, but Result is still whole
        // and the listing can be cut out by searching the text.
        QTest::addRow("broken envelope, listing found by text")
            << envelope(escaped(Didl)).replace(u"</s:Body>"_s, u"<broken"_s) << both;
        QTest::addRow("broken envelope, CDATA listing")
            << envelope(u"<![CDATA["_s + Didl + u"]]>"_s).replace(u"</s:Envelope>"_s, u"<"_s)
            << both;
        // An empty Result is a valid answer with no entries; a missing BrowseResponse is an error,
        // as refusesWhatCannotBeRead shows.
        QTest::addRow("empty Result") << envelope(QString()) << QStringList();
        // Well-formed, but without DIDL-Lite around it the item is not counted as an entry and no
        // error is raised.
        QTest::addRow("listing whose root is an item")
            << envelope(escaped(uR"(<item id="x"><title>Alone</title></item>)"_s)) << QStringList();
        // The dc prefix has no xmlns declaration, which a strict namespace parser would reject.
        QTest::addRow("undeclared prefixes") << envelope(
            escaped(uR"(<DIDL-Lite><item id="a"><dc:title>T</dc:title></item></DIDL-Lite>)"_s))
                                             << QStringList{u"-T"_s};
    }
    void readsListingsHoweverTheServerWrapsThem()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, titles);
        QCOMPARE(titlesOf(parseDlnaSoapEnvelope(answer, 0).entries), titles);
    }

    void toldWhetherMoreChildrenFollow_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("hasMore");

        // Holds two entries in each row, whatever the counts claim.
        const QString listing = escaped(Didl);
        // More follow when start + returned < total: here 0 + 20 < 50.
        QTest::addRow("50 in all, 20 from 0") << envelope(listing, counts(50, 20)) << 0 << true;
        // 40 + 10 reaches 50, so this is the last page. Counting the two real entries would give
        // 42 and the wrong answer, so the number the server returned takes precedence.
        QTest::addRow("50 in all, 10 from 40") << envelope(listing, counts(50, 10)) << 40 << false;
        QTest::addRow("none in all") << envelope(listing, counts(0, 0)) << 0 << false;
        QTest::addRow("no counts") << envelope(listing) << 0 << false;
        // A total that is no number is treated like a missing one: the listing is still read and
        // no further page is asked for.
        QTest::addRow("count not numeric")
            << envelope(listing, u"<TotalMatches>many</TotalMatches>"_s) << 0 << false;
        // Without NumberReturned the two entries in the listing are counted: 0 + 2 < 3.
        QTest::addRow("returned missing: the entries count")
            << envelope(listing, u"<TotalMatches>3</TotalMatches>"_s) << 0 << true;
        QTest::addRow("broken envelope, counts by text")
            << envelope(listing, counts(50, 20)).replace(u"</s:Body>"_s, u"<"_s) << 0 << true;
    }
    void toldWhetherMoreChildrenFollow()
    {
        QFETCH(QString, answer);
        QFETCH(int, start);
        QFETCH(bool, hasMore);
        QCOMPARE(parseDlnaSoapEnvelope(answer, start).hasMore, hasMore);
    }

    void refusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("answer");

        // The first 120 characters end inside the opening BrowseResponse tag, so there is no
        // Result for a text search to find either.
        QTest::addRow("truncated before the listing") << envelope(escaped(Didl)).left(120);
        // The envelope parses here, so the error has to come from reading the listing; half a
        // listing must not pass for a short one.
        QTest::addRow("truncated listing in a good envelope")
            << envelope(escaped(Didl.left(Didl.size() / 2)));
        QTest::addRow("not XML at all") << u"HTTP/1.1 200 OK"_s;
        QTest::addRow("no BrowseResponse") << uR"(<s:Envelope><s:Body/></s:Envelope>)"_s;
        QTest::addRow("a fault instead of a BrowseResponse")
            << uR"(<s:Envelope><s:Body><s:Fault><faultcode>s:Client</faultcode></s:Fault></s:Body></s:Envelope>)"_s;
        QTest::addRow("empty") << QString();
        // A reader that recursed once per element could run out of stack here instead of throwing.
        QTest::addRow("nested a hundred thousand deep")
            << envelope(escaped(u"<DIDL-Lite>"_s + u"<a>"_s.repeated(100000) + u"</DIDL-Lite>"_s));
        // Each entity repeats the one before it sixteen times, so one "e" stands for 16 * 16 * 16
        // * 16 = 65,536 copies of "a", and Result asks for six. It must be refused, not expanded.
        QTest::addRow("entity expansion bomb")
            << uR"(<?xml version="1.0"?><!DOCTYPE s [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]><s><BrowseResponse><Result>&e;&e;&e;&e;&e;&e;</Result></BrowseResponse></s>)"_s;
    }
    void refusesWhatCannotBeRead()
    {
        QFETCH(QString, answer);
        // Just XmlParseError passes; another exception type, or a quiet empty result, fails the
        // row.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, (void)parseDlnaSoapEnvelope(answer, 0));
    }

    void readsAHugeListing()
    {
        const QString item
            = uR"(<item id="i"><dc:title>T</dc:title><res>http://h/a.mp3</res></item>)"_s;
        const QString listing = u"<DIDL-Lite>"_s + item.repeated(20000) + u"</DIDL-Lite>"_s;
        // Start 0 plus 20,000 returned equals the total, so hasMore is false. The entries come
        // back uncut: trimming to a cap is tested separately, on cappedDlnaLevel.
        const DlnaBrowseResult result
            = parseDlnaSoapEnvelope(envelope(escaped(listing), counts(20000, 20000)), 0);
        QCOMPARE(result.entries.size(), 20000);
        QCOMPARE(result.entries.last().url, u"http://h/a.mp3"_s);
        QVERIFY(!result.hasMore);
    }

    // A level holds at most DlnaMaxEntries, however many one answer brings; what it leaves
    // out is counted, so that the level can say so.
    void aLevelIsCutAtItsCap_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("sent");
        QTest::addColumn<std::optional<int>>("told");
        QTest::addColumn<int>("kept");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<bool>("hasMore");

        // Rows are written relative to the cap, so they hold if it changes, as long as it stays
        // above the page sizes used here.
        const int cap = DlnaMaxEntries;
        // 0 + 200 stays below the cap, so the page passes through unchanged and hasMore keeps its
        // value.
        QTest::addRow("a page under the cap")
            << 0 << 200 << std::optional(450) << 200 << std::optional(450) << true;
        // Starting at cap - 200, these 200 entries fill the level exactly. Nothing is cut, but
        // hasMore turns false although the server has twice as many.
        QTest::addRow("a page that fills the level")
            << cap - 200 << 200 << std::optional(cap * 2) << 200 << std::optional(cap * 2) << false;
        QTest::addRow("one answer of the whole level")
            << 0 << cap + 2'000 << std::optional(cap + 2'000) << cap << std::optional(cap + 2'000)
            << false;
        // With no total told, it becomes what was seen: 0 + cap + 2,000.
        QTest::addRow("one answer, no count told") << 0 << cap + 2'000 << std::optional<int>()
                                                   << cap << std::optional(cap + 2'000) << false;
        // A told total of 5 is contradicted by the entries sent, so the larger number seen
        // replaces it.
        QTest::addRow("one answer, fewer told than sent")
            << 0 << cap + 2'000 << std::optional(5) << cap << std::optional(cap + 2'000) << false;
        // There is room for cap - (cap - 100) = 100 of the 1,000 entries. The told total of three
        // times the cap exceeds what was seen and is kept.
        QTest::addRow("past the cap, a page after the whole level")
            << cap - 100 << 1'000 << std::optional(cap * 3) << 100 << std::optional(cap * 3)
            << false;
    }
    void aLevelIsCutAtItsCap()
    {
        QFETCH(int, start);
        QFETCH(int, sent);
        QFETCH(std::optional<int>, told);
        QFETCH(int, kept);
        QFETCH(std::optional<int>, total);
        QFETCH(bool, hasMore);

        DlnaBrowseResult page;
        for (int i = 0; i < sent; ++i)
            page.entries.append(DlnaEntry{.dlnaId = QString::number(start + i)});
        page.totalMatches = told;
        // Set in each row, so an expected false can come only from the cut itself.
        page.hasMore = true;
        const DlnaBrowseResult cut = cappedDlnaLevel(page, start);
        QCOMPARE(cut.entries.size(), kept);
        // Needs at least one entry left, so a new row must not expect kept to be 0.
        QCOMPARE(cut.entries.first().dlnaId, QString::number(start));
        QCOMPARE(cut.totalMatches, total);
        QCOMPARE(cut.hasMore, hasMore);
    }

    void decodesAnyByteEncoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");

        const QString sample = u"<a>Ünïcode ♫</a>"_s;
        // The expected text has no mark in front: it chooses the decoding and is then dropped.
        QTest::addRow("UTF-16 little-endian") << "\xFF\xFE"_ba + utf16(sample, true) << sample;
        QTest::addRow("UTF-16 big-endian") << "\xFE\xFF"_ba + utf16(sample, false) << sample;
        // The last byte is half a code unit; it is dropped without a replacement character.
        QTest::addRow("UTF-16 with an odd trailing byte")
            << "\xFF\xFE"_ba + utf16(sample, true) + "\x41"_ba << sample;
        QTest::addRow("UTF-8 with a mark") << "\xEF\xBB\xBF"_ba + sample.toUtf8() << sample;
        QTest::addRow("UTF-8") << sample.toUtf8() << sample;
        // Undecodable bytes do not fail the answer: 0xE9 becomes one U+FFFD and the markup around
        // it survives.
        QTest::addRow("Latin-1, not UTF-8") << "<a>caf\xE9</a>"_ba << u"<a>caf\uFFFD</a>"_s;
        // Half a UTF-16 mark is not a mark, so the byte is read as malformed UTF-8.
        QTest::addRow("a lone mark byte") << "\xFF"_ba << u"\uFFFD"_s;
    }
    void decodesAnyByteEncoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QCOMPARE(decodeDlnaBody(body), text);
    }

    void utf16ListingReadsLikeItsUtf8Form()
    {
        const QString answer = envelope(escaped(Didl));
        // Compares the whole results, not just the titles, so a difference in counts or any
        // compared field would show as well.
        QCOMPARE(parseDlnaSoapEnvelope(decodeDlnaBody("\xFF\xFE"_ba + utf16(answer, true)), 0),
            parseDlnaSoapEnvelope(decodeDlnaBody(answer.toUtf8()), 0));
    }

    void sanitisingKeepsOnlyXmlCharacters()
    {
        // Mixes the three control characters XML allows with ones it forbids. D800 is followed by
        // "x" and is therefore a lone surrogate, while U+1F3B5 is a proper pair and must survive
        // as two units. The DC00 right behind that pair has no partner left and goes.
        const QString text = u"a\tb\nc\r"_s + QChar(0) + QChar(0x1F) + QChar(0xFFFE) + QChar(0xFFFF)
            + QChar(0xD800) + u"x"_s + QString::fromUcs4(U"\U0001F3B5") + QChar(0xDC00);
        QCOMPARE(sanitizeXmlText(text), u"a\tb\nc\rx"_s + QString::fromUcs4(U"\U0001F3B5"));
    }

    void readsEntryFields_data()
    {
        // An item without a playable resource has no url at all, while a missing thumbnail is an
        // empty string.
        QTest::addColumn<QString>("element");
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<std::optional<QString>>("artist");

        using Text = std::optional<QString>;
        // The picture comes first, so taking the first resource as the url would play an image.
        QTest::addRow("audio is played, image is the picture")
            << uR"(<item id="1"><res protocolInfo="http-get:*:image/jpeg:*">http://h/c.jpg</res><res protocolInfo="http-get:*:audio/flac:*">http://h/a.flac</res></item>)"_s
            << Text(u"http://h/a.flac"_s) << u"http://h/c.jpg"_s << Text();
        // With no protocolInfo the file ending decides.
        QTest::addRow("a png without protocol is a picture")
            << uR"(<item id="1"><res>http://h/x.png</res><res>http://h/a.mp3</res></item>)"_s
            << Text(u"http://h/a.mp3"_s) << u"http://h/x.png"_s << Text();
        // A blank resource counts as absent even though it has a protocolInfo, and the search goes
        // on to the next one.
        QTest::addRow("empty resources are skipped")
            << uR"(<item id="1"><res protocolInfo="x"> </res><res>http://h/b.mp3</res></item>)"_s
            << Text(u"http://h/b.mp3"_s) << QString() << Text();
        // The JPEG_TN profile beats document order: the large picture is listed first and still
        // loses.
        QTest::addRow("thumbnail profile wins")
            << uR"(<item id="1"><upnp:albumArtURI>http://h/big.jpg</upnp:albumArtURI><upnp:albumArtURI dlna:profileID="JPEG_TN">http://h/tn.jpg</upnp:albumArtURI></item>)"_s
            << Text() << u"http://h/tn.jpg"_s << Text();
        QTest::addRow("first art without profiles")
            << uR"(<item id="1"><upnp:albumArtURI>http://h/1.jpg</upnp:albumArtURI><upnp:albumArtURI>http://h/2.jpg</upnp:albumArtURI></item>)"_s
            << Text() << u"http://h/1.jpg"_s << Text();
        // The png is a picture and not a playable address, so the url stays unset; it also loses
        // to the icon.
        QTest::addRow("icon before the resource picture")
            << uR"(<item id="1"><upnp:icon>http://h/i.png</upnp:icon><res protocolInfo="http-get:*:image/png:*">http://h/r.png</res></item>)"_s
            << Text() << u"http://h/i.png"_s << Text();
        QTest::addRow("a container has no url")
            << uR"(<container id="1"><res>http://h/a.mp3</res></container>)"_s << Text()
            << QString() << Text();
        QTest::addRow("creator stands in for the artist")
            << uR"(<item id="1"><dc:creator> Someone </dc:creator></item>)"_s << Text() << QString()
            << Text(u"Someone"_s);
        // The artist is present but empty, which differs from no artist: the fallback to the
        // creator applies when the element is missing, not when it is blank.
        QTest::addRow("an empty artist stops the fallback")
            << uR"(<item id="1"><upnp:artist/><dc:creator>Someone</dc:creator></item>)"_s << Text()
            << QString() << Text(QString());
    }
    void readsEntryFields()
    {
        QFETCH(QString, element);
        QFETCH(std::optional<QString>, url);
        QFETCH(QString, thumbnail);
        QFETCH(std::optional<QString>, artist);

        // The wrapper declares no namespaces, so each row also relies on undeclared prefixes being
        // accepted.
        const QList<DlnaEntry> entries
            = parseDidlLite(u"<DIDL-Lite>"_s + element + u"</DIDL-Lite>"_s);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().dlnaId, u"1"_s);
        QCOMPARE(entries.first().url, url);
        QCOMPARE(entries.first().thumbnailUrl, thumbnail);
        QCOMPARE(entries.first().artist, artist);
    }

    void writesTheBrowseRequest()
    {
        // The id carries "&", "<" and a quote, which must be written as entities, while "$" passes
        // unchanged. The last argument, 40, is the starting index.
        QCOMPARE(dlnaBrowseRequestBody(u"64$1&<\""_s, u"urn:x"_s, 40), BrowseRequest);
    }

    void findsFolderArt_data()
    {
        QTest::addColumn<std::optional<QString>>("host");
        QTest::addColumn<QString>("objectId");
        QTest::addColumn<std::optional<QString>>("url");

        using Text = std::optional<QString>;
        // The number after "$@" names the picture: "0$folders$f1$@1234" gives 1234.jpg.
        QTest::addRow("folder and number")
            << Text(u"192.168.1.9"_s) << u"0$folders$f1$@1234"_s
            << Text(u"http://192.168.1.9:50002/transcoder/jpegtnscaler.cgi/folderart/1234.jpg"_s);
        // With two separators the part between them is used, 12 and not 34.
        QTest::addRow("two separators")
            << Text(u"h"_s) << u"a$@12$@34"_s
            << Text(u"http://h:50002/transcoder/jpegtnscaler.cgi/folderart/12.jpg"_s);
        QTest::addRow("no separator") << Text(u"h"_s) << u"0$1"_s << Text();
        // A blank host or a blank number gives no address, not one with a gap in it.
        QTest::addRow("no host") << Text(u"  "_s) << u"a$@1"_s << Text();
        QTest::addRow("empty part") << Text(u"h"_s) << u"a$@ "_s << Text();
    }
    void findsFolderArt()
    {
        QFETCH(std::optional<QString>, host);
        QFETCH(QString, objectId);
        QFETCH(std::optional<QString>, url);
        QCOMPARE(minimServerFolderArtUrl(host, objectId), url);
    }

    void hostOfDevicePrefersTheLocation()
    {
        // The control URL is the first argument, but the location wins, and its port is not part
        // of the host.
        QCOMPARE(dlnaHostFromDevice(u"http://10.0.0.5/ctl"_s, u"http://10.0.0.6:80/d.xml"_s),
            u"10.0.0.6"_s);
        // A location that cannot be read as a URL falls back to the control URL; with neither
        // there is no host.
        QCOMPARE(dlnaHostFromDevice(u"http://10.0.0.5/ctl"_s, u"::: not a url"_s), u"10.0.0.5"_s);
        QCOMPARE(dlnaHostFromDevice(std::nullopt, std::nullopt), std::nullopt);
    }

    void writesTheSearchRequest()
    {
        // Every line ends in CR LF and an empty line closes the request, so the final "\r\n\r\n"
        // belongs to the expected bytes. The 3 goes into MX.
        QCOMPARE(ssdpSearchRequest(u"ssdp:all"_s, 3),
            "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
            "MX: 3\r\nST: ssdp:all\r\n\r\n"_ba);
    }

    void readsTheLocationOfAnswers_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("location");

        QTest::addRow("CR LF") << "HTTP/1.1 200 OK\r\nLOCATION: http://h/d.xml\r\n\r\n"_ba
                               << u"http://h/d.xml"_s;
        // Names are matched without regard to case and trimmed, and the split is at the first
        // colon, because the value has colons of its own.
        QTest::addRow("LF alone, mixed case, blank before the colon")
            << "HTTP/1.1 200 OK\nLoCaTiOn : http://h/d.xml \n"_ba << u"http://h/d.xml"_s;
        QTest::addRow("the later line wins")
            << "location: http://a/\r\nLOCATION: http://b/\r\n"_ba << u"http://b/"_s;
        QTest::addRow("no location") << "NOTIFY * HTTP/1.1\r\nST: x\r\n"_ba << QString();
        // 0xC3 announces a second byte, but 0x28 is a plain "(". The bad byte becomes U+FFFD and
        // the bracket is kept.
        QTest::addRow("malformed UTF-8")
            << "LOCATION: http://h/\xC3\x28\r\n"_ba << u"http://h/\uFFFD("_s;
        // The broken-off line has no colon, so it gives no header and no error.
        QTest::addRow("truncated") << "HTTP/1.1 200 OK\r\nLOCAT"_ba << QString();
        // 65507 bytes is the largest UDP payload over IPv4: 65535 less 20 for the IP header and 8
        // for the UDP header.
        QTest::addRow("a full datagram of noise") << QByteArray(65507, '\x01') << QString();
    }
    void readsTheLocationOfAnswers()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, location);
        // Looked up in lower case, the form in which the parser stores names; a missing one gives
        // an empty string.
        QCOMPARE(parseSsdpHeaders(datagram).value(u"location"_s), location);
    }

    void fetchesDescriptionsOnlyFromTheSender_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("fetchable");

        QTest::addRow("http on the sender") << u"http://198.18.0.2:8200/d.xml"_s << true;
        QTest::addRow("https on the sender") << u"HTTPS://198.18.0.2/d.xml"_s << true;
        QTest::addRow("another host") << u"http://198.18.0.3:8200/d.xml"_s << false;
        // A name is refused even if it would resolve to the sender, because the check compares
        // addresses.
        QTest::addRow("a host name") << u"http://router.local/d.xml"_s << false;
        QTest::addRow("file") << u"file:///etc/passwd"_s << false;
        QTest::addRow("ftp") << u"ftp://198.18.0.2/d.xml"_s << false;
        QTest::addRow("not a URL") << u"http://[198.18.0.2/"_s << false;
    }
    void fetchesDescriptionsOnlyFromTheSender()
    {
        QFETCH(QString, location);
        QFETCH(bool, fetchable);
        QCOMPARE(isFetchableLocation(location, QHostAddress(u"198.18.0.2"_s)), fetchable);
        // A dual-stack socket reports an IPv4 sender in this mapped form, which must count as the
        // same address.
        QCOMPARE(isFetchableLocation(location, QHostAddress(u"::ffff:198.18.0.2"_s)), fetchable);
    }

    void readsDescriptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<DlnaDevice>>("device");

        const QString cd = u"urn:schemas-upnp-org:service:ContentDirectory:1"_s;
        // Fills in the shared location, so the rows list just what differs: name, control URL, UDN
        // and service type.
        const auto server = [&](QString name, QString control, QString udn, QString type) {
            return std::optional<DlnaDevice>(DlnaDevice{.name = std::move(name),
                .location = Location,
                .controlUrl = std::move(control),
                .udn = std::move(udn),
                .serviceType = std::move(type)});
        };
        // The relative path replaces "rootDesc.xml" in the location, keeping host and port; the
        // blanks around the name are trimmed.
        QTest::addRow("relative control URL")
            << description(
                   u"<device><friendlyName> Music </friendlyName><UDN>uuid:1</UDN><serviceList>"_s
                   + service(cd, u"ctl/ContentDir"_s) + u"</serviceList></device>"_s)
            << server(u"Music"_s, u"http://198.18.0.2:8200/ctl/ContentDir"_s, u"uuid:1"_s, cd);
        // Missing name and UDN are both replaced by the location. The control URL may use another
        // port, here 9, as long as the host is the same.
        QTest::addRow("absolute control URL, no name or UDN")
            << description(u"<device>"_s + service(cd, u"http://198.18.0.2:9/c"_s) + u"</device>"_s)
            << server(Location, u"http://198.18.0.2:9/c"_s, Location, cd);
        // An element that is present but empty is taken at its word; the location stands in only
        // when it is missing.
        QTest::addRow("empty name stays empty")
            << description(u"<device><friendlyName/>"_s + service(cd, u"/c"_s) + u"</device>"_s)
            << server(QString(), u"http://198.18.0.2:8200/c"_s, Location, cd);
        // Services of embedded devices count, and the first match in document order wins. The type
        // is compared without regard to case but returned as the server wrote it.
        QTest::addRow("first content directory, any letter case, embedded device")
            << description(u"<device><deviceList><device>"_s
                   + service(u"urn:x:service:CONTENTdirectory:2"_s, u"/one"_s)
                   + service(cd, u"/two"_s) + u"</device></deviceList></device>"_s)
            << server(Location, u"http://198.18.0.2:8200/one"_s, Location,
                   u"urn:x:service:CONTENTdirectory:2"_s);
        // From here on the rows are well-formed but describe no usable server, which gives an
        // empty optional and not an exception.
        QTest::addRow("no content directory") << description(
            u"<device>"_s + service(u"urn:x:AVTransport:1"_s, u"/c"_s) + u"</device>"_s)
                                              << std::optional<DlnaDevice>();
        QTest::addRow("no control URL")
            << description(u"<device>"_s + service(cd, u" "_s) + u"</device>"_s)
            << std::optional<DlnaDevice>();
        QTest::addRow("no device") << description(QString()) << std::optional<DlnaDevice>();
        QTest::addRow("a control URL that is no URL") << description(
            u"<device>"_s + service(cd, u"http://192..6810.20/c?x=1"_s) + u"</device>"_s)
                                                      << std::optional<DlnaDevice>();
        // Unlike the port, the host may not differ from that of the location, so a description
        // cannot direct browse calls to another machine.
        QTest::addRow("a control URL on another host") << description(
            u"<device>"_s + service(cd, u"http://198.18.0.9:8200/c"_s) + u"</device>"_s)
                                                       << std::optional<DlnaDevice>();
        QTest::addRow("a control URL that is a file")
            << description(u"<device>"_s + service(cd, u"file:///etc/passwd"_s) + u"</device>"_s)
            << std::optional<DlnaDevice>();
    }
    void readsDescriptions()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<DlnaDevice>, device);
        QCOMPARE(parseDlnaDescription(text, Location), device);
    }

    void refusesBrokenDescriptions()
    {
        // Broken XML throws, in contrast to a readable description without a usable server, so
        // callers have to handle both.
        QVERIFY_THROWS_EXCEPTION(XmlParseError,
            (void)parseDlnaDescription(description(u"<device><friendlyName>"_s), Location));
        QVERIFY_THROWS_EXCEPTION(
            XmlParseError, (void)parseDlnaDescription(u"<a>"_s.repeated(100000), Location));
    }

    void writesArtRequests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("datagram");

        // The leading "/storage" is replaced by "/mnt/media_rw"; the rest of the path is kept.
        QTest::addRow("USB volume")
            << u"/storage/USB1/Music/a.flac"_s << "opn:0,/mnt/media_rw/USB1/Music/a.flac"_ba;
        // A path already under "/mnt/" is sent as it is; prefixing it would name a different file.
        QTest::addRow("already under /mnt/")
            << u"/mnt/smb/x/a.mp3"_s << "opn:0,/mnt/smb/x/a.mp3"_ba;
        QTest::addRow("no /storage") << u"/data/a.mp3"_s << "opn:0,/mnt/media_rw/data/a.mp3"_ba;
    }
    void writesArtRequests()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, datagram);
        QCOMPARE(thumbRequestDatagram(path), datagram);
    }

    void readsArtAnswers_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<std::optional<OrviaThumbUdpMessage>>("message");

        using Message = std::optional<OrviaThumbUdpMessage>;
        QTest::addRow("both") << R"({"filename":"a.flac","path":"/tmp/a.jpg"})"_ba
                              << Message({.filename = u"a.flac"_s, .path = u"/tmp/a.jpg"_s});
        // An empty path with a file name is a real answer, that there is no picture, and must be
        // passed on.
        QTest::addRow("no picture") << R"({"filename":"a.flac","path":""})"_ba
                                    << Message({.filename = u"a.flac"_s, .path = QString()});
        QTest::addRow("a number is text")
            << R"({"filename":12})"_ba << Message({.filename = u"12"_s, .path = {}});
        // Raw line breaks are not legal inside a JSON string, yet they are accepted here. CR and
        // LF each become one "\n", so the pair yields two.
        QTest::addRow("line break inside a value")
            << "{\"filename\":\"a\r\nb\"}"_ba << Message({.filename = u"a\n\nb"_s, .path = {}});
        // The same break behind the closing brace makes the whole datagram unreadable, so no
        // message results.
        QTest::addRow("line break after the object") << "{\"filename\":\"a\"}\n"_ba << Message();
        // With neither a file name nor a path there is nothing to match the answer to, so it is
        // dropped.
        QTest::addRow("both empty") << R"({"filename":"","path":""})"_ba << Message();
        QTest::addRow("a list") << R"([{"filename":"a"}])"_ba << Message();
        QTest::addRow("truncated") << "{\"filename\":\"a"_ba << Message();
        // The bad byte is replaced and the answer kept, as with browse answers and SSDP headers.
        QTest::addRow("not UTF-8")
            << "{\"filename\":\"\xFF\"}"_ba << Message({.filename = u"\uFFFD"_s, .path = {}});
    }
    void readsArtAnswers()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(std::optional<OrviaThumbUdpMessage>, message);
        QCOMPARE(parseThumbAnswer(datagram), message);
    }
};

ORVIA_TEST(DlnaReaderTest)

} // namespace orvia::test

#include "dlna_reader_test.moc"
