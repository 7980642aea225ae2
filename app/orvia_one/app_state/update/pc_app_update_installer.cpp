/*
 * Checks the configured page address, hands it to the given opener or the desktop's, and reports
 * either failure as an exception.
 */
#include "orvia_one/app_state/update/pc_app_update_installer.h"

#include <QDesktopServices>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppUpdateError::AppUpdateError(const QString &message) : std::runtime_error(message.toStdString())
{ }

PcAppUpdateInstaller::PcAppUpdateInstaller(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

PcAppUpdateInstaller::~PcAppUpdateInstaller() = default;

QCoro::Task<> PcAppUpdateInstaller::install()
{
    const QUrl page = m_inputs.downloadPage;
    if (!page.isValid() || page.scheme() != u"https"_s || page.host().isEmpty())
        throw AppUpdateError(u"Download page is not https"_s);
    const bool opened = m_inputs.openUrl ? m_inputs.openUrl(page) : QDesktopServices::openUrl(page);
    if (!opened)
        throw AppUpdateError(u"Download page could not be opened"_s);
    // This makes the function a coroutine: the throws above are kept in the task and reach the
    // caller when it awaits, not at the call itself.
    co_return;
}

} // namespace orvia

#include "moc_pc_app_update_installer.cpp"
