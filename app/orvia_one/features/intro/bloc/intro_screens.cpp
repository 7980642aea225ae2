#include "orvia_one/features/intro/bloc/intro_screens.h"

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

} // namespace orvia

#include "moc_intro_screens.cpp"
