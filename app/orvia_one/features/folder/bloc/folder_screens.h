#pragma once

#include "orvia_one/features/folder/bloc/folder_view.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace orvia {

class FolderUsbBrowsingView;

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

    explicit FolderScreens(Inputs inputs, QObject *parent = nullptr);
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

    // The network-source page ("MediaLibraryNetworkScreen") and the USB browser
    // ("FolderUsbBrowserScreen").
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

private:
    Q_DISABLE_COPY_MOVE(FolderScreens)

    Inputs m_inputs;
};

} // namespace orvia
