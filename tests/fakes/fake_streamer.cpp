/*
 * Imitates a music streamer on loopback, with one HTTP server for each of its ports and a single
 * FakeStreamerState behind them. Route handlers read and change that state when a request comes,
 * so a command sent to the control port shows in the next state poll on any port. Playback changes
 * go through playQueueEntry() and additions through enqueue(). Edits of the queue must carry the
 * checksum of the current queue file, or they are turned down. The constructor makes the servers
 * and installs the routes; start() only binds them, so the object can be stopped and started
 * again.
 */
#include "fake_streamer.h"

#include "core/lenient_json.h"
#include "fakes/fake_streamer_helpers.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace fake_streamer_detail {

// The track record of a queue entry, decoded from its text.
Json entryTrack(const Json &entry)
{
    // Queue entries made by queueEntry() hold the track as JSON text, others may hold it as an
    // object; both come out as an object. Text that does not parse, or parses to something else,
    // gives an empty object, so callers can look up members without a check.
    const Json *track = member(entry, "track");
    if (!track)
        return Json::object();
    if (track->is_object())
        return *track;
    if (track->is_string()) {
        auto decoded = parseJson(fromStd(track->get<std::string>()));
        if (decoded && decoded->is_object())
            return *decoded;
    }
    return Json::object();
}

// The name a track gives under one of `keys`: a text as it is; a service's record of the album
// or of the artists ({"title": …}, [{"name": …}]) by the title or name of it, or of the first.
QString nameIn(const Json &track, std::initializer_list<std::string_view> keys)
{
    // For example {"artists": [{"name": "A"}, {"name": "B"}]} gives "A". An empty list counts as
    // no name and gives an empty string.
    const Json *found = firstPresentMember(track, keys);
    if (found && found->is_array())
        found = found->empty() ? nullptr : &found->front();
    if (found && found->is_object())
        return firstPresentMemberText(*found, {"title", "name"});
    return found ? lenientTextForm(*found) : QString();
}

} // namespace fake_streamer_detail

using namespace fake_streamer_detail;

FakeStreamer::FakeStreamer(QObject *parent) : FakeStreamer(Options{}, parent)
{ }

FakeStreamer::FakeStreamer(Options options, QObject *parent)
    : QObject(parent), m_options(options), m_state(FakeStreamerState::withLibrary())
{
    // The servers live as long as the fake does. stop() only closes them, so routes set by a test
    // still answer after another start().
    for (const quint16 port :
        {streamer_port::Control, streamer_port::StatePolling, streamer_port::LegacyStatePolling,
            streamer_port::MusicDatabase, streamer_port::QueueFile, streamer_port::LocalArt}) {
        auto server = std::make_unique<TestHttpServer>();
        connect(server.get(), &TestHttpServer::requestReceived, this,
            [this, port](const TestHttpRequest &request) {
                // The request itself does not say which port it came in on, so the port is
                // captured for each server.
                const FakeStreamerRequest received{port, request};
                // Recorded before the signal goes out, so a slot that calls requestsTo() already
                // finds this request.
                m_requests.append(received);
                Q_EMIT requestReceived(received);
            });
        m_servers.emplace(port, std::move(server));
    }
    // Has to come after the loop, because installing a route looks up the server of its port.
    installRoutes();
}

FakeStreamer::~FakeStreamer()
{
    stop();
}

bool FakeStreamer::start(const QHostAddress &address)
{
    // A start while running moves the fake to the new address: the ports are closed first, then
    // bound again.
    stop();
    m_error.clear();
    // Checked before anything is bound, so a refused address leaves all ports closed and the
    // former address in place.
    if (!address.isLoopback()) {
        m_error = u"refusing to bind "_s + address.toString()
            + u": the fake streamer serves loopback addresses only (127.0.0.0/8, ::1)"_s;
        return false;
    }
    m_address = address;
    if (m_options.controlTls) {
        // The CA is made once and kept over restarts, so a client that trusts caCertificate() goes
        // on trusting it; only the server certificate is issued anew for the address.
        if (!m_ca)
            m_ca = std::make_unique<TestCa>(u"Orvia Fake Streamer Root CA"_s);
        const TestCertificate certificate
            = m_ca->issue(u"orvia-streamer.local"_s, {u"orvia-streamer.local"_s}, {address});
        // Only the control port speaks TLS. The other ports stay on plain HTTP, as their base URLs
        // say.
        server(streamer_port::Control)
            .setTls(certificate.certificate, certificate.key, certificate.chain);
    }
    // All ports or none: when one cannot be bound, stop() closes those already listening before
    // the failure is returned.
    for (const auto &[port, server] : m_servers) {
        if (!server->listen(address, port)) {
            m_error = u"cannot listen on "_s + address.toString() + u':' + QString::number(port)
                + u": "_s + u"the port is taken"_s;
            stop();
            return false;
        }
    }
    m_running = true;
    return true;
}

