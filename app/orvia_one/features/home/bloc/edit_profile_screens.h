#pragma once

#include "models/member.h"
#include "orvia_one/features/home/bloc/edit_profile_screen.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

namespace orvia {

// Opens the profile editor of the signed-in member. The page ("EditProfileScreen", required
// property "editor") is the account overlay "orvia_account_overlay/edit_profile", pushed on the
// shown branch's stack after the player is closed, so a sign-out or a withdrawal closes it.
class EditProfileScreens : public QObject
{
    Q_OBJECT

public:
    static constexpr auto ScreenName = "EditProfileScreen";

    EditProfileScreens(EditProfileServices services, QPointer<PlayerAwareGoRouter> router,
        QObject *parent = nullptr);
    ~EditProfileScreens() override;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages() const;

    // The editor of `member` over the page of `context`; true when the profile was saved
    // (the caller reloads it then), false when the page was left otherwise.
    QCoro::Task<bool> pushEditProfile(NavigationContext context, Member member);

private:
    Q_DISABLE_COPY_MOVE(EditProfileScreens)

    EditProfileServices m_services;
    QPointer<PlayerAwareGoRouter> m_router;
};

} // namespace orvia
