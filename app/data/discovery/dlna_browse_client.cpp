/*
 * Asks a DLNA media server for one page of a container's children over SOAP and turns the answer
 * into DlnaEntry lists. The coroutine browse builds the request body, awaits the HTTP answer and
 * hands its bytes to a worker, where they are decoded, parsed, rid of pictures on other hosts and
 * cut to the level's cap. Parsing first takes the envelope as an XML tree; if that fails with
 * XmlParseError, the listing is searched for as plain text. Both ways end in the same DIDL readers
 * and the same paging arithmetic. A failure on the worker comes back as a stored exception, so
 * browse logs and rethrows it like a network failure.
 */
#include "data/discovery/dlna_browse_client.h"

#include "core/capped_text.h"
#include "core/heap_trim.h"
#include "core/logging.h"
#include "services/http/http_client.h"
#include "services/http/http_response.h"

#include <QCoroFuture>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString DefaultServiceType = u"urn:schemas-upnp-org:service:ContentDirectory:1"_s;
constexpr auto BrowseTimeout = 60s;
// Only this much of an error page goes into the failure message, and so into the log.
constexpr qsizetype ErrorBodyChars = 300;
// An answer this large leaves the parse's many small blocks behind: they are handed back to the
// system on the worker.
constexpr qsizetype TrimAfterBytes = 1 << 20;

// The ampersand must go first: done later, it would escape the ampersands the other steps just
// wrote, turning "<" into "&amp;lt;".
QString escapeXml(QString text)
{
    return text.replace(u'&', u"&amp;"_s)
        .replace(u'<', u"&lt;"_s)
        .replace(u'>', u"&gt;"_s)
        .replace(u'"', u"&quot;"_s);
}

bool looksLikeMarkup(const QString &text)
{
    return text.contains(u"<DIDL"_s) || text.contains(u"<container"_s) || text.contains(u"<item"_s);
}

// Absent text, text that is no number and a number beyond int all give none, so a count of
// "3000000000" is treated as not reported.
std::optional<int> integerOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString utf16Of(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // Code units are taken pairwise: a trailing odd byte is not part of any.
    const QByteArray even = bytes.left(bytes.size() & ~qsizetype(1));
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(even);
}

// The first playable address and the first picture address among an element's res children; either
// may be missing.
struct Resources
{
    std::optional<QString> playable;
    std::optional<QString> picture;
};

// Expects `protocol` in lower case, as the markers are. A stated protocol decides alone:
// "http-get:*:audio/mpeg:*" stays playable even when its address contains "cover". Only without a
// protocol is the address itself examined.
bool isPictureResource(const QString &protocol, const QString &url)
{
    static const QStringList pictureProtocols
        = {u"image/"_s, u"jpeg_tn"_s, u"jpeg_sm"_s, u"jpeg_lrg"_s, u"png_tn"_s};
    for (const QString &marker : pictureProtocols) {
        if (protocol.contains(marker))
            return true;
    }
    if (!protocol.isEmpty())
        return false;
    const QString lower = url.toLower();
    return lower.contains(u"albumart"_s) || lower.contains(u"cover"_s)
        || lower.contains(u"thumbnail"_s) || lower.endsWith(u".jpg"_s) || lower.endsWith(u".jpeg"_s)
        || lower.endsWith(u".png"_s) || lower.endsWith(u".webp"_s);
}

Resources resourcesOf(const XmlElement &element)
{
    Resources found;
    for (const auto &item : element.content) {
        const auto *child = std::get_if<std::unique_ptr<XmlElement>>(&item);
        if (!child || (*child)->localName != u"res"_s)
            continue;
        const QString url = textContent(**child).trimmed();
        if (url.isEmpty())
            continue;
        const QString protocol
            = attributeByLocalName(**child, u"protocolInfo"_s).value_or(QString()).toLower();
        // The reference picks which of the two fields this address may fill. A filled one is left
        // alone, so the first address of each kind wins.
        auto &slot = isPictureResource(protocol, url) ? found.picture : found.playable;
        if (!slot)
            slot = url;
    }
    return found;
}

