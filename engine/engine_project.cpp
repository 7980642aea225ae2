/*
 * Derives the asset and library paths from one folder and leaves the arguments empty.
 */
#include "engine/engine_project.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace orvia::engine {

EngineProject EngineProject::inFolder(const QString &folder)
{
    const QDir base(QCoreApplication::applicationDirPath());
    // With the program in /opt/x/bin, "../data" becomes /opt/x/data; an absolute folder is kept.
    const QString root = QDir::cleanPath(base.absoluteFilePath(folder));
    EngineProject project;
    project.assetsPath = root + u"/assets"_s;
    project.appLibraryPath = root + u"/libapp.so"_s;
    return project;
}

} // namespace orvia::engine
