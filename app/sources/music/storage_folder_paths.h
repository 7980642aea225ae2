#pragma once

#include <QString>

#include <optional>

// Folders on the streamer's storage as its music database and its image server know them.
namespace orvia::storage_folder_paths {

// A folder the user chose as the streamer names it in a library query: the trimmed text; an
// SMB address becomes the share's mount under "/mnt/media_rw/cifs/": with credentials
// ("smb://user:pw@host/share") everything after the first "@", else the host and the
// percent-decoded path without trailing slashes (the path as given when it does not decode).
// Other texts, and SMB texts without a host and path, come back trimmed.
[[nodiscard]] QString albumFavQueryPath(const QString &folder);

// The folder whose cover image stands for `path`: backslashes read as slashes and trailing
// slashes dropped, then the path itself when its last segment names a folder (no dot after its
// first character), else its parent folder. Absent for an empty path or a file without one.
[[nodiscard]] std::optional<QString> coverSearchDir(const QString &path);

// A streamer path as the user reads it: trimmed; a share's mount "/mnt/media_rw/cifs/<rest>"
// becomes "smb://<rest>", any other "/mnt/media_rw/<rest>" becomes "/storage/<rest>";
// everything else as it is.
[[nodiscard]] QString displayUserPath(const QString &path);

} // namespace orvia::storage_folder_paths
