/*
 * Shows the profile editor as a page and waits until that page has closed. pushEditProfile gives
 * the page a fresh key, makes the EditProfileScreen behind it and hands it over as a page argument
 * before the push. The editor's callbacks keep the key and a guarded router pointer, not a
 * navigator, so they look the stack up anew when called. What the close callback pops with returns
 * as the push's result and becomes the answer.
 */
#include "orvia_one/features/home/bloc/edit_profile_screens.h"

#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"

#include <QQmlEngine>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString EditProfilePage(u"qrc:/Orvia/Features/Home/EditProfilePage.qml"_s);

// The stack page `pageKey` is on, when that page is still its top.
PageStackNavigator *navigatorShowing(const QPointer<PlayerAwareGoRouter> &router, int pageKey)
{
    PageStackNavigator *navigator = router ? router->navigatorOf(pageKey) : nullptr;
    const RoutePage *top = navigator ? navigator->top() : nullptr;
    // A close that arrives late, or while another page lies on top, gets null here and so cannot
    // pop a page that isn't the editor's.
    return top && top->key == pageKey ? navigator : nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

EditProfileScreens::EditProfileScreens(
    EditProfileServices services, QPointer<PlayerAwareGoRouter> router, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_router(std::move(router))
{ }

EditProfileScreens::~EditProfileScreens() = default;

QHash<QString, UrlRouter::ScreenPage> EditProfileScreens::screenPages() const
{
    return {{QString::fromLatin1(ScreenName), {EditProfilePage, {}}}};
}

QCoro::Task<bool> EditProfileScreens::pushEditProfile(NavigationContext context, Member member)
{
    const UrlRouter::ScreenPage screen = screenPages().value(QString::fromLatin1(ScreenName));
    RoutePage page = OrviaAuthStackReconciler::asOverlay(
        RoutePage::plain(QString::fromLatin1(ScreenName), QUrl(screen.file), screen.properties),
        u"edit_profile"_s);
    page.key = nextRoutePageKey();
    // Copied out because `page` is moved into the push, while the callbacks still need the key.
    const int pageKey = page.key;
    // The editor lives as long as its page is shown; it goes once the page has closed.
    auto holder = std::make_unique<QObject>();
    // Taken before `context` is moved away below; the context's router serves only when none was
    // given at construction.
    QPointer<PlayerAwareGoRouter> router = m_router ? m_router : context.router;
    auto *editor = new EditProfileScreen(
        {.member = std::move(member),
            .services = m_services,
            .close =
                [router, pageKey](std::optional<bool> saved) {
                    if (PageStackNavigator *navigator = navigatorShowing(router, pageKey))
                        navigator->pop(saved ? QVariant(*saved) : QVariant());
                },
            .popToFirst =
                [router, pageKey] {
                    // No check for the top page here: the stack is cut back even when something
                    // lies above the editor.
                    if (PageStackNavigator *navigator
                        = router ? router->navigatorOf(pageKey) : nullptr)
                        navigator->popToFirst();
                }},
        holder.get());
    // Its parent `holder` deletes the editor, so the QML engine must not collect it as well.
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    page.screen.arguments.insert(u"editor"_s, QVariant::fromValue<QObject *>(editor));
    QCoro::Task<QVariant> shown
        = closePlayerOverlayThenPushShell(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    // The page may still be on its way out and reading the editor: it goes with the next turn.
    holder.release()->deleteLater();
    // Leaving by back pops an invalid variant, which is no Bool and so answers false.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

} // namespace orvia

#include "moc_edit_profile_screens.cpp"
