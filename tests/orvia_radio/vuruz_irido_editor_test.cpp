/*
 * Drives the channel edit controller through a real bloc, with a fake cloud behind it and a
 * loopback https host serving the pictures. The Editor fixture wires these together: the
 * controller saves through the rig's bloc, reports to the fixture's toasts and calls back into a
 * counter when it wants to close. Tests that need a save in mid-flight hold back a radio page on
 * the cloud, act, and then release it. Results are read from the requests the cloud received, the
 * toast message and the close counter.
 */
#include "fakes/fake_service_host.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "test_registry.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/meta_artwork_download.h"
#include "vuruz_irido_screen_rig.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using vuruz_irido_rig::Rig;

namespace {
namespace ORVIA_UNIT {

// Gives the same picture on each call, which lets a test compare an upload with what the host
// served.
QByteArray pngPicture()
{
    QImage image(QSize(24, 24), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage writes into an open device, so the buffer is opened for writing first; the encoded
    // bytes land in the array it points to.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An https host on loopback: "/pic.png" a picture, "/text" bytes that are none.
struct PictureHost
{
    PictureHost()
    {
        started = host.start();
        host.route(
            "GET", u"/pic.png"_s, [](const FakeServiceHost::Exchange &exchange, const auto &) {
                exchange->respond(200, pngPicture(), {{"Content-Type", "image/png"}});
            });
        // The header claims a PNG although the body is HTML, so only decoding the bytes can reveal
        // that this is no picture.
        host.route("GET", u"/text"_s, [](const FakeServiceHost::Exchange &exchange, const auto &) {
            exchange->respond(200, "<html>no picture</html>", {{"Content-Type", "image/png"}});
        });
        // The host's certificate is issued by its own authority. Without that authority in the
        // configuration the TLS handshake would fail, and the picture row would fail for the wrong
        // reason.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(host.caCertificate());
        download = std::make_unique<SearchedArtworkDownload>(config);
    }

    // Declared before the download, so it is destroyed after it and outlives a transfer still
    // using it.
    FakeServiceHost host{u"Pictures"_s};
    bool started = false;
    std::unique_ptr<SearchedArtworkDownload> download;
};

// Takes the address by value because a coroutine copies its parameters into its frame; a reference
// could dangle once the caller has gone on. The lambda that calls it is no coroutine itself, so
// its captures are not needed after the call.
QCoro::Task<QStringList> chosenPicture(QString address)
{
    co_return QStringList{address};
}

// Holds all the controller points to. The callbacks capture this, so an Editor has to stay where
// it was constructed.
struct Editor
{
    explicit Editor(std::optional<RadioChannel> editing = std::nullopt)
    {
        // Covers the rig only; whether the picture host started is kept in pictures.started.
        started = r.started;
        auto *made = new VuruzIridoChannelEditController({.bloc = QPointer(r.bloc.get()),
            .editing = std::move(editing),
            .services = {.toasts = &toasts,
                .busy = &r.busy,
                .download = [this] { return pictures.download.get(); },
                .searchImages = [this](QString, int) { return chosenPicture(searchAnswer); }},
            .close = [this] { ++closed; }});
        controller.reset(made);
    }

    // The list is read from the same path with GET, so requests are told apart by method: POST or
    // PUT counts as one save.
    int saves() const
    {
        int count = 0;
        for (const TestHttpRequest &request : r.radio(u"/my/channel"_s))
            count += request.method == "POST" || request.method == "PUT";
        return count;
    }

    // Members are destroyed in reverse order, so the rig goes last, after the toasts that were
    // built on its clock.
    Rig r;
    FakeClock &clock = r.clock;
    ToastBloc toasts{r.clock};
    PictureHost pictures;
    QString searchAnswer;
    int closed = 0;
    bool started = false;
    // Stays last so that it is destroyed first, while the toasts, pictures and bloc it uses still
    // exist. A test resets it to stand for a closed page.
    std::unique_ptr<VuruzIridoChannelEditController> controller;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The channel editor against the radio cloud on the fake cloud: what a save sends, when the
// editor closes, and which searched pictures it takes.
class VuruzIridoEditorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Done pressed twice while the first save runs sends one save; success closes.
    void doneTwiceSendsOneSave()
    {
        Editor e;
        QVERIFY(e.started);
        QVERIFY(e.r.fetch());
        e.controller->setName(u"  My Jazz "_s);
        e.controller->setUrl(u"https://stream.invalid/jazz"_s);
        // Set after the fetch, whose own read of this path would otherwise be the one held back.
        // From here the save cannot finish until the release.
        e.r.cloud.holdRadioPages(u"/radio/v2/my/channel"_s);
        QCoro::Task<bool> first = e.controller->save();
        // Makes sure the first save is under way before Done is pressed again; the second call
        // then answers false at once, without waiting for the first.
        QVERIFY(waitForFake([&] { return e.controller->saving(); }));
        QVERIFY(!QCoro::waitFor(e.controller->save()));
        QVERIFY(waitForFake([&] { return e.r.cloud.heldRadioPages() == 1; }));
        QCOMPARE(e.saves(), 1);
        QVERIFY(e.controller->saving());
        QCOMPARE(e.r.cloud.releaseRadioPages(), 1);
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(e.closed, 1);
        QCOMPARE(e.saves(), 1);
        Json saved;
        for (const TestHttpRequest &request : e.r.radio(u"/my/channel"_s)) {
            if (request.method == "POST")
                saved = request.json().value_or(Json());
        }
        // The spaces typed around the name are gone in what is sent.
        QCOMPARE(saved["radioChannel"].value("title", ""), "My Jazz");
        QVERIFY(!e.controller->saving());
    }

    // A save that the cloud refuses, or whose upload gives no file id, answers empty: the
    // editor stays open with its inputs and says so.
    void anEmptyAnswerKeepsTheEditorOpen_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("editing");
        QTest::addRow("save refused, new") << u"/radio/v2/my/channel"_s << false;
        QTest::addRow("upload without id, edit") << u"/radio/v2/my/file"_s << true;
    }
    void anEmptyAnswerKeepsTheEditorOpen()
    {
        QFETCH(QString, refused);
        QFETCH(bool, editing);
        // No genre, picture or file id is set, so the upload in the editing row comes from the
        // picture chosen in the test alone.
        RadioChannel stored;
        stored.channelId = 1000;
        stored.title = u"Own 0"_s;
        stored.url = u"https://stream.invalid/own/0"_s;
        Editor e(editing ? std::optional(stored) : std::nullopt);
        QVERIFY(e.started);
        QVERIFY(e.r.fetch());
        if (!editing) {
            e.controller->setName(u"Fresh"_s);
            e.controller->setUrl(u"mms://stream.invalid/fresh"_s);
        }
        // Both answers come with HTTP status 200. The save is refused by the code in the body,
        // while the upload reports success but has no id in its file object.
        e.r.cloud.answerJson(refused == u"/radio/v2/my/file"_s ? "POST" : "POST", refused, 200,
            refused == u"/radio/v2/my/file"_s ? Json{{"code", "200"}, {"file", Json::object()}}
                                              : Json{{"code", "500"}});
        // A save uploads only when there is a new picture, so one is taken here to reach the
        // failing upload. Going through the default first also shows that it clears the picture
        // shown.
        if (editing) {
            e.controller->takeDefaultPicture();
            QCOMPARE(e.controller->pictureSource(), QString());
            e.searchAnswer = e.pictures.host.origin() + u"/pic.png"_s;
            QCoro::waitFor(e.controller->takeSearchedPicture());
        }
        QVERIFY(!QCoro::waitFor(e.controller->save()));
        QCOMPARE(e.closed, 0);
        QCOMPARE(e.toasts.message(), editing ? u"radio_edit_channel"_s : u"radio_add_channel"_s);
        // The name is unchanged in both rows: the stored one when editing, the typed one when new.
        QCOMPARE(e.controller->name(), editing ? u"Own 0"_s : u"Fresh"_s);
        QVERIFY(!e.controller->saving());
    }

    // Input that fails the checks sends nothing.
    void badInputSendsNothing()
    {
        Editor e;
        QVERIFY(e.started);
        e.controller->setName(u"   "_s);
        e.controller->setUrl(u"https://stream.invalid"_s);
        QVERIFY(!QCoro::waitFor(e.controller->save()));
        QCOMPARE(e.toasts.message(), u"my_radio_channel_add_empty_fail"_s);
        e.controller->setName(u"Jazz"_s);
        e.controller->setUrl(u"HTTPS://stream.invalid"_s);
        QVERIFY(!QCoro::waitFor(e.controller->save()));
        QCOMPARE(e.toasts.message(), u"radio_invaild_url_address"_s);
        // Checked once at the end, so it covers both attempts: the blank name and the capital
        // scheme.
        QCOMPARE(e.saves(), 0);
    }

    // A searched picture is taken only from https and only when it decodes; it is uploaded
    // re-encoded. Anything else says so and changes nothing.
    void aSearchedPictureIsTakenOnlyWhenSafe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("taken");
        QTest::addRow("a picture over https") << u"/pic.png"_s << true << true;
        QTest::addRow("over http") << u"/pic.png"_s << false << false;
        QTest::addRow("no picture") << u"/text"_s << true << false;
    }
    void aSearchedPictureIsTakenOnlyWhenSafe()
    {
        QFETCH(QString, path);
        QFETCH(bool, https);
        QFETCH(bool, taken);
        Editor e;
        QVERIFY(e.started && e.pictures.started);
        // Only the scheme is changed for the http row; host, port and path still name the picture,
        // so the refusal is due to the scheme.
        QUrl address(e.pictures.host.origin() + path);
        if (!https)
            address.setScheme(u"http"_s);
        e.searchAnswer = address.toString();
        QCoro::waitFor(e.controller->takeSearchedPicture());
        // A taken picture is shown from a data address that holds its bytes, not from the address
        // it was found at.
        QCOMPARE(e.controller->pictureSource().startsWith(u"data:"_s), taken);
        QCOMPARE(e.toasts.message(), taken ? QString() : u"radio_channel_image_download_fail"_s);
        if (!taken)
            return;
        // Name and address are filled in because the save checks them before anything is sent.
        e.controller->setName(u"Pic"_s);
        e.controller->setUrl(u"https://stream.invalid/pic"_s);
        QVERIFY(QCoro::waitFor(e.controller->save()));
        const QList<TestHttpRequest> uploads = e.r.radio(u"/my/file"_s);
        QCOMPARE(uploads.size(), 1);
        // The exact bytes the host served must not appear anywhere in the upload, which shows that
        // the picture was encoded anew.
        QVERIFY(!uploads.first().body.contains(pngPicture()));
    }

    // The editor page, new and editing a channel with its genre.
    void theEditorPages_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addRow("new") << false;
        QTest::addRow("editing") << true;
    }
    void theEditorPages()
    {
        QFETCH(bool, editing);
        RadioChannel stored;
        stored.channelId = 1000;
        stored.title = u"Own Jazz"_s;
        stored.url = u"https://stream.invalid/own/jazz"_s;
        // The genre needs both an id and a name to show up as chosen in the editor.
        stored.genreId = 3;
        stored.genres = {u"Jazz"_s};
        Editor e(editing ? std::optional(stored) : std::nullopt);
        QVERIFY(e.started);
        // Declared after the editor, so the page is torn down before the controller it is bound
        // to.
        QmlScreenFixture screen{u"vuruz_irido_"_s, e.r.clock};
        const QHash<QString, UrlRouter::ScreenPage> pages{{u"Editor"_s,
            {u"qrc:/Orvia/Features/OrviaRadio/VuruzIridoChannelEditScreen.qml"_s, {}}}};
        QVERIFY(screen.loadScreenPage(pages, u"Editor"_s,
            {{u"controller"_s, QVariant::fromValue<QObject *>(e.controller.get())}}, {1280, 860}));
        QmlScreenFixture::settle();
        const QStringList texts = screen.visibleTexts();
        // The list is searched for a whole text equal to "Jazz", so the channel title "Own Jazz"
        // does not match and only the genre can satisfy it.
        QCOMPARE(texts.contains(u"Jazz"_s), editing);
        screen.grab(editing ? u"editor_editing"_s : u"editor_new"_s);
    }

    // A page closed while its save runs is not touched by the late answer.
    void aClosedEditorIgnoresTheLateAnswer()
    {
        Editor e;
        QVERIFY(e.started);
        QVERIFY(e.r.fetch());
        e.controller->setName(u"Late"_s);
        e.controller->setUrl(u"https://stream.invalid/late"_s);
        e.r.cloud.holdRadioPages(u"/radio/v2/my/channel"_s);
        QCoro::Task<bool> pending = e.controller->save();
        QVERIFY(waitForFake([&] { return e.r.cloud.heldRadioPages() == 1; }));
        // Destroys the controller while its save is still suspended; the pending task is kept so
        // that the answer has something to come back to.
        e.controller.reset();
        e.r.cloud.releaseRadioPages();
        // Three requests on this path are the fetch's read, the save and the read of the list
        // after it. Waiting for them matters: without it the checks below would pass before the
        // answer had arrived.
        QVERIFY(waitForFake([&] { return e.r.radio(u"/my/channel"_s).size() >= 3; }));
        QCOMPARE(e.closed, 0);
        QCOMPARE(e.toasts.message(), QString());
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoEditorTest;
ORVIA_TEST(VuruzIridoEditorTest)

#include "vuruz_irido_editor_test.moc"
