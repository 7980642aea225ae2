#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screens.h"

#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VuruzIridoScreens::VuruzIridoScreens(QObject *parent) : QObject(parent)
{ }

VuruzIridoScreens::~VuruzIridoScreens() = default;

void VuruzIridoScreens::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
}

QHash<QString, UrlRouter::ScreenPage> VuruzIridoScreens::screenPages()
{
    return {{u"VuruzIridoScreen"_s,
        {u"qrc:/Orvia/Features/OrviaRadio/VuruzIridoScreen.qml"_s,
            {{u"vuruzIridoScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

VuruzIridoViewController *VuruzIridoScreens::createView(QObject *page)
{
    if (!m_inputs.makeBloc || !page)
        return nullptr;
    std::unique_ptr<VuruzIridoBloc> bloc = m_inputs.makeBloc();
    if (!bloc)
        return nullptr;
    bloc->add(VuruzIridoFetchEvent{});
    auto *controller = new VuruzIridoViewController(
        {.bloc = std::move(bloc), .services = m_inputs.services},
        page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace orvia

#include "moc_vuruz_irido_screens.cpp"
