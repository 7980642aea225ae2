/*
 * Runs the playlist edit page: it holds the typed title, intro and tags, passes list and share
 * actions to the bloc as events and reads the bloc's state back. onBlocChanged() fills the fields
 * once from the prefill, notices the end of loading and keeps the Done button's state current.
 * Submitting checks the fields, saves through the bloc, announces the result, may post to the feed
 * and then closes the page. The controller can go away during a wait, so a QPointer is tested
 * before its members are used again.
 */
#include "orvia_one/features/content_actions/bloc/playlist_edit_view.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/util/tags.h"
#include "orvia_one/shared/feed/feed_upload_notice.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/social_feed_use_cases.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The id an edited playlist is announced under: raw "id", else its id.
QString announcedIdOf(const ContentItem &playlist)
{
    const QString raw = memberText(playlist.raw, "id");
    return raw.isEmpty() ? playlist.id : raw;
}

// A free function with its arguments by value: the coroutine keeps its own strings and does not
// touch the controller while it waits. A bloc that is already gone gives nothing, the same answer
// as a failed save.
QCoro::Task<std::optional<ContentItem>> submitThroughBloc(
    QPointer<PlaylistEditBloc> bloc, QString intro, QStringList tags, QString title)
{
    Completer<std::optional<ContentItem>> reply;
    if (!bloc)
        co_return std::nullopt;
    bloc->add(PlaylistEditSubmitEvent{.title = std::move(title),
        .intro = std::move(intro),
        .tags = std::move(tags),
        .completer = reply});
    QCoro::Task<std::optional<ContentItem>> answer = reply.future();
    co_return co_await std::move(answer);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistEditViewController::PlaylistEditViewController(PlaylistEditBloc::Inputs inputs,
    const PlaylistEditServices &services, std::function<void(bool)> close, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_bloc(std::make_unique<PlaylistEditBloc>(std::move(inputs)))
    , m_close(std::move(close))
{
    // The bloc has no QObject parent, so the QML engine could otherwise claim it once QML receives
    // it and delete an object the unique_ptr also deletes.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    // Both connections are made before Init is added, so that no signal it causes is missed.
    connect(
        m_bloc.get(), &BlocBase::stateChanged, this, &PlaylistEditViewController::onBlocChanged);
    connect(m_bloc.get(), &PlaylistEditBloc::formChanged, this,
        &PlaylistEditViewController::shareNoticeChanged);
    m_bloc->add(PlaylistEditInitEvent{});
    // Init's first step runs at once: the prefill is there before the page shows.
    onBlocChanged();
}

PlaylistEditViewController::~PlaylistEditViewController()
{
    // Runs before the members are destroyed, so the bloc is closed while the rest of the
    // controller still exists.
    m_bloc->close();
}

bool PlaylistEditViewController::doneEnabled() const
{
    const PlaylistEditState &state = m_bloc->state();
    // A title of spaces only counts as empty. A failed load of the saved tracks does not disable
    // the button; runSubmit() answers that case with a message.
    return !m_title.trimmed().isEmpty() && !state.busy && !state.loadingExisting;
}

bool PlaylistEditViewController::isNew() const
{
    return !m_bloc->inputs().playlist.has_value();
}

bool PlaylistEditViewController::showTagsAndShare() const
{
    const std::optional<ContentItem> &playlist = m_bloc->inputs().playlist;
    return !PlaylistEditBloc::nativeTidalEdit(playlist)
        && !PlaylistEditBloc::nativeQobuzEdit(playlist);
}

QString PlaylistEditViewController::shareNoticeKey() const
{
    // Any value other than the two tested, "ALL" included, gets the public notice.
    const QString &share = m_bloc->state().share;
    if (share == "FRIEND"_L1)
        return u"playlist_share_friend_notice"_s;
    if (share == "PRIVATE"_L1)
        return u"playlist_share_private_notice"_s;
    return u"playlist_share_public_notice"_s;
}

QStringList PlaylistEditViewController::tagSuggestions()
{
    return suggestedGenreTags();
}

void PlaylistEditViewController::onBlocChanged()
{
    const PlaylistEditState &state = m_bloc->state();
    // The prefill goes first, because doneEnabled() below reads the title it sets.
    if (state.prefillReady && !m_prefillApplied)
        applyPrefill();
    // Acts only on the step from loading to not loading, so later state changes do not show the
    // message again. m_wasLoading must be updated after this test, not before.
    if (m_wasLoading && !state.loadingExisting)
        showDuplicateToastIfNeeded();
    m_wasLoading = state.loadingExisting;
    const bool enabled = doneEnabled();
    if (enabled != m_doneEnabled) {
        m_doneEnabled = enabled;
        Q_EMIT doneEnabledChanged();
    }
}

void PlaylistEditViewController::applyPrefill()
{
    // Set before fieldsChanged is emitted: a handler that edits the title comes back through
    // onBlocChanged() and must not apply the prefill again. It also keeps later state changes from
    // overwriting what the user typed.
    m_prefillApplied = true;
    const PlaylistEditState &state = m_bloc->state();
    m_title = state.initialTitle;
    m_intro = state.initialIntro;
    m_tags = tagsToInputString(state.initialTags);
    Q_EMIT fieldsChanged();
    // An existing playlist's duplicates are known only once its tracks have loaded.
    if (isNew())
        showDuplicateToastIfNeeded();
}

void PlaylistEditViewController::showDuplicateToastIfNeeded()
{
    if (m_bloc->state().excludedDuplicateCount > 0)
        toastKey("playlist_added_without_duplicates");
}

void PlaylistEditViewController::editTitle(const QString &text)
{
    // Stops the echo when a text field writes back the value it was just given. Unlike the intro
    // and the tags, the title decides doneEnabled(), hence the onBlocChanged() call at the end.
    if (text == m_title)
        return;
    m_title = text;
    Q_EMIT fieldsChanged();
    onBlocChanged();
}

void PlaylistEditViewController::editIntro(const QString &text)
{
    if (text == m_intro)
        return;
    m_intro = text;
    Q_EMIT fieldsChanged();
}

void PlaylistEditViewController::editTags(const QString &text)
{
    if (text == m_tags)
        return;
    m_tags = text;
    Q_EMIT fieldsChanged();
}

void PlaylistEditViewController::reformatTagInput()
{
    // Parsing and joining again puts the field into the form the save will read. If it already has
    // that form, editTags() returns without a signal.
    editTags(tagsToInputString(parseTags(m_tags)));
}

void PlaylistEditViewController::submitTags()
{
    reformatTagInput();
}

void PlaylistEditViewController::tapTag(const QString &tag)
{
    // The result is the whole new field text, not just the added tag; nothing means there is no
    // tag to add.
    const std::optional<QString> field = tagFieldWith(m_tags, tag);
    if (!field) {
        toastKey("playlist_tag_already_added");
        return;
    }
    editTags(*field);
}

void PlaylistEditViewController::toastKey(const char *key) const
{
    toastText(qtTrId(key));
}

void PlaylistEditViewController::toastText(const QString &text) const
{
    // Without a toast service the message is dropped and the caller carries on.
    if (m_services.toasts)
        m_services.toasts->show(text);
}

void PlaylistEditViewController::blocToConfirmDeleteSelected()
{
    const PlaylistEditState &state = m_bloc->state();
    // Counts the rows that would stay, so that a playlist cannot be emptied: with 3 rows,
    // selecting all 3 leaves 0 and is refused, selecting 2 leaves 1 and goes on. Matching by key
    // means a selected key with no row does not distort the count. An empty selection is passed on
    // to the bloc.
    const qsizetype kept = std::count_if(
        state.tracks.cbegin(), state.tracks.cend(), [&state](const PlaylistTrackEntry &entry) {
            return !state.selectedForDeletion.contains(entry.key());
        });
    if (!state.selectedForDeletion.isEmpty() && kept == 0) {
        toastKey("playlist_track_count_error");
        return;
    }
    m_bloc->add(PlaylistEditConfirmDeleteSelectedEvent{});
}

void PlaylistEditViewController::blocToToggleDeleteMode()
{
    m_bloc->add(PlaylistEditToggleDeleteModeEvent{});
}

void PlaylistEditViewController::blocToReorderTrack(int from, int to)
{
    m_bloc->add(PlaylistEditReorderTrackEvent{.from = from, .to = to});
}

void PlaylistEditViewController::blocToToggleSelectAll()
{
    m_bloc->add(PlaylistEditSelectAllToggledEvent{});
}

void PlaylistEditViewController::blocToToggleTrackSelection(const QString &key)
{
    m_bloc->add(PlaylistEditToggleTrackSelectionEvent{.key = key});
}

void PlaylistEditViewController::blocToSetPostToFeed(bool value)
{
    m_bloc->add(PlaylistEditSetPostToFeedEvent{.value = value});
}

void PlaylistEditViewController::blocToSetShare(const QString &share)
{
    m_bloc->add(PlaylistEditSetShareEvent{.share = share});
}

QCoro::Task<std::optional<ContentItem>> PlaylistEditViewController::blocToSubmit(
    QString intro, QStringList tags, QString title)
{
    return submitThroughBloc(QPointer<PlaylistEditBloc>(m_bloc.get()), std::move(intro),
        std::move(tags), std::move(title));
}

void PlaylistEditViewController::submit()
{
    // Returns to the caller without waiting for the save to end, so the page may close while
    // runSubmit() is still suspended.
    detach(runSubmit(), u"playlistEdit.submit"_s);
}

QCoro::Task<> PlaylistEditViewController::runSubmit()
{
    QPointer self(this);
    reformatTagInput();
    const PlaylistEditBloc::Inputs &in = m_bloc->inputs();
    const PlaylistEditState &state = m_bloc->state();
    // Saving an existing playlist from a partial track list would lose the tracks that did not
    // load. A new playlist has no saved tracks, so it skips this test.
    if (in.playlist && (state.loadingExisting || state.existingLoadFailed)) {
        toastKey("error_try_again");
        co_return;
    }
    const QString title = m_title.trimmed();
    const QString intro = m_intro.trimmed();
    // Measured after trimming, in UTF-16 units: a text exactly at the limit passes, and an emoji
    // outside the basic plane counts as two.
    if (title.size() > TitleMaxLength) {
        toastText(qtTrId("user_playlist_title_max_length").arg(TitleMaxLength));
        co_return;
    }
    if (intro.size() > IntroMaxLength) {
        toastText(qtTrId("user_playlist_memo_max_length").arg(IntroMaxLength));
        co_return;
    }
    const QStringList tags = parseTags(m_tags);
    // Decided before the save suspends, so a later change to the switch or the share has no effect
    // on whether to post. Editing an existing playlist never posts.
    const bool feedWanted = !in.playlist && state.share != "PRIVATE"_L1 && state.postToFeed;

    std::optional<ContentItem> saved;
    if (m_services.busy) {
        // Copies the texts instead of moving them, because the feed post below needs them again.
        auto save = [this, intro, tags, title] { return blocToSubmit(intro, tags, title); };
        QCoro::Task<std::optional<ContentItem>> saving = m_services.busy->run(std::move(save));
        saved = co_await std::move(saving);
    } else {
        QCoro::Task<std::optional<ContentItem>> saving = blocToSubmit(intro, tags, title);
        saved = co_await std::move(saving);
    }
    // From here on even the references in and state are valid only if the controller still exists.
    if (!self)
        co_return;
    if (!saved) {
        // The sign-in message is shown only when the edit is not native to Tidal or Qobuz and
        // signedIn is missing or says no. The page stays open, so the typed text is kept.
        const bool native = PlaylistEditBloc::nativeTidalEdit(in.playlist)
            || PlaylistEditBloc::nativeQobuzEdit(in.playlist);
        const bool signedIn = m_services.signedIn && m_services.signedIn();
        toastKey(native || signedIn ? "fail_add_to_playlist" : "login_required");
        co_return;
    }
    // Comes before the feed post, so other screens learn of the save even if posting fails. A
    // failed post still closes the page with true.
    afterSave(*saved);
    if (feedWanted) {
        QCoro::Task<> posting = postToFeed(*saved, intro, tags, title);
        co_await std::move(posting);
        if (!self)
            co_return;
    }
    if (m_close)
        m_close(true);
}

std::function<void(ContentItem)> PlaylistEditViewController::coverReporter() const
{
    const std::optional<ContentItem> &playlist = m_bloc->inputs().playlist;
    const QString id = playlist ? announcedIdOf(*playlist) : QString();
    // The watch runs on after the page has gone: it holds what it needs itself.
    return [events = m_services.events, id](ContentItem reported) {
        if (!events)
            return;
        // A new playlist has no id when the reporter is made, so the reported item's own id is
        // used then.
        const QString playlistId = id.isEmpty() ? reported.id : id;
        events->publish(PlaylistEditedEvent{.playlistId = playlistId, .item = std::move(reported)});
    };
}

void PlaylistEditViewController::afterSave(const ContentItem &saved)
{
    const std::optional<ContentItem> &playlist = m_bloc->inputs().playlist;
    const bool ownTidal = playlist && isTidalMyPlaylist(*playlist);
    const std::optional<QString> oldCover = playlist ? playlist->imageUrl : std::nullopt;
    // The user's own Tidal playlist gets only a cover watch and no home refresh. Everything else,
    // new playlists included, asks for the refresh, and the user's own Qobuz playlist gets a cover
    // watch as well.
    if (!ownTidal) {
        if (playlist && isQobuzMyPlaylist(*playlist) && m_services.watchQobuzCover)
            m_services.watchQobuzCover(saved, oldCover, coverReporter());
        if (m_services.events)
            m_services.events->publish(HomeMyPlaylistRefreshRequestedEvent{});
    } else if (m_services.watchTidalCover) {
        m_services.watchTidalCover(saved, oldCover, coverReporter());
    }
    if (playlist && m_services.events) {
        const QString oldId = announcedIdOf(*playlist);
        const QString savedId = memberText(saved.raw, "id");
        // With old id "7", a saved id "9" means a copy: the event for "7" carries no item. A saved
        // id that is empty or "7" means the same playlist, and the event carries the saved item.
        const QString newId = savedId.isEmpty() ? oldId : savedId;
        // A save that made a new playlist (a copy) leaves the old row as it was.
        const bool another = !newId.isEmpty() && newId != oldId;
        m_services.events->publish(
            PlaylistEditedEvent{.playlistId = oldId.isEmpty() ? playlist->id : oldId,
                .item = another ? std::nullopt : std::optional<ContentItem>(saved)});
    }
    // A plain edit is confirmed here; when the page was opened with tracks to add, this message is
    // left out.
    if (playlist && m_bloc->inputs().tracksToAdd.isEmpty())
        toastKey("playlist_edit_save");
}

QCoro::Task<> PlaylistEditViewController::postToFeed(
    ContentItem saved, QString intro, QStringList tags, QString title)
{
    QPointer self(this);
    // Starts as failed, so a missing feed service ends in the same message as a failed post.
    FeedUploadOutcome outcome = FeedUploadOutcome::failed;
    if (m_services.socialFeed) {
        const PlaylistEditBloc::Inputs &in = m_bloc->inputs();
        QCoro::Task<FeedUploadOutcome> posting = m_services.socialFeed->postToFeed(
            intro, saved, m_bloc->state().share, in.type, tags, title);
        outcome = co_await std::move(posting);
    }
    if (!self)
        co_return;
    switch (outcome) {
    case FeedUploadOutcome::failed:
        toastKey("fail_post_to_feed");
        break;
    case FeedUploadOutcome::notAllowed: {
        // Waiting here keeps the page open until the notice is done. No member is used after it in
        // this method, and runSubmit() tests the controller again before closing.
        QCoro::Task<> telling = showFeedUploadNotAllowed(m_services.dialogs);
        co_await std::move(telling);
        break;
    }
    case FeedUploadOutcome::success:
        toastKey("success_post_to_feed");
        if (m_services.events)
            m_services.events->publish(FeedPostChangedEvent{});
        break;
    }
}

} // namespace orvia

#include "moc_playlist_edit_view.cpp"
