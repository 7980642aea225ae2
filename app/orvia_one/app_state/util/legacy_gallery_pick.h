#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class Clock;

// What the file dialog offers: one file of the type group "Images".
struct ImageFileRequest
{
    QString typeGroup = QStringLiteral("Images");
    QStringList extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("webp"), QStringLiteral("gif")};

    friend bool operator==(const ImageFileRequest &, const ImageFileRequest &) = default;
};

// Picking one image for an upload. The file comes from the system file dialog the caller hands
// in; a picked image larger than 2048 on a side, a GIF, or one whose
// size cannot be read from its header comes back shrunk to a new file in the temporary folder.
class LegacyGalleryPick
{
public:
    // Opens the dialog and answers the chosen file's path, empty when the user cancelled.
    using FileChooser = std::function<QCoro::Task<QString>(ImageFileRequest request)>;

    static constexpr int MaxSide = 2048;

    // The path picked through `chooser`, or its shrunk copy; std::nullopt when nothing was
    // picked or there is no chooser. The shrinking runs on a worker thread; when it fails the
    // picked path comes back unchanged. `clock` (required) names the shrunk copy and must
    // outlive the task.
    static QCoro::Task<std::optional<QString>> pickOne(Clock *clock, FileChooser chooser);

    // The shrinking itself, for any thread: reads `path` and answers `path` when it needs no
    // change (or cannot be read), else writes "orvia_pick_<nowMicros>.png|jpg" into
    // `tempFolder` (PNG when the image has an alpha channel, else JPEG of quality 90) and
    // answers that path.
    [[nodiscard]] static QString shrinkPickedImage(
        const QString &path, qint64 nowMicros, const QString &tempFolder);
};

} // namespace orvia
