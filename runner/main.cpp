#include "runner/start_up.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Taken before the application object, which removes the options it reads from argv.
    const QList<QByteArray> arguments = orvia::runner::commandLineArguments(argc, argv);
    // What the in-app web views need before the application object; the web engine itself is
    // loaded with the first web view.
    orvia::runner::prepareForWebViews();
    QGuiApplication application(argc, argv);
    return orvia::runner::runOrviaOne(arguments);
}
