/*
 * Stands the home page up with a seeded social feed, then lets a test load it, switch tabs and
 * count what it asked of the cloud. The constructor seeds the posts and wires the screens to the
 * rig's own members; load() then puts the page in a window, and view() or showFeed() work on that
 * loaded page. One completer holds back the filter's choices, so the test decides when the feed
 * can first ask for posts. The screens and the picture server keep pointers into the rig, which
 * makes the order of its members part of its contract.
 */
#pragma once

#include "core/busy_controller.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "fakes/test_http_server.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/home/bloc/home_view.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "social/social_rig.h"
#include "temp_preferences.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

namespace orvia::test::social_feed_page {

using namespace Qt::Literals::StringLiterals;

// The cards' pictures: a JPEG of the size its path asks for ("/640x480.jpg"), each size made
// once (the server answers on the thread that draws the page, so its own work stays small).
class PictureAnswers
{
public:
    void answer(const std::shared_ptr<TestHttpExchange> &exchange)
    {
        const QString path = exchange->request().path;
        // "/640x480.jpg" loses its slash and its last four characters, and "640x480" splits into
        // 640 and 480. A missing or non-numeric part reads as 0 and ends in the 404 below.
        const QStringList size = path.mid(1).chopped(4).split(u'x');
        const int width = size.value(0).toInt();
        const int height = size.value(1).toInt();
        // A side of exactly 2000 is still drawn; the bound keeps one request from asking for a
        // huge image.
        if (width <= 0 || height <= 0 || width > 2000 || height > 2000) {
            exchange->respond(404);
            return;
        }
        // A new path inserts an empty entry, which the next line takes as "not made yet". The
        // buffer then writes straight into that entry. The hue comes from the size, so 800x800
        // (1600 % 360 = 160) and 600x900 (60) look different.
        QByteArray &bytes = m_made[path];
        if (bytes.isEmpty()) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((width + height) % 360, 120, 200));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", 85);
        }
        exchange->respond(200, bytes, {{"Content-Type", "image/jpeg"}});
    }

private:
    QHash<QString, QByteArray> m_made;
};

// Several fields follow from the id: post 12 gets member 32, is liked because 12 is even, and
// shows 1012 likes. The first reply carries markup characters for the escaping test, and the
// second is deleted and has no text.
inline Json post(
    qint64 id, const QString &title, QStringList pictures, const char *mediaType = "MUSIC")
{
    Json images = Json::array();
    for (const QString &url : pictures)
        images.push_back(Json{{"url", toStd(url)}});
    return Json{{"id", id}, {"member", Json{{"id", 30 + id % 5}, {"name", "Mina"}}},
        {"title", toStd(title)},
        {"contents",
            "Played the whole album on a rainy evening. The third track, again and again."},
        {"images", images}, {"mediaType", mediaType}, {"registDatetime", "2026-12-20 19:42:00"},
        {"thumbup", id % 2 == 0}, {"thumbupCount", 1000 + id}, {"replyCount", 3},
        {"tags", Json::array({"rain", "jazz"})},
        {"replies",
            Json::array({Json{{"replyId", 1}, {"memberId", 4}, {"memberName", "Jun"},
                             {"contents", "<b>not bold</b> & plain"}},
                Json{{"replyId", 2}, {"memberId", 0}, {"memberName", "Guest"},
                    {"deleted", true}}})}};
}

