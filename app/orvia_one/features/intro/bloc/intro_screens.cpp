#include "orvia_one/features/intro/bloc/intro_screens.h"

#include "orvia_one/features/intro/bloc/intro_page_model.h"

#include <QQmlEngine>

namespace orvia {

IntroScreens::IntroScreens(QObject *parent) : QObject(parent)
{ }

IntroScreens::~IntroScreens() = default;

IntroScreenController *IntroScreens::createIntroScreen(QObject *page)
{
    auto *controller = new IntroScreenController(m_inputs, page);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void registerIntroQmlTypes()
{
    static const bool registered = [] {
        qmlRegisterTypesAndRevisions<IntroScreenController, IntroPageModel>("Orvia.Intro", 1);
        qmlRegisterModule("Orvia.Intro", 1, 0);
        return true;
    }();
    Q_UNUSED(registered)
}

void registerIntroScreens(IntroScreens *screens)
{
    registerIntroQmlTypes();
    qmlRegisterSingletonInstance("Orvia.Intro", 1, 0, "IntroScreens", screens);
}

} // namespace orvia
