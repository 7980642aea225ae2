#include "runner/start_up.h"

#include <QGuiApplication>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

int main(int argc, char **argv)
{
    // Taken before the application object, which removes the options it reads from argv.
    const QList<QByteArray> arguments = orvia::runner::commandLineArguments(argc, argv);
    // The in-app web views need this before the application object. It only sets up shared
    // graphics contexts; the web engine's processes start with the first web view.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    return orvia::runner::runOrviaOne(arguments);
}
