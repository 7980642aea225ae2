/*
 * Builds the controllers of the Kugou sub pages and gives them the app's services as small
 * callbacks, so that they need not know the router or the toasts. The router creates a page with
 * this object as a property; the page then calls a create method with itself and, where its route
 * matters, its page key. The key leads to the route's arguments and later closes that same page. A
 * missing service leaves its callback empty or without effect, and a missing route argument gives
 * the page no controller where one is needed.
 */
#include "orvia_one/features/kugou/bloc/kugou_sub_pages.h"

#include "orvia_one/features/kugou/bloc/kugou_free_listen_controller.h"
#include "orvia_one/features/kugou/bloc/kugou_profile_editor.h"
#include "orvia_one/features/kugou/bloc/kugou_quality_controller.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "sources/content_repository.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Takes its arguments by value so that they live in the coroutine while it is suspended. The play
// outcome is awaited and then dropped, so the caller learns only that the attempt has ended.
QCoro::Task<> playTapped(PlayCommands commands, ContentProvider provider, ContentItem track,
    QList<ContentItem> siblings, int index)
{
    TappedItemPlace place{.siblings = std::move(siblings), .index = index};
    QCoro::Task<PlayOutcome> playing = playTappedItem(
        std::move(commands), std::move(provider), std::move(track), std::move(place));
    co_await std::move(playing);
}

// A ready answer of false in the task form that the guard callback has to return.
QCoro::Task<bool> refused()
{
    co_return false;
}

