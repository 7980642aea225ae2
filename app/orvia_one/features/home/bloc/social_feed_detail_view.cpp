/*
 * Backs the page of one post for QML: it passes the bloc's state on as plain properties, flattens
 * the reply tree into list rows, and carries out what the user taps. A state change runs follow(),
 * which hands the thread to the comment model and tells QML to read again. The view itself holds
 * only whether the field answers or edits a reply. Reply changes go through the bloc, while
 * deleting the post, editing it and queueing its shared item go straight to the injected services.
 * Those are coroutines that may outlive the page, so they hold a QPointer to the view and test it
 * after a wait.
 */
#include "orvia_one/features/home/bloc/social_feed_detail_view.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/shared_content.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/social_feed_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Walks the tree depth first, adding each reply before its answers, so that open answers sit right
// below the reply they belong to. The answers of a closed reply get no rows at all. `seen` and
// `rows` are shared by the whole recursion.
void flattenThread(const QList<SocialFeedReply> &replies, int depth, const QSet<qint64> &expanded,
    std::optional<qint64> memberId, const Clock *clock, QHash<qint64, int> &seen,
    QList<SocialFeedCommentRow> &rows)
{
    for (const SocialFeedReply &reply : replies) {
        // Counts how often this id has come up in the walk, so that a repeated id still gets a key
        // of its own: the first row of reply 7 is "7", the next "7#1". The first keeps the bare
        // number.
        const int occurrence = seen[reply.replyId]++;
        QString key = QString::number(reply.replyId);
        if (occurrence > 0)
            key += u'#' + QString::number(occurrence);
        // An id can stay marked as expanded after its last answer is gone; without answers the row
        // counts as closed.
        const bool open = expanded.contains(reply.replyId) && !reply.childFeedReplies.isEmpty();
        // `text` is what the row shows, with a fixed phrase in place of a deleted reply;
        // `contents` keeps the reply's own words. Without a clock the time stays empty.
        rows.append({.key = key,
            .replyId = reply.replyId,
            .depth = depth,
            .memberId = reply.memberId,
            .memberName = displayMemberName(reply.memberName),
            .memberImage = reply.memberProfileImage,
            .timeText = clock ? socialFeedReplyTimeText(reply.createdAt, *clock) : QString(),
            .text = reply.deleted ? qtTrId("deleted_replies") : reply.contents,
            .contents = reply.contents,
            .actions = socialFeedReplyActions(reply, memberId),
            .answerCount = int(reply.childFeedReplies.size()),
            .expanded = open});
        if (open)
            flattenThread(reply.childFeedReplies, depth + 1, expanded, memberId, clock, seen, rows);
    }
}

// Gives the menu callbacks a task to return when the view is gone, as both sides of their ?: must
// be a QCoro::Task.
QCoro::Task<> nothingToDo()
{
    co_return;
}

// Awaits a yes-or-no request and turns a thrown error into false, so that the callers below can go
// on to their own handling instead of being ended by the exception.
QCoro::Task<bool> answered(QCoro::Task<bool> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &) {
        // The holder went before it answered.
    }
    co_return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedCommentModel::SocialFeedCommentModel(const Clock *clock, QObject *parent)
    : KeyedListModel(parent), m_clock(clock)
{ }

SocialFeedCommentModel::~SocialFeedCommentModel() = default;

QHash<int, QByteArray> SocialFeedCommentModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{ReplyIdRole, "replyId"}, {DepthRole, "depth"},
        {MemberIdRole, "memberId"}, {MemberNameRole, "memberName"},
        {MemberImageRole, "memberImage"}, {TimeTextRole, "timeText"}, {TextRole, "text"},
        {ContentsRole, "contents"}, {CanEditRole, "canEdit"}, {CanDeleteRole, "canDelete"},
        {AnswerCountRole, "answerCount"}, {ExpandedRole, "expanded"},
        {ToggleTextRole, "toggleText"}};
    return names;
}