void FakeStreamer::stop()
{
    for (const auto &[port, server] : m_servers)
        server->close();
    m_running = false;
}

QString FakeStreamer::host() const
{
    const QString text = m_address.toString();
    // An IPv6 address needs brackets in a URL, or its colons would run into the port: "::1"
    // becomes "[::1]".
    return m_address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + text + u']' : text;
}

QString FakeStreamer::controlBase() const
{
    return (m_options.controlTls ? u"https://"_s : u"http://"_s) + host() + u':'
        + QString::number(streamer_port::Control);
}

QString FakeStreamer::statePollingBase() const
{
    return u"http://"_s + host() + u':' + QString::number(streamer_port::StatePolling);
}

QString FakeStreamer::legacyStatePollingBase() const
{
    return u"http://"_s + host() + u':' + QString::number(streamer_port::LegacyStatePolling);
}

QString FakeStreamer::musicBase() const
{
    return u"http://"_s + host() + u':' + QString::number(streamer_port::MusicDatabase);
}

QString FakeStreamer::queueFileBase() const
{
    return u"http://"_s + host() + u':' + QString::number(streamer_port::QueueFile);
}

QString FakeStreamer::artBase() const
{
    return u"http://"_s + host() + u':' + QString::number(streamer_port::LocalArt);
}

QSslCertificate FakeStreamer::caCertificate() const
{
    // Null until a start with controlTls has made the CA, so a test has to fetch it after start().
    return m_ca ? m_ca->certificate() : QSslCertificate();
}

TestHttpServer &FakeStreamer::server(quint16 port)
{
    // at() throws for a port that is not among those made in the constructor.
    return *m_servers.at(port);
}

void FakeStreamer::route(
    quint16 port, const QByteArray &method, const QString &path, TestHttpHandler handler)
{
    server(port).route(method, path, std::move(handler));
}

QList<FakeStreamerRequest> FakeStreamer::requestsTo(const QString &path) const
{
    QList<FakeStreamerRequest> matching;
    for (const FakeStreamerRequest &request : m_requests) {
        if (request.request.path == path)
            matching.append(request);
    }
    return matching;
}

std::optional<FakeStreamerRequest> FakeStreamer::lastRequestTo(const QString &path) const
{
    const QList<FakeStreamerRequest> matching = requestsTo(path);
    if (matching.isEmpty())
        return std::nullopt;
    return matching.last();
}

bool FakeStreamer::waitForRequests(int count, std::chrono::milliseconds limit)
{
    // The count is of all requests on record, not of those that arrive during the wait. With 3
    // recorded, waiting for two more takes a count of 5.
    return waitUntil([this, count] { return int(m_requests.size()) >= count; }, limit);
}

QByteArray FakeStreamer::queueFile() const
{
    return toJsonBytes(jsonArrayOf(m_state.queue));
}

QString FakeStreamer::queueChecksum() const
{
    // Hashed over the very bytes that /total_queue_get_file sends, so a client that hashes its
    // download gets the same text. It is worked out anew at each call, so no edit of the queue has
    // to update it.
    return QString::fromLatin1(
        QCryptographicHash::hash(queueFile(), QCryptographicHash::Md5).toHex());
}

void FakeStreamer::answerJson(
    quint16 port, const QByteArray &method, const QString &path, JsonAnswer answer)
{
    // The answer function runs at each request, not here, so the reply shows the state at that
    // moment.
    route(port, method, path,
        [answer = std::move(answer)](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respondJson(200, answer(exchange->request()));
        });
}

void FakeStreamer::installRoutes()
{
    installPlayerRoutes();
    installQueueRoutes();
    installLibraryRoutes();
    installMusicDatabaseRoutes();
    installConnectRoutes();
    installHealthRoutes();
    installCdRoutes();
    installRadioRoutes();
    installMediaRoutes();
    installSessionRoutes();
    installStoreRoutes();
    installRerovoveRoutes();
}

