/*
 * Builds the sign-in controllers that QML items ask for, all from one set of inputs stored at
 * construction. Each create method first looks for its service's holder and returns null without
 * one; otherwise it wires callbacks over the inputs and parents the new controller to the item
 * passed in. The callbacks capture the input pointers and not this object. The toasts are held
 * through QPointer and may go first, while the context and pages are raw pointers and must still
 * exist when a callback runs.
 */
#include "orvia_one/features/service_auth/bloc/service_auth_screens.h"

#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An OAuth sign-in's view of its service's sign-in state holder, which may go first.
template<typename Holder>
class HolderOAuthSignIn final : public OAuthSignInHolder
{
public:
    explicit HolderOAuthSignIn(Holder *holder) : m_holder(holder) { }

    QString authorizeUrl() const override
    {
        // Once the holder is destroyed the QPointer reads null and the address becomes an empty
        // string.
        return m_holder ? m_holder->authorizeUrl() : QString();
    }
    QCoro::Task<ResultValue<>> loginWithCode(QString code, QString base) override
    {
        return m_holder->blocToLoginWithCode(code, base);
    }

private:
    QPointer<Holder> m_holder;
};

// The context's control API base, for the controllers that read it as a function.
std::function<std::optional<QString>()> controlApiBaseOf(ServiceSignInContext *context)
{
    // The base is read at each call, not when the controller is made, so a streamer connected
    // after the view opened is still found.
    return [context] { return context->controlApiBase(); };
}

template<typename Holder>
OAuthSignInController::Inputs oauthInputsOf(
    Holder *holder, QString logoPath, const ServiceAuthScreenInputs &in)
{
    // The toast callback stays empty here because only the class can make it; createOAuthSignIn
    // must fill it before the controller takes the inputs.
    return {.logoPath = std::move(logoPath),
        .holder = std::make_unique<HolderOAuthSignIn<Holder>>(holder),
        .context = in.context,
        .pages = in.pages,
        .toastKey = {}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceAuthScreens::ServiceAuthScreens(ServiceAuthScreenInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

ServiceAuthScreens::~ServiceAuthScreens() = default;

QHash<QString, UrlRouter::ScreenPage> ServiceAuthScreens::screenPages()
{
    // The page receives this object as its "serviceAuthScreens" property. The map holds a plain
    // pointer, so its entries must not be used after this object is destroyed.
    return {{u"KugouSmsLoginScreen"_s,
        {u"qrc:/Orvia/Features/ServiceAuth/KugouSmsLoginPage.qml"_s,
            {{u"serviceAuthScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

std::function<void(const QString &)> ServiceAuthScreens::toastKey() const
{
    // Capturing a QPointer to the toasts lets a controller keep the callback for as long as it
    // likes; with the toasts gone, or null from the start, a call does nothing.
    return [toasts = QPointer<ToastBloc>(m_inputs.toasts)](const QString &key) {
        if (toasts)
            toasts->showKey(key);
    };
}

OAuthSignInController *ServiceAuthScreens::createOAuthSignIn(QObject *view, const QString &service)
{
    OAuthSignInController::Inputs inputs;
    // The name and the holder are tested together, so a known service without its holder falls
    // through to the last branch: "tidal" with a null tidal matches neither "qobuz" nor "bugs" and
    // returns null.
    if (service == u"tidal"_s && m_inputs.tidal)
        inputs = oauthInputsOf(m_inputs.tidal, u"assets/images/png/tidal_login.png"_s, m_inputs);
    else if (service == u"qobuz"_s && m_inputs.qobuz)
        inputs = oauthInputsOf(m_inputs.qobuz, u"assets/images/png/qobuz_login.png"_s, m_inputs);
    else if (service == u"bugs"_s && m_inputs.bugs)
        inputs = oauthInputsOf(m_inputs.bugs, u"assets/images/png/bugs_login.png"_s, m_inputs);
    else
        return nullptr;
    inputs.toastKey = toastKey();
    return new OAuthSignInController(std::move(inputs), view);
}

AppleMusicSignInController *ServiceAuthScreens::createAppleMusicSignIn(QObject *view)
{
    // Copied to a local so that the callback below captures the holder itself and does not reach
    // back through this object.
    AppleMusicAuthBloc *apple = m_inputs.appleMusic;
    if (!apple)
        return nullptr;
    return new AppleMusicSignInController(
        {.loadFromDevice = [apple](QString base) { return apple->blocToLoadFromDevice(base); },
            .controlApiBase = controlApiBaseOf(m_inputs.context),
            .toastKey = toastKey(),
            .clock = m_inputs.clock},
        view);
}

KugouSignedOutController *ServiceAuthScreens::createKugouSignedOut(QObject *view)
{
    if (!m_inputs.kugou)
        return nullptr;
    return new KugouSignedOutController(
        {.kugou = m_inputs.kugou,
            .toastKey = toastKey(),
            .openSmsLogin = [pages = m_inputs.pages] { pages->openSmsLogin(); }},
        view);
}

KugouSmsLoginController *ServiceAuthScreens::createKugouSmsLogin(QObject *page)
{
    if (!m_inputs.kugou)
        return nullptr;
    // Two toast callbacks are passed because they take different things: toastText hands its
    // string to show, and toastKey hands a key to showKey.
    return new KugouSmsLoginController(
        {.kugou = m_inputs.kugou,
            .controlApiBase = controlApiBaseOf(m_inputs.context),
            .toastText =
                [toasts = QPointer<ToastBloc>(m_inputs.toasts)](const QString &text) {
                    if (toasts)
                        toasts->show(text);
                },
            .toastKey = toastKey(),
            .close = [pages = m_inputs.pages] { pages->closePage(); },
            .dialogs = m_inputs.dialogs,
            .clock = m_inputs.clock},
        page);
}

} // namespace orvia

#include "moc_service_auth_screens.cpp"