// Tries the sources in order: an albumArtURI with a thumbnail profile, the first non-empty
// albumArtURI, the icon child, then the picture found among the res elements. An empty string
// means no picture.
QString thumbnailOf(const XmlElement &element, const Resources &resources)
{
    const XmlElement *firstArt = nullptr;
    for (const auto &item : element.content) {
        const auto *child = std::get_if<std::unique_ptr<XmlElement>>(&item);
        if (!child || (*child)->localName != u"albumArtURI"_s
            || textContent(**child).trimmed().isEmpty())
            continue;
        const QString profile
            = attributeByLocalName(**child, u"profileID"_s).value_or(QString()).toUpper();
        if (profile.contains(u"JPEG_TN"_s) || profile.contains(u"PNG_TN"_s))
            return textContent(**child).trimmed();
        // Only remembered, not returned: a later albumArtURI may still carry a thumbnail profile
        // and is then preferred.
        if (!firstArt)
            firstArt = child->get();
    }
    if (firstArt)
        return textContent(*firstArt).trimmed();
    const QString icon = childText(element, u"icon"_s).value_or(QString());
    if (!icon.isEmpty())
        return icon;
    return resources.picture.value_or(QString());
}

// Reads one container or item. Missing id or title becomes an empty string, while a missing album
// or artist goes through cappedText as none.
DlnaEntry entryOf(const XmlElement &element, bool isContainer)
{
    const Resources resources = resourcesOf(element);
    DlnaEntry entry;
    entry.dlnaId = attributeByLocalName(element, u"id"_s).value_or(QString());
    entry.title = cappedText(childText(element, u"title"_s).value_or(QString()));
    entry.isContainer = isContainer;
    // A container's url stays unset even when it has a playable res; its picture res can still
    // serve as the thumbnail.
    if (!isContainer)
        entry.url = resources.playable;
    entry.album = cappedText(childText(element, u"album"_s));
    entry.artist = cappedText(childText(element, u"artist"_s));
    if (!entry.artist)
        entry.artist = cappedText(childText(element, u"creator"_s));
    entry.thumbnailUrl = thumbnailOf(element, resources);
    return entry;
}

// The entries of every container and item inside `element` (and of `element` itself, with
// `withOwn`), in document order.
void appendEntries(
    const XmlElement &element, bool withOwn, QList<DlnaEntry> &containers, QList<DlnaEntry> &items)
{
    // descendantsByLocalName leaves out the element it starts from, so the element itself is
    // tested here, ahead of its descendants to keep document order.
    if (withOwn && element.localName == u"container"_s)
        containers.append(entryOf(element, true));
    else if (withOwn && element.localName == u"item"_s)
        items.append(entryOf(element, false));
    for (const XmlElement *container : descendantsByLocalName(element, u"container"_s))
        containers.append(entryOf(*container, true));
    for (const XmlElement *item : descendantsByLocalName(element, u"item"_s))
        items.append(entryOf(*item, false));
}

// More is reported only when the total is known. With a total of 450, a page from 200 with 200
// returned reaches 400, so there is more; one from 400 with 50 returned reaches 450 and is the
// last.
DlnaBrowseResult resultOf(QList<DlnaEntry> entries, std::optional<int> totalMatches,
    std::optional<int> numberReturned, int startingIndex)
{
    // The server's own count is preferred to the number of entries parsed. The 64-bit type keeps
    // the sum with startingIndex from overflowing int.
    const qint64 returned = numberReturned ? *numberReturned : entries.size();
    DlnaBrowseResult result;
    result.entries = std::move(entries);
    // A total of zero or less is taken as unknown, which also leaves hasMore false.
    if (totalMatches && *totalMatches > 0)
        result.totalMatches = totalMatches;
    result.hasMore = result.totalMatches && qint64(startingIndex) + returned < *result.totalMatches;
    return result;
}

