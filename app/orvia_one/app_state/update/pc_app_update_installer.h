#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace orvia {

// An install step that did not work; what() is the text the update dialog shows.
class AppUpdateError : public std::runtime_error
{
public:
    explicit AppUpdateError(const QString &message);
};

// Hands the user to the download page of a newer version.
//
// The maker's releases are Windows installers, which cannot run on this desktop, so nothing is
// downloaded: "installing" opens the release's download page in the desktop's browser
// (through the desktop's URL handler), where the user takes the package for their system.
// Nothing is kept between runs either.
class PcAppUpdateInstaller : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The page the user downloads a release from; must be https.
        QUrl downloadPage;
        // Opens a page in the desktop's browser; false when it could not. Default:
        // QDesktopServices::openUrl.
        std::function<bool(const QUrl &)> openUrl = {};
    };

    explicit PcAppUpdateInstaller(Inputs inputs, QObject *parent = nullptr);
    ~PcAppUpdateInstaller() override;

    // Opens the download page. Fails when it is not an https address and when it cannot be
    // opened.
    QCoro::Task<> install();

private:
    Q_DISABLE_COPY_MOVE(PcAppUpdateInstaller)

    Inputs m_inputs;
};

} // namespace orvia
