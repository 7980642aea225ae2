#pragma once

#include "core/event_controller.h"
#include "models/orvia_user.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class AuthBloc;
class MemberUseCases;

// The signed-in member's row of the side navigation: picture, name and the grade icon of the
// member's level, which is read from the cloud.
//
// The level is read again when a member signs in, when another member or a new token of the
// same member is signed in, when the streamer comes back online while someone is signed in,
// and whenever the row is drawn anew while the signed-in member's level is not loaded (so a
// failed read is retried then). A failed or empty read keeps the level shown; a level below 1
// shows as 1. A member id that is not an integer is never looked up and makes the row
// untappable. Answers for a member who is no longer the signed-in one are dropped.
class PcUserRowController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")

    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString profileImage READ profileImage NOTIFY changed)
    // The asset path of the grade icon for the loaded level.
    Q_PROPERTY(QString gradeIcon READ gradeIcon NOTIFY changed)
    // Whether a tap opens the member's profile: signed in with an integer member id.
    Q_PROPERTY(bool tappable READ isTappable NOTIFY changed)

public:
    // Opens the profile page of member `memberId`, shown at first with `name` and
    // `profileImage`.
    using OpenProfile = std::function<void(qint64 memberId, QString name, QString profileImage)>;

    struct Inputs
    {
        // All three must outlive the controller.
        AuthBloc &auth;
        MemberUseCases &members;
        EventController &events;
        // Absent: a tap does nothing.
        OpenProfile openProfile = {};
    };

    explicit PcUserRowController(Inputs inputs, QObject *parent = nullptr);
    ~PcUserRowController() override;

    [[nodiscard]] bool isSignedIn() const { return m_user.has_value(); }
    [[nodiscard]] QString userName() const;
    [[nodiscard]] QString profileImage() const;
    [[nodiscard]] QString gradeIcon() const { return gradeIconOf(m_level); }
    [[nodiscard]] bool isTappable() const;

    // The level shown: 1 until one is loaded.
    [[nodiscard]] int level() const { return m_level; }
    // The member whose level was last loaded; nothing until one is, or after a failed read.
    [[nodiscard]] std::optional<QString> loadedMemberId() const { return m_loadedMemberId; }
    // Whether a read of the level runs.
    [[nodiscard]] bool isReading() const { return m_readingId.has_value(); }

    // Levels 2 to 5 have icons of their own; every other value has the first grade's.
    [[nodiscard]] static QString gradeIconOf(int level);

    // The row was drawn anew (the side navigation was rebuilt): reads the signed-in member's
    // level when it is not loaded and no read of it runs.
    void rebuilt();

    Q_INVOKABLE void blocToOpenProfile();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PcUserRowController)

    void onAuthChanged();
    void onOnlineRestored();
    void forgetLevel();
    // Reads the level of `memberId` unless it is not an integer or already loaded.
    void loadLevel(const QString &memberId);
    QCoro::Task<> readLevel(QString memberId, qint64 id, quint64 generation);

    AuthBloc &m_auth;
    MemberUseCases &m_members;
    OpenProfile m_openProfile;
    // The signed-in member as last seen; nothing while nobody is signed in.
    std::optional<OrviaUser> m_user;
    // Which kind of sign-in state was last seen.
    std::size_t m_stateKind = 0;
    std::optional<QString> m_loadedMemberId;
    int m_level = 1;
    // The member whose level is being read; a newer read or a sign-out drops the answer.
    std::optional<QString> m_readingId;
    quint64 m_generation = 0;
    EventSubscription m_onlineRestored;
};

} // namespace orvia
