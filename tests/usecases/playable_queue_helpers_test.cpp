/*
 * Checks the queue helpers: sending a resolved queue under a busy count, wrapping playlists and
 * library albums in an envelope for the device, and picking ids and thumbnails. The send tests
 * hand the helper a probe as its sender; the probe notes the tracks and the busy count at the
 * moment of the call, so a test can compare the count during the send with the one afterwards. The
 * remaining tests compare plain input with output, several of them through data tables. An
 * envelope holds its description as JSON text, so the tests parse that text again before they look
 * inside.
 */
#include "core/busy_controller.h"
#include "fake_clock.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "usecases/playable_queue_helpers.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace playable_queue_test_detail {

// Records what it was handed and the busy count it saw meanwhile.
struct SendProbe
{
    // Borrowed from the test and read on each send, so it has to be set and must outlive the run.
    BusyController *busy = nullptr;
    // Makes the send throw after it has recorded, so a failing run still shows what arrived.
    bool fail = false;
    // One entry per call: the outer size counts the sends, the inner list holds the tracks of one
    // send.
    QList<QList<Json>> sent = {};
    QList<int> busyCounts = {};
};

// By-value parameters are kept in the coroutine's frame, so the task holds its own list of tracks.
// The probe is only pointed to and must outlive the task.
QCoro::Task<> probeSend(SendProbe *probe, QList<Json> tracks)
{
    probe->sent.append(tracks);
    // Read inside the send, since the count is expected to be back at 0 once the caller has its
    // result.
    probe->busyCounts.append(probe->busy->activeCount());
    // The exception is stored in the task and rethrown where the task is awaited, which is how the
    // refusal reaches the helper.
    if (probe->fail)
        throw std::runtime_error("streamer refused the queue");
    // Makes this function a coroutine although it awaits nothing.
    co_return;
}

// The lambda is a plain function that passes the pointer on as an argument, so the task does not
// depend on the lambda's capture staying alive.
PlayableQueueSend sendTo(SendProbe *probe)
{
    return [probe](QList<Json> tracks) { return probeSend(probe, std::move(tracks)); };
}

// Malformed text in raw makes Json::parse throw, so a typo in a row shows at once and not as an
// odd result later.
ContentItem item(ContentItemKind kind, QString id, const char *raw, QString title = u"Mix"_s,
    std::optional<QString> imageUrl = std::nullopt)
{
    return ContentItem{.kind = kind,
        .id = std::move(id),
        .title = std::move(title),
        .imageUrl = std::move(imageUrl),
        .raw = Json::parse(raw)};
}

// The envelope's description, decoded.
Json description(const Json &envelope)
{
    // Both at and get throw when the key is missing or is not text, so this needs an envelope
    // whose playlist is a string.
    return Json::parse(envelope.at("playlist").get<std::string>());
}

} // namespace playable_queue_test_detail

namespace detail = playable_queue_test_detail;

