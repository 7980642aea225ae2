/*
 * Stands between the compose page's QML and FeedComposeBloc. The three texts live in the view
 * alone and reach the bloc only when a save starts; pictures and share scope take the other way
 * round: a change is asked of the bloc and comes back through stateChanged into onBlocChanged,
 * which updates the rows and signals. Adding a picture and saving are detached coroutines that
 * hold a QPointer to the view and test it after a wait before they touch a member again.
 */
#include "orvia_one/features/home/bloc/feed_compose_view.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/tags.h"
#include "orvia_one/shared/feed/feed_upload_notice.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString sourceOf(const ComposeImageEntry &entry)
{
    // A gallery picture has no address, so its bytes travel inside the source itself. They are
    // encoded anew on each read of the role, and grow by a third: 3,000,000 bytes give 4,000,000
    // characters.
    if (entry.source == FeedImageSource::gallery)
        return u"data:image;base64,"_s + QString::fromLatin1(entry.bytes.toBase64());
    return entry.url;
}

QCoro::Task<FeedUploadOutcome> notSubmitted()
{
    // A coroutine although it waits for nothing: runSubmit's save needs a Task on both sides of
    // its conditional.
    co_return FeedUploadOutcome::failed;
}

} // namespace ORVIA_UNIT
} // namespace

int FeedComposeImageModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_images.size());
}

QVariant FeedComposeImageModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index past the end or of another model, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComposeImageEntry &entry = m_images.at(index.row());
    switch (role) {
    case SourceRole:
        return ORVIA_UNIT::sourceOf(entry);
    case IsGalleryRole:
        return entry.source == FeedImageSource::gallery;
    default:
        return {};
    }
}

QHash<int, QByteArray> FeedComposeImageModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{SourceRole, "source"}, {IsGalleryRole, "isGallery"}};
    return names;
}

void FeedComposeImageModel::setImages(const QList<ComposeImageEntry> &images)
{
    // The rows that changed lie between the common head and the common tail: pictures are
    // only ever appended or removed one at a time, so that is one insert or one remove.
    qsizetype head = 0;
    // Removing B from A, B, C gives head 1 and tail 1, so oldEnd is 2 and newEnd 1: row 1 is
    // removed and nothing inserted. Appending D to A, B, C gives head 3, tail 0 and one insert at
    // row 3.
    while (head < m_images.size() && head < images.size() && m_images.at(head) == images.at(head))
        ++head;
    qsizetype tail = 0;
    // The tail stops where the head ended, so no entry counts for both. With equal pictures A, A
    // reduced to A, head is 1 and tail must stay 0; counting the same A again would make oldEnd 1
    // and the removal would be missed.
    while (tail < m_images.size() - head && tail < images.size() - head
        && m_images.at(m_images.size() - 1 - tail) == images.at(images.size() - 1 - tail))
        ++tail;
    const qsizetype oldEnd = m_images.size() - tail;
    const qsizetype newEnd = images.size() - tail;
    if (oldEnd > head) {
        // Qt wants the last row inclusive, while oldEnd is one past it.
        beginRemoveRows({}, int(head), int(oldEnd) - 1);
        m_images.remove(head, oldEnd - head);
        endRemoveRows();
    }
    if (newEnd > head) {
        beginInsertRows({}, int(head), int(newEnd) - 1);
        // Opens the gap with empty entries in one step, then fills it; views read the rows only
        // after endInsertRows.
        m_images.insert(head, newEnd - head, ComposeImageEntry{});
        for (qsizetype at = head; at < newEnd; ++at)
            m_images[at] = images.at(at);
        endInsertRows();
    }
    // One signal after both steps, and none when the lists were equal.
    if (oldEnd > head || newEnd > head)
        Q_EMIT countChanged();
}

PcFeedComposeView::PcFeedComposeView(FeedComposeBloc::Inputs inputs,
    const FeedComposeServices &services, int pageKey, std::function<void(bool)> close,
    QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_bloc(std::make_unique<FeedComposeBloc>(std::move(inputs)))
    , m_pageKey(pageKey)
    , m_close(std::move(close))
    , m_images(new FeedComposeImageModel(this))
{
    // The parameter was moved into the bloc, so the inputs are read back from there.
    const FeedComposeBloc::Inputs &in = m_bloc->inputs();
    // A post takes precedence over an item; with neither, the fields start empty.
    if (in.post) {
        m_title = in.post->title;
        m_contents = in.post->contents;
        m_tags = tagsToInputString(in.post->tags);
    } else if (in.item) {
        m_title = in.item->title;
        m_contents = in.item->subtitle.isEmpty() ? in.item->title
                                                 : in.item->title + u"\n\n"_s + in.item->subtitle;
    }
    // The first share scope and pictures are taken over before the connection is made, so
    // onBlocChanged later compares against what the page already shows.
    m_share = m_bloc->state().share;
    m_images->setImages(m_bloc->state().images);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &PcFeedComposeView::onBlocChanged);
    // Comes last because it depends on the title and pictures set above.
    m_doneEnabled = doneEnabled();
}

