/*
 * Builds the controllers of the radio pages when QML asks for them, each over a state holder made
 * for that page alone. The router gets its table from screenPages(), where every entry hands the
 * page this one object. The page then calls the create method for its kind, passing itself and,
 * for a list page, the route's extra. The create method checks its inputs, makes the holder, adds
 * the first fetch and hands both holder and page to a new controller. setInputs() has to run
 * before that, since the create methods answer null until it has.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screens.h"

#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_views.h"
#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VuruzIridoScreens::VuruzIridoScreens(QObject *parent) : QObject(parent)
{ }

VuruzIridoScreens::~VuruzIridoScreens() = default;

void VuruzIridoScreens::setInputs(Inputs inputs)
{
    // The main page's controller takes its own copy of the services, so new inputs do not reach
    // one that already exists.
    m_inputs = std::move(inputs);
}

QHash<QString, UrlRouter::ScreenPage> VuruzIridoScreens::screenPages()
{
    QHash<QString, UrlRouter::ScreenPage> pages;
    for (const QString &screen : {u"VuruzIridoScreen"_s, u"VuruzIridoAllScreen"_s,
             u"VuruzIridoCategoryScreen"_s, u"VuruzIridoCountryDetailScreen"_s}) {
        // The screen name is also the file name: "VuruzIridoAllScreen" loads
        // VuruzIridoAllScreen.qml. The property carries a raw pointer to this object, which
        // therefore has to outlive every page opened from the table.
        pages.insert(screen,
            {u"qrc:/Orvia/Features/OrviaRadio/"_s + screen + u".qml"_s,
                {{u"vuruzIridoScreens"_s, QVariant::fromValue<QObject *>(this)}}});
    }
    return pages;
}

VuruzIridoViewController *VuruzIridoScreens::createView(QObject *page)
{
    // Calling an empty std::function would throw, and without a page the controller would have no
    // parent to delete it.
    if (!m_inputs.makeBloc || !page)
        return nullptr;
    std::unique_ptr<VuruzIridoBloc> bloc = m_inputs.makeBloc();
    if (!bloc)
        return nullptr;
    // A change made before the controller connects is not lost, because its constructor reads the
    // holder's current state.
    bloc->add(VuruzIridoFetchEvent{});
    auto *controller = new VuruzIridoViewController(
        {.bloc = std::move(bloc), .services = m_inputs.services}, page);
    // The page deletes the controller as its QObject parent, so the QML garbage collector must not
    // become a second owner.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

namespace {
namespace ORVIA_UNIT {

// Does for the list pages' controllers what createView() does in place, and keeps the concrete
// type so that the result can be returned directly.
template<typename Controller>
Controller *adoptedBy(Controller *controller)
{
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

VuruzIridoAllViewController *VuruzIridoScreens::createAllView(QObject *page, const QVariant &extra)
{
    // Both pointers are dereferenced below. controlBaseOf and sortStore are passed on as they are,
    // even when empty.
    if (!m_inputs.cloud || !m_inputs.services.events || !page)
        return nullptr;
    VuruzIridoAllExtra given = VuruzIridoAllExtra::fromVariant(extra);
    // The holder's inputs are filled from `given` before the controller call moves it away.
    auto bloc
        = std::make_unique<VuruzIridoAllBloc>(VuruzIridoAllBloc::Inputs{.cloud = *m_inputs.cloud,
            .events = *m_inputs.services.events,
            .controlBaseOf = m_inputs.controlBaseOf,
            .filter = given.filter,
            .sectionKey = given.sectionKey,
            .sortStore = m_inputs.sortStore});
    bloc->add(VuruzIridoAllFetchEvent{});
    return adoptedBy(new VuruzIridoAllViewController(
        std::move(bloc), std::move(given), m_inputs.services, page));
}

VuruzIridoCategoryViewController *VuruzIridoScreens::createCategoryView(
    QObject *page, const QVariant &extra)
{
    // This page's holder uses no event bus, so a cloud and a page are enough here.
    if (!m_inputs.cloud || !page)
        return nullptr;
    VuruzIridoCategoryExtra given = VuruzIridoCategoryExtra::fromVariant(extra);
    auto bloc = std::make_unique<VuruzIridoCategoryBloc>(VuruzIridoCategoryBloc::Inputs{
        .cloud = *m_inputs.cloud, .parentId = given.parentId, .kind = given.kind});
    bloc->add(VuruzIridoCategoryFetchEvent{});
    return adoptedBy(new VuruzIridoCategoryViewController(
        std::move(bloc), std::move(given), m_inputs.services, page));
}

VuruzIridoCountryViewController *VuruzIridoScreens::createCountryView(
    QObject *page, const QVariant &extra)
{
    if (!m_inputs.cloud || !m_inputs.services.events || !page)
        return nullptr;
    VuruzIridoCountryDetailExtra given = VuruzIridoCountryDetailExtra::fromVariant(extra);
    auto bloc = std::make_unique<VuruzIridoCountryDetailBloc>(
        VuruzIridoCountryDetailBloc::Inputs{.cloud = *m_inputs.cloud,
            .events = *m_inputs.services.events,
            .controlBaseOf = m_inputs.controlBaseOf,
            .countryId = given.countryId});
    // The fetch has to be added before the next statement, which moves `bloc` away and leaves it
    // null.
    bloc->add(VuruzIridoCountryDetailFetchEvent{});
    return adoptedBy(new VuruzIridoCountryViewController(
        std::move(bloc), std::move(given), m_inputs.services, page));
}

} // namespace orvia

#include "moc_vuruz_irido_screens.cpp"