// Roles are read from the prepared row; only the toggle text is put together here.
QVariant SocialFeedCommentModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index out of range, of another model or with a parent, since the list is flat
    // and rowAt() is given the bare row number.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SocialFeedCommentRow &row = rowAt(index.row());
    switch (role) {
    case ReplyIdRole:
        return row.replyId;
    case DepthRole:
        return row.depth;
    case MemberIdRole:
        return row.memberId;
    case MemberNameRole:
        return row.memberName;
    case MemberImageRole:
        return row.memberImage;
    case TimeTextRole:
        return row.timeText;
    case TextRole:
        return row.text;
    case ContentsRole:
        return row.contents;
    case CanEditRole:
        return row.actions.edit;
    case CanDeleteRole:
        return row.actions.remove;
    case AnswerCountRole:
        return row.answerCount;
    case ExpandedRole:
        return row.expanded;
    case ToggleTextRole:
        // Nothing to open means no label. A closed reply with 3 answers reads as the translated
        // phrase followed by " (3)"; an open one has the closing phrase without a number.
        if (row.answerCount == 0)
            return QString();
        return row.expanded
            ? qtTrId("feed_replies_close")
            : qtTrId("feed_replies_more") + u" ("_s + QString::number(row.answerCount) + u')';
    default:
        return {};
    }
}

// Names the roles in which two versions of a row differ. A new field in the row needs a line here
// as well as in data() and roleNames(), or its change goes unreported.
QList<int> SocialFeedCommentModel::changedRoles(
    const SocialFeedCommentRow &before, const SocialFeedCommentRow &after) const
{
    QList<int> roles;
    const auto note = [&roles](bool differs, std::initializer_list<int> changed) {
        if (differs)
            roles.append(changed);
    };
    note(before.replyId != after.replyId, {ReplyIdRole});
    note(before.depth != after.depth, {DepthRole});
    note(before.memberId != after.memberId, {MemberIdRole});
    note(before.memberName != after.memberName, {MemberNameRole});
    note(before.memberImage != after.memberImage, {MemberImageRole});
    note(before.timeText != after.timeText, {TimeTextRole});
    note(before.text != after.text, {TextRole});
    note(before.contents != after.contents, {ContentsRole});
    note(before.actions.edit != after.actions.edit, {CanEditRole});
    note(before.actions.remove != after.actions.remove, {CanDeleteRole});
    // The toggle text is built from both the count and the open flag, so a change of either names
    // it too.
    note(before.answerCount != after.answerCount, {AnswerCountRole, ToggleTextRole});
    note(before.expanded != after.expanded, {ExpandedRole, ToggleTextRole});
    return roles;
}

// Replaces the thread but leaves m_expanded alone, so replies the user opened stay open when the
// thread is read again after a change.
void SocialFeedCommentModel::setThread(
    const QList<SocialFeedReply> &replies, std::optional<qint64> memberId)
{
    m_replies = replies;
    m_memberId = memberId;
    rebuild();
}

// Works by reply id, not by row, so rows that share an id open and close together.
void SocialFeedCommentModel::toggleAnswers(qint64 replyId)
{
    if (m_expanded.contains(replyId))
        m_expanded.remove(replyId);
    else
        m_expanded.insert(replyId);
    rebuild();
}

void SocialFeedCommentModel::rebuild()
{
    // Starts from an empty count each time; the same thread then yields the same keys, by which
    // rows are matched with those before.
    QList<SocialFeedCommentRow> rows;
    QHash<qint64, int> seen;
    flattenThread(m_replies, 0, m_expanded, m_memberId, m_clock, seen, rows);
    setRows(rows);
}

// Members are initialised in the order the class declares them, so m_bloc must come before
// m_pageTitle and m_feed before m_replies, which read them here. The page title is taken once and
// does not follow a later change of the post's title.
SocialFeedDetailView::SocialFeedDetailView(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(inputs.bloc))
    , m_services(std::move(inputs.services))
    , m_feed(std::move(inputs.feed))
    , m_detail(std::move(inputs.detail))
    , m_memberId(std::move(inputs.memberId))
    , m_close(std::move(inputs.close))
    , m_pageTitle(m_bloc->state().post.title)
    , m_replies(std::make_unique<SocialFeedCommentModel>(m_feed.clock))
{
    // Decided once, from the post the page was opened with: a later read does not add or remove
    // the track section. It needs m_bloc and m_detail, which are set by now.
    const std::optional<ContentItem> shared = sharedContentHeader(post());
    if (const std::optional<ContentProvider> provider = sharedProvider(shared)) {
        // The section asks for the context whenever it needs one, so the callback holds a guarded
        // pointer and answers with an empty context once the view is gone.
        QPointer<SocialFeedDetailView> self(this);
        m_track = std::make_unique<SocialFeedTrackSection>(SocialFeedTrackSection::Inputs{
            .provider = *provider, .item = *shared, .services = m_detail.tracks, .context = [self] {
                return self ? self->context() : NavigationContext{};
            }});
    }
    // Connected before the load event is added, so that no state it emits is missed. The follow()
    // below covers the state the bloc already has, which no signal announces.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &SocialFeedDetailView::follow);
    connect(m_bloc.get(), &SocialFeedDetailBloc::readFailed, this, [this] {
        if (m_services.toasts)
            m_services.toasts->showKey(u"load_failed"_s);
    });
    follow();
    m_bloc->add(SocialFeedDetailLoadEvent{});
}

