#pragma once

// What the detail pages ask of the app around them besides their sources: the members' profiles.
// The composition root implements it.

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

struct Member;

// Who the signed-in member is, a cloud playlist owner's profile, and a member's profile page.
class MemberProfiles
{
public:
    virtual ~MemberProfiles() = default;

    // The signed-in member's cloud id; empty: no member (every owner is another member).
    [[nodiscard]] virtual QString memberId() const = 0;
    // A member's profile; none when it cannot be had. May throw (the owner row keeps the
    // playlist's own owner name).
    virtual QCoro::Task<std::optional<Member>> fetchProfile(qint64 memberId) = 0;
    // Opens a member's profile page (id, name and picture as far as known).
    virtual void openProfile(qint64 memberId, QString name, QString profileImage) = 0;

protected:
    MemberProfiles() = default;
};

} // namespace orvia