// Reads a well-formed envelope. Names are matched without their prefix and at any depth, so
// neither "s:Body" nor "u:BrowseResponse" has to be spelled in a particular way.
DlnaBrowseResult envelopeResult(const QString &text, int startingIndex)
{
    const auto root = parseXmlDocument(text);
    const XmlElement *response = firstOrNull(descendantsByLocalName(*root, u"BrowseResponse"_s));
    // An answer without a browse result (a fault, another service's answer, a page of the
    // server's own) says nothing of the level: it is not an empty one.
    if (!response)
        throw XmlParseError("the answer holds no BrowseResponse");
    // A direct child is preferred; only without one is a Result deeper in the response taken.
    const XmlElement *result = childByLocalName(*response, u"Result"_s);
    if (!result)
        result = firstOrNull(descendantsByLocalName(*response, u"Result"_s));
    // A BrowseResponse without a Result is an empty listing, unlike an answer without a
    // BrowseResponse, which throws above.
    QList<DlnaEntry> entries = result ? parseDlnaBrowseResult(*result) : QList<DlnaEntry>();
    return resultOf(std::move(entries), integerOf(childText(*response, u"TotalMatches"_s)),
        integerOf(childText(*response, u"NumberReturned"_s)), startingIndex);
}

// Finds a count without parsing XML: "<u:TotalMatches> 12 </u:TotalMatches>" gives 12. `tag` goes
// into the pattern as it is, so it must hold no characters special to regular expressions.
std::optional<int> countByText(const QString &text, const QString &tag)
{
    const QRegularExpression pattern(
        u"<(?:\\w+:)?"_s + tag + u"[^>]*>\\s*(\\d+)\\s*</(?:\\w+:)?"_s + tag + u'>',
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return integerOf(match.captured(1));
}

DlnaBrowseResult fallbackResult(const QString &text, int startingIndex, const XmlParseError &first)
{
    // The lazy group ends at the first closing tag, and the dot has to match line breaks because a
    // listing may span many lines.
    static const QRegularExpression resultPattern(u"<Result[^>]*>(.*?)</Result>"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = resultPattern.match(text);
    QString raw = match.hasMatch() ? match.captured(1).trimmed() : QString();
    if (raw.isEmpty())
        throw first;
    // The CDATA opening is 9 characters and its end 3, hence 12 fewer in all. The two cannot
    // overlap, so the length never goes below zero.
    if (raw.startsWith(u"<![CDATA["_s) && raw.endsWith(u"]]>"_s))
        raw = raw.mid(9, raw.size() - 12);
    return resultOf(parseDidlLite(raw), countByText(text, u"TotalMatches"_s),
        countByText(text, u"NumberReturned"_s), startingIndex);
}

// What the worker made of an answer body: the listing, or the head of an error page, or the
// reading's failure.
struct ReadAnswer
{
    DlnaBrowseResult result;
    QString errorHead;
    // When set, the other two fields mean nothing, so browse looks at this one first.
    std::exception_ptr failure;
};

// Runs on a worker: a large container is one big body, and the window keeps drawing.
ReadAnswer readAnswer(
    const QByteArray &body, int status, int startingIndex, const std::optional<QString> &host)
{
    ReadAnswer read;
    try {
        const QString text = decodeDlnaBody(body);
        // An error page is not parsed. `result` then stays empty, and the two steps below merely
        // pass over an empty list.
        if (status >= 400)
            read.errorHead = text.left(ErrorBodyChars);
        else
            read.result = parseDlnaSoapEnvelope(text, startingIndex);
        read.result.entries = withArtOfHost(std::move(read.result.entries), host);
        read.result = cappedDlnaLevel(std::move(read.result), startingIndex);
    } catch (...) {
        read.failure = std::current_exception();
    }
    // Placed after the try block, where the decoded text is already destroyed and its memory can
    // be among what is handed back.
    if (body.size() >= TrimAfterBytes)
        giveFreedHeapBack();
    return read;
}

} // namespace ORVIA_UNIT
} // namespace

DlnaBrowseClient::~DlnaBrowseClient() = default;

// The clock is kept by reference and must outlive this client.
SoapDlnaBrowseClient::SoapDlnaBrowseClient(Clock &clock) : m_clock(clock)
{ }

std::unique_ptr<DlnaBrowseClient> createDlnaBrowseClient(Clock &clock)
{
    return std::make_unique<SoapDlnaBrowseClient>(clock);
}

