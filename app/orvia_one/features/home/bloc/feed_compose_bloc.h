#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_item.h"
#include "services/records/cloud_page_records.h"
#include "usecases/social_feed_use_cases.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

// One picture of the post being composed: `url` for a web picture (a search hit, the shared
// item's cover, one the edited post already had), `bytes` for a file from this computer.
struct ComposeImageEntry
{
    QString url = {};
    QByteArray bytes = {};
    FeedImageSource source = FeedImageSource::url;

    [[nodiscard]] FeedImageDraft draft() const
    {
        return {.url = url, .bytes = bytes, .source = source};
    }

    friend bool operator==(const ComposeImageEntry &, const ComposeImageEntry &) = default;
};

struct FeedComposeState
{
    // In display and upload order.
    QList<ComposeImageEntry> images = {};
    // "ALL" or "FRIEND".
    QString share = QStringLiteral("ALL");
    bool busy = false;
    // The shared item resolved to at least one playable entry; fixed for the holder's life.
    bool hasTracks = false;

    struct Patch
    {
        std::optional<QList<ComposeImageEntry>> images = {};
        std::optional<QString> share = {};
        std::optional<bool> busy = {};
    };

    [[nodiscard]] FeedComposeState copyWith(const Patch &p) const;

    friend bool operator==(const FeedComposeState &, const FeedComposeState &) = default;
};

// How a gallery pick ended.
enum class FeedGalleryPick {
    added,
    cancelled, // no file chosen, no room left, or the holder closed meanwhile
    unreadable, // the file could not be read as a picture: nothing was added
};

struct FeedComposePickGalleryImageEvent
{
    int remaining = 0;
    std::optional<Completer<FeedGalleryPick>> completer = {};
};
struct FeedComposeAddUrlImageEvent
{
    QString url = {};
};
struct FeedComposeRemoveImageEvent
{
    int index = -1;
};
struct FeedComposeSetShareEvent
{
    QString share = {};
};
struct FeedComposeSubmitEvent
{
    QString title = {};
    QString contents = {};
    QStringList tags = {};
    std::optional<Completer<FeedUploadOutcome>> completer = {};
};

// The compose page's pictures, share scope and submission, for a new post of a shared item or
// for the edit of a post of the member's own. Title, text and tags stay with the page's fields
// and come with the submit.
//
// A new post starts with the item's cover (when it has one) and the share "ALL"; an edit with
// the post's pictures in order and its share scope, where "PUBLIC" reads as "ALL" and a scope
// that is none of "ALL", "PUBLIC" or "FRIEND" stays narrow as "FRIEND" (never widened to the
// public). A submit is refused with `failed`, changing nothing, for a blank title or text, no
// picture, a submission still running, or a new post whose item has no tracks; otherwise it
// hands every picture, in order, to the use case (an edit's existing pictures again as
// addresses) and answers its outcome. A gallery file is read and checked on a worker thread.
class FeedComposeBloc : public ORVIA_BLOC(FeedComposeState)
{
    Q_OBJECT

public:
    // Answers the chosen file's path, nothing when cancelled.
    using GalleryPicker = std::function<QCoro::Task<std::optional<QString>>()>;

    struct Inputs
    {
        // Must outlive the holder.
        SocialFeedUseCases &interceptor;
        // Exactly one of `item` (a new post) and `post` (an edit) is given.
        std::optional<ContentItem> item = {};
        // The source tag the item is shared under ("TIDAL", "YOUTUBE", …); new posts only.
        QString mediaType = {};
        std::optional<SocialFeedPost> post = {};
        bool hasTracks = false;
        // Empty: gallery picks add nothing.
        GalleryPicker pickGallery = {};
    };

    explicit FeedComposeBloc(Inputs inputs, QObject *parent = nullptr);
    ~FeedComposeBloc() override;

    [[nodiscard]] bool isEdit() const { return m_in.post.has_value(); }
    [[nodiscard]] const Inputs &inputs() const { return m_in; }

    // The starting state for these inputs.
    [[nodiscard]] static FeedComposeState initialState(const Inputs &inputs);
    // A post's share scope as the page offers it: "ALL" or "FRIEND".
    [[nodiscard]] static QString normalisedShare(const std::optional<QString> &share);

    [[nodiscard]] QCoro::Task<FeedGalleryPick> blocToPickGalleryImage(int remaining);
    void blocToAddUrlImage(const QString &url);
    void blocToRemoveImage(int index);
    void blocToSetShare(const QString &share);
    [[nodiscard]] QCoro::Task<FeedUploadOutcome> blocToSubmit(
        QString contents, QStringList tags, QString title);

private:
    Q_DISABLE_COPY_MOVE(FeedComposeBloc)

    QCoro::Task<> onPickGallery(FeedComposePickGalleryImageEvent event, Emitter emitter);
    void onAddUrl(FeedComposeAddUrlImageEvent event, Emitter emitter);
    void onRemove(FeedComposeRemoveImageEvent event, Emitter emitter);
    void onSetShare(FeedComposeSetShareEvent event, Emitter emitter);
    QCoro::Task<> onSubmit(FeedComposeSubmitEvent event, Emitter emitter);
    QCoro::Task<FeedUploadOutcome> send(QString contents, QStringList tags, QString title);

    Inputs m_in;
};

} // namespace orvia
