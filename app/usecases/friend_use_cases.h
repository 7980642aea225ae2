#pragma once

#include "core/logging.h"
#include "core/result_value.h"
#include "models/member.h"
#include "services/records/cloud_page_records.h"
#include "usecases/member_use_cases.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class FriendRepository;

void logSocialFailure(const QString &what, const QString &reason);

// Whether `word` may stand as a path segment of a cloud list (a friend tab, a pick scope):
// ASCII letters only, at least one.
[[nodiscard]] bool isPlainPathWord(const QString &word);

// The answer of a cloud read of the social use cases: its data, or nothing when the request
// failed or threw (logged under `what`).
template<typename T>
QCoro::Task<std::optional<T>> socialRead(QCoro::Task<ResultValue<T>> request, QString what);
// True only when a cloud write came back without an error and the cloud said yes; a throw is
// logged under `what` and answers false.
QCoro::Task<bool> socialWrite(QCoro::Task<ResultValue<bool>> request, QString what);

// The member's friends on the maker's cloud: the friend tabs, another member's friends, the
// search by nickname, the relationship with one member and the five friend actions.
//
// Reads send whatever token there is and answer nothing when the request fails; the actions
// need a signed-in member (without one nothing is sent) and answer true only when the cloud
// accepted them. Nothing is thrown.
class FriendUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        const FriendRepository &friends;
        MemberAccessToken accessToken;
        // The cloud API base, read at each call.
        std::function<QString()> cloudBase;
    };

    explicit FriendUseCases(Inputs inputs);

    FriendUseCases(const FriendUseCases &) = delete;
    FriendUseCases &operator=(const FriendUseCases &) = delete;

    // `kind` is the friend screen's tab: "friendsList" (the friends), "receive" (requests
    // received) or the name of another friend list. A kind that is not a plain word of letters
    // answers nothing without a request: it becomes a path segment of its own.
    [[nodiscard]] QCoro::Task<std::optional<FriendsPageData>> fetchFriends(
        QString kind, int page, int size = 20);
    [[nodiscard]] QCoro::Task<std::optional<FriendsPageData>> fetchMemberFriends(
        qint64 memberId, int page);
    [[nodiscard]] QCoro::Task<std::optional<FriendsPageData>> searchFriends(
        QString nickname, int page);
    // A failed request or a status the app does not know is no relationship.
    [[nodiscard]] QCoro::Task<FriendStatus> fetchFriendRelationship(qint64 memberId);

    [[nodiscard]] QCoro::Task<bool> sendRequest(qint64 memberId);
    [[nodiscard]] QCoro::Task<bool> approve(qint64 memberId);
    [[nodiscard]] QCoro::Task<bool> deny(qint64 memberId);
    [[nodiscard]] QCoro::Task<bool> cancelRequest(qint64 memberId);
    [[nodiscard]] QCoro::Task<bool> deleteFriend(qint64 memberId);

private:
    enum class Action { Request, Approve, Deny, Cancel, Delete };

    QCoro::Task<bool> act(Action action, qint64 memberId);
    [[nodiscard]] QString token() const;

    Inputs m_in;
};

template<typename T>
QCoro::Task<std::optional<T>> socialRead(QCoro::Task<ResultValue<T>> request, QString what)
{
    std::optional<T> data;
    try {
        ResultValue<T> result = co_await std::move(request);
        if (result.error)
            logSocialFailure(what, result.error->message);
        else
            data = std::move(result.data);
    } catch (const std::exception &error) {
        logSocialFailure(what, Logging::describe(error));
    } catch (...) {
        logSocialFailure(what, QString());
    }
    co_return data;
}

} // namespace orvia
