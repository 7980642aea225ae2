#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class UrlRouter;

// Opens members' profile pages ("/home/profile" with the record {memberId, seed}) for every
// screen that shows a member: the friends lists, the user picks, the shell's user row and the
// detail pages' owner row. Made once by the composition root.
//
// A member's profile is pushed once however often it is asked for: not while it is the shown
// page, and not while the page pushed last for that member is still open (the pending id,
// cleared when that page closes unless a later push replaced it).
class UserProfileOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // `router` may be null (nothing opens) and must outlive the opener otherwise.
    explicit UserProfileOpener(UrlRouter *router, QObject *parent = nullptr);
    ~UserProfileOpener() override;

    // With a `name` the page shows the name and picture at once (the seed); without one it
    // loads first. Tells whether a page was pushed.
    bool pushUserProfile(qint64 memberId, const std::optional<QString> &name = std::nullopt,
        const QString &profileImage = {});
    bool pushUserProfile(qint64 memberId, const QString &name, const QString &profileImage);

    // Whether the shown page is the profile page ("/home/profile" or below it) of `memberId`;
    // false without a router.
    [[nodiscard]] bool isCurrentDesktopProfile(qint64 memberId) const;
    [[nodiscard]] std::optional<qint64> pendingProfileMemberId() const { return m_pending; }

    // The hook the shell's user row and the detail pages' owner row take.
    [[nodiscard]] std::function<void(qint64 memberId, QString name, QString profileImage)>
    openProfileHook();

private:
    Q_DISABLE_COPY_MOVE(UserProfileOpener)

    QPointer<UrlRouter> m_router;
    std::optional<qint64> m_pending;
};

} // namespace orvia
