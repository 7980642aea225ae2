/*
 * Serves the media-library pages from one stored set of inputs: the settings page entry, the page
 * views and the tag editor. A page gets this object as a property and calls back into it for its
 * view, which works on its own copy of the inputs. The tag editor runs as a coroutine that pushes
 * a page, waits for the value it is popped with and turns that into a save request or nothing.
 */
#include "orvia_one/features/media_library/bloc/media_library_screens.h"

#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_page.h"

#include <QPointer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

MediaLibraryScreens::MediaLibraryScreens(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

MediaLibraryScreens::~MediaLibraryScreens() = default;

QHash<QString, UrlRouter::ScreenPage> MediaLibraryScreens::screenPages()
{
    return {{u"SettingsMediaLibraryScreen"_s,
        {QString::fromLatin1(PageFile),
            {{u"mediaLibraryScreens"_s, QVariant::fromValue<QObject *>(this)},
                {u"mediaType"_s, u"MUSIC"_s},
                {u"networkRoute"_s, u"/setting/medialibrary/network"_s}}}}};
}

MediaLibraryView *MediaLibraryScreens::createView(
    QObject *page, const QString &mediaType, const QString &networkRoute)
{
    // The page is the view's parent and so its owner; without one nobody would delete the view,
    // and none is made.
    if (!page)
        return nullptr;
    MediaLibraryView::Inputs inputs = m_inputs.page;
    inputs.mediaType = mediaType;
    inputs.networkRoute = networkRoute;
    return new MediaLibraryView(std::move(inputs), page);
}

QCoro::Task<std::optional<MusicMetaInfoSaveRequest>> MediaLibraryScreens::showMusicMetaInfo(
    NavigationContext context, ContentItem item)
{
    // The view lives as long as the page is shown; it goes once the page has closed.
    auto holder = std::make_unique<QObject>();
    MusicMetaInfoView::Inputs inputs = m_inputs.editor;
    QPointer<PlayerAwareGoRouter> router = context.router;
    // The pop result carries the answer: a save request, or an empty QVariant for none. The weak
    // pointer turns a close after the router's end into a no-op.
    inputs.close = [router](std::optional<MusicMetaInfoSaveRequest> request) {
        if (router)
            router->pop(request ? QVariant::fromValue(*request) : QVariant());
    };
    auto *view = new MusicMetaInfoView(std::move(item), std::move(inputs), holder.get());
    RoutePage page
        = RoutePage::plain(u"MusicMetaInfoScreen"_s, QUrl(QString::fromLatin1(MetaInfoPageFile)),
            {{u"view"_s, QVariant::fromValue<QObject *>(view)}});
    QCoro::Task<QVariant> shown = pushShellPage(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    // The page may still be on its way out and reading the view: it goes with the next turn.
    holder.release()->deleteLater();
    // Leaving by back gives a value of another kind, which must not be read as an edit with empty
    // fields.
    if (!result.canConvert<MusicMetaInfoSaveRequest>())
        co_return std::nullopt;
    co_return result.value<MusicMetaInfoSaveRequest>();
}

} // namespace orvia

#include "moc_media_library_screens.cpp"
