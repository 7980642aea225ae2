#pragma once

#include <QString>
#include <QStringList>

#include <thread>

namespace orvia::runner {

// The files a start reads once the program itself is loaded (the app library, its fonts, the
// QML modules its first pages import and the libraries they bring), asked of the kernel all at
// once on a thread of its own while the window system starts. From a cold page cache each was
// otherwise read where the start first touched it, a wait for the disk at every one; from a
// warm one the asking costs next to nothing. A file that is not there is passed over.
class StartReadAhead
{
public:
    // Asks for startFiles() of the two, which the thread also lists.
    StartReadAhead(QString appLibrary, QString assetsFolder);
    // Waits for the asking, which does not wait for the reads.
    ~StartReadAhead();
    StartReadAhead(const StartReadAhead &) = delete;
    StartReadAhead &operator=(const StartReadAhead &) = delete;

    // The files of a start of the app library `appLibrary` with its assets in `assetsFolder`.
    [[nodiscard]] static QStringList startFiles(
        const QString &appLibrary, const QString &assetsFolder);

    // How much of `file` a start reads: an ELF object's loaded segments (its symbol tables,
    // never loaded, lie behind them), else all of it; 0 for no file.
    [[nodiscard]] static qint64 loadedLength(const QString &file);

private:
    std::thread m_asking;
};

} // namespace orvia::runner
