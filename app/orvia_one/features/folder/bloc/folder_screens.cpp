#include "orvia_one/features/folder/bloc/folder_screens.h"

#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/router/page_stack_navigator.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FolderScreens::FolderScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

FolderScreens::~FolderScreens() = default;

QVariantMap FolderScreens::tabPageProperties(
    const QString &mediaType, FavoriteFolderPages *favoritePages)
{
    return {{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)},
        {u"mediaType"_s, mediaType},
        {u"favoritePages"_s, QVariant::fromValue<QObject *>(favoritePages)}};
}

QHash<QString, UrlRouter::ScreenPage> FolderScreens::screenPages()
{
    const QVariantMap properties{{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)}};
    return {{u"MediaLibraryNetworkScreen"_s, {QString::fromLatin1(NetworkPageFile), properties}},
        {u"FolderUsbBrowserScreen"_s, {QString::fromLatin1(UsbPageFile), properties}}};
}

FolderUsbBrowsingView *FolderScreens::createUsbView(QObject *page, const QVariant &root,
    const QString &mediaType, const QStringList &fileExtensions, int pageKey)
{
    if (!page)
        return nullptr;
    return new FolderUsbBrowsingView({.services = m_inputs,
                                         .root = root.value<NetworkFolderEntry>(),
                                         .mediaType = mediaType,
                                         .extensions = fileExtensions,
                                         .pageKey = pageKey},
        page);
}

FolderView *FolderScreens::createView(QObject *page, const QString &mediaType, bool networkOnly,
    const QString &networkRoute, const QString &smbRoute, FavoriteFolderPages *favoritePages)
{
    if (!page)
        return nullptr;
    FolderView::Inputs inputs = m_inputs;
    inputs.mediaType = mediaType;
    inputs.networkOnly = networkOnly;
    inputs.networkRoute = networkRoute;
    inputs.smbRoute = smbRoute;
    inputs.favoritePages = favoritePages;
    return new FolderView(std::move(inputs), page);
}

FolderUsbBrowsingView *FolderScreens::createUsbViewForPage(QObject *page, int pageKey)
{
    PageStackNavigator *navigator = m_inputs.router ? m_inputs.router->navigatorOf(pageKey) : nullptr;
    if (!page || !navigator)
        return nullptr;
    for (const RoutePage &routePage : navigator->pages()) {
        if (routePage.key != pageKey)
            continue;
        const QVariantMap &arguments = routePage.screen.arguments;
        return createUsbView(page, arguments.value(u"root"_s), arguments.value(u"mediaType"_s).toString(),
            arguments.value(u"fileExtensions"_s).toStringList(), pageKey);
    }
    return nullptr;
}

} // namespace orvia

#include "moc_folder_screens.cpp"