SocialFeedDetailView::~SocialFeedDetailView()
{
    // Requests still under way may finish at the cloud, but the closed bloc no longer emits or
    // announces anything for them.
    m_bloc->close();
}

// None without a shared item, which lets callers take a provider as proof that the item is there
// too.
std::optional<ContentProvider> SocialFeedDetailView::sharedProvider(
    const std::optional<ContentItem> &item) const
{
    if (!item)
        return std::nullopt;
    return contentProviderForSource(m_detail.tracks.sources, sharedContentSource(post()));
}

void SocialFeedDetailView::follow()
{
    // The member id is asked for on each state change, so the edit and delete rights of the rows
    // are as fresh as the last change. A sign-in alone does not refresh them.
    m_replies->setThread(m_bloc->state().replies, currentMemberId());
    Q_EMIT stateChanged();
}

NavigationContext SocialFeedDetailView::context() const
{
    return m_services.context ? m_services.context() : NavigationContext{};
}

std::optional<qint64> SocialFeedDetailView::currentMemberId() const
{
    // With no callback set the member counts as signed out.
    return socialFeedMemberId(m_memberId ? m_memberId() : std::nullopt);
}

QString SocialFeedDetailView::memberName() const
{
    return displayMemberName(post().member.name);
}

QString SocialFeedDetailView::memberImage() const
{
    return post().member.image;
}

QString SocialFeedDetailView::timeText() const
{
    return m_feed.clock ? socialFeedPostTimeText(post().registDatetime, *m_feed.clock) : QString();
}

QString SocialFeedDetailView::title() const
{
    return post().title;
}

QString SocialFeedDetailView::contents() const
{
    return post().contents;
}

QStringList SocialFeedDetailView::imageUrls() const
{
    QStringList urls;
    for (const SocialFeedImage &image : post().images)
        urls.append(image.url);
    return urls;
}

QString SocialFeedDetailView::mediaType() const
{
    return post().mediaType;
}

QStringList SocialFeedDetailView::tags() const
{
    return post().tags;
}

bool SocialFeedDetailView::liked() const
{
    return post().thumbup;
}

QString SocialFeedDetailView::likeCount() const
{
    return QString::number(post().thumbupCount);
}

QString SocialFeedDetailView::replyCount() const
{
    return QString::number(post().replyCount);
}

// The line above the field that says what sending will do. startReply() and startEdit() clear each
// other's target, so at most one of the two ids is set; with neither, the text is empty and
// sending replies to the post.
QString SocialFeedDetailView::targetText() const
{
    if (m_editingReplyId)
        return qtTrId("modify");
    if (m_replyTargetId)
        return qtTrId("feed_replise_add") + u' ' + m_replyTargetName;
    return {};
}

bool SocialFeedDetailView::isWide(qreal width)
{
    return socialFeedDetailLayout(width).wide;
}

qreal SocialFeedDetailView::cardWidth(qreal width)
{
    return socialFeedDetailLayout(width).cardWidth;
}

qreal SocialFeedDetailView::carouselSize(qreal cardWidth)
{
    return socialFeedDetailCarouselSize(cardWidth);
}

void SocialFeedDetailView::blocToToggleLike()
{
    m_bloc->blocToToggleLike();
}

void SocialFeedDetailView::openAuthor()
{
    const SocialFeedMember &author = post().member;
    // An author id of 0 stands for no author, so there is no profile to open.
    if (author.id != 0 && m_services.profiles)
        m_services.profiles->pushUserProfile(author.id, author.name, author.image);
}

void SocialFeedDetailView::openTag(const QString &tag)
{
    if (m_feed.openTag)
        m_feed.openTag(context(), tag);
}

// Aims the field at a reply and asks for it to start empty. The target is set before the signals
// go out, so a listener reading targetText() already gets the new one.
void SocialFeedDetailView::startReply(qint64 replyId, const QString &memberName)
{
    m_replyTargetId = replyId;
    m_replyTargetName = memberName;
    m_editingReplyId.reset();
    Q_EMIT targetChanged();
    Q_EMIT fieldRequested(QString());
}