Json FakeStreamer::stateReply() const
{
    const FakeStreamerState &s = m_state;
    Json reply = Json::object();
    // The names and the cover are the same in both shapes; the other members differ in type.
    reply["titleName"] = s.titleName;
    reply["artistName"] = s.artistName;
    reply["albumName"] = s.albumName;
    reply["thumbnail"] = s.thumbnail;
    if (s.stateInData) {
        // The other shape: numbers as numbers, flags as 1 or 0, inside "data".
        reply["isPlaying"] = s.isPlaying ? 1 : 0;
        reply["curPosition"] = s.curPositionMs;
        reply["duration"] = s.durationMs;
        reply["buf"] = s.bufferAheadSec;
        reply["volume"] = s.volume;
        reply["shuffleMode"] = s.shuffleMode;
        reply["repeatMode"] = s.repeatMode;
        reply["playType"] = s.playType;
        // Goes against the rest of this shape: text here, but a number in the flat one. A reader
        // has to accept both forms. The path, trackInfo and subAppCurrentData members are absent
        // from this shape.
        reply["ui_state"] = QString::number(s.uiState);
        reply["isFavorite"] = s.isFavorite ? 1 : 0;
        reply["favCnt"] = s.favoriteStar;
        reply["isHdmiOn"] = s.isHdmiOn ? 1 : 0;
        reply["tempArr"] = Json::array();
        Json wrapped = Json::object();
        wrapped["code"] = "G0000";
        wrapped["data"] = std::move(reply);
        return wrapped;
    }
    // The flat shape: numbers go out as text, so a position of 1500 ms is "1500", while flags are
    // JSON booleans.
    reply["isPlaying"] = s.isPlaying;
    reply["curPosition"] = QString::number(s.curPositionMs);
    reply["duration"] = QString::number(s.durationMs);
    reply["buf"] = QString::number(s.bufferAheadSec);
    reply["volume"] = QString::number(s.volume);
    reply["shuffleMode"] = QString::number(s.shuffleMode);
    reply["repeatMode"] = QString::number(s.repeatMode);
    reply["playType"] = s.playType;
    reply["path"] = s.path;
    reply["trackInfo"] = "";
    reply["ui_state"] = s.uiState;
    reply["subAppCurrentData"] = s.subAppCurrentData;
    reply["isFavorite"] = s.isFavorite;
    reply["favCnt"] = QString::number(s.favoriteStar);
    reply["isHdmiOn"] = s.isHdmiOn;
    reply["tempArr"] = s.tempArr;
    return reply;
}

void FakeStreamer::playQueueEntry(int index)
{
    FakeStreamerState &s = m_state;
    // An index outside the queue changes nothing. Callers count on this: "next" on the last entry
    // simply goes on with that entry, and an empty queue is no special case.
    if (index < 0 || index >= s.queue.size())
        return;
    s.queuePosition = index;
    const Json &entry = s.queue.at(index);
    const Json track = entryTrack(entry);
    s.titleName = firstPresentMemberText(track, {"#tit", "title", "name"});
    s.artistName = nameIn(track, {"#art", "artist", "artists"});
    s.albumName = nameIn(track, {"#abm", "album"});
    // A track without a usable duration gets 0, and seeking in it then always ends at 0.
    s.durationMs = roundedInteger(firstPresentMember(track, {"#len", "duration"})).value_or(0);
    s.playType = memberText(entry, "PLAY_TAG");
    // The streamer reports the record of what it plays as it was queued: the app reads the
    // album and artist ids from it.
    s.subAppCurrentData = track.empty() ? QString() : toJsonText(track);
    // A storage file names itself, as the streamer reports the file it plays.
    if (const QString file = memberText(track, "path"); !file.isEmpty())
        s.path = file;
    // A path on the image port, as the streamer reports its own covers: the app puts the
    // streamer's address in front, so the cover is reached wherever the fake is relayed from.
    const QString albumId = memberText(track, "#abi");
    // Album id 42 gives "/v1/albumarts/42/0". Without an id the list is emptied, so the cover of
    // the track before does not stay.
    s.thumbnail
        = albumId.isEmpty() ? QStringList() : QStringList{u"/v1/albumarts/"_s + albumId + u"/0"_s};
    s.curPositionMs = 0;
    s.isPlaying = true;
}

