#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "orvia_one/features/auth/bloc/auth_screen_parts.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class AuthBloc;

enum class NicknameStatus { none, checking, available, taken, invalid, error };
enum class SignupStatus {
    emailInvalid,
    needNickname,
    passwordShort,
    passwordMismatch,
    needPrivacy,
    success,
    failed
};

struct SignupState
{
    NicknameStatus nicknameStatus = NicknameStatus::none;
    bool privacyAgreed = false;
    bool submitting = false;

    struct Patch
    {
        std::optional<NicknameStatus> nicknameStatus = {};
        std::optional<bool> privacyAgreed = {};
        std::optional<bool> submitting = {};
    };
    [[nodiscard]] SignupState copyWith(const Patch &patch) const;

    friend bool operator==(const SignupState &, const SignupState &) = default;
};

// The answer to a sign-up: the cloud's message (failed only) and the status.
struct SignupReply
{
    std::optional<QString> message;
    SignupStatus status = SignupStatus::failed;
    friend bool operator==(const SignupReply &, const SignupReply &) = default;
};

struct SignupNicknameCheckRequested
{
    QString nickname = {};
    Completer<NicknameStatus> completer = {};
};

struct SignupNicknameReset
{
};

struct SignupPrivacyToggled
{
    bool agreed = false;
};

// The password and its confirmation are handed on at once and kept nowhere else.
struct SignupSubmitRequested
{
    QString email = {};
    QString nickname = {};
    QString password = {};
    QString passwordConfirm = {};
    std::optional<QString> deviceId = {};
    Completer<SignupReply> completer = {};
};

// The sign-up page's holder, made for the page and closed with it. It checks the form in a
// fixed order (e-mail with "@", a nickname checked as available, a password of five
// characters or more, the same confirmation, the privacy agreement) and stops at the first
// failure; then signs up through the account holder. A new account is not signed in.
//
// Editing the nickname (blocToResetNickname) makes a checked nickname unchecked again. While it
// lives the overlay-suppression key "signup" is registered.
class SignupBloc : public ORVIA_BLOC(SignupState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AuthScreens for its page")

    Q_PROPERTY(bool privacyAgreed READ isPrivacyAgreed NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(bool checkingNickname READ isCheckingNickname NOTIFY stateChanged)

public:
    struct Inputs
    {
        AuthScreenParts parts;
        // Shows the privacy agreement for a member who agreed already (or not): the choice when
        // confirmed, nothing when cancelled or dismissed.
        std::function<QCoro::Task<std::optional<bool>>(bool initiallyAgreed)> privacyDialog = {};
        // Closes the page after a sign-up that went through.
        std::function<void()> close = {};
    };

    explicit SignupBloc(Inputs inputs, QObject *parent = nullptr);
    ~SignupBloc() override;

    [[nodiscard]] bool isPrivacyAgreed() const { return state().privacyAgreed; }
    [[nodiscard]] bool isSubmitting() const { return state().submitting; }
    [[nodiscard]] bool isCheckingNickname() const
    {
        return state().nicknameStatus == NicknameStatus::checking;
    }

    // The holder's own steps. An empty (trimmed) nickname answers none and asks nothing.
    QCoro::Task<NicknameStatus> checkNickname(QString nickname);
    QCoro::Task<SignupReply> submitForm(QString email, QString nickname, QString password,
        QString passwordConfirm, std::optional<QString> deviceId);
    void resetNickname();
    void togglePrivacy(bool agreed);

    // What the page calls; each answers the toast it showed ("" for none).
    // The nickname check: "signup_nickname_available", "signup_nickname_taken" or
    // "signup_nickname_invalid" (a failed check reads as taken).
    Q_INVOKABLE QCoro::QmlTask blocToCheckNickname(const QString &nickname);
    QCoro::Task<QString> checkNicknameFromScreen(QString nickname);
    // The sign-up with the connected streamer's id; the toast of the status, the cloud's
    // message for a refusal, and the page closed after "signup_success".
    Q_INVOKABLE QCoro::QmlTask blocToSubmit(const QString &email, const QString &nickname,
        const QString &password, const QString &passwordConfirm);
    QCoro::Task<QString> submitFromScreen(
        QString email, QString nickname, QString password, QString passwordConfirm);
    Q_INVOKABLE void blocToResetNickname();
    // The privacy dialog; a confirmed choice is recorded, a cancel keeps the previous one.
    Q_INVOKABLE void blocToOpenPrivacy();
    QCoro::Task<> openPrivacy();

    // The translation key (or the cloud's message) the page shows for `reply`; empty for none.
    [[nodiscard]] static QString toastOf(const SignupReply &reply);
    [[nodiscard]] static QString toastOf(NicknameStatus status);

private:
    Q_DISABLE_COPY_MOVE(SignupBloc)

    QCoro::Task<> onCheck(SignupNicknameCheckRequested event, Emitter emitter);
    void onReset(SignupNicknameReset event, Emitter emitter);
    void onPrivacy(SignupPrivacyToggled event, Emitter emitter);
    QCoro::Task<> onSubmit(SignupSubmitRequested event, Emitter emitter);
    void toast(const QString &key) const;

    Inputs m_inputs;
    QPointer<AuthBloc> m_auth;
    SuppressionKey m_suppression;
};

} // namespace orvia
