#pragma once

#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/social_feed_detail_bloc.h"
#include "orvia_one/features/home/bloc/social_feed_detail_rules.h"
#include "orvia_one/features/home/bloc/social_feed_track_section.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "orvia_one/shared/content/content_actions/track_progress.h"
#include "ui_kit/keyed_list_model.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class ContentMorePopup;

// What a post's page is made with beyond the social feed's own services, from the
// composition root. Each may be missing: no menu opens no more menu, no track services
// shows no track card, no edit hook leaves the author's menu without "feed_modify".
struct SocialFeedDetailServices
{
    SocialFeedTrackServices tracks = {};
    ContentMorePopup *menu = nullptr;
    // The dialog of a queueing that collects many tracks; its isShown is the page's own.
    TrackProgressHost progress = {};
    // The compose page over `post`, from the page of `context`; answers true once the post was
    // saved. The root fills it with the compose feature's edit page.
    std::function<QCoro::Task<bool>(NavigationContext context, SocialFeedPost post)> openEdit = {};
};

// One shown reply of a post's thread: a top-level reply, or an answer under an unfolded one.
struct SocialFeedCommentRow
{
    QString key = {};
    qint64 replyId = 0;
    int depth = 0;
    qint64 memberId = 0;
    QString memberName = {};
    QString memberImage = {};
    QString timeText = {};
    QString text = {};
    QString contents = {};
    SocialFeedReplyActions actions = {};
    int answerCount = 0;
    bool expanded = false;

    friend bool operator==(const SocialFeedCommentRow &, const SocialFeedCommentRow &) = default;
};

// The thread as the comment tiles show it: the top-level replies in the cloud's order, and
// under each unfolded reply its answers (one level deeper, so indented once more), each of
// which unfolds on its own. Display-ready roles: the member's display name, the time ("how
// long ago", empty when it does not parse), the text ("deleted_replies" translated for a
// deleted reply), the actions the member may take, the answer count and the toggle's text.
// Unfolded replies stay unfolded when the thread is read again.
class SocialFeedCommentModel : public ORVIA_KEYED_LIST_MODEL(SocialFeedCommentRow)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by the post's page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ReplyIdRole = Qt::UserRole + 1,
        DepthRole,
        MemberIdRole,
        MemberNameRole,
        MemberImageRole,
        TimeTextRole,
        TextRole,
        ContentsRole,
        CanEditRole,
        CanDeleteRole,
        AnswerCountRole,
        ExpandedRole,
        ToggleTextRole,
    };
    Q_ENUM(Role)

    // `clock` may be null (no times); it must outlive the model.
    explicit SocialFeedCommentModel(const Clock *clock, QObject *parent = nullptr);
    ~SocialFeedCommentModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setThread(const QList<SocialFeedReply> &replies, std::optional<qint64> memberId);
    // Unfolds or folds the answers of the shown reply `replyId`.
    Q_INVOKABLE void toggleAnswers(qint64 replyId);

Q_SIGNALS:
    void countChanged();

private:
    [[nodiscard]] QString keyOf(const SocialFeedCommentRow &row) const override { return row.key; }
    [[nodiscard]] QList<int> changedRoles(
        const SocialFeedCommentRow &before, const SocialFeedCommentRow &after) const override;
    void onCountChanged() override { Q_EMIT countChanged(); }
    void rebuild();

    const Clock *m_clock = nullptr;
    QList<SocialFeedReply> m_replies;
    std::optional<qint64> m_memberId;
    QSet<qint64> m_expanded;
};

