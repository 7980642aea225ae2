/*
 * Builds the folder feature's QML pages and the views behind them from one set of services. The
 * router takes its pages from screenPages; once a page exists, it calls the matching create
 * method, which copies the stored services, adds the page's own values and makes the view a child
 * of that page. The SMB and DLNA views also need their use cases, and their methods return null
 * without them. Setters that fill in a service later reach just the views made afterwards, since a
 * view is handed its services at creation.
 */
#include "orvia_one/features/folder/bloc/folder_screens.h"

#include "orvia_one/features/folder/bloc/folder_usb_view.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/stack_view_follower.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The SMB inputs are plain pointers copied as they are: this object owns none of the services,
// which must outlive it and the views made from it.
FolderScreens::FolderScreens(Inputs inputs, SmbInputs smb, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_smb(smb)
{ }

FolderScreens::~FolderScreens() = default;

// A null favoritePages is still put in the map, as a null object pointer, so the page's property
// is set either way.
QVariantMap FolderScreens::tabPageProperties(
    const QString &mediaType, FavoriteFolderPages *favoritePages)
{
    return {{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)}, {u"mediaType"_s, mediaType},
        {u"favoritePages"_s, QVariant::fromValue<QObject *>(favoritePages)}};
}

// Each page starts from the same folderScreens property. Those with route arguments add a list of
// the argument names under ScreenRouteArgumentsKey, on a map of their own so that the names of one
// page do not reach another.
QHash<QString, UrlRouter::ScreenPage> FolderScreens::screenPages()
{
    const QVariantMap properties{{u"folderScreens"_s, QVariant::fromValue<QObject *>(this)}};
    // The network-source and SMB pages take their routes' own arguments.
    QVariantMap network = properties;
    network.insert(QString::fromLatin1(ScreenRouteArgumentsKey),
        QStringList{u"mediaType"_s, u"discoverLocation"_s, u"shareLocation"_s});
    QVariantMap discovery = properties;
    discovery.insert(QString::fromLatin1(ScreenRouteArgumentsKey), QStringList{u"shareLocation"_s});
    QVariantMap browser = properties;
    browser.insert(QString::fromLatin1(ScreenRouteArgumentsKey),
        QStringList{u"share"_s, u"video"_s, u"fileExtensions"_s});
    QVariantMap dlna = properties;
    dlna.insert(QString::fromLatin1(ScreenRouteArgumentsKey), QStringList{u"video"_s});
    // The USB page gets the shared properties alone: createUsbViewForPage reads its root, media
    // type and extensions from the router's stack instead.
    return {{u"MediaLibraryNetworkScreen"_s, {QString::fromLatin1(NetworkPageFile), network}},
        {u"FolderUsbBrowserScreen"_s, {QString::fromLatin1(UsbPageFile), properties}},
        {u"SmbDiscoveryScreen"_s, {QString::fromLatin1(SmbDiscoveryPageFile), discovery}},
        {u"SmbBrowserScreen"_s, {QString::fromLatin1(SmbBrowserPageFile), browser}},
        {u"DlnaBrowserScreen"_s, {QString::fromLatin1(DlnaBrowserPageFile), dlna}}};
}

FolderUsbBrowsingView *FolderScreens::createUsbView(QObject *page, const QVariant &root,
    const QString &mediaType, const QStringList &fileExtensions, int pageKey)
{
    // The page becomes the view's parent and so ends its life; without a page nothing would own
    // the view, so none is made.
    if (!page)
        return nullptr;
    return new FolderUsbBrowsingView({.services = m_inputs,
                                         .root = root.value<NetworkFolderEntry>(),
                                         .mediaType = mediaType,
                                         .extensions = fileExtensions,
                                         .pageKey = pageKey},
        page);
}

SmbDiscoveryView *FolderScreens::createDiscoveryView(QObject *page, const QString &shareLocation)
{
    // The SMB use case is dereferenced below, so a null one has to end here; a null busy
    // controller is passed on as it is.
    if (!page || !m_smb.smb)
        return nullptr;
    return new SmbDiscoveryView({.smb = *m_smb.smb,
                                    .dialogs = m_inputs.dialogs,
                                    .toasts = m_inputs.toasts,
                                    .router = m_inputs.router,
                                    .busy = m_smb.busy,
                                    .shareLocation = shareLocation},
        page);
}

// Shared by the SMB and DLNA browsers, so a service added here reaches both. The item sheet and
// hover actions are read at the time of the call.
NetworkBrowserView::Page FolderScreens::browserPage(int pageKey, bool video) const
{
    return NetworkBrowserView::Page{.toasts = m_inputs.toasts,
        .router = m_inputs.router,
        .play = m_smb.play,
        .player = m_inputs.player,
        .viewMode = m_inputs.viewMode,
        .moreSheet = m_inputs.moreSheet,
        .cardHoverActions = m_inputs.cardHoverActions,
        .gridColumns = m_smb.gridColumns,
        .pageKey = pageKey,
        .isVideo = video};
}

SmbBrowsingView *FolderScreens::createBrowsingView(QObject *page, const QVariant &share, bool video,
    const QStringList &fileExtensions, int pageKey)
{
    // Stricter than createUsbView: a share that is no NetworkFolderEntry gives no view here, where
    // the USB browser would open on an empty root.
    if (!page || !m_smb.smb || !share.canConvert<NetworkFolderEntry>())
        return nullptr;
    return new SmbBrowsingView({.smb = *m_smb.smb,
                                   .folders = m_inputs.folders,
                                   .clock = m_inputs.clock,
                                   .dialogs = m_inputs.dialogs,
                                   .page = browserPage(pageKey, video),
                                   .events = m_inputs.events,
                                   .share = share.value<NetworkFolderEntry>(),
                                   .extensions = fileExtensions},
        page);
}

DlnaBrowserView *FolderScreens::createDlnaView(QObject *page, bool video, int pageKey)
{
    // The busy controller is optional, the DLNA use case is not, as it is dereferenced below.
    if (!page || !m_smb.dlna)
        return nullptr;
    return new DlnaBrowserView(
        {.dlna = *m_smb.dlna, .page = browserPage(pageKey, video), .busy = m_smb.busy}, page);
}

FolderView *FolderScreens::createView(QObject *page, const QString &mediaType, bool networkOnly,
    const QString &networkRoute, const QString &smbRoute, FavoriteFolderPages *favoritePages)
{
    if (!page)
        return nullptr;
    // Work on a copy: the page's media type, routes and favourites must not stay in m_inputs, from
    // which the next page's view is made.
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
    // The router is optional and may know no navigator for this key; both cases end as null and
    // give no view.
    PageStackNavigator *navigator
        = m_inputs.router ? m_inputs.router->navigatorOf(pageKey) : nullptr;
    if (!page || !navigator)
        return nullptr;
    for (const RoutePage &routePage : navigator->pages()) {
        if (routePage.key != pageKey)
            continue;
        // An argument the route lacks reads as an invalid QVariant, which turns into an empty
        // root, media type or extension list rather than a failure.
        const QVariantMap &arguments = routePage.screen.arguments;
        return createUsbView(page, arguments.value(u"root"_s),
            arguments.value(u"mediaType"_s).toString(),
            arguments.value(u"fileExtensions"_s).toStringList(), pageKey);
    }
    // The navigator was found but its stack no longer holds the page.
    return nullptr;
}

} // namespace orvia

#include "moc_folder_screens.cpp"
