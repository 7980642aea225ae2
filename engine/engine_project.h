#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvia::engine {

// What the engine host needs to start the app: where the app's assets are, which app library to
// load, and the arguments the app's entry receives (UTF-8 texts, in order).
struct EngineProject
{
    QString assetsPath;
    QString appLibraryPath;
    QList<QByteArray> entrypointArguments;

    // The project of a folder laid out the engine's way: "<folder>/assets" and
    // "<folder>/libapp.so". A relative folder is taken from the directory of the running
    // program, not from the working directory.
    [[nodiscard]] static EngineProject inFolder(const QString &folder);
};

} // namespace orvia::engine
