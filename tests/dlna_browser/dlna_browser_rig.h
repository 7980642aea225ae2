#pragma once

#include "core/clock.h"
#include "data/discovery/dlna_browse_client.h"
#include "data/discovery/ssdp_dlna_discovery.h"
#include "discovery/test_network_source.h"
#include "fakes/test_http_server.h"
#include "folder/folder_rig.h"
#include "sources/folder/dlna_servers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace orvia::test::dlna_browser_rig {

using namespace Qt::Literals::StringLiterals;

// Server searches whose finds the test hands in: every search made is kept.
class HandFedDlnaDiscovery final : public DlnaDiscovery
{
public:
    std::shared_ptr<DlnaDeviceStream> discover() override
    {
        auto stream = std::make_shared<DlnaDeviceStream>();
        made.append(stream);
        return stream;
    }
    // The newest search, while it runs.
    [[nodiscard]] std::shared_ptr<DlnaDeviceStream> search() const
    {
        return made.isEmpty() ? nullptr : made.last().lock();
    }

    QList<std::weak_ptr<DlnaDeviceStream>> made;
};

// One object of the fake server's content directory.
struct FakeObject
{
    QString id;
    QString title;
    bool container = false;
    QString url = {};
    QString thumbnail = {};
};

// A ContentDirectory over SOAP on a loopback address of its own: it answers Browse from the
// tree the test gives it, `pageSize` children at a time, and can announce more children than
// it has, fail, answer malformed listings, or hold an answer back until the test sends it.
class FakeSoapServer
{
public:
    FakeSoapServer()
    {
        listening = server.listen();
        server.route("POST", u"/ctl"_s,
            [this](const std::shared_ptr<TestHttpExchange> &exchange) { answer(exchange); });
    }

    [[nodiscard]] DlnaDevice device(
        const QString &name = u"Shelf"_s, const QString &udn = u"uuid:shelf"_s) const
    {
        return DlnaDevice{.name = name,
            .location = server.url(u"/d.xml"_s),
            .controlUrl = server.url(u"/ctl"_s),
            .udn = udn,
            .serviceType = u"urn:schemas-upnp-org:service:ContentDirectory:1"_s};
    }

    // What was asked, as "objectId@start".
    // The RequestedCount of each Browse, in order.
    [[nodiscard]] QList<int> requestedCounts() const
    {
        QList<int> counts;
        for (const TestHttpRequest &request : server.requests())
            counts.append(requestedCountOf(request.body));
        return counts;
    }

    [[nodiscard]] QStringList asked() const
    {
        QStringList seen;
        for (const TestHttpRequest &request : server.requests()) {
            const auto [id, start] = argumentsOf(request.body);
            seen.append(id + u'@' + QString::number(start));
        }
        return seen;
    }

    // Writes now the answer to a Browse of `id` from `start` asking for `requested` (0: all),
    // and sends it as it is when that Browse comes: a bench then times the app, not the
    // writing of a listing of tens of thousands.
    void prepare(const QString &id, int start, int requested)
    {
        prepared.insert(preparedKey(id, start), answerBytes(id, start, requested));
    }

    // Answers every browse of `id` held back so far.
    void release(const QString &id)
    {
        const QList<std::shared_ptr<TestHttpExchange>> waiting = held.take(id);
        for (const auto &exchange : waiting)
            respond(exchange);
    }
    [[nodiscard]] int heldCount(const QString &id) const { return int(held.value(id).size()); }

    TestHttpServer server;
    bool listening = false;
    QHash<QString, QList<FakeObject>> children;
    int pageSize = 1000;
    // Sends `pageSize` children whatever the Browse asked for, as a careless server does.
    bool ignoresRequestedCount = false;
    // Children announced beyond what the tree holds, per object id.
    QHash<QString, int> extraAnnounced;
    QSet<QString> failing;
    QSet<QString> malformed;
    // Answered 200 with an envelope that holds no browse result (a fault).
    QSet<QString> withoutResult;
    QSet<QString> holding;
    QHash<QString, QList<std::shared_ptr<TestHttpExchange>>> held;
    // The size of the last listing sent, in bytes.
    qsizetype lastAnswerBytes = 0;
    QHash<QString, QByteArray> prepared;

private:
    static std::pair<QString, int> argumentsOf(const QByteArray &body)
    {
        static const QRegularExpression id(u"<ObjectID>([^<]*)</ObjectID>"_s);
        static const QRegularExpression start(u"<StartingIndex>(\\d+)</StartingIndex>"_s);
        const QString text = QString::fromUtf8(body);
        return {id.match(text).captured(1), start.match(text).captured(1).toInt()};
    }

    static int requestedCountOf(const QByteArray &body)
    {
        static const QRegularExpression count(u"<RequestedCount>(\\d+)</RequestedCount>"_s);
        return count.match(QString::fromUtf8(body)).captured(1).toInt();
    }

    static QString escaped(const QString &text) { return text.toHtmlEscaped(); }

