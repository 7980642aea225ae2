#include "runner/start_up.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // Taken before the application object, which removes the options it reads from argv.
    const QList<QByteArray> arguments = orvia::runner::commandLineArguments(argc, argv);
    QGuiApplication application(argc, argv);
    return orvia::runner::runOrviaOne(arguments);
}
