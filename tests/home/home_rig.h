#pragma once

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/friend_manager_bloc.h"
#include "orvia_one/features/home/bloc/user_pick_bloc.h"
#include "real_time_wait.h"
#include "social/social_rig.h"
#include "temp_preferences.h"

#include <QCoreApplication>

#include <memory>

namespace orvia::test::home {

using namespace Qt::Literals::StringLiterals;

using social::SocialRig;

inline Json memberRecord(qint64 id, const char *name, const char *comment = "")
{
    Json member = Json::object();
    member["id"] = id;
    member["name"] = name;
    member["comment"] = comment;
    member["profileImage"] = "";
    return member;
}

// The friends manager and the user picks over the fake cloud (its friend lists seeded small),
// with an event bus and preferences of their own. Requests are on real sockets: waitUntil()
// runs the loop until the fake has answered what was asked.
struct HomeRig
{
    HomeRig()
    {
        Json &friends = cloud().friendList(u"friendsList"_s);
        friends.push_back(memberRecord(11, "Jun", "Jazz at night"));
        friends.push_back(memberRecord(12, "Ara"));
        cloud().friendList(u"receive"_s).push_back(memberRecord(21, "Sol"));
        cloud().friendList(u"request"_s).push_back(memberRecord(31, "Hana"));
        Json &recommend = cloud().friendList(u"recommend"_s);
        recommend.push_back(memberRecord(41, "Minho"));
        recommend.push_back(memberRecord(42, "Mirae"));
        changes = events.subscribe<FriendListChangedEvent>(
            [this](const FriendListChangedEvent &) { ++changed; });
    }
    ~HomeRig()
    {
        friends.reset();
        picks.reset();
        QCoreApplication::processEvents();
    }

    [[nodiscard]] FakeCloud &cloud() { return social.net.cloud; }
    [[nodiscard]] FriendManagerBloc &manager()
    {
        if (!friends)
            friends = std::make_unique<FriendManagerBloc>(
                FriendManagerBloc::Inputs{.friends = social.friends, .events = events});
        return *friends;
    }
    [[nodiscard]] UserPickBloc &userPicks()
    {
        if (!picks)
            picks = std::make_unique<UserPickBloc>(UserPickBloc::Inputs{
                .picks = social.picks, .preferences = preferences.prefs(), .events = events});
        return *picks;
    }
    // Runs the loop until `done` holds (the fake has answered).
    bool waitUntil(const std::function<bool()> &done) { return waitForFake(done); }
    // Runs the loop a while for late deliveries (events, dropped answers).
    void settle()
    {
        waitForFake([] { return false; }, std::chrono::milliseconds(150));
    }
    [[nodiscard]] QList<qint64> idsOf(const QList<Member> &members) const
    {
        QList<qint64> ids;
        for (const Member &member : members)
            ids.append(member.id);
        return ids;
    }

    SocialRig social;
    EventController events;
    TempPreferences preferences;
    std::unique_ptr<FriendManagerBloc> friends;
    std::unique_ptr<UserPickBloc> picks;
    EventSubscription changes;
    int changed = 0;
};

} // namespace orvia::test::home
