/*
 * Keeps one album page per folder path for the filter in force, each page owning its content list
 * and setting off the first load when it is built. A filter change selects the folder in the
 * favourites bar, gets the page from pageOf() and announces it if it differs from the current one.
 * pageOf() checks the filter's fingerprint first and drops the pages when it has changed, so a
 * page made under older settings is not handed out. A chip chosen in the bar goes the other way,
 * into the filter, and a comparison of paths keeps the two from calling each other in circles.
 */
#include "orvia_one/features/music/bloc/music_albums_root.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal IndexThumbInset = 30;

// Drops the load's result, giving the plain task that both ways of starting it take. The task is
// moved in, so this coroutine owns it until it ends.
QCoro::Task<> firstLoad(QCoro::Task<ResultValue<bool>> load)
{
    co_await std::move(load);
}

QString countText(int count, std::optional<int> total, const QString &label)
{
    // A total of 0 is treated like an unknown one: 40 of 512 gives "40/512 Albums", while 40 of 0
    // gives "40 Albums". The label is filled in last, so a "%1" inside it stays as it is.
    if (total && *total >= 1)
        return u"%1/%2 %3"_s.arg(count).arg(*total).arg(label);
    return u"%1 %2"_s.arg(count).arg(label);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int musicAlbumCount(const ContentAllState &state)
{
    return int(state.items.size());
}

QString musicAlbumCountLabel(const ContentAllState &state, const QString &label)
{
    return countText(musicAlbumCount(state), state.total, label);
}

AlbumFolderPage::AlbumFolderPage(
    const MusicAlbumsInputs &inputs, MusicAlbumFilterState filter, QObject *parent)
    : QObject(parent)
    , m_filter(std::move(filter))
    , m_provider(inputs.provider)
    , m_busy(inputs.busy)
    , m_router(inputs.router)
    , m_sections(inputs.sections)
{
    if (m_sections) {
        connect(m_sections, &ContentSectionServices::cardHoverActionsChanged, this,
            &AlbumFolderPage::cardHoverActionsChanged);
    }
    if (inputs.makeList) {
        m_bloc = inputs.makeList(ContentAllSource{
            ContentAllViewAll{.viewAll = {.path = m_filter.albumsPath(), .type = QString()}}});
    }
    // Without a factory, or when it returns null, the page stays without a list; openAlbum() and
    // onMediaTabRefresh() check for that.
    if (!m_bloc)
        return;
    // The unique_ptr owns the list, so the QML engine must not collect it.
    QQmlEngine::setObjectOwnership(m_bloc.get(), QQmlEngine::CppOwnership);
    auto load = firstLoad(m_bloc->fetch(true));
    if (inputs.refresh) {
        detach(inputs.refresh->scheduleBusyLoad(inputs.presence, std::move(load)),
            u"musicAlbums.firstLoad"_s);
    } else {
        detach(std::move(load), u"musicAlbums.firstLoad"_s);
    }
}

AlbumFolderPage::~AlbumFolderPage()
{
    // The list is closed while it still exists; the unique_ptr deletes it after this body.
    if (m_bloc)
        m_bloc->close();
}

QObject *AlbumFolderPage::busy() const
{
    return m_busy;
}

bool AlbumFolderPage::showIndex() const
{
    return m_filter.showAlphabeticalIndex() && m_filter.folderPath.isEmpty();
}

qreal AlbumFolderPage::thumbInset() const
{
    return showIndex() ? IndexThumbInset : 0;
}

CardHoverActions *AlbumFolderPage::cardHoverActions() const
{
    return m_sections ? m_sections->cardHoverActions() : nullptr;
}

QString AlbumFolderPage::countLabel(int count, int total, const QString &label)
{
    return countText(count, total >= 0 ? std::optional(total) : std::nullopt, label);
}

void AlbumFolderPage::openAlbum(int row)
{
    if (!m_bloc || !m_router)
        return;
    const int position = m_bloc->model()->positionForRow(row);
    // Grid rows and list positions differ when there are placeholders. A row without a loaded item
    // falls outside the range and opens nothing.
    if (position < 0 || position >= m_bloc->state().items.size())
        return;
    // Copied out, so the route's extra does not change when the list does.
    const ContentItem item = m_bloc->state().items.at(position);
    detach(m_router->push(m_provider.detailRoute(), QVariant::fromValue(item)),
        u"musicAlbums.openAlbum"_s);
}

MusicAlbumsRoot::MusicAlbumsRoot(MusicFilterBloc &filter, MusicAlbumsInputs inputs,
    std::unique_ptr<FavoriteFolderBar> favorites, QObject *parent)
    : QObject(parent)
    , m_filter(&filter)
    , m_inputs(std::move(inputs))
    , m_favorites(std::move(favorites))
{
    connect(&filter, &MusicFilterBloc::stateChanged, this, &MusicAlbumsRoot::filterChanged);
    if (m_favorites) {
        QQmlEngine::setObjectOwnership(m_favorites.get(), QQmlEngine::CppOwnership);
        // Selected before the connection is made, so the bar's starting choice is not sent back to
        // the filter.
        m_favorites->select(filter.folderPath());
        connect(m_favorites.get(), &FavoriteFolderBar::selectedPathChanged, this, [this] {
            // This comparison ends the round trip: filterChanged() selects the folder in the bar,
            // the bar signals, and the paths are already equal.
            if (m_filter && m_filter->folderPath() != m_favorites->selectedPath())
                m_filter->blocToSelectFolder(m_favorites->selectedPath());
        });
    }
    // Run once by hand, so that the current page is there when the constructor returns.
    filterChanged();
}

MusicAlbumsRoot::~MusicAlbumsRoot() = default;

MusicFilterBloc *MusicAlbumsRoot::filterBloc() const
{
    return m_filter;
}

void MusicAlbumsRoot::renewOnNewFingerprint()
{
    if (!m_filter || m_filter->fingerprint() == m_fingerprint)
        return;
    // A null fingerprint means no page has been given out yet, so nobody needs to be told.
    const bool first = m_fingerprint.isNull();
    m_fingerprint = m_filter->fingerprint();
    // The map is emptied and the fingerprint stored before the signal. A listener that calls
    // pageOf() from it then gets a new page, not one about to be deleted, and starts no second
    // renewal.
    const QHash<QString, AlbumFolderPage *> old = std::exchange(m_pages, {});
    // Whoever shows the old pages lets go of them before they are deleted.
    if (!first)
        Q_EMIT pagesRenewed();
    for (AlbumFolderPage *page : old)
        page->deleteLater();
}

AlbumFolderPage *MusicAlbumsRoot::pageOf(const QString &folderPath)
{
    if (!m_filter)
        return nullptr;
    // Has to come before the lookup, since it may replace the map that the reference below points
    // into.
    renewOnNewFingerprint();
    AlbumFolderPage *&page = m_pages[folderPath];
    if (!page) {
        // The page takes the current sort and filter but the folder asked for, which need not be
        // the one selected in the filter.
        MusicAlbumFilterState filter = m_filter->state();
        filter.folderPath = folderPath;
        page = new AlbumFolderPage(m_inputs, std::move(filter), this);
    }
    return page;
}

void MusicAlbumsRoot::filterChanged()
{
    if (!m_filter)
        return;
    const QString folderPath = m_filter->folderPath();
    if (m_favorites)
        m_favorites->select(folderPath);
    AlbumFolderPage *page = pageOf(folderPath);
    // A change that keeps both folder and fingerprint finds the same page, and no signal goes out.
    if (page == m_current)
        return;
    m_current = page;
    Q_EMIT currentPageChanged();
}

void MusicAlbumsRoot::onMediaTabRefresh(bool forceAll)
{
    if (!m_current || !m_filter || !m_current->bloc())
        return;
    // If the filter has already turned to another folder, the page on display is not reloaded.
    if (m_current->filter().folderPath != m_filter->state().folderPath)
        return;
    // A loaded list is left alone unless the refresh is forced.
    if (forceAll || !m_current->bloc()->isLoaded())
        detach(m_current->bloc()->fetch(), u"musicAlbums.refresh"_s);
}

} // namespace orvia

#include "moc_music_albums_root.cpp"
