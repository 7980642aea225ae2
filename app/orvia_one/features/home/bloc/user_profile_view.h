#pragma once

#include "core/event_controller.h"
#include "models/content_item.h"
#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/user_profile_bloc.h"
#include "orvia_one/features/home/bloc/user_profile_support.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvia {

class ContentNavigator;
class ContentSectionServices;
class MemberListModel;
class UrlRouter;
struct ContentSources;
class PlayCommands;

// What the profile pages are made with beyond the home's own services, from the composition
// root. Without the four use cases (the home's friend and feed ones, and these two) no profile
// page is made.
struct UserProfileServices
{
    MemberUseCases *members = nullptr;
    CloudMemberLists *home = nullptr;
    // The signed-in member, the sign-out, the own profile's editor and the sign-in guard of the
    // items; shared by the pages, which keep it. Null: nobody is signed in, the "logout" and
    // edit pills do nothing and every item passes.
    std::shared_ptr<UserProfileSupport> support = {};
    // The shared items' and the playlists' sections, and what a tap on one of them uses.
    ContentSectionServices *sections = nullptr;
    const ContentNavigator *navigator = nullptr;
    const ContentSources *sources = nullptr;
    const PlayCommands *actions = nullptr;
    UrlRouter *router = nullptr;
};

// What the profile page ("/home/profile") binds to and calls: the member's header (name,
// picture, e-mail and grade of the own profile, comment, gallery, the three counts as
// formatCount writes them), the friend button's label by the relation, and for another member
// the friend strip and the playlists' and shared items' sections. It reloads quietly when the
// app is resumed and after a saved edit.
class UserProfileViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(bool showLoading READ showLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showFailed READ showFailed NOTIFY stateChanged)
    Q_PROPERTY(bool isOwnProfile READ isOwnProfile NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY stateChanged)
    Q_PROPERTY(QString profileImage READ profileImage NOTIFY stateChanged)
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY stateChanged)
    Q_PROPERTY(QStringList gallery READ gallery NOTIFY stateChanged)
    Q_PROPERTY(QString gradeIcon READ gradeIcon NOTIFY stateChanged)
    Q_PROPERTY(QString friendActionLabelKey READ friendActionLabelKey NOTIFY stateChanged)
    Q_PROPERTY(bool actionInProgress READ actionInProgress NOTIFY stateChanged)
    Q_PROPERTY(QString feedCount READ feedCount NOTIFY stateChanged)
    Q_PROPERTY(QString playlistCount READ playlistCount NOTIFY stateChanged)
    Q_PROPERTY(QString friendCount READ friendCount NOTIFY stateChanged)
    Q_PROPERTY(orvia::MemberListModel *friends READ friends CONSTANT)
    // The two sections redraw only when their items change.
    Q_PROPERTY(QVariant playlistModule READ playlistModule NOTIFY sectionsChanged)
    Q_PROPERTY(QVariant feedModule READ feedModule NOTIFY sectionsChanged)
    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    struct Inputs
    {
        std::unique_ptr<UserProfileBloc> bloc;
        qint64 memberId = -1;
        HomeServices services = {};
        UserProfileServices profile = {};
        SocialFeedUseCases *feed = nullptr;
    };

    // Sends the first fetch at once, with `seed` shown while it loads.
    UserProfileViewController(Inputs inputs, std::optional<Member> seed, QObject *parent = nullptr);
    // Closes the holder.
    ~UserProfileViewController() override;

    [[nodiscard]] UserProfileBloc &bloc() const { return *m_in.bloc; }
    [[nodiscard]] bool showLoading() const;
    [[nodiscard]] bool showFailed() const;
    [[nodiscard]] bool isOwnProfile() const { return m_in.bloc->state().isOwnProfile; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString profileImage() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString comment() const;
    [[nodiscard]] QStringList gallery() const;
    [[nodiscard]] QString gradeIcon() const;
    [[nodiscard]] QString friendActionLabelKey() const;
    [[nodiscard]] bool actionInProgress() const { return m_in.bloc->state().actionInProgress; }
    [[nodiscard]] QString feedCount() const;
    [[nodiscard]] QString playlistCount() const;
    [[nodiscard]] QString friendCount() const;
    [[nodiscard]] MemberListModel *friends() const { return m_friends.get(); }
    [[nodiscard]] QVariant playlistModule() const;
    [[nodiscard]] QVariant feedModule() const;
    [[nodiscard]] ContentSectionServices *sectionServices() const { return m_in.profile.sections; }
    [[nodiscard]] QList<ContentItem> feedItems() const;

    // The friend button: asks first for a removal or a cancel, then runs the action the
    // relation selects. The task ends with it.
    Q_INVOKABLE QCoro::QmlTask friendAction();
    // Reads the member again after a failed load, with the loading indicator.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openFriend(qint64 memberId);
    Q_INVOKABLE void openFriendsViewAll();
    Q_INVOKABLE void openPlaylistsViewAll();
    Q_INVOKABLE void openFeedViewAll();
    Q_INVOKABLE QCoro::QmlTask tapItem(const QVariant &item);
    Q_INVOKABLE void openFriendManager();
    Q_INVOKABLE void openLibrary();
    // The edit pill: the edit page, then a quiet reload when it saved.
    Q_INVOKABLE QCoro::QmlTask openEditProfile();
    Q_INVOKABLE void logout();

    // Set by HomeScreens: how the page opens the friends pages and the library from its own
    // place.
    struct Pushes
    {
        std::function<void(qint64 memberId)> memberFriends = {};
        std::function<void()> friendManager = {};
        std::function<void()> library = {};
    };
    void setPushes(Pushes pushes) { m_pushes = std::move(pushes); }

    [[nodiscard]] QCoro::Task<bool> runFriendAction();
    [[nodiscard]] QCoro::Task<> tap(ContentItem item);
    [[nodiscard]] QCoro::Task<> editProfile();

Q_SIGNALS:
    void stateChanged();
    void sectionsChanged();

private:
    Q_DISABLE_COPY_MOVE(UserProfileViewController)

    void follow();
    [[nodiscard]] NavigationContext context() const;
    void pushViewAll(QVariant source, const QString &title);

    Inputs m_in;
    std::unique_ptr<MemberListModel> m_friends;
    Pushes m_pushes;
    EventSubscription m_resumed;
    QList<ContentItem> m_shownPlaylists;
    QList<SocialFeedPost> m_shownFeeds;
};

} // namespace orvia
