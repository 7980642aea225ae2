/*
 * Passes itself to the route page as an initial property, then builds the page's controller from
 * the stored inputs when called back.
 */
#include "orvia_one/features/intro/bloc/intro_screens.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

IntroScreens::IntroScreens(QObject *parent) : QObject(parent)
{ }

IntroScreens::~IntroScreens() = default;

QHash<QString, UrlRouter::ScreenPage> IntroScreens::screenPages()
{
    return {{u"IntroScreen"_s,
        {u"qrc:/Orvia/Features/Intro/IntroPage.qml"_s,
            {{u"introScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

IntroScreenController *IntroScreens::createIntroScreen(QObject *page)
{
    auto *controller = new IntroScreenController(m_inputs, page);
    // Keeps deletion with the parent page: the QML garbage collector must not claim the returned
    // object.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

} // namespace orvia

#include "moc_intro_screens.cpp"
