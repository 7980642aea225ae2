/*
 * Keeps the search text, scroll history and back guard around the level a browser shows, while the
 * subclass supplies the rows through syncRows() and decides in onPopRefused() what a refused pop
 * does. View-mode changes and refused pops arrive as signals connected in the constructor.
 * Services come in one Page struct and are tested for null before use, so a missing one turns its
 * feature off or falls back to a default.
 */
#include "orvia_one/features/folder/bloc/network_browser_view.h"

#include "core/bloc.h"
#include "core/logging.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "orvia_one/shared/folder/folder_history_scroll.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

NetworkBrowserView::NetworkBrowserView(Page page, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_scroll(new FlickableScrollPosition(this))
    , m_history(std::make_unique<FolderHistoryScroll>(*m_scroll))
{
    if (m_page.viewMode)
        connect(m_page.viewMode, &BlocBase::stateChanged, this, [this] {
            onViewModeChanged();
            Q_EMIT listModeChanged();
        });
    if (m_page.router && m_page.pageKey >= 0) {
        if (PageStackNavigator *navigator = m_page.router->navigatorOf(m_page.pageKey)) {
            connect(navigator, &PageStackNavigator::popRefused, this, [this](int pageKey) {
                // The signal names the page whose pop was refused, so refusals of other pages on
                // the same navigator are passed over.
                if (pageKey == m_page.pageKey)
                    onPopRefused();
            });
        }
    }
}

NetworkBrowserView::~NetworkBrowserView()
{
    if (m_popBlocked && m_page.router)
        m_page.router->setPopBlocked(m_page.pageKey, false);
}

bool NetworkBrowserView::isListMode() const
{
    return !m_page.viewMode || m_page.viewMode->isListMode();
}

int NetworkBrowserView::gridColumns(qreal width) const
{
    return m_page.gridColumns
        ? m_page.gridColumns->musicGridColumns(width, m_page.gridColumns->isCoverLarge())
        : musicGridColumns(width, CoverSettings{});
}

void NetworkBrowserView::setSearchText(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    // The rows are rebuilt before either signal, so a handler that reads them already finds those
    // for the new text.
    syncRows();
    Q_EMIT searchTextChanged();
    Q_EMIT stateChanged();
}

void NetworkBrowserView::toggleViewMode()
{
    if (m_page.viewMode)
        m_page.viewMode->blocToToggleViewMode();
}

void NetworkBrowserView::dropSearch()
{
    if (m_search.isEmpty())
        return;
    m_search.clear();
    Q_EMIT searchTextChanged();
}

PlaybackState NetworkBrowserView::playback() const
{
    if (!m_page.player || !m_page.player->isLoaded())
        return {};
    return m_page.player->state().playback;
}

int NetworkBrowserView::playType() const
{
    return m_page.play ? m_page.play->playType() : 15;
}

void NetworkBrowserView::blockLeaving(bool block)
{
    // m_popBlocked turns true only past this check, so the destructor can rely on it to mean that
    // a router and a valid page key were there.
    if (block == m_popBlocked || !m_page.router || m_page.pageKey < 0)
        return;
    m_popBlocked = block;
    m_page.router->setPopBlocked(m_page.pageKey, block);
}

void NetworkBrowserView::enterLevelScroll()
{
    // The offset has to be stored before the jump, or the 0 jumped to would be remembered in its
    // place.
    m_history->remember();
    QPointer self(this);
    m_history->jump([self] { return !self.isNull(); }, 0);
}

void NetworkBrowserView::restoreLevelScroll(int depth)
{
    // The test is for a kept offset, not for its value: a kept 0 still jumps to the top, while no
    // kept offset leaves the list where it is.
    if (const std::optional<double> offset = m_history->takeBack(depth)) {
        QPointer self(this);
        m_history->jump([self] { return !self.isNull(); }, *offset);
    }
}

void NetworkBrowserView::toast(const QString &key)
{
    if (m_page.toasts)
        m_page.toasts->showKey(key);
}

QCoro::Task<> NetworkBrowserView::reportPlay(QCoro::Task<> playing, QString tag)
{
    // Taken before the wait, because the view may be destroyed while the play runs; the log line
    // below needs only the coroutine's own copy of the tag.
    QPointer self(this);
    try {
        co_await std::move(playing);
    } catch (const std::exception &error) {
        Logging::caught(tag, error);
        if (self)
            toast(u"load_failed"_s);
    }
}

QCoro::Task<QString> NetworkBrowserView::answered(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QString();
}

} // namespace orvia

#include "moc_network_browser_view.cpp"
