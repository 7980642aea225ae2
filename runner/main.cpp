#include "runner/start_up.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Taken before the application object, which removes the options it reads from argv.
    const QList<QByteArray> arguments = orvia::runner::commandLineArguments(argc, argv);
    // Answered before anything starts: such an option is never handed to a running instance.
    if (const auto answer =
            orvia::runner::answerInformationalOption(arguments, ORVIA_APP_VERSION)) {
        std::fwrite(answer->constData(), 1, size_t(answer->size()), stdout);
        return 0;
    }
    // What the in-app web views need before the application object; the web engine itself is
    // loaded with the first web view.
    orvia::runner::prepareForWebViews();
    QGuiApplication application(argc, argv);
    return orvia::runner::runOrviaOne(arguments);
}
