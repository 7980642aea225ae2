/*
 * Gives the router the store pane's page and builds the controller for that page. The page
 * receives this object as a property and can call createView with itself as the parent, so each
 * call makes a new holder and view, while the services in the inputs are shared between them.
 */
#include "orvia_one/features/dudovorade/bloc/dudov_orade_screens.h"

#include "orvia_one/features/dudovorade/bloc/dudov_orade_view.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DudovOradeScreens::DudovOradeScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

DudovOradeScreens::~DudovOradeScreens() = default;

QHash<QString, UrlRouter::ScreenPage> DudovOradeScreens::screenPages()
{
    return {{u"DudovOradeScreen"_s,
        {QString::fromLatin1(PageFile),
            {{u"dudovOradeScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

DudovOradeView *DudovOradeScreens::createView(QObject *page)
{
    // Without a page the view would have no parent, and so nothing to delete it.
    if (!page)
        return nullptr;
    auto *view
        = new DudovOradeView({.bloc = std::make_unique<DudovOradeBloc>(
                                  DudovOradeBloc::Inputs{.connection = m_inputs.connection,
                                      .interceptor = m_inputs.interceptor,
                                      .cache = m_inputs.cache,
                                      .events = m_inputs.events}),
                                 .clock = m_inputs.clock,
                                 .events = m_inputs.events,
                                 .dialogs = m_inputs.dialogs,
                                 .waiting = &m_inputs.waiting,
                                 .toasts = m_inputs.toasts,
                                 .refreshDeviceMenu = m_inputs.refreshDeviceMenu,
                                 .rerovovePremiumUninstalled = m_inputs.rerovovePremiumUninstalled},
            page);
    // The parent `page` deletes the view; this keeps the QML engine's garbage collector from
    // claiming an object returned by an invokable method.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace orvia

#include "moc_dudov_orade_screens.cpp"
