/*
 * Gives the router the FM page with this object as its property, then builds that page's
 * controller through the maker when createScreen is called.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screens.h"

#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screen.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaFmScreens::OrviaFmScreens(QObject *parent) : QObject(parent)
{ }

OrviaFmScreens::~OrviaFmScreens() = default;

QHash<QString, UrlRouter::ScreenPage> OrviaFmScreens::screenPages()
{
    return {{u"OrviaFmScreen"_s,
        {u"qrc:/Orvia/Features/OrviaFm/OrviaFmPage.qml"_s,
            {{u"fmScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

OrviaFmScreen *OrviaFmScreens::createScreen(QObject *page)
{
    if (!m_maker || !page)
        return nullptr;
    OrviaFmScreen *screen = m_maker(page);
    // Keeps the QML engine from garbage-collecting the returned controller, so its lifetime stays
    // with C++.
    if (screen)
        QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    return screen;
}

} // namespace orvia

#include "moc_orvia_fm_screens.cpp"
