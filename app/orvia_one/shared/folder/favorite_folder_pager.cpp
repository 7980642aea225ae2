/*
 * Keeps one page row per favourite in step with the bar and decides which page is on display.
 * Changes of chips or fingerprint rebuild the rows at once but turn the page through a zero-length
 * timer, while a change of selection does both straight away. The rows themselves remember which
 * pages were shown, since sync reads the previous rows before it replaces them.
 */
#include "orvia_one/shared/folder/favorite_folder_pager.h"

#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FavoriteFolderPageModel::FavoriteFolderPageModel(QObject *parent) : KeyedListModel(parent)
{ }

QVariant FavoriteFolderPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const FavoriteFolderPageRow &row = rowAt(index.row());
    switch (role) {
    case PathRole:
        return row.path;
    case KeyRole:
        return row.key;
    case LiveRole:
        return row.live;
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoriteFolderPageModel::roleNames() const
{
    return {{PathRole, "path"}, {KeyRole, "pageKey"}, {LiveRole, "live"}};
}

QList<int> FavoriteFolderPageModel::changedRoles(
    const FavoriteFolderPageRow &before, const FavoriteFolderPageRow &after) const
{
    return before.live != after.live ? QList<int>{LiveRole} : QList<int>{};
}

FavoriteFolderPager::FavoriteFolderPager(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_bar(inputs.bar)
    , m_clock(inputs.clock)
    , m_host(inputs.pages)
    , m_pages(new FavoriteFolderPageModel(this))
    , m_fingerprint(fingerprint())
{
    connect(&m_bar, &FavoriteFolderBar::chipsChanged, this, [this] {
        sync();
        jumpAfterNextFrame();
    });
    connect(&m_bar, &FavoriteFolderBar::selectedPathChanged, this,
        &FavoriteFolderPager::selectionChanged);
    if (m_host)
        connect(
            m_host, &FavoriteFolderPages::fingerprintChanged, this, &FavoriteFolderPager::renew);
    sync();
    // The starting index is taken over without a signal; from here on only jump changes it.
    m_current = m_bar.selectedIndex();
}

FavoriteFolderPager::~FavoriteFolderPager() = default;

QUrl FavoriteFolderPager::pageFile() const
{
    return m_host ? m_host->pageFile() : QUrl();
}

QString FavoriteFolderPager::fingerprint() const
{
    return m_host ? m_host->fingerprint() : QString();
}

QVariantMap FavoriteFolderPager::pageProperties(const QString &path) const
{
    // An empty path is the all chip, which has no page from the host, so it gets an empty map.
    return m_host && !path.isEmpty() ? m_host->pageProperties(path) : QVariantMap();
}

void FavoriteFolderPager::sync()
{
    QList<FavoriteFolderPageRow> rows;
    const QString selected = m_bar.selectedPath();
    for (const NetworkFolderEntry &favorite : m_bar.favorites()) {
        const QString key = m_fingerprint + u'|' + favorite.path;
        // A page is live when it is selected now or its old row was live. With fingerprint "a",
        // the row "a|/x" keeps its flag from sync to sync; once the fingerprint is "b", the key
        // "b|/x" matches no old row and the flag starts again from the selection.
        bool live = favorite.path == selected;
        for (const FavoriteFolderPageRow &row : m_pages->rows()) {
            if (row.key == key)
                live = live || row.live;
        }
        rows.append({.key = key, .path = favorite.path, .live = live});
    }
    m_pages->show(rows);
}

void FavoriteFolderPager::selectionChanged()
{
    // The rows go first, so the selected page is already live when the index turns to it.
    sync();
    jump();
}

void FavoriteFolderPager::renew()
{
    m_fingerprint = fingerprint();
    // Every row's key changes: the old pages go and new ones are made; the selected one is
    // made at once, the others when they first show.
    sync();
    jumpAfterNextFrame();
}

void FavoriteFolderPager::jump()
{
    const int index = m_bar.selectedIndex();
    // Several triggers can end in the same index; the signal goes out only for a real change.
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged();
}

void FavoriteFolderPager::jumpAfterNextFrame()
{
    m_jump = m_clock.singleShot(std::chrono::milliseconds(0), this, [this] { jump(); });
}

} // namespace orvia

#include "moc_favorite_folder_pager.cpp"