// Qt Test runs the private slots as tests and, for a slot with a partner ending in _data, runs it
// once per row of that table.
class PlayableQueueHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolveSendsOnceUnderTheBusyOverlay()
    {
        FakeClock clock;
        BusyController busy(clock);
        detail::SendProbe probe{.busy = &busy};

        const QList<Json> tracks{Json::parse(R"({"id":"1"})"), Json::parse(R"({"id":"2"})")};
        const auto sent = run(resolvePlayableQueue(&busy, detail::sendTo(&probe), tracks));
        QCOMPARE(sent.value->size(), 2);
        QCOMPARE(probe.sent.size(), 1);
        // The count is 1 while the send runs and 0 after it, so it is raised before the send
        // starts and lowered once that ends.
        QCOMPARE(probe.busyCounts, QList<int>{1});
        QCOMPARE(busy.activeCount(), 0);
    }

    void resolveWithNothingSendsNothing()
    {
        FakeClock clock;
        BusyController busy(clock);
        // Has to exist before the call, as a spy counts only the signals sent after it was made.
        QSignalSpy busyChanges(&busy, &BusyController::changed);
        detail::SendProbe probe{.busy = &busy};

        const auto sent = run(resolvePlayableQueue(&busy, detail::sendTo(&probe), {}));
        // An empty list is still a value, which keeps "nothing to send" apart from a failure.
        QVERIFY(sent.value && sent.value->isEmpty());
        QVERIFY(probe.sent.isEmpty());
        // The count is read only after the clock has settled, so a delayed change would show up
        // too.
        clock.settle();
        QCOMPARE(busyChanges.count(), 0);
    }

    void resolvePassesTheSendFailureOnAfterReleasingBusy()
    {
        FakeClock clock;
        BusyController busy(clock);
        detail::SendProbe probe{.busy = &busy, .fail = true};

        const auto sent = run(
            resolvePlayableQueue(&busy, detail::sendTo(&probe), {Json::parse(R"({"id":"1"})")}));
        // The sender's own text comes out, so the helper neither swallows the error nor rewords
        // it.
        QCOMPARE(errorText(sent), u"streamer refused the queue"_s);
        // A count still at 1 here would mean that a failed send leaves the overlay up.
        QCOMPARE(busy.activeCount(), 0);
    }

    void playlistEnvelope_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("clientKey");
        QTest::addColumn<QString>("outerType");
        QTest::addColumn<bool>("videoPlaylist");

        using K = ContentItemKind;
        // The uuid goes before the clientKey and is trimmed: " u-1 " gives u-1.
        QTest::addRow("playlist with uuid and clientKey uses uuid")
            << detail::item(K::playlist, u"p9"_s, R"({"uuid":" u-1 ","clientKey":"c-1"})")
            << u"u-1"_s << u"playlist"_s << false;
        QTest::addRow("playlist with clientKey only")
            << detail::item(K::playlist, u"p9"_s, R"({"clientKey":"c-1"})") << u"c-1"_s
            << u"playlist"_s << false;
        // The last choice is the item's id, trimmed as well, so " p9 " gives p9.
        QTest::addRow("playlist without either uses the item id")
            << detail::item(K::playlist, u" p9 "_s, R"({"source":"TIDAL"})") << u"p9"_s
            << u"playlist"_s << false;
        // The source lets this album through in mixed case, while the TIDAL album in
        // noEnvelopeForOtherItems gets no envelope.
        QTest::addRow("library album in any letter case")
            << detail::item(K::album, u"a1"_s, R"({"source":"Library-ALBUMS"})") << u"a1"_s
            << u"playlist"_s << false;
        // The numeric id 12 in the raw record goes before the item id PLx, and both the outer and
        // inner type change.
        QTest::addRow("video-service playlist with a numeric id")
            << detail::item(K::playlist, u"PLx"_s, R"({"type":"youtube","id":12})") << u"12"_s
            << u"orvia_playlist"_s << true;
        // With no id in the raw record the usual order stands: clientKey PLk before item id PLx.
        QTest::addRow("video-service playlist without a numeric id keeps its key")
            << detail::item(K::playlist, u"PLx"_s, R"({"source":"ZIRUZIRUZ","clientKey":"PLk"})")
            << u"PLk"_s << u"orvia_playlist"_s << true;
    }

    void playlistEnvelope()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, clientKey);
        QFETCH(QString, outerType);
        QFETCH(bool, videoPlaylist);

        const std::optional<Json> envelope = devicePlaylistEnvelope(item);
        // QVERIFY leaves the test on failure, so the lines below never read an empty optional.
        QVERIFY(envelope);
        QCOMPARE(envelope->at("type").get<std::string>(), outerType.toStdString());
        QVERIFY(envelope->at("playlist").is_string());
        const Json described = detail::description(*envelope);
        QCOMPARE(fromStd(described.at("clientKey").get<std::string>()), clientKey);
        // The inner type key is there for video playlists only, and reads YOUTUBE even in the row
        // whose source is ZIRUZIRUZ.
        QCOMPARE(described.contains("type"), videoPlaylist);
        if (videoPlaylist)
            QCOMPARE(described.at("type").get<std::string>(), std::string("YOUTUBE"));
    }

    void playlistEnvelopeDescribesThePlaylistInItsOrder()
    {
        const ContentItem mix = detail::item(
            ContentItemKind::playlist, u"p1"_s, R"({"thumbnail":"raw.jpg"})", u"Night drive"_s);
        const Json described = detail::description(*devicePlaylistEnvelope(mix));
        // Compares the dumped text, so key order and spacing count as well as the values. Apart
        // from isOrvia, flags the raw record lacks come out false, and counts come out 0.
        QCOMPARE(fromStd(described.dump()),
            QString::fromUtf8(
                R"({"clientKey":"p1","favorite":false,"favoriteTrack":false,"isOrvia":true,)"
                R"("ownerId":0,"star":0,"thumbnail":"raw.jpg","thumbup":false,)"
                R"("thumbupCount":0,"title":"Night drive","trackCount":0})"));

        // The item's own image goes before the raw thumbnail, which the first half showed as the
        // fallback.
        const ContentItem withImage = detail::item(ContentItemKind::playlist, u"p1"_s,
            R"({"thumbnail":"raw.jpg"})", u"N"_s, u"https://img/cover.jpg"_s);
        QCOMPARE(detail::description(*devicePlaylistEnvelope(withImage))
                     .at("thumbnail")
                     .get<std::string>(),
            std::string("https://img/cover.jpg"));
    }

    void noEnvelopeForOtherItems()
    {
        QVERIFY(!devicePlaylistEnvelope(std::nullopt));
        QVERIFY(!devicePlaylistEnvelope(
            detail::item(ContentItemKind::album, u"a1"_s, R"({"source":"TIDAL"})")));
        // Both the uuid and the item id are blank once trimmed, so no key is left to build an
        // envelope with.
        QVERIFY(!devicePlaylistEnvelope(
            detail::item(ContentItemKind::playlist, u"  "_s, R"({"uuid":" "})")));
    }

    void memberEntityId_data()
    {
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");

        // A real number loses its empty fraction: 12.0 gives 12.
        QTest::addRow("real raw id") << u"x"_s << QString::fromUtf8(R"({"id":12.0})") << u"12"_s;
        QTest::addRow("integer raw id") << u"x"_s << QString::fromUtf8(R"({"id":7})") << u"7"_s;
        QTest::addRow("numeric raw text")
            << u"x"_s << QString::fromUtf8(R"({"id":" 44 "})") << u"44"_s;
        // A numeric id is preferred wherever it is found: "abc" is passed over for the item id, 31
        // after trimming.
        QTest::addRow("text raw id, numeric item id")
            << u" 31 "_s << QString::fromUtf8(R"({"id":"abc"})") << u"31"_s;
        // With no numeric id on either side the raw one goes first again, trimmed to abc.
        QTest::addRow("neither numeric")
            << u"item"_s << QString::fromUtf8(R"({"id":" abc "})") << u"abc"_s;
        QTest::addRow("no raw id") << u" item "_s << u"{}"_s << u"item"_s;
    }

    void memberEntityId()
    {
        QFETCH(QString, itemId);
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        // The dereference relies on the row's raw text being valid JSON.
        const ContentItem item{.id = itemId, .raw = *parseJson(raw)};
        QCOMPARE(orviaMemberEntityId(item), expected);
    }

    void localVideoThumbnails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("expected");

        const std::optional<QString> none;
        // The address is trimmed, and on port 8080 the path is kept as it stands.
        QTest::addRow("second web server with a path")
            << u" http://192.168.0.5:8080/thumbs/v1.jpg "_s
            << std::optional(u"http://192.168.0.5:8080/thumbs/v1.jpg"_s);
        QTest::addRow("library art ending in /0")
            << u"http://192.168.0.5:8000/v1/albumarts/77/0"_s
            << std::optional(u"http://192.168.0.5:8000/v1/albumarts/77/0"_s);
        // On port 8000 the ending decides: /77/0 in the row above passes, /77/1 gives none.
        QTest::addRow("library port, another file")
            << u"http://192.168.0.5:8000/v1/albumarts/77/1"_s << none;
        QTest::addRow("no explicit port") << u"http://192.168.0.5/thumbs/v1.jpg"_s << none;
        // An explicit port alone is not enough; this host is outside the local network.
        QTest::addRow("an outside web server") << u"https://img.example.com:8443/v.jpg"_s << none;
        QTest::addRow("another scheme") << u"ftp://192.168.0.5:8080/v1.jpg"_s << none;
        QTest::addRow("blank") << u"  "_s << none;
    }

    void localVideoThumbnails()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(resolveLocalVideoThumbnailUrl(address), expected);
        // The padded lower-case tag still counts as video, so both helpers have to agree on each
        // address.
        QCOMPARE(resolvePlaybackVideoThumbnailUrl(u" video "_s, address), expected);
    }

    void otherThumbnailRules()
    {
        const std::optional<QString> outside = u"https://img.example.com/v.jpg"_s;
        // For music the outside address passes unchanged; for the video item further down the same
        // address is removed.
        QCOMPARE(resolvePlaybackVideoThumbnailUrl(u"MUSIC"_s, outside), outside);
        QCOMPARE(resolvePlaybackVideoThumbnailUrl(QString(), std::nullopt), std::nullopt);
        // This rule lets an outside web address through, trimmed, but refuses a file address.
        QCOMPARE(resolveDlnaVideoThumbnailUrl(u" https://img.example.com/v.jpg "_s), outside);
        QCOMPARE(resolveDlnaVideoThumbnailUrl(u"file:///tmp/v.jpg"_s), std::nullopt);

        const QueueItem video({.playTag = u"VIDEO"_s,
            .title = u"Clip"_s,
            .imageUrl = u"https://img.example.com/v.jpg"_s});
        // Only the picture is emptied, and the title stays.
        QCOMPARE(withSafeVideoQueueArt(video).imageUrl(), QString());
        QCOMPARE(withSafeVideoQueueArt(video).title(), u"Clip"_s);
        const QueueItem music(
            {.playTag = u"MUSIC"_s, .imageUrl = u"https://img.example.com/v.jpg"_s});
        QCOMPARE(withSafeVideoQueueArt(music), music);
        const QueueItem local(
            {.playTag = u" video"_s, .imageUrl = u"http://10.0.0.2:8080/t.jpg"_s});
        QCOMPARE(withSafeVideoQueueArt(local), local);
    }
};

} // namespace orvia::test

using orvia::test::PlayableQueueHelpersTest;
// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(PlayableQueueHelpersTest)
#include "playable_queue_helpers_test.moc"