// A controller returned to QML must not be deleted by the engine's garbage collector. With C++
// ownership set, its parent, the page, deletes it.
template<typename T>
T *ownedByPage(T *made)
{
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

KugouSubPages::KugouSubPages(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

KugouSubPages::~KugouSubPages() = default;

QHash<QString, UrlRouter::ScreenPage> KugouSubPages::screenPages()
{
    // The pages get a plain pointer to this object, so it has to outlive them.
    const QVariantMap properties{{u"kugouSubPages"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"KugouEditProfileScreen"_s,
                {u"qrc:/Orvia/Features/Kugou/KugouEditProfilePage.qml"_s, properties}},
        {u"KugouQualityScreen"_s,
            {u"qrc:/Orvia/Features/Kugou/KugouQualityPage.qml"_s, properties}},
        {u"KugouFreeListenScreen"_s,
            {u"qrc:/Orvia/Features/Kugou/KugouFreeListenPage.qml"_s, properties}}};
}

// Holds the toasts weakly: a controller may call this after they are gone, and the message is then
// dropped.
std::function<void(QString)> KugouSubPages::toastKey() const
{
    return [toasts = QPointer(m_inputs.toasts)](QString key) {
        if (toasts)
            toasts->showKey(key);
    };
}

std::function<void(QString)> KugouSubPages::toastText() const
{
    return [toasts = QPointer(m_inputs.toasts)](QString text) {
        if (toasts)
            toasts->show(text);
    };
}

// The page key is bound here, so a controller can close its own page without knowing the key. The
// routes are held by a plain pointer, so they have to stay alive as long as the callback is in
// use.
std::function<void(QVariant)> KugouSubPages::closer(int pageKey) const
{
    return [routes = m_inputs.routes, pageKey](QVariant result) {
        if (routes)
            routes->closePage(pageKey, std::move(result));
    };
}

// Asks the services at each call instead of keeping the answer, so a streamer connected after the
// page opened is found.
std::function<std::optional<QString>()> KugouSubPages::controlApiBase() const
{
    return [services = m_inputs.services]() -> std::optional<QString> {
        return services ? services->controlApiBase() : std::nullopt;
    };
}

QVariantMap KugouSubPages::routeArguments(int pageKey) const
{
    return m_inputs.routes ? m_inputs.routes->routeArguments(pageKey) : QVariantMap();
}

KugouProfileEditor *KugouSubPages::createProfileEditor(QObject *page, int pageKey)
{
    const QVariant argument = routeArguments(pageKey).value(u"user"_s);
    // A page that has gone gives an empty map, so it ends here too and does not fall back to the
    // signed-in user.
    if (!argument.isValid() || argument.isNull())
        return nullptr;
    std::optional<KugouUser> user;
    // A string is kept out of this branch by its type, whatever QVariant says about converting it,
    // and leads to the signed-in user. In a map, a missing field becomes an empty string:
    // {"nickname": "A"} gives nickname "A" and an empty avatar.
    if (argument.canConvert<QVariantMap>() && argument.metaType().id() != QMetaType::QString) {
        const QVariantMap fields = argument.toMap();
        user = KugouUser{.nickname = fields.value(u"nickname"_s).toString(),
            .avatar = fields.value(u"avatar"_s).toString()};
    } else if (m_inputs.account.account) {
        user = m_inputs.account.account->signedInUser();
    }
    if (!user)
        return nullptr;
    return createProfileEditorFor(page, std::move(*user), pageKey);
}

KugouProfileEditor *KugouSubPages::createProfileEditorFor(
    QObject *page, KugouUser user, int pageKey)
{
    const std::function<void(QVariant)> close = closer(pageKey);
    // The page closes with true only after a save. Otherwise its result is an invalid QVariant, so
    // whoever opened it can tell the two apart.
    return ownedByPage(new KugouProfileEditor(
        {.account = m_inputs.account,
            .services = m_inputs.services,
            .clock = m_inputs.clock,
            .chooser = m_inputs.chooser,
            .limits = {},
            .toastKey = toastKey(),
            .toastText = toastText(),
            .close = [close](bool saved) { close(saved ? QVariant(true) : QVariant()); }},
        std::move(user), page));
}

// Needs no route argument, so unlike the other two makers it has no null result. The page closes
// without a value.
KugouQualityController *KugouSubPages::createQuality(QObject *page, int pageKey)
{
    const std::function<void(QVariant)> close = closer(pageKey);
    return ownedByPage(new KugouQualityController({.account = m_inputs.account,
                                                      .controlApiBase = controlApiBase(),
                                                      .clock = m_inputs.clock,
                                                      .toastKey = toastKey(),
                                                      .toastText = toastText(),
                                                      .close = [close] { close(QVariant()); }},
        page));
}

KugouFreeListenController *KugouSubPages::createFreeListen(QObject *page, int pageKey)
{
    const QVariant argument = routeArguments(pageKey).value(u"item"_s);
    // A missing argument is an invalid QVariant, which does not convert, so it ends here as well.
    if (!argument.canConvert<ContentItem>())
        return nullptr;
    return createFreeListenFor(page, argument.value<ContentItem>());
}

KugouFreeListenController *KugouSubPages::createFreeListenFor(QObject *page, ContentItem item)
{
    KugouFreeListenController::Inputs inputs;
    // Without services detailItemsPage stays an empty function, which the controller has to allow
    // for. The lambda keeps a plain pointer to the services.
    if (KugouSubPageServices *services = m_inputs.services) {
        inputs.detailItemsPage = [services](ContentItem item, int offset, int limit) {
            return services->detailItemsPage(std::move(item), offset, limit);
        };
    }
    // Without a login guard the callback stays unset. If the guard existed here but is gone by the
    // time of a tap, the answer is false, so the track is refused and not let through unchecked.
    if (ServiceLoginGuard *guard = m_inputs.loginGuard) {
        inputs.guard = [guard = QPointer(guard)](QPointer<QObject> context, ContentItem track) {
            return guard ? guard->guardServiceItemOrProvider(context, track, u"kugou"_s)
                         : refused();
        };
    }
    auto *controller = ownedByPage(new KugouFreeListenController(inputs, std::move(item), page));
    // Both parts are needed to play; if either is missing, setPlay is not called. The lambda owns
    // a copy of the commands and a provider built once here, and passes copies of them at each
    // tap, so it can be called repeatedly.
    if (m_inputs.kugouContent && m_inputs.actions) {
        // The play commands over the Kugou provider.
        controller->setPlay(
            [commands = *m_inputs.actions, provider = kugouContentProvider(*m_inputs.kugouContent)](
                ContentItem track, QList<ContentItem> siblings, int index) {
                return playTapped(commands, provider, std::move(track), std::move(siblings), index);
            });
    }
    return controller;
}

} // namespace orvia

#include "moc_kugou_sub_pages.cpp"
