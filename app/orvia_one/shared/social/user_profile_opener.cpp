/*
 * Pushes members' profile pages and refuses a second push for a member whose page is shown or was
 * pushed last and is still open. The hook and the plain-string overload both end in the overload
 * with the optional name, which records the pending id; a detached coroutine waits for the page to
 * close and then clears it.
 */
#include "orvia_one/shared/social/user_profile_opener.h"

#include "core/detach.h"
#include "models/member.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/router/url_router.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString ProfileLocation = u"/home/profile"_s;

// Waits for the pushed page to close, then clears the pending id unless a later push took it.
QCoro::Task<> clearWhenClosed(QCoro::Task<QVariant> page, QPointer<UserProfileOpener> opener,
    qint64 memberId, std::function<void(qint64)> clear)
{
    // The page may outlive the opener, in which case the guarded pointer is null and nothing is
    // cleared.
    co_await std::move(page);
    if (opener)
        clear(memberId);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

UserProfileOpener::UserProfileOpener(UrlRouter *router, QObject *parent)
    : QObject(parent), m_router(router)
{ }

UserProfileOpener::~UserProfileOpener() = default;

bool UserProfileOpener::pushUserProfile(
    qint64 memberId, const QString &name, const QString &profileImage)
{
    // An empty name counts as none, so the page gets no seed.
    return pushUserProfile(
        memberId, name.isEmpty() ? std::nullopt : std::optional<QString>(name), profileImage);
}

bool UserProfileOpener::pushUserProfile(
    qint64 memberId, const std::optional<QString> &name, const QString &profileImage)
{
    if (!m_router || isCurrentDesktopProfile(memberId) || m_pending == memberId)
        return false;
    QVariant seed;
    if (name)
        seed = QVariant::fromValue(
            Member{.id = memberId, .name = *name, .profileImage = profileImage});
    // Set before the push, so that a request made while it runs is already refused.
    m_pending = memberId;
    QPointer<UserProfileOpener> self(this);
    detach(clearWhenClosed(m_router->push(ProfileLocation, profileRouteExtra(memberId, seed)), self,
               memberId,
               [self](qint64 closed) {
                   // After pushes for members 7 and then 9, closing 7's page finds 9 pending and
                   // leaves it.
                   if (self && self->m_pending == closed)
                       self->m_pending.reset();
               }),
        u"profile.push"_s);
    return true;
}

bool UserProfileOpener::isCurrentDesktopProfile(qint64 memberId) const
{
    if (!m_router)
        return false;
    const RoutePage &shown = m_router->currentPage();
    const QString path = m_router->path();
    if (path != ProfileLocation && !path.startsWith(ProfileLocation + u'/'))
        return false;
    const std::optional<QVariantMap> record = route_extra::asMap(shown.state.extra);
    // The key is checked first because a missing value would read as 0 and match member 0.
    return record && record->contains(u"memberId"_s)
        && record->value(u"memberId"_s).toLongLong() == memberId;
}

std::function<void(qint64, QString, QString)> UserProfileOpener::openProfileHook()
{
    // The hook holds a guarded pointer, so it may be kept longer than the opener and then does
    // nothing.
    return [self = QPointer(this)](qint64 memberId, const QString &name, const QString &image) {
        if (self)
            self->pushUserProfile(memberId, std::optional<QString>(name), image);
    };
}

} // namespace orvia

#include "moc_user_profile_opener.cpp"
