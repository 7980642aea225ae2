#pragma once

#include "data/discovery/dlna_xml.h"
#include "models/dlna_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia {

class Clock;

// One page of a content directory's children.
struct DlnaBrowseResult
{
    QList<DlnaEntry> entries; // containers first, then items, each in document order
    bool hasMore = false; // the server reports more children beyond this page
    // How many children the level has in all, when the server says so (more than none).
    std::optional<int> totalMatches = {};

    friend bool operator==(const DlnaBrowseResult &, const DlnaBrowseResult &) = default;
};

// Lists one level of a DLNA media server's content directory.
class DlnaBrowseClient
{
public:
    virtual ~DlnaBrowseClient();

    // The children of `objectId` ("0" is the root) from `startingIndex` on, at most
    // DlnaPageSize of them (a server may send fewer, or ignore the count: a level is cut at
    // DlnaMaxEntries, see cappedDlnaLevel). An empty
    // `serviceType` means ContentDirectory:1. Throws (after logging) on a connection failure,
    // a time-out (60 s for the whole exchange), an HTTP status of 400 or more, an answer
    // without a browse result and a listing that cannot be read. The SOAP client decodes and
    // reads the answer on a worker thread.
    virtual QCoro::Task<DlnaBrowseResult> browse(
        QString controlUrl, QString objectId, QString serviceType, int startingIndex)
        = 0;
};

// The browse client over SOAP: one connection per call, closed after the answer.
class SoapDlnaBrowseClient final : public DlnaBrowseClient
{
public:
    explicit SoapDlnaBrowseClient(Clock &clock);

    QCoro::Task<DlnaBrowseResult> browse(
        QString controlUrl, QString objectId, QString serviceType, int startingIndex) override;

private:
    Clock &m_clock;
};

[[nodiscard]] std::unique_ptr<DlnaBrowseClient> createDlnaBrowseClient(Clock &clock);

// The most children one Browse asks for: a level is listed page by page as it is scrolled.
inline constexpr int DlnaPageSize = 200;

// The most children a level holds. A server that ignores the count asked for may send tens of
// thousands in one answer; those past this are dropped when the answer is read.
inline constexpr int DlnaMaxEntries = 10'000;

// `result`, a page from `startingIndex`, within DlnaMaxEntries: a page that reaches the cap has
// no more after it, and one past it loses the rest, its count kept in totalMatches (at least
// as many as were sent) so that the level can say how many it leaves out.
[[nodiscard]] DlnaBrowseResult cappedDlnaLevel(DlnaBrowseResult result, int startingIndex);

// The Browse request's SOAP body for these arguments (the service type already defaulted).
[[nodiscard]] QByteArray dlnaBrowseRequestBody(
    const QString &objectId, const QString &serviceType, int startingIndex);

// The text of an answer body by its byte-order mark: UTF-16 LE or BE, or UTF-8 (a mark
// dropped, malformed sequences replaced). A trailing odd byte of UTF-16 is ignored.
[[nodiscard]] QString decodeDlnaBody(const QByteArray &body);

// The whole answer reading: sanitised, parsed as an envelope, and recovered by text when the
// envelope or the listing inside it is malformed. Throws XmlParseError when nothing can be
// recovered, as from an envelope without a BrowseResponse and without a listing.
[[nodiscard]] DlnaBrowseResult parseDlnaSoapEnvelope(const QString &text, int startingIndex);
// The stages of that reading.
[[nodiscard]] QList<DlnaEntry> parseDidlLite(const QString &text);
[[nodiscard]] QList<DlnaEntry> parseDidlEntries(const XmlElement &node);
[[nodiscard]] QList<DlnaEntry> parseDlnaBrowseResult(const XmlElement &result);
// Unescapes a listing that was escaped once or several times; markup is returned unchanged.
[[nodiscard]] QString decodeDidlResultXml(const QString &text);
// Drops every character that XML 1.0 does not allow (control characters, lone surrogates,
// U+FFFE, U+FFFF).
[[nodiscard]] QString sanitizeXmlText(const QString &text);

// The host of a URL, none when it does not parse or has no host.
[[nodiscard]] std::optional<QString> dlnaHostFromUrl(const std::optional<QString> &url);
// `entries` with the pictures they name on another host than `host` (or on any, without one)
// dropped: a server that named art elsewhere would have the app fetch from any address it chose,
// this machine's own included. A relative picture stays: it can only be on the server.
[[nodiscard]] QList<DlnaEntry> withArtOfHost(
    QList<DlnaEntry> entries, const std::optional<QString> &host);
// The host of the location URL, else of the control URL.
[[nodiscard]] std::optional<QString> dlnaHostFromDevice(
    const std::optional<QString> &controlUrl, const std::optional<QString> &locationUrl);
// The folder picture a MinimServer host serves for an object id of the form
// "<path>$@<number>…", none for other ids or an empty host.
[[nodiscard]] std::optional<QString> minimServerFolderArtUrl(
    const std::optional<QString> &host, const QString &objectId);

} // namespace orvia
