#pragma once

// What the detail pages ask of the app, in the tests: the member and the profiles as the test
// sets them, and the profile pages opened.

#include "core/app_error.h"
#include "models/member.h"
#include "orvia_one/features/detail/bloc/detail_screen_support.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace orvia::test {

// The member `member` signed in ("": nobody); a profile asked for answers `profile` with the
// asked id (none: no profile), or fails while `failing`. Every ask and every page opened
// ("<id>", name, picture) is written down.
class FakeMemberProfiles final : public MemberProfiles
{
public:
    [[nodiscard]] QString memberId() const override { return member; }
    QCoro::Task<std::optional<Member>> fetchProfile(qint64 memberId) override
    {
        asked.append(memberId);
        std::optional<Member> answer = profile;
        if (answer)
            answer->id = memberId;
        return answerOf(std::move(answer), failing);
    }
    void openProfile(qint64 memberId, QString name, QString profileImage) override
    {
        opened.append({QString::number(memberId), name, profileImage});
    }

    QString member;
    std::optional<Member> profile;
    bool failing = false;
    QList<qint64> asked;
    QList<QStringList> opened;

private:
    static QCoro::Task<std::optional<Member>> answerOf(std::optional<Member> answer, bool failing)
    {
        if (failing)
            throw AppError(QStringLiteral("load_failed"));
        co_return answer;
    }
};

} // namespace orvia::test