// Both strings are escaped because they come from the caller and end up inside markup: an id "a&b"
// is sent as "a&amp;b", and the service type stands in a quoted attribute.
QByteArray dlnaBrowseRequestBody(
    const QString &objectId, const QString &serviceType, int startingIndex)
{
    const QString body = uR"(<?xml version="1.0" encoding="utf-8"?>)"_s
        + uR"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" )"_s
        + uR"(s:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body>)"_s
        + uR"(<u:Browse xmlns:u=")"_s + ORVIA_UNIT::escapeXml(serviceType) + uR"(">)"_s
        + u"<ObjectID>"_s + ORVIA_UNIT::escapeXml(objectId) + u"</ObjectID>"_s
        + u"<BrowseFlag>BrowseDirectChildren</BrowseFlag><Filter>*</Filter>"_s
        + u"<StartingIndex>"_s + QString::number(startingIndex) + u"</StartingIndex>"_s
        + u"<RequestedCount>"_s + QString::number(DlnaPageSize)
        + u"</RequestedCount><SortCriteria></SortCriteria>"_s
        + u"</u:Browse></s:Body></s:Envelope>"_s;
    return body.toUtf8();
}

// From index 9900 with 200 entries there is room for 100: the list is cut to 100, totalMatches
// becomes at least 10100 and hasMore turns false. From 9800 with 200 entries nothing is cut, but
// the cap is reached and hasMore turns false as well.
DlnaBrowseResult cappedDlnaLevel(DlnaBrowseResult result, int startingIndex)
{
    // A start beyond the cap would give a negative room and a negative resize below; it is held at
    // zero.
    const qsizetype room = std::max<qsizetype>(0, DlnaMaxEntries - qsizetype(startingIndex));
    if (result.entries.size() < room)
        return result;
    const qsizetype reached = qsizetype(startingIndex) + result.entries.size();
    if (reached > DlnaMaxEntries) {
        // A server may report no total, or one smaller than what it sent, so the larger of the two
        // counts is kept.
        const qint64 total = std::max<qint64>(result.totalMatches.value_or(0), reached);
        result.totalMatches = int(std::min<qint64>(total, std::numeric_limits<int>::max()));
        result.entries.resize(room);
        // Shrinking keeps the old capacity; without this the cut list would go on holding the
        // memory of the full one.
        result.entries.squeeze();
    }
    result.hasMore = false;
    return result;
}

