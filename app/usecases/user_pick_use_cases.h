#pragma once

#include "models/content_item.h"
#include "models/member.h"
#include "usecases/member_use_cases.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class OrviaPlaylistDioService;

// One member of the user-pick list with his public playlists.
struct UserPickGroupItem
{
    Member member = {};
    QList<ContentItem> playlists = {};
    int playlistCount = 0;

    friend bool operator==(const UserPickGroupItem &, const UserPickGroupItem &) = default;
};

// One page of the user-pick list. The default is the empty page: no groups, the last one.
struct UserPickPage
{
    QList<UserPickGroupItem> groups = {};
    bool last = true;
    int page = 0;

    friend bool operator==(const UserPickPage &, const UserPickPage &) = default;
};

// The members' public playlists on the maker's cloud, grouped by member. Needs a signed-in
// member; without one, and whenever the request fails, the answer is the empty page.
class UserPickUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        OrviaPlaylistDioService &playlists;
        MemberAccessToken accessToken;
    };

    explicit UserPickUseCases(Inputs inputs);

    UserPickUseCases(const UserPickUseCases &) = delete;
    UserPickUseCases &operator=(const UserPickUseCases &) = delete;

    // `scope` "all" (every member) or "friend" (friends only); `sortType` the screen's sort
    // key, passed on. A scope that is not a plain word gives the empty page without a request.
    [[nodiscard]] QCoro::Task<UserPickPage> fetchUserPickPage(
        int page, QString scope, QString sortType);

    // The playlists of one cloud group as cloud items marked as `member`'s public picks:
    // "isOrvia", "_userPick" and "orviaPublicPlaylist" true, and the owner's id and name from
    // the record, else from the member.
    [[nodiscard]] static QList<ContentItem> pickedPlaylists(
        const QList<Json> &records, const Member &member);

private:
    Inputs m_in;
};

} // namespace orvia
