#include "orvia_one/features/music/bloc/music_albums_root.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal IndexThumbInset = 30;

QCoro::Task<> firstLoad(QCoro::Task<ResultValue<bool>> load)
{
    co_await std::move(load);
}

QString countText(int count, std::optional<int> total, const QString &label)
{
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
    if (!m_bloc)
        return;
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
    if (position < 0 || position >= m_bloc->state().items.size())
        return;
    const ContentItem item = m_bloc->state().items.at(position);
    detach(m_router->push(m_provider.detailRoute(), QVariant::fromValue(item)),
        u"musicAlbums.openAlbum"_s);
}

MusicAlbumsRoot::MusicAlbumsRoot(MusicFilterBloc &filter, MusicAlbumsInputs inputs, QObject *parent)
    : QObject(parent), m_filter(&filter), m_inputs(std::move(inputs))
{
    connect(&filter, &MusicFilterBloc::stateChanged, this, &MusicAlbumsRoot::filterChanged);
    filterChanged();
}

MusicAlbumsRoot::~MusicAlbumsRoot() = default;

MusicFilterBloc *MusicAlbumsRoot::filterBloc() const
{
    return m_filter;
}

void MusicAlbumsRoot::filterChanged()
{
    if (!m_filter)
        return;
    const MusicAlbumFilterState filter = m_filter->state();
    if (filter.fingerprint() != m_fingerprint) {
        m_fingerprint = filter.fingerprint();
        for (AlbumFolderPage *page : std::as_const(m_pages))
            page->deleteLater();
        m_pages.clear();
    }
    AlbumFolderPage *&page = m_pages[filter.folderPath];
    if (!page)
        page = new AlbumFolderPage(m_inputs, filter, this);
    if (page == m_current)
        return;
    m_current = page;
    Q_EMIT currentPageChanged();
}

void MusicAlbumsRoot::onMediaTabRefresh(bool forceAll)
{
    if (!m_current || !m_filter || !m_current->bloc())
        return;
    if (m_current->filter().folderPath != m_filter->state().folderPath)
        return;
    if (forceAll || !m_current->bloc()->isLoaded())
        detach(m_current->bloc()->fetch(), u"musicAlbums.refresh"_s);
}

} // namespace orvia

#include "moc_music_albums_root.cpp"
