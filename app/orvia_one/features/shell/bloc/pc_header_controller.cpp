/*
 * Keeps the dropdown rows of the header's search field as a list model and turns field events into
 * searches. Typing, focus changes, picks and removals change the query, the history copy or the
 * suggestions, and sync() then rebuilds the rows from them and decides whether the dropdown shows.
 * Suggestions arrive asynchronously through a debounce timer and a coroutine, while a submitted or
 * picked text goes through addHistory() and runSearch(). The highlight is kept apart from the
 * rows, so code that shortens the list has to allow for an index past its end.
 */
#include "orvia_one/features/shell/bloc/pc_header_controller.h"

#include "core/detach.h"
#include "core/search_history_store.h"
#include "orvia_one/features/shell/bloc/shell_support.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct PathService
{
    const char16_t *prefix;
    const char16_t *service;
};

// Tried from top to bottom, and the first prefix that matches wins. The match is anchored at the
// start of the path, so "/apple_music/x" does not fall under "/music".
constexpr PathService PathServices[] = {
    {u"/tidal", u"tidal"},
    {u"/qobuz", u"qobuz"},
    {u"/bugs", u"bugs"},
    {u"/apple_music", u"appleMusic"},
    {u"/orvia_tube", u"ziruzIruz"},
    {u"/vuruzirido", u"vuruzIrido"},
    {u"/kugou", u"kugou"},
    {u"/music", u"music"},
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PcHeaderController::PcHeaderController(
    SearchHistoryStore *history, PcHeaderSearch *search, Clock &clock, QObject *parent)
    : QAbstractListModel(parent), m_history(history), m_search(search), m_clock(clock)
{
    // Fills only the history copy. The model has no rows until the first sync(), for instance when
    // the field gains the focus.
    reloadHistory();
}

PcHeaderController::~PcHeaderController() = default;

int PcHeaderController::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PcHeaderController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QString &text = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return text;
    case IsHistoryRole:
        // A suggestion that is also a recent search can be removed too.
        return m_historyTexts.contains(text);
    case HighlightedRole:
        return index.row() == m_highlight;
    default:
        return {};
    }
}

QHash<int, QByteArray> PcHeaderController::roleNames() const
{
    return {{TextRole, "text"}, {IsHistoryRole, "isHistory"}, {HighlightedRole, "highlighted"}};
}

// Compares the path with the table's prefixes, case-sensitively. "/tidal/album" gives "tidal"; a
// path without a match, such as "/global_search", gives "orviaHome".
QString PcHeaderController::serviceForPath(const QString &path)
{
    for (const PathService &entry : PathServices) {
        if (path.startsWith(QStringView(entry.prefix)))
            return QString::fromUtf16(entry.service);
    }
    return u"orviaHome"_s;
}

void PcHeaderController::focusChanged(bool focused)
{
    m_focused = focused;
    // Cancelled on both edges, so a focus that returns within the delay keeps the dropdown open
    // and a repeated loss starts the delay afresh.
    m_hideTimer.cancel();
    if (focused) {
        reloadHistory();
        setHighlight(-1);
        sync();
        return;
    }
    // m_focused is already false here but m_shown stays true until sync() runs, which leaves time
    // for a press on the dropdown to arrive.
    m_hideTimer = m_clock.singleShot(HideDelay, this, [this] {
        if (!m_focused)
            sync();
    });
}

void PcHeaderController::textEdited(const QString &text)
{
    m_query = text;
    setHighlight(-1);
    // An open search page gets the raw text on each edit, without the debounce or the trimming.
    if (m_search && m_search->isGlobalSearchOpen())
        m_search->updateOpenSearch(text);
    m_debounce.cancel();
    const QString trimmed = text.trimmed();
    // With a blank field, sync() falls back to the history. A request still running for "abc" is
    // dropped later, because the trimmed query no longer equals "abc".
    if (trimmed.isEmpty())
        m_suggestions.clear();
    else
        askSuggestions(trimmed);
    sync();
}

void PcHeaderController::askSuggestions(QString text)
{
    m_debounce = m_clock.singleShot(SuggestionDelay, this,
        [this, text] { detach(fetchSuggestions(text), u"shell.headerSuggestions"_s); });
}

