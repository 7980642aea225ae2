#pragma once

#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/features/folder/bloc/smb_browsing_view.h"
#include "orvia_one/features/folder/bloc/smb_discovery_view.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace orvia {

class DlnaServers;
class FolderUsbBrowsingView;

// What the SMB host list and share browser need besides the folder pages' inputs (whose
// player, view mode and item sheet they share); without `smb` they show nothing.
struct FolderSmbInputs
{
    SmbShares *smb = nullptr;
    BusyController *busy = nullptr;
    const PlayCommands *play = nullptr;
    const GridColumns *gridColumns = nullptr;
    // The DLNA browser's use case; without it the DLNA page shows nothing.
    DlnaServers *dlna = nullptr;
};

// Makes the folder pages' views from what the app object gave it once. A page
// (FolderBrowserScreen.qml, required properties "folderScreens" and "mediaType") asks for its
// view once; the view is a child of the page and goes with it.
class FolderScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    // What every view is made with; the media type, the network-only flag and the route
    // overrides are the page's.
    using Inputs = FolderView::Inputs;
    using SmbInputs = FolderSmbInputs;

    explicit FolderScreens(Inputs inputs, SmbInputs smb = {}, QObject *parent = nullptr);
    ~FolderScreens() override;

    // The folder tab's page, for the tab shells that host it.
    static constexpr auto PageFile = "qrc:/Orvia/Features/Folder/FolderBrowserScreen.qml";
    // The media library's network-source page.
    static constexpr auto NetworkPageFile
        = "qrc:/Orvia/Features/Folder/MediaLibraryNetworkScreen.qml";

    // The properties of the folder tab's page for `mediaType`, whose favourites show the pages
    // of `favoritePages` (null: none).
    [[nodiscard]] QVariantMap tabPageProperties(
        const QString &mediaType, FavoriteFolderPages *favoritePages = nullptr);
    // The USB browser's page.
    static constexpr auto UsbPageFile = "qrc:/Orvia/Features/Folder/FolderUsbBrowserScreen.qml";
    // The SMB host list and the share browser.
    static constexpr auto SmbDiscoveryPageFile
        = "qrc:/Orvia/Features/Folder/SmbDiscoveryScreen.qml";
    static constexpr auto SmbBrowserPageFile = "qrc:/Orvia/Features/Folder/SmbBrowserScreen.qml";
    // The DLNA browser.
    static constexpr auto DlnaBrowserPageFile = "qrc:/Orvia/Features/Folder/DlnaBrowserScreen.qml";

    // The network-source page ("MediaLibraryNetworkScreen"), the USB browser
    // ("FolderUsbBrowserScreen"), the SMB host list ("SmbDiscoveryScreen") and the share
    // browser ("SmbBrowserScreen"), and the DLNA browser ("DlnaBrowserScreen").
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // A new view for `page` over its own state holder, which starts loading at once. Empty
    // routes: the media type's own. `favoritePages`: the host's pages of favourites (null: none).
    Q_INVOKABLE orvia::FolderView *createView(QObject *page, const QString &mediaType,
        bool networkOnly, const QString &networkRoute, const QString &smbRoute,
        orvia::FavoriteFolderPages *favoritePages = nullptr);

    // A new USB browser for `page` (on the router's stack as `pageKey`), opened at `root` (a
    // NetworkFolderEntry; anything else: an empty root).
    Q_INVOKABLE orvia::FolderUsbBrowsingView *createUsbView(QObject *page, const QVariant &root,
        const QString &mediaType, const QStringList &fileExtensions, int pageKey);
    // The same for the router's page `pageKey`, with its route's root, media type and file
    // extensions; none when the router holds no such page.
    Q_INVOKABLE orvia::FolderUsbBrowsingView *createUsbViewForPage(QObject *page, int pageKey);

    // The item sheet of the browsers' files, made after the pages; until then files open no
    // sheet.
    void setMoreSheet(ContentMoreSheet *sheet) { m_inputs.moreSheet = sheet; }
    void setCardHoverActions(CardHoverActions *actions) { m_inputs.cardHoverActions = actions; }

    // The SMB host list's view for `page`; its search starts at once. Null without the SMB use
    // case.
    Q_INVOKABLE orvia::SmbDiscoveryView *createDiscoveryView(
        QObject *page, const QString &shareLocation);
    // The share browser's view for `page` (on the router's page `pageKey`, -1: none) over the
    // route's extra `share` (a NetworkFolderEntry); it connects at once. Null without the SMB
    // use case or without a share.
    Q_INVOKABLE orvia::SmbBrowsingView *createBrowsingView(QObject *page, const QVariant &share,
        bool video, const QStringList &fileExtensions, int pageKey);

    // The DLNA browser's view for `page` (on the router's page `pageKey`, -1: none); its server
    // search starts at once. Null without the DLNA use case.
    Q_INVOKABLE orvia::DlnaBrowserView *createDlnaView(QObject *page, bool video, int pageKey);

private:
    Q_DISABLE_COPY_MOVE(FolderScreens)

    // What the network browsers of page `pageKey` are given alike.
    [[nodiscard]] NetworkBrowserView::Page browserPage(int pageKey, bool video) const;

    Inputs m_inputs;
    SmbInputs m_smb;
};

} // namespace orvia
