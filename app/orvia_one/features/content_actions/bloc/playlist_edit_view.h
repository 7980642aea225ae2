#pragma once

#include "orvia_one/features/content_actions/bloc/playlist_edit_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class EventController;
class SocialFeedUseCases;
class ToastBloc;

// What every playlist edit screen shares, made once by the composition root. Null members are
// left out: no toast, no busy overlay, no events, no feed post (refused as failed), and the
// "notice" dialog is skipped.
struct PlaylistEditServices
{
    ToastBloc *toasts = nullptr;
    BusyController *busy = nullptr;
    EventController *events = nullptr;
    DialogService *dialogs = nullptr;
    SocialFeedUseCases *socialFeed = nullptr;
    // A member is signed in with an access token; unset: nobody is.
    std::function<bool()> signedIn = {};
    // Watches an own service playlist's new cover after a save: `saved` is the playlist as
    // saved, `oldCover` its picture before the edit; `report` is called with the playlist once
    // its new cover loads. Unset: no watch.
    using CoverWatch = std::function<void(ContentItem saved, std::optional<QString> oldCover,
        std::function<void(ContentItem)> report)>;
    CoverWatch watchTidalCover = {};
    CoverWatch watchQobuzCover = {};
};

// The playlist edit screen's page: its text fields (filled once from the prefill, then the
// user's), the refusals and messages of a save, and what a save tells the rest of the app.
// Made for the page and a child of it; it owns the page's PlaylistEditBloc and closes it.
//
// A save ("done", enabled while the title is not blank, no save runs and the saved tracks are
// not loading) rewrites the tags in their canonical form, then refuses with a toast while the
// edited playlist's tracks load or after their load failed ("error_try_again"), a title over
// 200 characters ("user_playlist_title_max_length") or an introduction over 500
// ("user_playlist_memo_max_length"). It saves under the busy overlay; a failed save says
// "fail_add_to_playlist", or "login_required" while nobody is signed in (an own Tidal or Qobuz
// playlist needs no member), and the page stays. After a save it starts the cover watch of an
// own service playlist, asks the home screen's playlists to refresh (unless Tidal's), announces
// the edited playlist (PlaylistEditedEvent; without the item when the save made a new one),
// says "playlist_edit_save" for an edit without added tracks, posts to the feed when that was
// wanted (a new playlist, not private), and closes the page with true. After each wait it
// does nothing more once the page has gone.
class PlaylistEditViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlaylistScreens for its page")

    Q_PROPERTY(orvia::PlaylistEditBloc *bloc READ bloc CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY fieldsChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY fieldsChanged)
    Q_PROPERTY(QString tags READ tags NOTIFY fieldsChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY doneEnabledChanged)
    // No playlist: a new one.
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    // Tags and share scope are the cloud's: not for an own Tidal or Qobuz playlist.
    Q_PROPERTY(bool showTagsAndShare READ showTagsAndShare CONSTANT)
    // The key of the line under the share label, after the scope.
    Q_PROPERTY(QString shareNoticeKey READ shareNoticeKey NOTIFY shareNoticeChanged)
    Q_PROPERTY(QStringList tagSuggestions READ tagSuggestions CONSTANT)
    Q_PROPERTY(int titleMaxLength READ titleMaxLength CONSTANT)

public:
    static constexpr int TitleMaxLength = 200;
    static constexpr int IntroMaxLength = 500;

    // `close(true)` closes the page with that result; it may be called once the page is gone.
    // `services` must outlive the controller.
    PlaylistEditViewController(PlaylistEditBloc::Inputs inputs,
        const PlaylistEditServices &services, std::function<void(bool)> close,
        QObject *parent = nullptr);
    ~PlaylistEditViewController() override;

    [[nodiscard]] PlaylistEditBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString intro() const { return m_intro; }
    [[nodiscard]] QString tags() const { return m_tags; }
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] bool isNew() const;
    [[nodiscard]] bool showTagsAndShare() const;
    [[nodiscard]] QString shareNoticeKey() const;
    [[nodiscard]] static QStringList tagSuggestions();
    [[nodiscard]] static int titleMaxLength() { return TitleMaxLength; }

    Q_INVOKABLE void editTitle(const QString &text);
    Q_INVOKABLE void editIntro(const QString &text);
    Q_INVOKABLE void editTags(const QString &text);
    // The tag field was submitted: its canonical form.
    Q_INVOKABLE void submitTags();
    // A suggestion chip: the tag appended, or "playlist_tag_already_added" when the field
    // has it already (letter case counts).
    Q_INVOKABLE void tapTag(const QString &tag);
    // The "done" button.
    Q_INVOKABLE void submit();

    Q_INVOKABLE void blocToConfirmDeleteSelected();
    Q_INVOKABLE void blocToToggleDeleteMode();
    Q_INVOKABLE void blocToReorderTrack(int from, int to);
    Q_INVOKABLE void blocToToggleSelectAll();
    Q_INVOKABLE void blocToToggleTrackSelection(const QString &key);
    Q_INVOKABLE void blocToSetPostToFeed(bool value);
    Q_INVOKABLE void blocToSetShare(const QString &share);
    // The save itself: the playlist as saved, or nothing.
    QCoro::Task<std::optional<ContentItem>> blocToSubmit(
        QString intro, QStringList tags, QString title);

    // The whole "done" flow; completes when it has ended.
    QCoro::Task<> runSubmit();

Q_SIGNALS:
    void fieldsChanged();
    void doneEnabledChanged();
    void shareNoticeChanged();

private:
    Q_DISABLE_COPY_MOVE(PlaylistEditViewController)

    void onBlocChanged();
    void applyPrefill();
    void showDuplicateToastIfNeeded();
    void reformatTagInput();
    void toastKey(const char *key) const;
    void toastText(const QString &text) const;
    void afterSave(const ContentItem &saved);
    QCoro::Task<> postToFeed(ContentItem saved, QString intro, QStringList tags, QString title);
    [[nodiscard]] std::function<void(ContentItem)> coverReporter() const;

    const PlaylistEditServices &m_services;
    std::unique_ptr<PlaylistEditBloc> m_bloc;
    std::function<void(bool)> m_close;
    QString m_title;
    QString m_intro;
    QString m_tags;
    bool m_prefillApplied = false;
    bool m_wasLoading = false;
    bool m_doneEnabled = false;
};

} // namespace orvia
