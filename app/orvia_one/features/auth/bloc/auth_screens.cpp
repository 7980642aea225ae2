/*
 * Supplies the login, sign-up and find-account pages to the router and builds the state holder
 * behind each of them. A page receives this object as a property and calls back with itself and
 * its page key; the new holder becomes the page's child and gets callbacks for closing the page or
 * opening another. The sign-up holder can also ask for the privacy dialog, which shows a policy
 * page and returns the state of its tick. Navigation goes through a guarded router pointer, so it
 * does nothing once the router is gone.
 */
#include "orvia_one/features/auth/bloc/auth_screens.h"

#include "core/detach.h"
#include "orvia_one/features/auth/bloc/privacy_agreement.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "ui_kit/dialog_service.h"

#include <QQmlEngine>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl LoginPage(u"qrc:/Orvia/Features/Auth/LoginScreen.qml"_s);
const QUrl SignUpPage(u"qrc:/Orvia/Features/Auth/SignUpScreen.qml"_s);
const QUrl FindPage(u"qrc:/Orvia/Features/Auth/FindAccountScreen.qml"_s);
const QUrl PrivacyContent(u"qrc:/Orvia/Features/Auth/PrivacyAgreementContent.qml"_s);
const QUrl EmailListContent(u"qrc:/Orvia/Features/Auth/FindIdEmailList.qml"_s);

// Stands in for the dialog once AuthScreens is gone, so the caller still gets a task to await and
// reads it as no choice made.
QCoro::Task<std::optional<bool>> noChoice()
{
    co_return std::nullopt;
}

// Tells the QML engine that C++ owns the object, so its garbage collector leaves it alone; the
// page, as its parent, deletes it.
template<typename T>
T *ownedByQml(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// m_router reads m_inputs, not the moved-from argument, so m_inputs must stay declared before it.
AuthScreens::AuthScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_router(m_inputs.router)
{ }

AuthScreens::~AuthScreens() = default;

QHash<QString, UrlRouter::ScreenPage> AuthScreens::screenPages()
{
    const QVariantMap properties{{u"authScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"LoginScreen"_s, {LoginPage.toString(), properties}},
        {u"SignUpScreen"_s, {SignUpPage.toString(), properties}},
        {u"FindAccountScreen"_s, {FindPage.toString(), properties}}};
}

LoginController *AuthScreens::createLogin(QObject *page, int pageKey)
{
    // The page is the holder's parent. Without one nothing would delete the holder, so none is
    // made.
    if (!page)
        return nullptr;
    return ownedByQml(new LoginController(LoginController::Inputs{.parts = m_inputs.parts,
                                              .leave = closerOf(pageKey),
                                              .openFind = [this] { push(u"/find"_s); },
                                              .openSignUp = [this] { push(u"/signup"_s); }},
        page));
}

QObject *AuthScreens::createSignUp(QObject *page, int pageKey)
{
    return makeSignUp(page, pageKey);
}

QObject *AuthScreens::createFindAccount(QObject *page, int pageKey)
{
    return makeFindAccount(page, pageKey);
}

SignupBloc *AuthScreens::makeSignUp(QObject *page, int pageKey)
{
    if (!page)
        return nullptr;
    // The holder lives as long as its page and may ask for the dialog after this object is gone,
    // hence the guarded pointer.
    QPointer self(this);
    return ownedByQml(new SignupBloc(SignupBloc::Inputs{.parts = m_inputs.parts,
                                         .privacyDialog =
                                             [self](bool agreed) {
                                                 return self
                                                     ? self->showPrivacyAgreementDialog(agreed)
                                                     : noChoice();
                                             },
                                         .close = closerOf(pageKey)},
        page));
}

FindAccountBloc *AuthScreens::makeFindAccount(QObject *page, int pageKey)
{
    if (!page)
        return nullptr;
    return ownedByQml(new FindAccountBloc(FindAccountBloc::Inputs{.parts = m_inputs.parts,
                                              .close = closerOf(pageKey),
                                              .emailListContent = EmailListContent},
        page));
}

// Cancelling gives nothing even if the tick was set, while confirming without the tick gives
// false, so callers can tell a refusal from no decision. Without a dialog service it returns
// nothing at once. No member is used after the wait.
QCoro::Task<std::optional<bool>> AuthScreens::showPrivacyAgreementDialog(bool initiallyAgreed)
{
    DialogService *dialogs = m_inputs.parts.dialogs;
    if (!dialogs)
        co_return std::nullopt;
    // A missing function counts as an empty string, which selects the English policy.
    const QUrl policy = policyPageUrl(m_inputs.accountOrigin ? m_inputs.accountOrigin() : QString(),
        m_inputs.languageCode ? m_inputs.languageCode() : QString());
    const UrlRouter::ScreenPage page
        = m_inputs.webPage ? m_inputs.webPage(policy) : UrlRouter::ScreenPage{};
    auto agreement = std::make_unique<PrivacyAgreement>(initiallyAgreed);
    // The dialog gets a bare pointer as a property, so the QML engine must not collect the object
    // while this coroutine still has to read it.
    QQmlEngine::setObjectOwnership(agreement.get(), QQmlEngine::CppOwnership);
    QCoro::Task<std::optional<bool>> asking
        = dialogs->showOrviaDialog({.title = qtTrId("privacy_collection"),
            .content = PrivacyContent,
            .contentProperties = {{u"agreement"_s, QVariant::fromValue<QObject *>(agreement.get())},
                {u"pageFile"_s, page.file}, {u"pageProperties"_s, page.properties}},
            .confirmText = qtTrId("confirm"),
            .cancelText = qtTrId("cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // Read before the object is handed to deleteLater() below, after which it is no longer ours to
    // use.
    const bool agreed = agreement->isAgreed();
    // The dialog's body may still read it until the dialog is gone.
    agreement.release()->deleteLater();
    if (answer != true)
        co_return std::nullopt;
    co_return agreed;
}

QUrl AuthScreens::policyPageUrl(const QString &origin, const QString &languageCode)
{
    QUrl url(origin);
    url.setPath(languageCode == u"ko"_s ? u"/html/policy/kr"_s : u"/html/policy/en"_s);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// The closure copies the guarded router pointer instead of using this object, so it may be called
// after AuthScreens is gone. If page 9 lies on top of page 7, the closer of 7 does nothing, so a
// late answer cannot pop someone else's page.
std::function<void()> AuthScreens::closerOf(int pageKey) const
{
    return [router = m_router, pageKey] {
        PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
        const RoutePage *top = navigator ? navigator->top() : nullptr;
        if (top && top->key == pageKey)
            navigator->maybePop();
    };
}

void AuthScreens::push(const QString &location) const
{
    // Nobody waits for the pushed page's result, so the task is detached.
    if (m_router)
        detach(m_router->push(location), u"auth.open"_s);
}

} // namespace orvia

#include "moc_auth_screens.cpp"
