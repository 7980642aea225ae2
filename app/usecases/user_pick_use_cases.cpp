/*
 * Turns one page of the cloud's pick groups into member groups whose playlists are content items.
 * fetchUserPickPage checks the token and then the scope before it sends anything, then runs each
 * group of the reply through pickedPlaylists. A failed request ends in a log entry and a default
 * page, so a caller cannot tell it from an empty list.
 */
#include "usecases/user_pick_use_cases.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/records/cloud_page_records.h"
#include "usecases/friend_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

UserPickUseCases::UserPickUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

QList<ContentItem> UserPickUseCases::pickedPlaylists(
    const QList<Json> &records, const Member &member)
{
    // The records are wrapped in an object under "playlists" so that the parser for a playlist
    // reply can read them; the marks are added to its items afterwards.
    Json reply = Json::object();
    reply["playlists"] = Json::array();
    for (const Json &record : records)
        reply["playlists"].push_back(record);
    QList<ContentItem> items = OrviaDto::playlists(reply, u"ORVIA"_s);
    for (ContentItem &item : items) {
        Json raw = item.raw;
        raw["isOrvia"] = true;
        raw["_userPick"] = true;
        raw["orviaPublicPlaylist"] = true;
        // A blank owner counts as missing: an id of spaces with member 7 becomes the text "7". The
        // id is stored as text in either case.
        QString ownerId = memberText(raw, "ownerId").trimmed();
        if (ownerId.isEmpty())
            ownerId = QString::number(member.id);
        QString ownerName = memberText(raw, "ownerName").trimmed();
        if (ownerName.isEmpty())
            ownerName = member.name;
        raw["ownerId"] = toStd(ownerId);
        raw["ownerName"] = toStd(ownerName);
        item.raw = std::move(raw);
    }
    return items;
}

QCoro::Task<UserPickPage> UserPickUseCases::fetchUserPickPage(
    int page, QString scope, QString sortType)
{
    const std::optional<QString> bearer = signedInToken(m_in.accessToken);
    if (!bearer)
        co_return UserPickPage();
    if (!isPlainPathWord(scope)) {
        logSocialFailure(u"the user picks"_s, u"not a pick scope: "_s + scope);
        co_return UserPickPage();
    }
    try {
        const Json reply = co_await m_in.playlists.userPickPlaylists(
            page, std::move(scope), std::move(sortType), *bearer);
        const UserPickPageData data = UserPickPageData::fromJson(reply);
        UserPickPage result{.last = data.last, .page = data.page};
        for (const UserPickGroup &group : data.userPicks) {
            // The count is taken from the group as reported, not from the number of items built,
            // so the two can differ.
            result.groups.append({.member = group.member,
                .playlists = pickedPlaylists(group.playlists, group.member),
                .playlistCount = group.playlistCount});
        }
        co_return result;
    } catch (const std::exception &error) {
        logSocialFailure(u"the user picks"_s, Logging::describe(error));
    } catch (...) {
        logSocialFailure(u"the user picks"_s, QString());
    }
    co_return UserPickPage();
}

} // namespace orvia
