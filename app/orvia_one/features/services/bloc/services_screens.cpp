/*
 * Connects the services hub and manage pages to the shared services state. A state change rebuilds
 * both row models, and a tap comes back as a row's name, which is parsed into a service before
 * anything is done with it. Toggling goes through the services bloc, so the rows follow its state
 * and aren't edited here. It also makes the menu editor's controller, handing on the inputs it was
 * given.
 */
#include "orvia_one/features/services/bloc/services_screens.h"

#include "core/detach.h"
#include "orvia_one/features/services/bloc/menu_edit_bloc.h"
#include "orvia_one/features/services/bloc/menu_edit_view.h"
#include "orvia_one/features/services/bloc/service_row_model.h"
#include "orvia_one/shared/shell/services_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The name written here is the one open and toggle later parse, so it has to be a form that
// tryParseMusicService accepts.
ServiceRow rowOf(MusicService service, bool shown)
{
    return {.name = musicServiceName(service),
        .labelKey = musicServiceLabelKey(service),
        .badge = musicServiceBadge(service),
        .shown = shown};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServicesScreens::ServicesScreens(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_hubRows(std::make_unique<ServiceRowModel>())
    , m_manageRows(std::make_unique<ServiceRowModel>())
{
    QQmlEngine::setObjectOwnership(m_hubRows.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_manageRows.get(), QQmlEngine::CppOwnership);
    connect(&m_inputs.services, &BlocBase::stateChanged, this, &ServicesScreens::refresh);
    // The connection reports later changes only; this call shows the state as it is now.
    refresh();
}

ServicesScreens::~ServicesScreens() = default;

QHash<QString, UrlRouter::ScreenPage> ServicesScreens::screenPages()
{
    // Each page gets this object as "servicesScreens" through a plain pointer, so it must outlive
    // the pages made from these entries.
    const QVariantMap properties{{u"servicesScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {
        {u"ServicesScreen"_s, {u"qrc:/Orvia/Features/Services/ServicesScreen.qml"_s, properties}},
        {u"ServiceManageScreen"_s,
            {u"qrc:/Orvia/Features/Services/ServiceManageScreen.qml"_s, properties}},
        {u"MenuEditScreen"_s, {u"qrc:/Orvia/Features/Services/MenuEditScreen.qml"_s, properties}}};
}

void ServicesScreens::open(const QString &name)
{
    const std::optional<MusicService> service = tryParseMusicService(name);
    if (service && m_inputs.openService)
        m_inputs.openService(*service);
}

void ServicesScreens::toggle(const QString &name)
{
    const std::optional<MusicService> service = tryParseMusicService(name);
    if (!service)
        return;
    // The new value is the opposite of the bloc's present state, not of what the row shows: a
    // visible service is asked to hide, a hidden one to show.
    const bool shown = m_inputs.services.state().isVisible(*service);
    detach(m_inputs.services.blocToToggleVisibility(*service, !shown), u"services.toggle"_s);
}

void ServicesScreens::customize()
{
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/setting/display/menu_edit"_s), u"services.customize"_s);
}

void ServicesScreens::manage()
{
    if (m_inputs.router)
        detach(m_inputs.router->push(u"/services/manage"_s), u"services.manage"_s);
}

MenuEditViewController *ServicesScreens::createMenuEditView(QObject *page)
{
    // The menu is dereferenced below, and the page is needed as the parent that will delete the
    // controller.
    if (!m_inputs.menu || !page)
        return nullptr;
    auto *view = new MenuEditViewController(
        {.bloc = std::make_unique<MenuEditBloc>(
             MenuEditBloc::Inputs{.menu = *m_inputs.menu, .preferences = m_inputs.preferences}),
            .services = m_inputs.services,
            .toasts = m_inputs.toasts,
            .dialogs = m_inputs.dialogs,
            .router = m_inputs.router,
            .refreshDeviceMenu = m_inputs.refreshDeviceMenu},
        page);
    // Destruction is left to the parent page, and the QML engine is told not to claim the object
    // this invokable returns.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

void ServicesScreens::refresh()
{
    const ServicesState &state = m_inputs.services.state();
    QList<ServiceRow> hub;
    // The hub holds visible services only, so shown is simply true, and the order is that of
    // visibleServices.
    for (MusicService service : state.visibleServices())
        hub.append(rowOf(service, true));
    m_hubRows->show(hub);
    QList<ServiceRow> all;
    // Hidden services stay in this list with shown false, otherwise there would be no row to
    // switch them on again.
    for (MusicService service : allMusicServices())
        all.append(rowOf(service, state.isVisible(service)));
    m_manageRows->show(all);
}

} // namespace orvia

#include "moc_services_screens.cpp"
