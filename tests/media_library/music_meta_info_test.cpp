/*
 * Checks the tag editor's rules, its view and the picture download against local fakes. The table
 * tests pass hand-built ContentItem values straight to music_meta_rules. The view tests go through
 * toggleEditOrSave, where the first call begins editing and the second saves, and they catch the
 * outcome in the close callback. Picture tests start an ArtHost and give its TLS configuration to
 * SearchedArtworkDownload, so fetches use real connections. The last test joins these parts: typed
 * text and a fetched picture become a save request, which the library's use case turns into the
 * write that the fake streamer receives.
 */
#include "fake_clock.h"
#include "fakes/fake_service_host.h"
#include "music_library_rig.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_view.h"
#include "real_time_wait.h"
#include "services_streamer/streamer_test_support.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace streamer_test_support;
using Field = music_meta_rules::MetaField;

// The default title and subtitle are the fallback texts the tables expect when raw carries no
// title or artist tag. Changing them here means changing the expected rows too.
ContentItem itemOf(ContentItemKind kind, Json raw, const QString &title = u"Item title"_s,
    const QString &subtitle = u"Item artist"_s)
{
    return ContentItem{
        .kind = kind, .id = u"id-1"_s, .title = title, .subtitle = subtitle, .raw = std::move(raw)};
}

// The size is the part that matters: a test can decode the picture again after it was converted
// and recognise it by its dimensions, whatever the format has become.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An https host serving pictures: "/art.png" a picture, "/text" no picture, "/big" a large
// body, "/slow" never an answer.
struct ArtHost
{
    ArtHost()
    {
        started = host.start();
        host.route(
            "GET", u"/art.png"_s, [](const FakeServiceHost::Exchange &exchange, const auto &) {
                exchange->respond(200, pngOf({40, 30}), {{"Content-Type", "image/png"}});
            });
        // The body is HTML but the header still claims image/png, so a refusal here has to come
        // from looking at the bytes and not from the declared type.
        host.route("GET", u"/text"_s, [](const FakeServiceHost::Exchange &exchange, const auto &) {
            exchange->respond(200, "<html>not a picture</html>", {{"Content-Type", "image/png"}});
        });
        host.route("GET", u"/big"_s, [](const FakeServiceHost::Exchange &exchange, const auto &) {
            // 64 * 1024 is 65536 bytes, four times the 16384 byte limit that the table test sets.
            exchange->respond(200, QByteArray(64 * 1024, 'x'), {{"Content-Type", "image/png"}});
        });
        // The exchange is stored and not answered, so the request stays open and only the
        // download's own time limit can end it.
        host.route("GET", u"/slow"_s,
            [this](const FakeServiceHost::Exchange &exchange, const auto &) { held = exchange; });
        // The host's certificate authority is added to a copy of the default configuration.
        // Downloads given this copy accept the host, while the process-wide default stays as it
        // was.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(host.caCertificate());
        tls = config;
    }

    [[nodiscard]] QUrl url(const QString &path) const { return QUrl(host.origin() + path); }

    FakeServiceHost host{u"Pictures"_s};
    bool started = false;
    QSslConfiguration tls;
    // Declared after host, so a held exchange is released before the host itself is destroyed.
    FakeServiceHost::Exchange held;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The library's tag editor: the fields it starts with, what can change, the genre list's
// place, the save request, and the safe fetch of a searched picture.
class MusicMetaInfoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each texts list has the order of the loop in the test: album, title, artist, genre,
    // composer. The lists are compared as a whole, so a value in the wrong position fails the row.
    void fieldsStartFromTheItem_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QStringList>("texts"); // album, title, artist, genre, composer

