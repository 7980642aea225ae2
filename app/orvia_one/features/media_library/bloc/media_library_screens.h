#pragma once

#include "models/content_item.h"
#include "orvia_one/features/media_library/bloc/media_library_view.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_view.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/url_router.h"

#include <QCoroTask>

#include <QHash>
#include <QObject>
#include <QQmlEngine>

namespace orvia {

// Makes the media-library pages' views from what the app object gave it once. A page
// (MediaLibraryScreen.qml, required properties "mediaLibraryScreens", "mediaType" and
// "networkRoute") asks for its view once; the view is a child of the page and goes with it.
// It also shows the library's tag editor for the item actions.
class MediaLibraryScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    struct Inputs
    {
        // What every page's view is made with; `mediaType` and `networkRoute` are the page's.
        MediaLibraryView::Inputs page;
        // What the tag editor is made with; its `close` is this object's.
        MusicMetaInfoView::Inputs editor = {};
    };

    explicit MediaLibraryScreens(Inputs inputs, QObject *parent = nullptr);
    ~MediaLibraryScreens() override;

    // The media library's page file, for the tab shells that host it.
    static constexpr auto PageFile = "qrc:/Orvia/Features/MediaLibrary/MediaLibraryScreen.qml";
    static constexpr auto MetaInfoPageFile
        = "qrc:/Orvia/Features/MediaLibrary/MusicMetaInfoScreen.qml";
    // The settings page of the media library ("/setting/medialibrary").
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages();

    // A new view for `page` over its own state holder, which starts loading at once.
    Q_INVOKABLE orvia::MediaLibraryView *createView(
        QObject *page, const QString &mediaType, const QString &networkRoute);

    // Shows the tag editor of `item` on the shown branch; completes with the edited values
    // when the user saves, with nothing when the page is left by back. Writes nothing.
    QCoro::Task<std::optional<MusicMetaInfoSaveRequest>> showMusicMetaInfo(
        NavigationContext context, ContentItem item);

private:
    Q_DISABLE_COPY_MOVE(MediaLibraryScreens)

    Inputs m_inputs;
};

} // namespace orvia