// What a post's page ("/home/feed/detail") binds to and calls: the post as last read, its
// thread, the comment field's reply or edit target, the track card of the shared item, and
// the more menu (the queue modes of the shared item; edit and delete for the author). The
// page's title stays the title it was opened with. A post or thread that cannot be read shows
// "load_failed" and keeps what is shown.
//
// Sending trims the text and sends nothing when nothing is left; it answers whether the cloud
// took it, and only then does the field empty and the reply or edit target go. A reply
// deletion asks first. A post that was deleted shows "delete_to_feed", has the feed lists
// reload and closes the page; a refused deletion shows "fail_delete_feed" and keeps the page.
class SocialFeedDetailView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(QString pageTitle READ pageTitle CONSTANT)
    Q_PROPERTY(QString memberName READ memberName NOTIFY stateChanged)
    Q_PROPERTY(QString memberImage READ memberImage NOTIFY stateChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString contents READ contents NOTIFY stateChanged)
    Q_PROPERTY(QStringList imageUrls READ imageUrls NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY stateChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY stateChanged)
    Q_PROPERTY(QString likeCount READ likeCount NOTIFY stateChanged)
    Q_PROPERTY(QString replyCount READ replyCount NOTIFY stateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(QString targetText READ targetText NOTIFY targetChanged)
    Q_PROPERTY(orvia::SocialFeedCommentModel *replies READ replies CONSTANT)
    Q_PROPERTY(orvia::SocialFeedTrackSection *trackSection READ trackSection CONSTANT)

public:
    struct Inputs
    {
        std::unique_ptr<SocialFeedDetailBloc> bloc;
        HomeServices services = {};
        SocialFeedServices feed = {};
        SocialFeedDetailServices detail = {};
        // The signed-in member's cloud id, read at each use; empty: nobody.
        std::function<std::optional<QString>()> memberId = {};
        // Closes the page when it is its stack's top.
        std::function<void()> close = {};
    };

    explicit SocialFeedDetailView(Inputs inputs, QObject *parent = nullptr);
    // Closes the holder.
    ~SocialFeedDetailView() override;

    [[nodiscard]] SocialFeedDetailBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString pageTitle() const { return m_pageTitle; }
    [[nodiscard]] QString memberName() const;
    [[nodiscard]] QString memberImage() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString contents() const;
    [[nodiscard]] QStringList imageUrls() const;
    [[nodiscard]] QString mediaType() const;
    [[nodiscard]] QStringList tags() const;
    [[nodiscard]] bool liked() const;
    [[nodiscard]] QString likeCount() const;
    [[nodiscard]] QString replyCount() const;
    [[nodiscard]] bool canSend() const { return !m_bloc->state().isSubmitting; }
    [[nodiscard]] QString targetText() const;
    [[nodiscard]] SocialFeedCommentModel *replies() const { return m_replies.get(); }
    [[nodiscard]] SocialFeedTrackSection *trackSection() const { return m_track.get(); }
    [[nodiscard]] std::optional<qint64> replyTargetId() const { return m_replyTargetId; }
    [[nodiscard]] std::optional<qint64> editingReplyId() const { return m_editingReplyId; }

    // The layout rules for the page's width.
    Q_INVOKABLE [[nodiscard]] static bool isWide(qreal width);
    Q_INVOKABLE [[nodiscard]] static qreal cardWidth(qreal width);
    Q_INVOKABLE [[nodiscard]] static qreal carouselSize(qreal cardWidth);

    Q_INVOKABLE void blocToToggleLike();
    Q_INVOKABLE void openAuthor();
    Q_INVOKABLE void openTag(const QString &tag);
    // Answering reply `replyId` of `memberName`: the field empties (fieldRequested).
    Q_INVOKABLE void startReply(qint64 replyId, const QString &memberName);
    // Editing reply `replyId`: the field takes its text (fieldRequested).
    Q_INVOKABLE void startEdit(qint64 replyId, const QString &contents);
    Q_INVOKABLE void cancelReply();
    // Sends `text`, trimmed, as a reply (to the target, else to the post) or as the edit.
    Q_INVOKABLE QCoro::QmlTask submit(const QString &text);
    Q_INVOKABLE void confirmDelete(qint64 replyId);
    Q_INVOKABLE void openMore(QPointF anchor);

    // The tasks behind the calls above, for the tests.
    QCoro::Task<bool> submitTask(QString text);
    QCoro::Task<> confirmDeleteTask(qint64 replyId);
    QCoro::Task<> showMoreMenu(std::optional<QPointF> anchor);
    // The menu's entries for the post as it is now.
    [[nodiscard]] QList<SocialFeedMoreEntry> moreEntries() const;
    QCoro::Task<> enqueueShared(QueuePlayMode mode);
    QCoro::Task<> editPost();
    QCoro::Task<> deletePost();

Q_SIGNALS:
    void stateChanged();
    void targetChanged();
    // The field is to show `text`, its cursor at the end, and take the focus.
    void fieldRequested(const QString &text);
    // A reply or edit was taken: the field empties and gives the focus up.
    void fieldCleared();

private:
    Q_DISABLE_COPY_MOVE(SocialFeedDetailView)

    void follow();
    [[nodiscard]] NavigationContext context() const;
    [[nodiscard]] std::optional<qint64> currentMemberId() const;
    [[nodiscard]] const SocialFeedPost &post() const { return m_bloc->state().post; }
    [[nodiscard]] std::optional<ContentProvider> sharedProvider(
        const std::optional<ContentItem> &item) const;

    std::unique_ptr<SocialFeedDetailBloc> m_bloc;
    HomeServices m_services;
    SocialFeedServices m_feed;
    SocialFeedDetailServices m_detail;
    std::function<std::optional<QString>()> m_memberId;
    std::function<void()> m_close;
    QString m_pageTitle;
    std::unique_ptr<SocialFeedCommentModel> m_replies;
    std::unique_ptr<SocialFeedTrackSection> m_track;
    std::optional<qint64> m_replyTargetId;
    QString m_replyTargetName;
    std::optional<qint64> m_editingReplyId;
};

} // namespace orvia