        // A track keeps the genre "Unknown" as it is, and the missing composer tag reads as
        // "Unknown" as well.
        QTest::addRow("a track without a composer")
            << itemOf(ContentItemKind::track,
                   Json{{"#abm", "Blue"}, {"#tit", "Song"}, {"#art", "Kim"}, {"#gne", "Unknown"}})
            << QStringList{u"Blue"_s, u"Song"_s, u"Kim"_s, u"Unknown"_s, u"Unknown"_s};
        // With only a genre tag present, the title and artist come from the item's title and
        // subtitle, while the album has no such fallback and stays empty.
        QTest::addRow("a video's unknown genre is ETC, no composer row but its text")
            << itemOf(ContentItemKind::video, Json{{"#gne", "Unknown"}})
            << QStringList{QString(), u"Item title"_s, u"Item artist"_s, u"ETC"_s, u"Unknown"_s};
        // The kind says track, yet the source "video" is enough for the video rule. The genre
        // comes from the #gnl list here, and " Unknown " still counts as unknown despite its
        // spaces.
        QTest::addRow("a library video named by its source")
            << itemOf(ContentItemKind::track,
                   Json{{"source", "video"}, {"#gnl", Json::array({" Unknown "})}})
            << QStringList{QString(), u"Item title"_s, u"Item artist"_s, u"ETC"_s, u"Unknown"_s};
        // "Blue" is the item's title and becomes the album text, while #aar takes precedence over
        // the subtitle. Of the two genres only the first, "Rock", is shown.
        QTest::addRow("an album: its own title, no track title, empty composer") << itemOf(
            ContentItemKind::album, Json{{"#aar", "Band"}, {"#gnl", Json::array({"Rock", "Pop"})}},
            u"Blue"_s) << QStringList{u"Blue"_s, QString(), u"Band"_s, u"Rock"_s, QString()};
        // The entry named " " is dropped, and the one without a name gives its title, so three
        // objects become "A, B". The composer keeps its surrounding spaces at this stage.
        QTest::addRow("artists as a list of objects, empty names left out")
            << itemOf(ContentItemKind::track,
                   Json{{"#art",
                            Json::array(
                                {Json{{"name", "A"}}, Json{{"name", " "}}, Json{{"title", "B"}}})},
                       {"#cps", " Bach "}})
            << QStringList{QString(), u"Item title"_s, u"A, B"_s, QString(), u" Bach "_s};
        // An empty #abm settles the album as empty, and the "album" key is not consulted after it.
        // A null #tit counts as absent and gives the item's title.
        QTest::addRow("an empty tag falls back; a null one too")
            << itemOf(ContentItemKind::track,
                   Json{{"#abm", ""}, {"album", "ignored"}, {"#tit", nullptr}})
            << QStringList{QString(), u"Item title"_s, u"Item artist"_s, QString(), u"Unknown"_s};
    }
    void fieldsStartFromTheItem()
    {
        QFETCH(ContentItem, item);
        QStringList texts;
        for (const Field field :
            {Field::album, Field::title, Field::artist, Field::genre, Field::composer})
            texts.append(music_meta_rules::initialText(item, field));
        QTEST(texts, "texts");
    }

    void whatCanChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QList<bool>>("fields"); // album, title, artist, genre, composer
        QTest::addColumn<bool>("artwork");
        const QList<bool> none{false, false, false, false, false};
        // Artwork does not follow the text fields: a track opens all five of them but not its
        // picture, while an album opens only album and artist and its picture too.
        QTest::addRow("viewing an album") << int(ContentItemKind::album) << false << none << false;
        QTest::addRow("editing an album") << int(ContentItemKind::album) << true
                                          << QList<bool>{true, false, true, false, false} << true;
        QTest::addRow("editing a track") << int(ContentItemKind::track) << true
                                         << QList<bool>{true, true, true, true, true} << false;
        QTest::addRow("editing an artist as an album")
            << int(ContentItemKind::artist) << true << QList<bool>{true, false, true, false, false}
            << true;
    }
    void whatCanChange()
    {
        QFETCH(int, kind);
        QFETCH(bool, editing);
        const ContentItem item = itemOf(ContentItemKind(kind), Json::object());
        QList<bool> fields;
        for (const Field field :
            {Field::album, Field::title, Field::artist, Field::genre, Field::composer})
            fields.append(music_meta_rules::fieldEditable(item, field, editing));
        QTEST(fields, "fields");
        QTEST(music_meta_rules::artworkEditable(item, editing), "artwork");
    }

    // With the row height of 40 used below, the first row gives a page bottom of 500 + 40 + 100 =
    // 640: 500 above beats 100 below, so the list opens upwards. Its height of 260 is the same
    // with 600 free below, so extra room does not make it taller. In the last row the 120 below
    // yields a list of 106, which leaves 14 free.
    void theGenreListOpensWhereThereIsRoom_data()
    {
        QTest::addColumn<qreal>("rowTop");
        QTest::addColumn<qreal>("below"); // from the row's bottom to the page's bottom
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("upwards");
        QTest::addColumn<qreal>("height");
        QTest::addRow("little room below, more above") << 500.0 << 100.0 << true << true << 260.0;
        QTest::addRow("too little room either way") << 40.0 << 30.0 << false << false << 0.0;
        QTest::addRow("room below") << 100.0 << 600.0 << true << false << 260.0;
        QTest::addRow("a short list below") << 20.0 << 120.0 << true << false << 106.0;
    }
    void theGenreListOpensWhereThereIsRoom()
    {
        QFETCH(qreal, rowTop);
        QFETCH(qreal, below);
        const qreal rowHeight = 40;
        const auto placement
            = music_meta_rules::genreListPlacement(rowTop, rowHeight, rowTop + rowHeight + below);
        QTEST(placement.has_value(), "opens");
        // Without a placement there is no direction or height to compare, so those two columns are
        // mere fillers in the row that does not open.
        if (placement) {
            QTEST(placement->upwards, "upwards");
            QTEST(placement->height, "height");
        }
    }

    void saveHandsBackTheTrimmedFields()
    {
        // Two levels are needed: the outer optional tells whether close was called at all, the
        // inner one whether it brought a request or, as after back, none.
        std::optional<std::optional<MusicMetaInfoSaveRequest>> closed;
        MusicMetaInfoView view(itemOf(ContentItemKind::video, Json{{"#abm", "Films"}}),
            {.close = [&closed](
                          std::optional<MusicMetaInfoSaveRequest> request) { closed = request; }});
        // Index 0 is the album and 2 the artist, in the order of the field enumeration. Text set
        // before editing begins must leave the field alone.
        view.setFieldText(0, u"ignored while viewing"_s);
        QCOMPARE(view.albumText(), u"Films"_s);
        view.toggleEditOrSave();
        QVERIFY(view.isEditing());
        // Entering edit mode must not close the editor; only the second toggle does.
        QVERIFY(!closed);
        view.setFieldText(0, u"  Holiday  "_s);
        view.setFieldText(2, u" Kim "_s);
        view.selectGenre(u"Movie/SF"_s);
        view.toggleEditOrSave();

        QVERIFY(closed && *closed);
        const MusicMetaInfoSaveRequest &request = **closed;
        QCOMPARE(request.album, u"Holiday"_s);
        QCOMPARE(request.artist, u"Kim"_s);
        // The title was not touched, so the request carries the text the field started with and
        // not an empty value.
        QCOMPARE(request.title, u"Item title"_s);
        QCOMPARE(request.genre, u"Movie/SF"_s);
        // No composer row for a video, but its text goes along.
        QCOMPARE(request.composer, u"Unknown"_s);
        QVERIFY(!request.artwork);

        // Clearing the earlier result makes sure that what is seen next comes from back, which
        // closes with an empty request.
        closed.reset();
        view.back();
        QVERIFY(closed && !*closed);
    }

    void aPickedPictureGoesWithTheSave()
    {
        std::optional<MusicMetaInfoSaveRequest> saved;
        MusicMetaInfoView view(itemOf(ContentItemKind::album, Json::object(), u"Blue"_s),
            {.close
                = [&saved](std::optional<MusicMetaInfoSaveRequest> request) { saved = request; }});
        view.toggleEditOrSave();
        QVERIFY(view.isArtworkEditable());
        // These bytes are not a decodable picture. They pass through unchanged, appearing base64
        // encoded in the preview address and raw in the save request.
        view.bloc()->blocToPickImage("jpeg-bytes");
        QVERIFY(view.pickedImageUrl().startsWith(u"data:image/jpeg;base64,"_s));
        view.toggleEditOrSave();
        QVERIFY(saved);
        QCOMPARE(saved->artwork, std::optional<QByteArray>("jpeg-bytes"));
    }

    void aSearchedPictureIsTakenOnlyWhenSafe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("taken");
        QTest::addRow("a picture over https") << u"/art.png"_s << true << true;
        QTest::addRow("the same picture over http") << u"/art.png"_s << false << false;
        QTest::addRow("bytes that are no picture") << u"/text"_s << true << false;
        QTest::addRow("more than the size limit") << u"/big"_s << true << false;
        QTest::addRow("no answer within the time limit") << u"/slow"_s << true << false;
    }
    void aSearchedPictureIsTakenOnlyWhenSafe()
    {
        QFETCH(QString, path);
        QFETCH(bool, https);
        ArtHost art;
        QVERIFY(art.started);
        // The short time limit keeps the "/slow" row quick, since that wait runs in real time. It
        // also bounds the other rows, whose answers have to arrive within 300 ms.
        SearchedArtworkDownload download(art.tls,
            SearchedArtworkLimits{
                .maxBytes = 16 * 1024, .timeout = std::chrono::milliseconds(300)});
        QUrl url = art.url(path);
        // Only the scheme changes; host and port stay those of the running server, so a request
        // that did go out would be aimed at it.
        if (!https)
            url.setScheme(u"http"_s);
        // Taken before the fetch, so the comparison below shows that a plain http address is
        // turned down before any request is made.
        const int before = int(art.host.requests().size());

        const auto fetched = run(download.fetch(url));
        // The outer value says that the task finished, the inner one whether it produced a
        // picture. A refused picture is a normal result with an empty inner value.
        QVERIFY(fetched.value);
        QTEST(fetched.value->has_value(), "taken");
        if (!https)
            QCOMPARE(int(art.host.requests().size()), before); // never asked
        if (fetched.value->has_value()) {
            // Written anew: a JPEG of the same picture, not the bytes served.
            const QByteArray &bytes = **fetched.value;
            // FF D8 are the bytes a JPEG starts with. The host served a PNG, so finding them
            // proves the conversion, and the 40 by 30 size ties the result to the served picture.
            QVERIFY(bytes.startsWith("\xFF\xD8"));
            QCOMPARE(QImage::fromData(bytes).size(), QSize(40, 30));
        }
    }

    void aFailedSearchedPictureKeepsTheArtworkAndSaysSo()
    {
        ArtHost art;
        QVERIFY(art.started);
        FakeClock clock;
        // The view gets plain pointers to the toasts and the download, so both are declared before
        // it and outlive it.
        ToastBloc toasts(clock);
        SearchedArtworkDownload download(art.tls);
        MusicMetaInfoView view(itemOf(ContentItemKind::album, Json::object(), u"Blue"_s),
            {.toasts = &toasts, .download = &download});
        view.toggleEditOrSave();

        // A picture that cannot be used is no failure of the task: it ends normally, leaves
        // pickedImage empty and reports through the toast.
        QVERIFY(!run(view.takeSearchedImage({art.url(u"/text"_s).toString()})).failed());
        QVERIFY(!view.bloc()->state().pickedImage);
        QCOMPARE(toasts.message(), u"radio_channel_image_download_fail"_s);

        // The same view then accepts a good picture, so an earlier refusal does not block the next
        // attempt.
        QVERIFY(!run(view.takeSearchedImage({art.url(u"/art.png"_s).toString()})).failed());
        QVERIFY(view.bloc()->state().pickedImage);
    }

    // What the editor hands back is what the library's use case writes to the streamer: the
    // edited tags, and the searched picture as the re-encoded one.
    void theSaveRequestReachesTheStreamer()
    {
        ArtHost art;
        QVERIFY(art.started);
        music_library_rig::LibraryRig library;
        QVERIFY(library.rig.started);
        SearchedArtworkDownload download(art.tls);
        std::optional<MusicMetaInfoSaveRequest> saved;
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"AQIDBA"_s,
            .title = u"Four Seasons"_s,
            .subtitle = u"Aria Quartet"_s,
            .raw = Json{{"#abi", "AQIDBA"}, {"#abm", "Four Seasons"}, {"#aar", "Aria Quartet"},
                {"source", "MUSIC"}}};
        MusicMetaInfoView view(album,
            {.download = &download,
                .close
                = [&saved](std::optional<MusicMetaInfoSaveRequest> request) { saved = request; }});
        view.toggleEditOrSave();
        // The spaces around "Seasons" are there to show that the trimmed text, not the typed one,
        // arrives in the streamer's request.
        view.setFieldText(int(Field::album), u" Seasons "_s);
        view.setFieldText(int(Field::artist), u"Aria"_s);
        QVERIFY(!run(view.takeSearchedImage({art.url(u"/art.png"_s).toString()})).failed());
        view.toggleEditOrSave();
        QVERIFY(saved && saved->artwork);

        // The original item goes along with the edit, and metaInfoEditOf turns the editor's
        // request into the form the use case takes.
        const auto done = run(library.content.submitMetaInfoEdit(album, metaInfoEditOf(*saved)));
        QVERIFY(done.value && *done.value);
        const auto write = library.rig.fake.lastRequestTo(u"/meta_info_set"_s);
        QVERIFY(write);
        const Json music = write->json().value_or(Json())["musicData"];
        QCOMPARE(QString::fromStdString(music.value("album", std::string())), u"Seasons"_s);
        QCOMPARE(QString::fromStdString(music.value("artist", std::string())), u"Aria"_s);
        // The fallback is false, so a body that lacks the flag fails here just like one that sets
        // it to false.
        QCOMPARE(music.value("isAlbumEdit", false), true);
        // The cover travels as a JSON array with one number per byte. Casting each to char
        // restores the bytes, so a leading 255, 216 becomes FF D8 again.
        QByteArray cover;
        for (const Json &value : music["artwork"])
            cover.append(char(value.get<int>()));
        QCOMPARE(QImage::fromData(cover).size(), QSize(40, 30));
        QVERIFY(cover.startsWith("\xFF\xD8"));
    }
};

} // namespace orvia::test

using orvia::test::MusicMetaInfoTest;
ORVIA_TEST(MusicMetaInfoTest)
#include "music_meta_info_test.moc"