    void answer(const std::shared_ptr<TestHttpExchange> &exchange)
    {
        const QString id = argumentsOf(exchange->request().body).first;
        if (holding.contains(id)) {
            held[id].append(exchange);
            return;
        }
        respond(exchange);
    }

    void respond(const std::shared_ptr<TestHttpExchange> &exchange)
    {
        const auto [id, start] = argumentsOf(exchange->request().body);
        if (failing.contains(id)) {
            exchange->respond(500, "no such object"_ba);
            return;
        }
        if (malformed.contains(id)) {
            exchange->respond(200, "<s:Envelope><s:Body><u:BrowseResponse><Result>&lt;DIDL"_ba);
            return;
        }
        if (withoutResult.contains(id)) {
            exchange->respond(200,
                "<s:Envelope><s:Body><s:Fault><faultcode>s:Client</faultcode>"
                "<faultstring>UPnPError</faultstring></s:Fault></s:Body></s:Envelope>"_ba,
                {{"Content-Type"_ba, "text/xml"_ba}});
            return;
        }
        const int requested
            = ignoresRequestedCount ? 0 : requestedCountOf(exchange->request().body);
        const QByteArray bytes = prepared.contains(preparedKey(id, start))
            ? prepared.value(preparedKey(id, start))
            : answerBytes(id, start, requested);
        lastAnswerBytes = bytes.size();
        exchange->respond(200, bytes, {{"Content-Type"_ba, "text/xml"_ba}});
    }

    static QString preparedKey(const QString &id, int start)
    {
        return id + u'@' + QString::number(start);
    }

    // The Browse answer for `id` from `start`; a RequestedCount of 0 asks for all of them.
    [[nodiscard]] QByteArray answerBytes(const QString &id, int start, int requested) const
    {
        const QList<FakeObject> all = children.value(id);
        const QList<FakeObject> page
            = all.mid(start, requested > 0 ? std::min(requested, pageSize) : pageSize);
        QString didl = u"<DIDL-Lite xmlns=\"urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                       "xmlns:upnp=\"urn:schemas-upnp-org:metadata-1-0/upnp/\">"_s;
        for (const FakeObject &object : page) {
            const QString art = object.thumbnail.isEmpty()
                ? QString()
                : u"<upnp:albumArtURI>"_s + escaped(object.thumbnail) + u"</upnp:albumArtURI>"_s;
            if (object.container) {
                didl += u"<container id=\""_s + escaped(object.id) + u"\" parentID=\""_s
                    + escaped(id) + u"\"><dc:title>"_s + escaped(object.title) + u"</dc:title>"_s
                    + art + u"<upnp:class>object.container</upnp:class></container>"_s;
            } else {
                const QString res = object.url.isEmpty()
                    ? QString()
                    : u"<res protocolInfo=\"http-get:*:audio/flac:*\">"_s + escaped(object.url)
                        + u"</res>"_s;
                didl += u"<item id=\""_s + escaped(object.id) + u"\" parentID=\""_s + escaped(id)
                    + u"\"><dc:title>"_s + escaped(object.title) + u"</dc:title>"_s + art + res
                    + u"<upnp:class>object.item.audioItem.musicTrack</upnp:class></item>"_s;
            }
        }
        didl += u"</DIDL-Lite>"_s;
        const int total = int(all.size()) + extraAnnounced.value(id);
        const QString envelope = u"<?xml version=\"1.0\"?><s:Envelope "
                                 u"xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<s:Body><u:BrowseResponse "
                                 "xmlns:u=\"urn:schemas-upnp-org:service:ContentDirectory:1\">"
                                 "<Result>"_s
            + escaped(didl) + u"</Result><NumberReturned>"_s + QString::number(page.size())
            + u"</NumberReturned><TotalMatches>"_s + QString::number(total)
            + u"</TotalMatches><UpdateID>1</UpdateID></u:BrowseResponse></s:Body></s:Envelope>"_s;
        return envelope.toUtf8();
    }
};

// The DLNA use case over the folder rig's streamer, hand-fed searches and the real SOAP browse
// client (its answers read on its worker thread), with the PC's interfaces as the test lists
// them.
struct DlnaBrowserRig
{
    FolderRig folder;
    TestNetworkSource network;
    HandFedDlnaDiscovery discovery;
    SystemClock realClock; // real sockets, real time-outs
    SoapDlnaBrowseClient browser{realClock};
    DlnaServers dlna{folder.folders, discovery, browser, network};
};

inline FakeObject folderObject(const QString &id, const QString &title)
{
    return FakeObject{.id = id, .title = title, .container = true};
}

inline FakeObject itemObject(
    const QString &id, const QString &title, const QString &url, const QString &thumbnail = {})
{
    return FakeObject{.id = id, .title = title, .url = url, .thumbnail = thumbnail};
}

inline QStringList titlesOf(const QList<DlnaEntry> &entries)
{
    QStringList titles;
    for (const DlnaEntry &entry : entries)
        titles.append(entry.title);
    return titles;
}

} // namespace orvia::test::dlna_browser_rig