// The strings are taken by value because a coroutine outlives its call expression: references to
// the caller's temporaries could dangle after the first suspension.
QCoro::Task<DlnaBrowseResult> SoapDlnaBrowseClient::browse(
    QString controlUrl, QString objectId, QString serviceType, int startingIndex)
{
    QString type = serviceType.trimmed();
    if (type.isEmpty())
        type = ORVIA_UNIT::DefaultServiceType;
    HttpClientOptions clientOptions;
    clientOptions.connectTimeout = ORVIA_UNIT::BrowseTimeout;
    clientOptions.receiveTimeout = ORVIA_UNIT::BrowseTimeout;
    const auto client = HttpClient::create(m_clock, std::move(clientOptions));
    RequestOptions options
        = RequestOptions::post(controlUrl, dlnaBrowseRequestBody(objectId, type, startingIndex));
    options.headers.set(u"content-type"_s, u"text/xml; charset=\"utf-8\""_s);
    // Names the same service type as the body's xmlns:u, so both must be built from `type`, the
    // defaulted value, and not from the raw argument.
    options.headers.set(u"soapaction"_s, u'"' + type + u"#Browse\""_s);
    options.headers.set(u"connection"_s, u"close"_s);
    options.answerTimeout = ORVIA_UNIT::BrowseTimeout;
    options.responseType = ResponseType::Bytes;
    // A redirect is therefore an answer like any other below 400: its body goes to the parser.
    options.followRedirects = false;
    // Every status is accepted at this point so that the body of an error answer can be read; 400
    // and above become an HttpFailure further down, with the head of that body in the message.
    options.validateStatus = [](int) { return true; };
    std::exception_ptr failure;
    DlnaBrowseResult result;
    try {
        const HttpResponse response = co_await client->fetch(options);
        client->close();
        // A missing status counts as 0, and the body is then parsed as a normal answer.
        const int status = response.statusCode.value_or(0);
        // The lambda owns copies of all it uses and refers to nothing in the coroutine's frame, so
        // the worker does not depend on that frame staying alive.
        QFuture<ORVIA_UNIT::ReadAnswer> reading
            = QtConcurrent::run([body = response.data.bytes(), status, startingIndex,
                                    host = dlnaHostFromUrl(controlUrl)] {
                  return ORVIA_UNIT::readAnswer(body, status, startingIndex, host);
              });
        ORVIA_UNIT::ReadAnswer read = co_await reading;
        if (read.failure)
            std::rethrow_exception(read.failure);
        if (status >= 400) {
            throw HttpFailure(response.requestOptions, HttpFailureKind::BadResponse,
                u"DLNA browse HTTP "_s + QString::number(status) + u": "_s + read.errorHead,
                response);
        }
        result = std::move(read.result);
    } catch (const std::exception &error) {
        // Also reached after the close above, when reading the answer failed or the status was an
        // error, so close has to bear a second call.
        client->close();
        Logging::e(u"[dlna] browse failed "_s + controlUrl + u" id="_s + objectId,
            Logging::describe(error));
        // Holding the exception itself keeps its type, so the caller can still tell an HttpFailure
        // from an XmlParseError.
        failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

// Only the byte-order mark is consulted, not the encoding named in the XML declaration; a body
// without a mark is read as UTF-8.
QString decodeDlnaBody(const QByteArray &body)
{
    if (body.size() >= 2 && uchar(body[0]) == 0xFF && uchar(body[1]) == 0xFE)
        return ORVIA_UNIT::utf16Of(body.mid(2), QStringConverter::Utf16LE);
    if (body.size() >= 2 && uchar(body[0]) == 0xFE && uchar(body[1]) == 0xFF)
        return ORVIA_UNIT::utf16Of(body.mid(2), QStringConverter::Utf16BE);
    QByteArray rest = body;
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest.remove(0, 3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return decoder.decode(rest);
}

// Both attempts work on the same sanitised text. Only XmlParseError leads to the second one; any
// other exception goes straight to the caller.
DlnaBrowseResult parseDlnaSoapEnvelope(const QString &text, int startingIndex)
{
    const QString clean = sanitizeXmlText(text);
    try {
        return ORVIA_UNIT::envelopeResult(clean, startingIndex);
    } catch (const XmlParseError &error) {
        return ORVIA_UNIT::fallbackResult(clean, startingIndex, error);
    }
}

// Some answers hold the listing as real child elements of Result, others as text. The envelope's
// parser has already undone one level of escaping or the CDATA around such text.
QList<DlnaEntry> parseDlnaBrowseResult(const XmlElement &result)
{
    if (!descendantsByLocalName(result, u"container"_s).isEmpty()
        || !descendantsByLocalName(result, u"item"_s).isEmpty())
        return parseDidlEntries(result);
    return parseDidlLite(textContent(result));
}

QList<DlnaEntry> parseDidlLite(const QString &text)
{
    const QString markup = decodeDidlResultXml(text);
    // Empty text is an empty listing; given to the XML reader it would be an error.
    if (markup.isEmpty())
        return {};
    // A listing of tens of thousands is read entry by entry: its tree alone took several times
    // the answer's size.
    QList<DlnaEntry> containers;
    QList<DlnaEntry> items;
    // A fault part-way throws out of this function, and the entries gathered so far are dropped
    // with the local lists.
    readXmlElements(
        markup,
        // The listing's root is no entry, whatever its name.
        [](const QString &name, int depth) {
            return depth > 0 && (name == u"container"_s || name == u"item"_s);
        },
        [&](std::unique_ptr<XmlElement> element) {
            // Only outermost entries arrive here, so anything nested inside one is collected from
            // its subtree by this call.
            ORVIA_UNIT::appendEntries(*element, true, containers, items);
        });
    containers.append(std::move(items));
    return containers;
}

// The counterpart for a listing that is already a tree. `node` is the wrapper and is never an
// entry itself.
QList<DlnaEntry> parseDidlEntries(const XmlElement &node)
{
    QList<DlnaEntry> containers;
    QList<DlnaEntry> items;
    ORVIA_UNIT::appendEntries(node, false, containers, items);
    containers.append(std::move(items));
    return containers;
}

QString decodeDidlResultXml(const QString &text)
{
    QString current = text.trimmed();
    if (current.isEmpty() || ORVIA_UNIT::looksLikeMarkup(current))
        return current;
    // The order matters, as each pair works on the result of the one before: "&amp;lt;item"
    // becomes "&lt;item" and then "<item" in a single pass. There is no pair for a bare "&amp;",
    // which must stay escaped for the XML parser to accept an ampersand in a title.
    static const QList<std::pair<QString, QString>> replacements = {
        {u"&amp;lt;"_s, u"&lt;"_s},
        {u"&amp;gt;"_s, u"&gt;"_s},
        {u"&amp;quot;"_s, u"&quot;"_s},
        {u"&amp;apos;"_s, u"&apos;"_s},
        {u"&amp;amp;"_s, u"&amp;"_s},
        {u"&lt;"_s, u"<"_s},
        {u"&gt;"_s, u">"_s},
        {u"&quot;"_s, u"\""_s},
        {u"&apos;"_s, u"'"_s},
    };
    // Each extra level of escaping takes another pass: "&amp;amp;lt;item" is "&amp;lt;item" after
    // the first and "<item" after the second. The limit bounds the work on text that never turns
    // into markup.
    for (int pass = 0; pass < 4; ++pass) {
        QString next = current;
        for (const auto &[from, to] : replacements)
            next.replace(from, to);
        if (next == current || ORVIA_UNIT::looksLikeMarkup(next))
            return next;
        current = std::move(next);
    }
    return current;
}

QString sanitizeXmlText(const QString &text)
{
    // Judges single UTF-16 units, so both halves of a surrogate pair fail it. Text with an emoji
    // therefore takes the copying path below, where valid pairs are kept.
    const auto allowed = [](char16_t u) {
        return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
            || (u >= 0xE000 && u <= 0xFFFD);
    };
    // A clean answer, the common case, is not copied: a large one is megabytes.
    if (std::ranges::all_of(text, [&](QChar c) { return allowed(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            // Steps over the low half as well; otherwise the next round would see it alone and
            // have to judge it as a stray.
            out.append(text.at(++i));
            continue;
        }
        if (allowed(c.unicode()))
            out.append(c);
    }
    return out;
}

std::optional<QString> dlnaHostFromUrl(const std::optional<QString> &url)
{
    if (!url)
        return std::nullopt;
    const QUrl parsed(url->trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    return parsed.host();
}

QList<DlnaEntry> withArtOfHost(QList<DlnaEntry> entries, const std::optional<QString> &host)
{
    for (DlnaEntry &entry : entries) {
        const QString art = entry.thumbnailUrl.trimmed();
        if (art.isEmpty())
            continue;
        const QUrl url(art);
        // A missing scheme is not enough to be relative to the server: "/art/1.jpg" stays, but
        // "//other/1.jpg" names a host and has to pass the comparison.
        if (url.isRelative() && url.host().isEmpty())
            continue;
        // Only host names are compared, so art on another port of the same host is kept.
        if (!host || url.host().compare(*host, Qt::CaseInsensitive) != 0)
            entry.thumbnailUrl.clear();
    }
    return entries;
}

std::optional<QString> dlnaHostFromDevice(
    const std::optional<QString> &controlUrl, const std::optional<QString> &locationUrl)
{
    if (auto host = dlnaHostFromUrl(locationUrl))
        return host;
    return dlnaHostFromUrl(controlUrl);
}

// The folder is what stands between the first "$@" and the next one or the end: "music$@57" asks
// for "57.jpg". An id without "$@" splits into a single part and gives none.
std::optional<QString> minimServerFolderArtUrl(
    const std::optional<QString> &host, const QString &objectId)
{
    const QString trimmedHost = host.value_or(QString()).trimmed();
    if (trimmedHost.isEmpty())
        return std::nullopt;
    const QStringList parts = objectId.split(u"$@"_s);
    if (parts.size() < 2)
        return std::nullopt;
    const QString folder = parts.at(1).trimmed();
    if (folder.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(trimmedHost);
    url.setPort(50002);
    url.setPath(u"/transcoder/jpegtnscaler.cgi/folderart/"_s + folder + u".jpg"_s);
    return url.toString();
}

} // namespace orvia
