#pragma once

#include "orvia_one/features/service_auth/bloc/kugou_sms_login_controller.h"
#include "orvia_one/features/service_auth/bloc/oauth_sign_in.h"
#include "orvia_one/features/service_auth/bloc/sign_in_controllers.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace orvia {

class AppleMusicAuthBloc;
class BugsAuthBloc;
class Clock;
class DialogService;
class KugouAuthBloc;
class QobuzAuthBloc;
class TidalAuthBloc;
class ToastBloc;

// What the sign-in views are made from; all must outlive the views. A null holder leaves its
// service's view without a controller; the context and the pages may not be null.
struct ServiceAuthScreenInputs
{
    TidalAuthBloc *tidal = nullptr;
    QobuzAuthBloc *qobuz = nullptr;
    BugsAuthBloc *bugs = nullptr;
    KugouAuthBloc *kugou = nullptr;
    AppleMusicAuthBloc *appleMusic = nullptr;
    // The streamer a sign-in goes to, and the code of an OAuth redirect.
    ServiceSignInContext *context = nullptr;
    ToastBloc *toasts = nullptr;
    DialogService *dialogs = nullptr;
    Clock *clock = nullptr;
    // The in-app browser of the OAuth sign-ins, Kugou's SMS sign-in page, and the closing of
    // the page on top.
    ServiceSignInPages *pages = nullptr;
};

// Makes the controllers of the streaming services' sign-in views and of the Kugou SMS page for
// the items that show them, from what the composition root gave it once. The views take it as
// their required "serviceAuthScreens" and ask for their controller once; the controller is a
// child of the item and goes with it.
class ServiceAuthScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    explicit ServiceAuthScreens(ServiceAuthScreenInputs inputs, QObject *parent = nullptr);
    ~ServiceAuthScreens() override;

    // The Kugou SMS sign-in page by its screen name, made with this object.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // `service`: "tidal", "qobuz" or "bugs"; null for another.
    Q_INVOKABLE orvia::OAuthSignInController *createOAuthSignIn(
        QObject *view, const QString &service);
    Q_INVOKABLE orvia::AppleMusicSignInController *createAppleMusicSignIn(QObject *view);
    Q_INVOKABLE orvia::KugouSignedOutController *createKugouSignedOut(QObject *view);
    Q_INVOKABLE orvia::KugouSmsLoginController *createKugouSmsLogin(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(ServiceAuthScreens)

    [[nodiscard]] std::function<void(const QString &)> toastKey() const;

    ServiceAuthScreenInputs m_inputs;
};

} // namespace orvia