// The same for editing, with the reply's present words put into the field.
void SocialFeedDetailView::startEdit(qint64 replyId, const QString &contents)
{
    m_editingReplyId = replyId;
    m_replyTargetId.reset();
    m_replyTargetName.clear();
    Q_EMIT targetChanged();
    Q_EMIT fieldRequested(contents);
}

// Only the target is dropped; clearing the text is left to fieldCleared().
void SocialFeedDetailView::cancelReply()
{
    m_replyTargetId.reset();
    m_replyTargetName.clear();
    m_editingReplyId.reset();
    Q_EMIT targetChanged();
}

QCoro::QmlTask SocialFeedDetailView::submit(const QString &text)
{
    return submitTask(text);
}

QCoro::Task<bool> SocialFeedDetailView::submitTask(QString text)
{
    const QString trimmed = text.trimmed();
    // A text of spaces alone is never sent, and neither is anything while canSend() says no.
    if (trimmed.isEmpty() || !canSend())
        co_return false;
    QPointer<SocialFeedDetailView> self(this);
    // An edit wins over an answer. Without an edit, an empty m_replyTargetId makes the text a
    // reply to the post itself.
    QCoro::Task<bool> request = m_editingReplyId
        ? m_bloc->blocToEditReply(*m_editingReplyId, trimmed)
        : m_bloc->blocToAddReply(trimmed, m_replyTargetId);
    const bool accepted = co_await answered(std::move(request));
    // A refused text stays in the field with its target, so the user can send it again.
    if (accepted && self) {
        self->cancelReply();
        Q_EMIT self->fieldCleared();
    }
    // False when the view went meanwhile, even if the cloud accepted the text.
    co_return accepted &&self;
}

void SocialFeedDetailView::confirmDelete(qint64 replyId)
{
    detach(confirmDeleteTask(replyId), u"socialFeed.deleteReply"_s);
}

