#pragma once

#include "orvia_one/shared/auth/auth_bloc.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

// The member id of `state`: the orviaId of an authenticated state (possibly empty), nothing for
// every other state.
[[nodiscard]] std::optional<QString> orviaAuthMemberId(const AuthState &state);

// Whether a screen that shows one member's content must be made anew between `previous` and
// `current`: true when their member ids (above) differ. Loading and failure states carry no id,
// so a failed login while signed out changes nothing; a new picture of the same member neither.
[[nodiscard]] bool orviaAuthIdentityChanged(const AuthState &previous, const AuthState &current);

// The signed-in member as member-only screens follow it: the signals are raised only when
// orviaAuthIdentityChanged() holds for two successive account states, never for a failed login
// or a profile update. A change from one member straight to another raises memberChanged()
// twice, passing through nobody, and identityChanged() once: OrviaAuthGate.qml drops the old
// member's content before it makes the new one's, so another member gets new content and new
// state holders. C++ holders that keep one member's data (caches, lists) listen to
// identityChanged().
//
// Made once by the composition root over the app's AuthBloc and handed to the features.
class OrviaAuthIdentity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY memberChanged)
    // The member's id; empty when nobody is signed in.
    Q_PROPERTY(QString memberId READ memberId NOTIFY memberChanged)
    // The content's keys: "orvia-" and the id while signed in, none otherwise.
    Q_PROPERTY(QStringList contentKeys READ contentKeys NOTIFY memberChanged)
    // The one of them, or empty.
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY memberChanged)

public:
    struct Inputs
    {
        // The account state holder; it must outlive this object (or be a QObject that goes
        // first). Null: nobody is ever signed in.
        AuthBloc *auth = nullptr;
        // Opens the login page ("/login"); empty: the prompt's button does nothing.
        std::function<void()> openLogin = {};
        // Without `auth`: the member it starts with.
        std::optional<QString> memberId = {};
    };

    explicit OrviaAuthIdentity(Inputs inputs, QObject *parent = nullptr);
    ~OrviaAuthIdentity() override;

    [[nodiscard]] bool isSignedIn() const { return m_memberId.has_value(); }
    [[nodiscard]] QString memberId() const { return m_memberId.value_or(QString()); }
    [[nodiscard]] std::optional<QString> currentMemberId() const { return m_memberId; }
    [[nodiscard]] QStringList contentKeys() const;
    [[nodiscard]] QString contentKey() const;

    // The sign-in prompt's button.
    Q_INVOKABLE void openLogin() const;

    // For a holder that follows the member its own way (without `auth`): the member now, by
    // id (nothing: nobody). Raises the signals when the id differs from the last one.
    void setMember(std::optional<QString> memberId);

Q_SIGNALS:
    void memberChanged();
    // The same moment as memberChanged(), with the ids before and after (empty for nobody).
    void identityChanged(const QString &previousMemberId, const QString &memberId);

private:
    Q_DISABLE_COPY_MOVE(OrviaAuthIdentity)

    void follow();

    QPointer<AuthBloc> m_auth;
    std::function<void()> m_openLogin;
    AuthState m_last;
    std::optional<QString> m_memberId;
};

} // namespace orvia
