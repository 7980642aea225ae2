#pragma once

#include "cloud/cloud_test_support.h"
#include "fake_clock.h"
#include "repositories/friend_repository.h"
#include "repositories/social_feed_repository.h"
#include "streaming_services_bv/bv_test_support.h"
#include "usecases/friend_use_cases.h"
#include "usecases/social_feed_use_cases.h"
#include "usecases/user_pick_use_cases.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia::test::social {

using namespace Qt::Literals::StringLiterals;

using bv_test_support::jt;
using cloud_test_support::CloudRig;
using cloud_test_support::js;
using cloud_test_support::run;
using cloud_test_support::sq;

// The three social use cases over the fake cloud, signed in as the cloud's member until a test
// clears `token`. Time is the fake clock's; sockets keep real time.
struct SocialRig
{
    SocialRig() { token = net.token(); }

    // The cloud's requests to `path` (under "/v1"), in order.
    [[nodiscard]] QList<TestHttpRequest> sentTo(const QString &path) const
    {
        return net.cloud.requestsTo(u"/v1"_s + path);
    }
    [[nodiscard]] TestHttpRequest last() const { return net.lastCloudRequest(); }
    [[nodiscard]] qsizetype requestCount() const { return net.cloud.requests().size(); }
    [[nodiscard]] QByteArray bearer() const { return "Bearer " + net.token().toUtf8(); }

    // First: installed as the app-wide clock before the client reads it.
    FakeClock clock;
    CloudRig net;
    std::optional<QString> token;
    FriendRepository friendRepository{net.services.orviaFriend};
    SocialFeedRepository feedRepository{net.services.orviaSocialFeed};
    FriendUseCases friends{FriendUseCases::Inputs{.friends = friendRepository,
        .accessToken = [this] { return token; },
        .cloudBase = [this] { return net.base(); }}};
    SocialFeedUseCases feed{SocialFeedUseCases::Inputs{.feed = feedRepository,
        .clock = clock,
        .accessToken = [this] { return token; },
        .cloudBase = [this] { return net.base(); }}};
    UserPickUseCases picks{UserPickUseCases::Inputs{
        .playlists = net.services.orviaPlaylist, .accessToken = [this] { return token; }}};
};

} // namespace orvia::test::social
