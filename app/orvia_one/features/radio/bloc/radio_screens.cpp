/*
 * Describes the radio page to the router and builds a controller for each page that asks.
 * setInputs has to come first, as createRadioView returns null without a bloc factory.
 */
#include "orvia_one/features/radio/bloc/radio_screens.h"

#include "orvia_one/features/radio/bloc/radio_bloc.h"
#include "orvia_one/features/radio/bloc/radio_view_controller.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RadioScreens::RadioScreens(QObject *parent) : QObject(parent)
{ }

RadioScreens::~RadioScreens() = default;

void RadioScreens::setInputs(Inputs inputs)
{
    m_inputs = std::move(inputs);
}

QHash<QString, UrlRouter::ScreenPage> RadioScreens::screenPages()
{
    // The page gets a plain pointer to this object and does not own it, so this object must
    // outlive the page.
    return {{u"RadioScreen"_s,
        {u"qrc:/Orvia/Features/Radio/RadioScreen.qml"_s,
            {{u"radioScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

RadioViewController *RadioScreens::createRadioView(QObject *page)
{
    // Calling an empty std::function would throw, and without a page the controller would have no
    // parent to delete it.
    if (!m_inputs.makeBloc || !page)
        return nullptr;
    std::unique_ptr<RadioBloc> bloc = m_inputs.makeBloc();
    if (!bloc)
        return nullptr;
    // Queued while the bloc is still held here; the next statement moves it into the controller.
    bloc->add(RadioFetchEvent{});
    auto *controller = new RadioViewController({.bloc = std::move(bloc),
                                                   .dialogs = m_inputs.dialogs,
                                                   .toasts = m_inputs.toasts,
                                                   .busy = m_inputs.busy,
                                                   .gridColumns = m_inputs.gridColumns},
        page);
    // Keeps the QML engine from collecting the controller, whose life belongs to its parent page.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace orvia

#include "moc_radio_screens.cpp"