PcFeedComposeView::~PcFeedComposeView()
{
    // After this the unique_ptr deletes the bloc, which also clears the QPointer held by a save
    // that has not started yet.
    m_bloc->close();
}

bool PcFeedComposeView::doneEnabled() const
{
    const FeedComposeState &state = m_bloc->state();
    // Worked out afresh on each call; m_doneEnabled only remembers the value last announced.
    return !m_title.trimmed().isEmpty() && !state.images.isEmpty() && !state.busy;
}

QString PcFeedComposeView::shareNoticeKey() const
{
    // Any scope other than FRIEND gets the public notice.
    return share() == "FRIEND"_L1 ? u"playlist_share_friend_notice"_s
                                  : u"playlist_share_public_notice"_s;
}

QStringList PcFeedComposeView::tagSuggestions()
{
    return suggestedGenreTags();
}

int PcFeedComposeView::remaining() const
{
    // With 7 pictures 3 are left. The result is not held at zero, which is why runAddImage tests
    // for zero or less.
    return MaxImages - int(m_bloc->state().images.size());
}

QString PcFeedComposeView::searchQuery() const
{
    const FeedComposeBloc::Inputs &in = m_bloc->inputs();
    if (in.post)
        return in.post->title;
    // An empty query opens the search page with its field free for typing.
    if (!in.item)
        return QString();
    return in.item->subtitle.isEmpty() ? in.item->title : in.item->subtitle;
}

void PcFeedComposeView::onBlocChanged()
{
    // Runs on every state change, whatever caused it; the diff in setImages and the comparison
    // below keep unchanged parts from signalling.
    const FeedComposeState &state = m_bloc->state();
    m_images->setImages(state.images);
    if (state.share != m_share) {
        m_share = state.share;
        Q_EMIT shareChanged();
    }
    // The pictures and the busy flag both count towards "done", so it is checked on each change.
    updateDone();
}

void PcFeedComposeView::updateDone()
{
    const bool enabled = doneEnabled();
    // Signals only when the value flips: typing the second letter of a title changes nothing here.
    if (enabled == m_doneEnabled)
        return;
    m_doneEnabled = enabled;
    Q_EMIT doneEnabledChanged();
}

void PcFeedComposeView::toastKey(const char *key) const
{
    if (m_services.toasts)
        m_services.toasts->show(qtTrId(key));
}

void PcFeedComposeView::editTitle(const QString &text)
{
    if (text == m_title)
        return;
    m_title = text;
    Q_EMIT fieldsChanged();
    updateDone();
}

void PcFeedComposeView::editContents(const QString &text)
{
    // The field has no length limit of its own: what goes beyond the limit is cut here, and
    // the field follows.
    const QString kept = text.left(ContentsMaxLength);
    // Comparing kept with m_contents alone is not enough. With 500 characters held, typing one
    // more leaves kept equal to m_contents but not to text; fieldsChanged must still go out, or
    // the field would go on showing 501.
    if (kept == m_contents && kept == text)
        return;
    m_contents = kept;
    Q_EMIT fieldsChanged();
}

void PcFeedComposeView::editTags(const QString &text)
{
    if (text == m_tags)
        return;
    m_tags = text;
    Q_EMIT fieldsChanged();
}

void PcFeedComposeView::submitTags()
{
    // Parsing and joining again gives the canonical form; editTags stays silent when the field
    // already had it.
    editTags(tagsToInputString(parseTags(m_tags)));
}

void PcFeedComposeView::tapTag(const QString &genre)
{
    const std::optional<QString> field = tagFieldWith(m_tags, genre);
    if (!field) {
        toastKey("playlist_tag_already_added");
        return;
    }
    editTags(*field);
}

void PcFeedComposeView::setShare(const QString &share)
{
    // m_share is left alone here: onBlocChanged sets it and signals once the bloc's state has
    // changed.
    m_bloc->blocToSetShare(share);
}

