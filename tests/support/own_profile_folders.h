#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <array>
#include <optional>

namespace orvia::test {

// The app's configuration, data, cache and state folders in a fresh temporary folder of their
// own for the helper's lifetime (the XDG base folders, which the standard locations and the
// libraries under them follow), so nothing a test runs writes into the user's real profile and
// no stored copy of another run (a feed's, a picture's) stands in for what the test reads.
// Every test program holds one from its start, before the application exists; a test that
// needs folders nothing before it wrote holds one of its own. The former values come back
// afterwards.
class OwnProfileFolders
{
public:
    OwnProfileFolders();
    ~OwnProfileFolders();
    OwnProfileFolders(const OwnProfileFolders &) = delete;
    OwnProfileFolders &operator=(const OwnProfileFolders &) = delete;

    [[nodiscard]] QString path() const { return m_root.path(); }

private:
    static constexpr std::array<const char *, 4> Names{
        "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};

    QTemporaryDir m_root;
    std::array<std::optional<QByteArray>, Names.size()> m_former;
};

} // namespace orvia::test