void FakeStreamer::enqueue(const QList<Json> &entries, int playType, int shuffle)
{
    FakeStreamerState &s = m_state;
    // Set before the check for an empty list, so an add without entries still changes the shuffle
    // mode. It is only a flag: the entries keep the order they were given in.
    s.shuffleMode = shuffle ? 1 : 0;
    if (entries.isEmpty())
        return;
    switch (playType) {
    case 13: { // add last
        // Has to be read before the append. Playback starts only if nothing was queued; otherwise
        // the playing entry and its position stay as they are.
        const bool wasEmpty = s.queue.isEmpty();
        s.queue.append(entries);
        if (wasEmpty)
            playQueueEntry(0);
        return;
    }
    case 15: // add after the playing entry and play it
    case 16: { // add after the playing entry
        // With three entries queued and entry 1 playing, two new ones go in at 2 and 3 in their
        // given order, and the old entry 2 moves to 4.
        const int at = s.queue.isEmpty() ? 0 : s.queuePosition + 1;
        for (qsizetype i = 0; i < entries.size(); ++i)
            s.queue.insert(at + i, entries.at(i));
        // Equal sizes mean that the queue was empty before the insertion. Then play type 16 also
        // starts playback, as there was no playing entry to go on with.
        if (playType == 15 || s.queue.size() == entries.size())
            playQueueEntry(at);
        return;
    }
    default: // 12, and anything unknown: replace
        s.queue = entries;
        playQueueEntry(0);
        return;
    }
}

void FakeStreamer::runCommand(const Json &body)
{
    FakeStreamerState &s = m_state;
    switch (intOf(body, "currentPlayState")) {
    case 17: // play or pause
        s.isPlaying = !s.isPlaying;
        break;
    case 18: // next
        // On the last entry this index is past the end and playQueueEntry() ignores it, so the
        // track plays on.
        playQueueEntry(s.queuePosition + 1);
        break;
    case 19: // previous: back to the start first, as players do
        // At 3001 ms the track starts over; at 3000 ms or less the entry before it plays. The
        // first entry has none before it and starts over at any position.
        if (s.curPositionMs > 3000 || s.queuePosition == 0)
            s.curPositionMs = 0;
        else
            playQueueEntry(s.queuePosition - 1);
        break;
    case 22: // seek
        // A target past the end stops at the duration. The inner max keeps the upper bound from
        // falling below 0, since std::clamp requires bounds in order.
        s.curPositionMs = std::clamp<qint64>(
            intOf(body, "currentPlaySeekto"), 0, std::max<qint64>(s.durationMs, 0));
        break;
    case 23:
        s.isFavorite = !s.isFavorite;
        break;
    case 24:
        // Steps through 0, 1, 2 and back to 0.
        s.repeatMode = (s.repeatMode + 1) % 3;
        break;
    case 25:
        s.shuffleMode = s.shuffleMode ? 0 : 1;
        break;
    default:
        break;
    }
}

