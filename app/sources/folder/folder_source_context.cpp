/*
 * Answers what the folder source asks about the connected streamer, running the device getter anew
 * on each call, so two calls can differ and a caller should keep the answer it got.
 */
#include "sources/folder/folder_source_context.h"

#include "core/app_error.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> FolderSourceContext::controlBase() const
{
    return device().controlApiBase();
}

QString FolderSourceContext::requireControlBase() const
{
    const std::optional<QString> base = controlBase();
    if (!base)
        throw AppError(u"no_connected_device"_s);
    return *base;
}

std::optional<QString> FolderSourceContext::deviceIp() const
{
    const QString ip = device().ip.value_or(QString()).trimmed();
    return ip.isEmpty() ? std::nullopt : std::optional<QString>(ip);
}

} // namespace orvia