void PcFeedComposeView::removeImage(int index)
{
    // Checked before the bloc is asked, so the last picture never leaves the state this way.
    if (m_bloc->state().images.size() <= 1) {
        toastKey("feed_image_required");
        return;
    }
    m_bloc->blocToRemoveImage(index);
}

void PcFeedComposeView::addImage()
{
    detach(runAddImage(), u"feedCompose.addImage"_s);
}

QCoro::Task<> PcFeedComposeView::runAddImage()
{
    // Counted once, before the question is shown, and handed on as the upper limit for the gallery
    // or the search.
    const int left = remaining();
    if (left <= 0) {
        toastKey("profile_edit_photo_title");
        co_return;
    }
    if (!m_services.askImageSource)
        co_return;
    // The page can close while the question is open, and the view with it.
    QPointer self(this);
    QCoro::Task<std::optional<QString>> asking = m_services.askImageSource();
    const std::optional<QString> source = co_await std::move(asking);
    if (!self || !source)
        co_return;
    if (*source == "gallery"_L1) {
        QCoro::Task<> picking = pickGallery(left);
        co_await std::move(picking);
    } else if (*source == "url"_L1) {
        QCoro::Task<> searching = searchImages(left);
        co_await std::move(searching);
    }
}

QCoro::Task<> PcFeedComposeView::pickGallery(int remaining)
{
    QPointer self(this);
    QCoro::Task<FeedGalleryPick> picking = m_bloc->blocToPickGalleryImage(remaining);
    const FeedGalleryPick picked = co_await std::move(picking);
    if (self && picked == FeedGalleryPick::unreadable)
        toastKey("load_failed");
}

QCoro::Task<> PcFeedComposeView::searchImages(int remaining)
{
    if (!m_services.searchImages)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QStringList>> searching
        = m_services.searchImages(m_pageKey, remaining, searchQuery());
    const std::optional<QStringList> chosen = co_await std::move(searching);
    if (!self || !chosen)
        co_return;
    for (const QString &url : *chosen)
        m_bloc->blocToAddUrlImage(url);
}

void PcFeedComposeView::submit()
{
    detach(runSubmit(), u"feedCompose.submit"_s);
}

QCoro::Task<> PcFeedComposeView::runSubmit()
{
    // Tested again because QML can call submit at any time; while the state is busy a second save
    // is turned away here.
    if (!doneEnabled())
        co_return;
    // Must come before the tags are read below, so that the field shows the same tags as are sent.
    submitTags();
    const bool edit = isEdit();
    // Only a new post needs tracks; an edit goes through without them.
    if (!edit && !m_bloc->state().hasTracks) {
        toastKey("feed_track_count_error");
        co_return;
    }
    QPointer self(this);
    // Copies taken before the wait: typing during the save does not alter what is sent.
    const QString title = m_title;
    const QString contents = m_contents;
    const QStringList tags = parseTags(m_tags);
    // The busy controller is handed the save to run, so the lambda guards the bloc by itself
    // instead of capturing the view.
    QPointer<FeedComposeBloc> bloc(m_bloc.get());
    auto save = [bloc, title, contents, tags]() -> QCoro::Task<FeedUploadOutcome> {
        // The holder goes with the page; a save it never saw answers failed.
        return bloc ? bloc->blocToSubmit(contents, tags, title) : ORVIA_UNIT::notSubmitted();
    };
    FeedUploadOutcome outcome = FeedUploadOutcome::failed;
    if (m_services.busy) {
        QCoro::Task<FeedUploadOutcome> saving = m_services.busy->run(std::move(save));
        outcome = co_await std::move(saving);
    } else {
        QCoro::Task<FeedUploadOutcome> saving = save();
        outcome = co_await std::move(saving);
    }
    if (!self)
        co_return;
    switch (outcome) {
    case FeedUploadOutcome::success:
        toastKey(edit ? "modify_to_feed" : "success_post_to_feed");
        if (m_services.events)
            m_services.events->publish(FeedPostChangedEvent{});
        // Comes after the toast and the event because closing may take the view away; no member is
        // touched afterwards.
        if (m_close)
            m_close(true);
        break;
    case FeedUploadOutcome::notAllowed: {
        QCoro::Task<> telling = showFeedUploadNotAllowed(m_services.dialogs);
        co_await std::move(telling);
        break;
    }
    case FeedUploadOutcome::failed:
        toastKey(edit ? "fail_edit_feed" : "fail_post_to_feed");
        break;
    }
}

} // namespace orvia

#include "moc_feed_compose_view.cpp"
