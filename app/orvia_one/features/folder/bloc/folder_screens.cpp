#include "orvia_one/features/folder/bloc/folder_screens.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FolderScreens::FolderScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

FolderScreens::~FolderScreens() = default;

QVariantMap FolderScreens::tabPageProperties(const QString &mediaType)
{
    return {{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)},
        {u"mediaType"_s, mediaType}};
}

QHash<QString, UrlRouter::ScreenPage> FolderScreens::screenPages()
{
    return {{u"MediaLibraryNetworkScreen"_s,
        {QString::fromLatin1(NetworkPageFile),
            {{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)}}}}};
}

FolderView *FolderScreens::createView(QObject *page, const QString &mediaType, bool networkOnly,
    const QString &networkRoute, const QString &smbRoute)
{
    if (!page)
        return nullptr;
    FolderView::Inputs inputs = m_inputs;
    inputs.mediaType = mediaType;
    inputs.networkOnly = networkOnly;
    inputs.networkRoute = networkRoute;
    inputs.smbRoute = smbRoute;
    return new FolderView(std::move(inputs), page);
}

} // namespace orvia

#include "moc_folder_screens.cpp"
