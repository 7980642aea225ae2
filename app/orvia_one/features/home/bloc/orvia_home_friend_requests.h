#pragma once

#include "core/event_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("orvia_one/features/home/bloc/member_list_model.h")

namespace orvia {

class BlocBase;
class FriendUseCases;
class MemberListModel;

// The received friend requests heading the home feed: at most 12, in the cloud's order, shown
// once loaded and not empty. Loads on start(), on every reload() (the feed's refreshes), on
// every FriendListChangedEvent and when the sign-in changes; loads that overlap keep only the
// newest answer, so an accepted request never comes back from an older one. Signed out, or
// after a failed load, it shows nothing.
class OrviaHomeFriendRequests : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home feed")

    Q_PROPERTY(orvia::MemberListModel *members READ members CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static constexpr int PageSize = 12;

    // Its functions stay functions: the sign-in, the home's screens and the profile pages
    // belong to different owners.
    struct Inputs
    {
        // Null: nothing is ever listed.
        FriendUseCases *friends = nullptr;
        std::function<bool()> signedIn = {};
        // Each new state asks `signedIn` again. May be null.
        BlocBase *authChanges = nullptr;
        EventController *events = nullptr;
        // The page of the received requests and a member's profile; each may be empty.
        std::function<void()> openAll = {};
        std::function<void(qint64 memberId)> openProfile = {};
    };

    explicit OrviaHomeFriendRequests(Inputs inputs, QObject *parent = nullptr);
    ~OrviaHomeFriendRequests() override;

    [[nodiscard]] MemberListModel *members() const { return m_members; }
    [[nodiscard]] bool shown() const;

    void reload();
    Q_INVOKABLE void blocToOpenAll();
    Q_INVOKABLE void blocToOpenProfile(qint64 memberId);

Q_SIGNALS:
    void shownChanged();

private:
    Q_DISABLE_COPY_MOVE(OrviaHomeFriendRequests)

    QCoro::Task<> load(int generation);
    void followSignIn();

    Inputs m_in;
    MemberListModel *m_members = nullptr;
    bool m_loaded = false;
    bool m_signedIn = false;
    int m_generation = 0;
    EventSubscription m_friendChanges;
};

} // namespace orvia
