#include "engine/engine_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("app")));
    const auto entry = reinterpret_cast<OrviaAppEntry>(library.resolve(ORVIA_APP_ENTRY_NAME));
    if (!entry) {
        std::fprintf(stderr, "cannot load the app library: %s\n",
                     qPrintable(library.errorString()));
        return 1;
    }
    return entry(argc, argv);
}