QCoro::Task<> SocialFeedDetailView::confirmDeleteTask(qint64 replyId)
{
    QPointer<SocialFeedDetailView> self(this);
    QPointer<DialogService> dialogs(m_services.dialogs);
    if (!dialogs)
        co_return;
    OrviaDialogOptions options{.title = qtTrId("replies_delete"),
        .message = qtTrId("social_feed_reply_delete_confirm"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    // Dismissing the dialog may give no value at all, so only an explicit true goes on to delete.
    // The view is tested first, as the page can close while the dialog is open.
    const std::optional<bool> confirmed = co_await dialogs->showOrviaDialog(std::move(options));
    if (!self || confirmed != true)
        co_return;
    // The bloc reads the thread again by itself after an accepted delete, so the answer is not
    // needed here.
    QCoro::Task<bool> deleting = answered(self->m_bloc->blocToDeleteReply(replyId));
    co_await std::move(deleting);
}

// Queue entries need both a known provider and the play commands. The edit entry is taken out
// again where the page was given no editor; the author then still has delete.
QList<SocialFeedMoreEntry> SocialFeedDetailView::moreEntries() const
{
    const std::optional<ContentItem> shared = sharedContentHeader(post());
    QList<SocialFeedMoreEntry> entries
        = socialFeedMoreEntries(sharedProvider(shared).has_value() && m_detail.tracks.commands,
            isOwnSocialFeedPost(post(), currentMemberId()));
    if (!m_detail.openEdit)
        entries.removeIf([](const SocialFeedMoreEntry &entry) {
            return entry.action == SocialFeedMoreEntry::Action::edit;
        });
    return entries;
}

void SocialFeedDetailView::openMore(QPointF anchor)
{
    detach(showMoreMenu(anchor), u"socialFeed.more"_s);
}

// Builds one callback per entry and shows the sheet. The entries are those of the moment it opens;
// each callback looks at the view again when it is tapped.
QCoro::Task<> SocialFeedDetailView::showMoreMenu(std::optional<QPointF> anchor)
{
    const QList<SocialFeedMoreEntry> entries = moreEntries();
    if (entries.isEmpty() || !m_detail.menu)
        co_return;
    QPointer<SocialFeedDetailView> self(this);
    QList<MoreSheetEntry> rows;
    for (const SocialFeedMoreEntry &entry : entries) {
        std::function<QCoro::Task<>()> onTap;
        switch (entry.action) {
        case SocialFeedMoreEntry::Action::enqueue:
            // The callbacks are not coroutines themselves: they only hand on a task made
            // elsewhere. Their captures are therefore not needed once the call has returned, even
            // if the sheet drops them while the task still runs.
            onTap = [self, mode = entry.mode]() -> QCoro::Task<> {
                return self ? self->enqueueShared(mode) : nothingToDo();
            };
            break;
        case SocialFeedMoreEntry::Action::edit:
            onTap = [self]() -> QCoro::Task<> { return self ? self->editPost() : nothingToDo(); };
            break;
        case SocialFeedMoreEntry::Action::remove:
            onTap = [self]() -> QCoro::Task<> { return self ? self->deletePost() : nothingToDo(); };
            break;
        }
        // The label key is a translation id, and qtTrId() wants it as a plain C string.
        rows.append({.iconAsset = entry.iconAsset,
            .label = qtTrId(qPrintable(entry.labelKey)),
            .onTap = std::move(onTap)});
    }
    QPointer<ContentMorePopup> menu(m_detail.menu);
    QCoro::Task<> showing = menu->showActionMoreSheet(std::move(rows), post().title, anchor);
    co_await std::move(showing);
}

QCoro::Task<> SocialFeedDetailView::enqueueShared(QueuePlayMode mode)
{
    QPointer<SocialFeedDetailView> self(this);
    // Worked out anew instead of being handed over by the menu, since the post may have been read
    // again while the sheet was open.
    const std::optional<ContentItem> item = sharedContentHeader(post());
    const std::optional<ContentProvider> provider = sharedProvider(item);
    // A provider implies an item, so `item` may be dereferenced from here on.
    if (!provider || !m_detail.tracks.commands)
        co_return;
    const QString source = memberText(item->raw, "source");
    // The login check is optional. When there is one, a no or a closed page ends the queueing
    // before anything is sent.
    if (m_detail.tracks.ensureServiceLoggedIn) {
        QCoro::Task<bool> checking = m_detail.tracks.ensureServiceLoggedIn(source);
        const bool allowed = co_await std::move(checking);
        if (!allowed || !self)
            co_return;
    }
    // A copy, so that isShown can be tied to this view without touching the shared settings. It
    // answers false once the view is gone or its context is no longer mounted.
    TrackProgressHost host = m_detail.progress;
    host.isShown = [self] { return self && self->context().isMounted(); };
    QCoro::Task<bool> queueing = enqueueWithTrackProgress(
        std::move(host), *m_detail.tracks.commands, *provider, *item, mode);
    co_await answered(std::move(queueing));
}

QCoro::Task<> SocialFeedDetailView::editPost()
{
    if (!m_detail.openEdit)
        co_return;
    QPointer<SocialFeedDetailView> self(this);
    QCoro::Task<bool> editing = m_detail.openEdit(context(), post());
    const bool saved = co_await answered(std::move(editing));
    // Only a saved edit is worth another read; the load event fetches post and thread together.
    if (saved && self)
        self->m_bloc->add(SocialFeedDetailLoadEvent{});
}

QCoro::Task<> SocialFeedDetailView::deletePost()
{
    QPointer<SocialFeedDetailView> self(this);
    QPointer<DialogService> dialogs(m_services.dialogs);
    // Without a dialog service nothing can be confirmed, so nothing is deleted.
    if (!dialogs || !m_feed.feed)
        co_return;
    OrviaDialogOptions options{.title = qtTrId("feed_delete"),
        .message = qtTrId("delete_content"),
        .confirmText = qtTrId("confirm"),
        .cancelText = qtTrId("cancel")};
    const std::optional<bool> confirmed = co_await dialogs->showOrviaDialog(std::move(options));
    if (!self || confirmed != true)
        co_return;
    const qint64 postId = post().id;
    QCoro::Task<bool> deleting = answered(m_feed.feed->deleteFeed(postId));
    const bool deleted = co_await std::move(deleting);
    // Once the page is gone, neither the toast nor the announcement follows, although the post may
    // be deleted.
    if (!self)
        co_return;
    // After a failed delete the page stays open with the post as it was.
    if (!deleted) {
        if (m_services.toasts)
            m_services.toasts->showKey(u"fail_delete_feed"_s);
        co_return;
    }
    if (m_services.toasts)
        m_services.toasts->showKey(u"delete_to_feed"_s);
    if (m_services.events)
        m_services.events->publish(FeedPostChangedEvent{});
    // Closing comes last because it may take this view down with it; no member is used after it.
    if (m_close)
        m_close();
}

} // namespace orvia

#include "moc_social_feed_detail_view.cpp"