void FakeStreamer::installPlayerRoutes()
{
    // One function serves three ports, so a client gets the same state whichever of them it polls.
    const JsonAnswer state = [this](const TestHttpRequest &) { return stateReply(); };
    answerJson(streamer_port::StatePolling, "POST", u"/get_current_state"_s, state);
    answerJson(streamer_port::LegacyStatePolling, "POST", u"/get_current_state"_s, state);
    // Streamers before API version 8 are polled on the control API itself.
    answerJson(streamer_port::Control, "POST", u"/get_current_state"_s, state);

    answerJson(streamer_port::Control, "POST", u"/current_play_state"_s,
        [this](const TestHttpRequest &request) {
            runCommand(bodyOf(request));
            return Json::object();
        });
    answerJson(
        streamer_port::Control, "POST", u"/volume"_s, [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            // Any other volumeType leaves the volume alone, and the reply still carries the
            // current value, so the same call also serves to read it.
            if (memberText(body, "volumeType") == u"volume_set"_s)
                m_state.volume = std::clamp(intOf(body, "volumeValue"), 0, 99);
            Json reply = Json::object();
            reply["volumeType"] = memberText(body, "volumeType");
            reply["volumeValue"] = m_state.volume;
            reply["maxVolume"] = m_state.maxVolume;
            if (m_state.volumeNotSupported)
                reply["volumeNotSupported"] = 1;
            reply["isUsbEnable"] = false;
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/remote_volume_up_down"_s,
        [this](const TestHttpRequest &request) {
            const std::optional<Json> up = request.json();
            // The body is a bare JSON value, not an object: true steps up by one, and a body that
            // is false or absent steps down.
            const int step = up && *up == true ? 1 : -1;
            m_state.volume = std::clamp(m_state.volume + step, 0, 99);
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/hdmi_on_off"_s, [this](const TestHttpRequest &) {
        m_state.isHdmiOn = !m_state.isHdmiOn;
        return Json::object();
    });
    answerJson(
        streamer_port::Control, "POST", u"/mute.state.get"_s, [this](const TestHttpRequest &) {
            Json reply = Json::object();
            reply["mute"] = m_state.muted ? 1 : 0;
            return reply;
        });
    answerJson(
        streamer_port::Control, "POST", u"/signal.path.get"_s, [this](const TestHttpRequest &) {
            Json item = Json::object();
            item["source"] = m_state.playType;
            item["playType"] = m_state.playType;
            item["model"] = "FAKE-100";
            item["output"] = "ANALOG";
            item["sampling"] = "44.1kHz/16bit";
            item["hwEqBand"] = m_state.signalHwEqBand;
            item["hwSetting"] = Json::object();
            Json reply = Json::object();
            reply["item"] = std::move(item);
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/set_fast_move_seek"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            const qint64 step = intOf(body, "moveValue");
            // The step may lead outside the track: from 2000 ms, 5000 back gives -3000, which the
            // clamp below turns into 0.
            const qint64 next = m_state.curPositionMs + (flagOf(body, "isPlus") ? step : -step);
            m_state.curPositionMs
                = std::clamp<qint64>(next, 0, std::max<qint64>(m_state.durationMs, 0));
            return Json::object();
        });
    // Accepted with an empty object and no change of state; a test can only see these calls in the
    // recorded requests.
    for (const QString &path :
        {u"/remote_current_play_view"_s, u"/set.shazm.serarch"_s, u"/set.shazm.serarch_cancel"_s}) {
        answerJson(streamer_port::Control, "POST", path,
            [](const TestHttpRequest &) { return Json::object(); });
    }
    answerJson(streamer_port::Control, "POST", u"/tube_cache_contents_get"_s,
        [this](const TestHttpRequest &request) {
            constexpr qsizetype PageSize = 20;
            // Pages count from 0 and a negative page is read as 0. With 45 items, page 2 starts at
            // 40 and holds 5.
            const qsizetype first = std::max(intOf(bodyOf(request), "page"), 0) * PageSize;
            const QList<Json> page = m_state.cacheContents.mid(first, PageSize);
            // With exactly 40 items, page 1 is already the last (20 + 20 >= 40), so a client is
            // not sent to fetch an empty page. A page past the end is empty and also marked last.
            const bool last = first + PageSize >= m_state.cacheContents.size();
            Json data = Json::object();
            data["arr"] = jsonArrayOf(page);
            data["isLast"] = last ? 1 : 0;
            Json reply = Json::object();
            reply["data"] = std::move(data);
            return reply;
        });
}

bool FakeStreamer::isCurrentCopy(const Json &body) const
{
    // The texts are compared exactly, and queueChecksum() gives lower-case hex, so the same sum in
    // capitals counts as stale.
    return memberText(body, "checkSum") == queueChecksum();
}

void FakeStreamer::installQueueRoutes()
{
    answerJson(streamer_port::Control, "POST", u"/total_queue_play_list_add"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            QList<Json> entries;
            for (const Json &track : listOf(body, "tracks")) {
                // The tag becomes the entry's PLAY_TAG and later the reported playType: a source
                // of "radio" is queued as "RADIO", and a track that names neither source nor type
                // as "MUSIC".
                const QString tag = firstPresentMemberText(track, {"source", "type"});
                entries.append(queueEntry(tag.isEmpty() ? u"MUSIC"_s : tag.toUpper(), track));
            }
            // A request without a playType replaces the queue, which is what 12 stands for in
            // enqueue().
            enqueue(entries, intOf(body, "playType", 12), intOf(body, "shuffle"));
            return Json::object();
        });
    route(streamer_port::QueueFile, "POST", u"/total_queue_get_file"_s,
        [this](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(200, queueFile(), {{"Content-Type", "text/plain"}});
        });
    answerJson(streamer_port::Control, "POST", u"/total_queue_get_checksum"_s,
        [this](const TestHttpRequest &) {
            Json reply = Json::object();
            reply["checkSum"] = queueChecksum();
            return reply;
        });
    answerJson(
        streamer_port::Control, "POST", u"/total_queue_get"_s, [this](const TestHttpRequest &) {
            Json reply = Json::object();
            // The position goes out as text here, as numbers do in the flat state reply.
            reply["position"] = QString::number(m_state.queuePosition);
            reply["playType"] = m_state.playType;
            return reply;
        });

    // The edits apply only to the copy the app read: a stale checksum changes nothing.
    answerJson(streamer_port::Control, "POST", u"/total_queue_set"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            const bool current = isCurrentCopy(body);
            if (current)
                playQueueEntry(intOf(body, "remotePositionPlay"));
            Json reply = Json::object();
            // Tells only whether the checksum matched. A current checksum with an index outside
            // the queue still answers true, though nothing new plays.
            reply["checkQueue"] = current;
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/total_queue_modify"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            const QList<int> order = intList(body, "indexArr");
            // Sorted, the order must read 0, 1, 2 and so on, which shows that each entry is named
            // exactly once. [2, 0, 1] passes; [0, 0, 1] fails at its second place. Without this
            // check, entries could be lost or doubled, or an index could lie outside the queue.
            QList<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            bool current = isCurrentCopy(body) && order.size() == m_state.queue.size();
            for (int i = 0; current && i < sorted.size(); ++i)
                current = sorted.at(i) == i;
            if (current) {
                QList<Json> reordered;
                for (const int index : order)
                    reordered.append(m_state.queue.at(index));
                // The playing entry keeps playing at its new place: with entry 1 playing and the
                // order [2, 0, 1], its position becomes 2. The lookup needs the old position, so
                // it is not to be changed beforehand.
                m_state.queuePosition = int(order.indexOf(m_state.queuePosition));
                m_state.queue = reordered;
            }
            // This answer puts the flag as text, one of the streamer's ways.
            Json reply = Json::object();
            reply["checkQueue"] = current ? "true" : "false";
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/total_queue_delete"_s,
        [this](const TestHttpRequest &request) {
            const Json body = bodyOf(request);
            const bool current = isCurrentCopy(body);
            if (current)
                removeQueueEntries(intList(body, "indexArr"));
            // This one answers inside "data", with a number.
            Json data = Json::object();
            data["checkQueue"] = current ? 1 : 0;
            Json reply = Json::object();
            reply["data"] = std::move(data);
            return reply;
        });

    answerJson(
        streamer_port::Control, "POST", u"/total_recommand_get"_s, [this](const TestHttpRequest &) {
            Json data = Json::object();
            data["arr"] = jsonArrayOf(m_state.recommendations);
            data["mode"] = m_state.recommendMode;
            Json reply = Json::object();
            reply["data"] = std::move(data);
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/total_recommand_play"_s,
        [this](const TestHttpRequest &request) {
            const int position = intOf(bodyOf(request), "position");
            if (position >= 0 && position < m_state.recommendations.size()) {
                // A copy, so the recommendation itself stays as it was. The new addTime makes each
                // play a distinct entry, and so a different queue checksum, even when the same
                // recommendation is played twice.
                Json entry = m_state.recommendations.at(position);
                entry["addTime"] = nextAddTime();
                // Goes in right after the playing entry and plays at once. The current shuffle
                // mode is passed on because enqueue() always sets it.
                enqueue({entry}, 15, m_state.shuffleMode);
            }
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/total_queue_play_relate_state"_s,
        [this](const TestHttpRequest &) {
            // The request carries no wanted value: each call flips the mode, which
            // /total_recommand_get reports.
            m_state.recommendMode = !m_state.recommendMode;
            return Json::object();
        });

    answerJson(
        streamer_port::Control, "POST", u"/video_queue_data"_s, [this](const TestHttpRequest &) {
            Json data = Json::object();
            data["position"] = QString::number(m_state.videoQueuePosition);
            data["videos"] = jsonArrayOf(m_state.videoQueue);
            Json reply = Json::object();
            reply["data"] = std::move(data);
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/video_queue_delete"_s,
        [this](const TestHttpRequest &request) {
            QList<int> positions = intList(bodyOf(request), "arr");
            // Highest position first, so that a removal does not shift the ones still to come: for
            // [0, 2], taking out 0 first would move the entry at 2 down to 1.
            std::sort(positions.begin(), positions.end(), std::greater<>());
            for (const int position : std::as_const(positions)) {
                if (position >= 0 && position < m_state.videoQueue.size())
                    m_state.videoQueue.removeAt(position);
            }
            return Json::object();
        });
    answerJson(streamer_port::Control, "POST", u"/video_queue_play"_s,
        [this](const TestHttpRequest &request) {
            const int position = intOf(bodyOf(request), "position");
            if (position >= 0 && position < m_state.videoQueue.size()) {
                // Only the video position moves. The music queue and its position stay, so a later
                // "next" goes on from the music entry that was current before.
                m_state.videoQueuePosition = position;
                m_state.titleName = memberText(m_state.videoQueue.at(position), "title");
                m_state.playType = u"VIDEO"_s;
                m_state.isPlaying = true;
            }
            return Json::object();
        });

    answerJson(streamer_port::Control, "POST", u"/external_usb_get_mount"_s,
        [this](const TestHttpRequest &) {
            Json mounts = Json::array();
            for (const QString &path : std::as_const(m_state.usbMounts)) {
                Json mount = Json::object();
                mount["path"] = path;
                // The last part of the path: "/media/disk1" is shown as "disk1".
                mount["uiPath"] = path.section(u'/', -1);
                mount["name"] = path.section(u'/', -1);
                mount["isFile"] = false;
                mounts.push_back(std::move(mount));
            }
            Json reply = Json::object();
            reply["mounts"] = std::move(mounts);
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/tube_audio_track_get"_s,
        [this](const TestHttpRequest &) {
            Json data = Json::object();
            data["audioTrack"] = m_state.audioTracks;
            data["lang"] = m_state.audioLang;
            Json reply = Json::object();
            reply["data"] = std::move(data);
            return reply;
        });
    answerJson(streamer_port::Control, "POST", u"/tube_audio_track_set"_s,
        [this](const TestHttpRequest &request) {
            // Stored as given, without a check against the list of tracks; /tube_audio_track_get
            // then reports it as "lang".
            m_state.audioLang = memberText(bodyOf(request), "lang");
            return Json::object();
        });
}

qint64 FakeStreamer::nextAddTime()
{
    // Kept rising: two entries added in one millisecond still differ.
    if (m_addTimesByTheClock)
        m_addTime = std::max(m_addTime, QDateTime::currentMSecsSinceEpoch());
    // Returns the value and moves one past it: with the clock at 1000, two calls give 1000 and
    // 1001. With the clock turned off, the times just count up from the stored value, so a test
    // can foresee them.
    return m_addTime++;
}

Json FakeStreamer::queueEntry(const QString &tag, const Json &track)
{
    Json entry = Json::object();
    entry["PLAY_TAG"] = tag;
    entry["addTime"] = nextAddTime();
    // Kept as text inside the entry, so the queue file holds JSON within JSON; entryTrack()
    // decodes it again.
    entry["track"] = toJsonText(track);
    return entry;
}

void FakeStreamer::removeQueueEntries(QList<int> indexes)
{
    FakeStreamerState &s = m_state;
    // From the highest index down, so that the lower ones still name the entries the caller meant.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    for (const int index : std::as_const(indexes)) {
        if (index < 0 || index >= s.queue.size())
            continue;
        s.queue.removeAt(index);
        // Keeps the position on the playing entry: with entry 3 of five playing, removing 1 and 4
        // leaves it at 2. When the playing entry itself goes, the position stays and names the
        // entry that followed it, while the reported title stays until something else is played.
        if (index < s.queuePosition)
            --s.queuePosition;
    }
    // Needed when the removed entries were at the end: position 4 of five becomes 3 once the last
    // is gone. For an emptied queue the inner max keeps the upper bound at 0, and so the position
    // too.
    s.queuePosition = std::clamp(s.queuePosition, 0, std::max(int(s.queue.size()) - 1, 0));
}

} // namespace orvia::test

#include "moc_fake_streamer.cpp"