// The home page with its social feed tab over the fake cloud, pictures from a loopback image
// server, the media filter's choices held until the test hands them over.
struct FeedPageRig
{
    // `generated` posts of one to ten pictures each; none: three posts (three pictures, none,
    // one; the second of the media type "TIDAL").
    explicit FeedPageRig(int generated = 0) : identity({.memberId = u"105"_s})
    {
        pictures.setFallback(
            [this](const std::shared_ptr<TestHttpExchange> &exchange) { made.answer(exchange); });
        // The base URL becomes part of each picture's address, so it is read once the server is
        // listening.
        pictures.listen();
        images.install(screen.engine);
        const QString base = pictures.baseUrl();
        FakeCloud &cloud = social.net.cloud;
        if (generated > 0) {
            for (int i = 0; i < generated; ++i) {
                QStringList urls;
                // Post 0 has one picture (400x400); post 9 has ten, from 409x400 to 409x733. The
                // largest possible, 699x733, stays within what PictureAnswers accepts.
                for (int picture = 0; picture <= i % 10; ++picture)
                    urls.append(base + u'/' + QString::number(400 + i % 300) + u'x'
                        + QString::number(400 + picture * 37) + u".jpg"_s);
                // Ids fall from 100000, so the list starts with the highest id, as the three fixed
                // posts do.
                cloud.feedPosts().push_back(
                    post(100'000 - i, u"Post "_s + QString::number(i), urls));
            }
        } else {
            cloud.feedPosts().push_back(post(12, u"Blue Hours"_s,
                {base + u"/800x800.jpg"_s, base + u"/1200x800.jpg"_s, base + u"/600x900.jpg"_s}));
            cloud.feedPosts().push_back(post(11, u"Harbour evenings"_s, {}, "TIDAL"));
            cloud.feedPosts().push_back(post(10, u"Paper Lanterns"_s, {base + u"/900x900.jpg"_s}));
        }
        screens = std::make_unique<HomeScreens>(
            HomeScreens::Inputs{.preferences = &preferences.prefs(),
                .events = &events,
                .session = &session,
                .identity = &identity,
                .makeGenreFilter =
                    [this](QObject *) {
                        return std::make_unique<GenreFilterBloc>(
                            GenreFilterBloc::Inputs{.loadGenres = [this] { return choices(); },
                                .filterKey = u"orviaHome"_s,
                                .preferences = &preferences.prefs(),
                                .events = &events});
                    },
                .socialFeedTab = QUrl(u"qrc:/Orvia/Features/Home/SocialFeedView.qml"_s),
                .socialFeed = {.feed = &social.feed,
                    .clock = &social.clock,
                    .ensureServiceLoggedIn =
                        [this](QString mediaType) {
                            // Noted before the refusal, so `opened` grows with each attempt
                            // although no page follows.
                            opened.append(mediaType);
                            return refuse();
                        },
                    .busy = &busy,
                    .deviceErrorCovers = [this] { return deviceErrorCovers; }}},
            nullptr);
    }
    ~FeedPageRig()
    {
        // A test may end with choices() still suspended; completing here lets it finish while the
        // rig exists. Tests that already completed it come through here too.
        choicesReady.safeComplete(true);
        // The page goes before the objects it shows. The wait further down has a condition that
        // never holds, so it uses its whole 300 ms.
        screen.root.reset();
        QmlScreenFixture::settle();
        // The reads the page started (counts, marks) end before the cloud's client goes.
        waitForFake([] { return false; }, std::chrono::milliseconds(300));
    }

    // The sign-in check a post's opening begins with: counted, and refused (the rig has no
    // pages to open).
    static QCoro::Task<bool> refuse() { co_return false; }

    QCoro::Task<QList<QVariantMap>> choices()
    {
        // The copy lives in the coroutine's frame, and nothing after the await touches the rig.
        const Completer<bool> ready = choicesReady;
        co_await ready.future();
        co_return QList<QVariantMap>{{{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"Music"_s}},
            {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"TIDAL"_s}}};
    }
    bool load(QSize size)
    {
        return screen.loadScreenPage(appScreenPages({.homeScreens = screens.get()}),
            u"HomeScreen"_s,
            {{u"screen"_s, u"HomeScreen"_s}, {u"route"_s, u"/home"_s}, {u"location"_s, u"/home"_s},
                {u"parametersText"_s, QString()}},
            size);
    }
    // Null until a loaded page has its "homeView" item, so callers check it first.
    [[nodiscard]] HomeViewController *view() const
    {
        QQuickItem *shown = screen.find(u"homeView"_s);
        return shown ? shown->property("view").value<HomeViewController *>() : nullptr;
    }
    bool until(const std::function<bool()> &done)
    {
        // Events are settled before each check, so `done` sees bindings and items up to date.
        // False means the budget ran out.
        return waitForFake(
            [&] {
                QmlScreenFixture::settle();
                return done();
            },
            scaledBudget(std::chrono::seconds(20)));
    }
    // Counts first loads, further pages and refreshes alike since the rig began, so tests compare
    // it with an earlier reading.
    [[nodiscard]] int pagesAsked() const
    {
        return int(social.sentTo(u"/member/feed/filteredByLanguage/with-top-reply"_s).size());
    }
    [[nodiscard]] int marks() const
    {
        int count = 0;
        for (const TestHttpRequest &request : social.net.cloud.requests())
            count += request.path.endsWith(u"/markLast"_s) ? 1 : 0;
        return count;
    }
    // Shows the social tab once it lists `count` posts.
    bool showFeed(int count = 3)
    {
        HomeViewController *home = view();
        if (!home)
            return false;
        // The tab is chosen before the choices are released, so a first load held back by the
        // filter starts with the feed already in view. `count` is what the list holds after that
        // load: with 40 generated posts the tests pass 20, one page.
        home->selectTab(1);
        choicesReady.safeComplete(true);
        return until([&] {
            QQuickItem *list = screen.find(u"socialFeedList"_s);
            return list && list->property("count").toInt() == count && list->isVisible();
        });
    }

    // Declared before `pictures`, whose fallback calls into it, so it outlives the server.
    PictureAnswers made;
    // Its clock drives the image pipeline and the busy controller, so it has to be constructed
    // before both.
    social::SocialRig social;
    QTemporaryDir imageFolder;
    OrviaImagePipeline images{social.clock, imageFolder.path()};
    QmlScreenFixture screen{u"social_feed_"_s};
    TestHttpServer pictures;
    TempPreferences preferences;
    EventController events;
    DeviceSessionController session;
    OrviaAuthIdentity identity;
    BusyController busy{social.clock};
    // Whether the device error page covers the app.
    bool deviceErrorCovers = false;
    Completer<bool> choicesReady;
    // The media types of the posts asked to open, in order.
    QStringList opened;
    // Last, so it is destroyed first, while the members whose addresses it was given still exist.
    std::unique_ptr<HomeScreens> screens;
};

} // namespace orvia::test::social_feed_page
