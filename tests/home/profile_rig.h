/*
 * Puts a UserProfileBloc over a fake cloud with two accounts, for profile tests. Tests seed posts
 * made by memberPost, call fetch, wait with loaded and then look at the bloc's state. The home
 * source is built with the rig, the bloc on the first call of bloc(). Both read session values
 * through callbacks into the rig, so a field such as filter or signedIn can be changed later and
 * the next read sees it.
 */
#pragma once

#include "cloud/cloud_home_rig.h"
#include "home_rig.h"
#include "orvia_one/features/home/bloc/user_profile_bloc.h"
#include "repositories/member_repository.h"
#include "usecases/member_use_cases.h"

#include <memory>

namespace orvia::test::home {

// A post of member `memberId`, sharing what `dataType` says (none: nothing).
inline Json memberPost(qint64 id, qint64 memberId, const char *dataType = "",
    const char *mediaType = "MUSIC", std::optional<qint64> targetId = 900,
    const char *clientKey = "")
{
    Json post{{"id", id}, {"member", Json{{"id", memberId}, {"name", "Jun"}}},
        {"title", toStd(u"Shared "_s + QString::number(id))}, {"contents", "words"},
        {"mediaType", mediaType}, {"registDatetime", "2026-12-20 19:42:00"}, {"thumbup", false},
        {"thumbupCount", 0}, {"replyCount", 0}, {"dataType", dataType},
        {"images", Json::array({Json{{"url", "https://images.invalid/p.png"}}})}};
    // A null targetId or an empty clientKey leaves its key out of the JSON instead of writing null
    // or "". By default a post has targetId 900 and no targetClientKey.
    if (targetId)
        post["targetId"] = *targetId;
    if (*clientKey)
        post["targetClientKey"] = clientKey;
    return post;
}

// The profile holder over the fake cloud: the signed-in member is the cloud rig's (Mina), a
// second account (Jun) is another member, friends and posts are seeded by the tests.
struct ProfileRig
{
    ProfileRig()
    {
        other = &cloud().addAccount(u"jun@example.invalid"_s, u"Jun"_s, u"pw-Jun-1"_s);
        other->comment = u"Jazz at night"_s;
        home = std::make_unique<OrviaHomeSource>(
            OrviaHomeSource::Inputs{.device = [this] { return connection; },
                .memberToken = [this] { return rig.social.token; },
                .memberId = [this] { return std::optional(QString::number(ownId())); },
                .filter = [this](QString) { return filter; },
                .busy = &busy},
            cloud_home_rig::homeServicesOf(rig.social.net, music));
    }
    // Held feed reads are let go before settling, so that work waiting on them can end. The bloc
    // is closed while everything it refers to still exists, and the second settle lets work
    // started by close() finish.
    ~ProfileRig()
    {
        cloud().releaseFeedReads();
        rig.settle();
        if (holder)
            holder->close();
        rig.settle();
    }

    [[nodiscard]] FakeCloud &cloud() { return rig.cloud(); }
    [[nodiscard]] qint64 ownId() const { return rig.social.net.member->id; }
    [[nodiscard]] qint64 otherId() const { return other->id; }

    UserProfileBloc &bloc()
    {
        if (!holder)
            holder = std::make_unique<UserProfileBloc>(
                UserProfileBloc::Inputs{.signedInMemberId = [this] { return signedIn; },
                    .friends = rig.social.friends,
                    .members = members,
                    .home = *home,
                    .feed = rig.social.feed,
                    .events = rig.events});
        return *holder;
    }
    void fetch(qint64 memberId, bool showLoading = true, std::optional<Member> seed = {})
    {
        bloc().add(
            UserProfileFetchEvent{.memberId = memberId, .showLoading = showLoading, .seed = seed});
    }
    // True means only that the status is no longer loading; it does not say which status came
    // instead.
    bool loaded()
    {
        return rig.waitUntil(
            [this] { return bloc().state().status != UserProfileStatus::loading; });
    }
    [[nodiscard]] qsizetype sent(const QString &path) const
    {
        return rig.social.sentTo(path).size();
    }

    // Declared first because initialisers below read it. Members are destroyed in reverse order,
    // so holder goes before the home source and the repositories it uses.
    HomeRig rig;
    MusicRepository music{rig.social.net.services.orviaMusic};
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    std::unique_ptr<OrviaHomeSource> home;
    MemberRepository memberRepository{rig.social.net.services.orviaMember};
    MemberUseCases members{MemberUseCases::Inputs{.members = memberRepository,
        .clock = rig.social.clock,
        .accessToken = [this] { return rig.social.token; },
        .cloudBase = [this] { return rig.social.net.base(); }}};
    FakeCloud::Account *other = nullptr;
    // Only the bloc reads this; the home source keeps getting ownId().
    std::optional<QString> signedIn = QString::number(rig.social.net.member->id);
    QString filter;
    std::unique_ptr<UserProfileBloc> holder;
};

} // namespace orvia::test::home