// Takes the text by value because the coroutine can outlive its caller's string. The text is
// already trimmed, which the comparison after the await relies on.
QCoro::Task<> PcHeaderController::fetchSuggestions(QString text)
{
    if (!m_search)
        co_return;
    // The controller may be destroyed during the await, so self has to be tested before any member
    // is touched.
    QPointer self(this);
    QCoro::Task<QStringList> asking = m_search->suggestions(text);
    QStringList answer = co_await std::move(asking);
    // A slow answer for an older text never replaces what belongs to the newer one.
    if (!self || m_query.trimmed() != text)
        co_return;
    m_suggestions = std::move(answer);
    sync();
}

void PcHeaderController::submitText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    addHistory(trimmed);
    runSearch(trimmed);
    Q_EMIT focusReleaseRequested();
    sync();
}

void PcHeaderController::select(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // A copy, not a reference: sync() replaces m_rows, and the text is still needed after the
    // signals below.
    const QString text = m_rows.at(row);
    Q_EMIT fieldTextRequested(text);
    m_query = text;
    addHistory(text);
    runSearch(text);
    Q_EMIT focusReleaseRequested();
    sync();
}

void PcHeaderController::removeHistory(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString text = m_rows.at(row);
    if (m_history)
        detach(m_history->remove(text), u"shell.headerHistory"_s);
    // Drops the text from the local copy at once instead of waiting for the store. While
    // suggestions are shown the row itself stays and only loses its history mark.
    m_historyTexts.removeAll(text);
    sync();
    // Checked after sync(), which sets the new row count. With three rows and the last one (2)
    // highlighted, a removal leaves two rows and the highlight is cleared.
    if (m_highlight >= m_rows.size())
        setHighlight(-1);
}

void PcHeaderController::hover(int row)
{
    setHighlight(row);
}

void PcHeaderController::dropdownPressed()
{
    m_hideTimer.cancel();
}

bool PcHeaderController::keyPressed(int key)
{
    if (m_rows.isEmpty())
        return false;
    const int count = int(m_rows.size());
    switch (key) {
    case Qt::Key_Down:
        // From no highlight (-1) this goes to row 0, and on the last row it stays there. Up from
        // row 0 goes back to -1, so neither key wraps around.
        setHighlight(std::min(m_highlight + 1, count - 1));
        return true;
    case Qt::Key_Up:
        setHighlight(m_highlight > 0 ? m_highlight - 1 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_highlight >= 0 && m_highlight < count) {
            select(m_highlight);
            return true;
        }
        // Not consumed, so the field can handle Enter itself and submit the typed text.
        return false;
    default:
        return false;
    }
}

void PcHeaderController::sync()
{
    // The history also stands in while a typed text has no suggestions.
    const bool fromSuggestions = !m_query.trimmed().isEmpty() && !m_suggestions.isEmpty();
    const QStringList rows = fromSuggestions ? m_suggestions : m_historyTexts;
    beginResetModel();
    m_rows = rows;
    endResetModel();
    const bool shown = m_focused && !m_rows.isEmpty();
    if (shown != m_shown) {
        m_shown = shown;
        Q_EMIT dropdownChanged();
    }
}

void PcHeaderController::setHighlight(int value)
{
    if (value == m_highlight)
        return;
    const int previous = m_highlight;
    m_highlight = value;
    // Either index may be -1 or past the end of a list that has shrunk, and only rows that exist
    // are announced.
    for (int row : {previous, value}) {
        if (row >= 0 && row < m_rows.size())
            Q_EMIT dataChanged(index(row), index(row), {HighlightedRole});
    }
    Q_EMIT highlightChanged();
}

void PcHeaderController::reloadHistory()
{
    m_historyTexts = m_history ? m_history->load() : QStringList();
}

void PcHeaderController::addHistory(const QString &query)
{
    if (!m_history)
        return;
    detach(m_history->add(query), u"shell.headerHistory"_s);
    reloadHistory();
}

void PcHeaderController::runSearch(const QString &query)
{
    if (!m_search)
        return;
    const QString path = m_search->currentPath();
    // Both conditions must hold to reuse the open page; otherwise the search is opened anew with
    // the service of the current path.
    if (path == u"/global_search"_s && m_search->isGlobalSearchOpen()) {
        m_search->submitToOpenSearch(query);
        return;
    }
    m_search->showGlobalSearch(serviceForPath(path), query);
}

} // namespace orvia

#include "moc_pc_header_controller.cpp"
