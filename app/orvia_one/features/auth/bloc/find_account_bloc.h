#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "orvia_one/features/auth/bloc/auth_screen_parts.h"
#include "orvia_one/shared/auth/recovered_password.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class AuthBloc;

enum class FindTab { id, pw };
enum class FindIdStatus { invalidInput, found, error };
enum class FindPwStatus { invalidInput, success, failure };

struct FindAccountState
{
    FindTab tab = FindTab::id;
    bool submitting = false;

    struct Patch
    {
        std::optional<FindTab> tab = {};
        std::optional<bool> submitting = {};
    };
    [[nodiscard]] FindAccountState copyWith(const Patch &patch) const;

    friend bool operator==(const FindAccountState &, const FindAccountState &) = default;
};

struct FindIdReply
{
    QStringList emails;
    FindIdStatus status = FindIdStatus::error;
};

// The renewed password is held only by `password`: masked, shown once, wiped.
struct FindPwReply
{
    std::optional<QString> message;
    std::shared_ptr<RecoveredPassword> password;
    FindPwStatus status = FindPwStatus::failure;
};

struct FindTabChanged
{
    FindTab tab = FindTab::id;
};

struct FindIdRequested
{
    QString deviceId = {};
    Completer<FindIdReply> completer = {};
};

struct FindPwRequested
{
    QString email = {};
    QString deviceId = {};
    Completer<FindPwReply> completer = {};
};

// The find-account page's holder, made for the page and closed with it: the e-mails registered
// for a streamer id, and a new password for an e-mail. Input of fewer than five characters
// (after trimming) is refused without a request. While it lives the overlay-suppression key
// "find_account" is registered.
class FindAccountBloc : public ORVIA_BLOC(FindAccountState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AuthScreens for its page")

    // The tab bar's index: 0 the id, 1 the password.
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY stateChanged)

public:
    struct Inputs
    {
        AuthScreenParts parts;
        // Closes the page after the found e-mails were shown.
        std::function<void()> close = {};
        // The content of the found e-mails' dialog (FindIdEmailList.qml, taking "emails").
        QUrl emailListContent = {};
    };

    explicit FindAccountBloc(Inputs inputs, QObject *parent = nullptr);
    ~FindAccountBloc() override;

    [[nodiscard]] int tabIndex() const { return int(state().tab); }
    [[nodiscard]] bool isSubmitting() const { return state().submitting; }

    // The holder's own steps.
    QCoro::Task<FindIdReply> findId(QString deviceId);
    QCoro::Task<FindPwReply> findPw(QString email, QString deviceId);

    Q_INVOKABLE void blocToChangeTab(int index);
    // What the page calls; each answers the toast it showed ("" for none, or a dialog).
    // The id: the found e-mails in a dialog, then the page closes; else
    // "find_orviaid_error_message".
    Q_INVOKABLE QCoro::QmlTask blocToFindId(const QString &deviceId);
    QCoro::Task<QString> findIdFromScreen(QString deviceId);
    // The password, for the connected streamer's id ("" without one): the new password in a
    // dialog (or "find_temp_password_sent" when the cloud sent none back), the page staying
    // open; "find_set_mail_fail" for short input; else the cloud's message or
    // "find_orviaid_error_message".
    Q_INVOKABLE QCoro::QmlTask blocToFindPw(const QString &email);
    QCoro::Task<QString> findPwFromScreen(QString email);

private:
    Q_DISABLE_COPY_MOVE(FindAccountBloc)

    void onTab(FindTabChanged event, Emitter emitter);
    QCoro::Task<> onFindId(FindIdRequested event, Emitter emitter);
    QCoro::Task<> onFindPw(FindPwRequested event, Emitter emitter);
    void toast(const QString &key) const;

    Inputs m_inputs;
    QPointer<AuthBloc> m_auth;
    SuppressionKey m_suppression;
};

} // namespace orvia
