/*
 * Builds the album item, the feed post and the cloud record that the compose tests start from, and
 * wires the compose page's services to answers a test sets in plain fields. A test sets the
 * answers, takes inputs from `newPost` or `edit`, and gives them to a holder directly or to
 * `view`. What the page then does comes back through the same rig: counted questions, recorded
 * searches, the toast, post events and the close answer. The service lambdas and the close
 * callback point into the rig, so it must outlive what is made from it.
 */
#pragma once

#include "core/busy_controller.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "real_time_wait.h"
#include "social/social_rig.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace orvia::test::feed_compose {

using namespace Qt::Literals::StringLiterals;

using social::SocialRig;

// An empty `cover` becomes no image address at all, not an empty one, which is how a test gets an
// item without a picture.
inline ContentItem albumOf(const QString &cover = u"https://covers.invalid/blue.jpg"_s,
    const QString &subtitle = u"Joni Mitchell"_s)
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = u"58990486"_s,
        .title = u"Blue"_s,
        .subtitle = subtitle,
        .imageUrl = cover.isEmpty() ? std::nullopt : std::optional(cover),
        .raw = Json{{"source", "TIDAL"}, {"id", 58990486}}};
}

inline SocialFeedPost postOf(qint64 id, QStringList urls, const QString &share = u"ALL"_s)
{
    SocialFeedPost post{.id = id,
        .title = u"Night drive"_s,
        .contents = u"For the long road home"_s,
        .mediaType = u"TIDAL"_s,
        .tags = {u"pop"_s, u"Rock"_s},
        .targetClientKey = u"58990486"_s,
        .dataType = u"EXTERNAL_ALBUM"_s,
        .shareType = share};
    for (const QString &url : urls)
        post.images.append({.url = url});
    return post;
}

// The cloud's record of `post`, so that an edit changes it there.
inline Json recordOf(const SocialFeedPost &post)
{
    Json images = Json::array();
    for (const SocialFeedImage &image : post.images)
        images.push_back(Json{{"url", toStd(image.url)}});
    // The tags, the target key and the data type are left out, so a test cannot read them back
    // from this record.
    return Json{{"id", post.id}, {"title", toStd(post.title)}, {"contents", toStd(post.contents)},
        {"images", images}, {"mediaType", toStd(post.mediaType)},
        {"shareType", toStd(post.shareType)}};
}

// The compose page's holder and view over the fake cloud (signed in as its member), with a
// gallery that answers what a test puts in `galleryPath` and answers for the image source
// question and the picture search that a test sets.
struct ComposeRig
{
    ComposeRig()
    {
        // The lambdas read the answer fields when they are called, so a test may set an answer
        // after building the rig or the view, as long as it does so before the step that asks.
        services = FeedComposeServices{.toasts = &toasts,
            .busy = &busy,
            .events = &events,
            .dialogs = &dialogs,
            .pickGallery = [this] { return picked(galleryPath); },
            .askImageSource =
                [this] {
                    ++sourceQuestions;
                    return answered(sourceAnswer);
                },
            .searchImages =
                [this](int, int max, QString query) {
                    // The limit and the query are noted before the answer is given, so a test can
                    // check what was asked even when the answer is a cancelled search.
                    searchesAsked.append({max, query});
                    return chosen(searchAnswer);
                }};
        posted = events.subscribe<FeedPostChangedEvent>(
            [this](const FeedPostChangedEvent &) { ++postChanges; });
    }

    // The answer is taken by value so that the coroutine frame owns a copy; a later change of the
    // rig's field does not reach a task already made.
    static QCoro::Task<std::optional<QString>> picked(std::optional<QString> path)
    {
        co_return path;
    }
    static QCoro::Task<std::optional<QString>> answered(std::optional<QString> source)
    {
        co_return source;
    }
    static QCoro::Task<std::optional<QStringList>> chosen(std::optional<QStringList> urls)
    {
        co_return urls;
    }

    [[nodiscard]] FakeCloud &cloud() { return social.net.cloud; }
    [[nodiscard]] FeedComposeBloc::Inputs newPost(
        const ContentItem &item = albumOf(), bool hasTracks = true)
    {
        return {.interceptor = social.feed,
            .item = item,
            .mediaType = u"TIDAL"_s,
            .hasTracks = hasTracks,
            .pickGallery = services.pickGallery};
    }
    [[nodiscard]] FeedComposeBloc::Inputs edit(const SocialFeedPost &post)
    {
        return {.interceptor = social.feed,
            .post = post,
            .hasTracks = true,
            .pickGallery = services.pickGallery};
    }
    std::unique_ptr<PcFeedComposeView> view(FeedComposeBloc::Inputs inputs)
    {
        return std::make_unique<PcFeedComposeView>(
            std::move(inputs), services, 7, [this](bool saved) { closed = saved; });
    }
    // A picture file of the gallery, `width` × `height`.
    QString pictureFile(const QString &name, int width = 40, int height = 30)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x80, 0xC0));
        const QString path = folder.filePath(name);
        // The format is named outright, so the file holds PNG data whatever suffix `name` has.
        image.save(path, "PNG");
        return path;
    }
    QString textFile(const QString &name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture");
        return path;
    }
    template<typename T>
    std::optional<T> await(QCoro::Task<T> task)
    {
        return social::run(std::move(task));
    }
    bool waitUntil(const std::function<bool()> &done) { return waitForFake(done); }
    [[nodiscard]] QString toast() const { return toasts.message(); }

    // Declared first because the toasts and the busy controller are built from its clock. Members
    // are destroyed in reverse, so this one goes last, after all that uses it.
    SocialRig social;
    EventController events;
    ToastBloc toasts{social.clock};
    BusyController busy{social.clock};
    DialogService dialogs;
    QTemporaryDir folder;
    std::optional<QString> galleryPath;
    std::optional<QString> sourceAnswer;
    std::optional<QStringList> searchAnswer;
    int sourceQuestions = 0;
    QList<std::pair<int, QString>> searchesAsked;
    FeedComposeServices services;
    EventSubscription posted;
    int postChanges = 0;
    // Empty until a view calls its close callback, then whether it closed with a save; a test can
    // so tell a page still open from one closed without saving.
    std::optional<bool> closed;
};

} // namespace orvia::test::feed_compose
