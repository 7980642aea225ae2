#pragma once

#include "orvia_one/features/auth/bloc/auth_screen_parts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orvia {

class AuthBloc;

// The login page's holder: the local checks, the request through the account holder and the
// failure text. Made for one page and gone with it: while it lives the overlay-suppression key
// "login" is registered; on being made it clears an old login failure, so none is shown.
//
// The password is handed to the account holder and kept nowhere here.
class LoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AuthScreens for its page")

    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY changed)
    // The line under the fields: the translated local check, else the cloud's failure; empty
    // for none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    struct Inputs
    {
        AuthScreenParts parts;
        // Leaves the page after a login that went through.
        std::function<void()> leave = {};
        std::function<void()> openFind = {};
        std::function<void()> openSignUp = {};
    };

    explicit LoginController(Inputs inputs, QObject *parent = nullptr);
    ~LoginController() override;

    [[nodiscard]] bool isSubmitting() const { return m_submitting; }
    [[nodiscard]] QString errorText() const;
    // The key of the failed local check; empty when none failed.
    [[nodiscard]] QString localError() const { return m_localError; }

    // Ignored while a login runs. The e-mail is trimmed, the password sent as typed. An e-mail
    // without "@" shows "set_mail_fail", a password under five characters "set_password_fail";
    // neither sends anything. After a login that went through the page is left; after one that
    // failed it stays with the fields as they are.
    Q_INVOKABLE void blocToSubmit(const QString &email, const QString &password);
    QCoro::Task<> submit(QString email, QString password);
    Q_INVOKABLE void blocToOpenFind() const;
    Q_INVOKABLE void blocToOpenSignUp() const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(LoginController)

    void followAuth();
    void failLocally(const QString &key);

    Inputs m_inputs;
    QPointer<AuthBloc> m_auth;
    SuppressionKey m_suppression;
    QString m_localError;
    QString m_serverError;
    bool m_submitting = false;
};

} // namespace orvia
