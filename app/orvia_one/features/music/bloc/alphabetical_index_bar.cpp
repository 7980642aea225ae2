/*
 * Turns a finger's height or a key's position into an index letter. Two lists work together: the
 * short column that is drawn, with its runs of dots, and the full list of letters. A run finds its
 * hidden letters by looking up its neighbours in the full list. The bar state passes touches and
 * keys through these functions, stores the slot and letter, refreshes the slot model and then
 * signals. A commit sends the letter out and returns the bar to idle.
 */
#include "orvia_one/features/music/bloc/alphabetical_index_bar.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString Dot(AlphabeticalIndexDot);
const QString Hash = u"#"_s;

// The list read backwards but for its last entry ("#"), which stays last.
QStringList descending(const QStringList &ascending)
{
    // Needs a non-empty list. A, B, C, # becomes C, B, A, #.
    QStringList reversed = ascending.first(ascending.size() - 1);
    std::reverse(reversed.begin(), reversed.end());
    reversed.append(ascending.last());
    return reversed;
}

QStringList shownAscending()
{
    // 4 letters, 7 dots, 8 letters, 3 dots and 4 entries make 26. Every entry but the dots must
    // also be in lettersAscending(), because runAround() looks up a run's neighbours there.
    QStringList letters{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < 7; ++i)
        letters.append(Dot);
    letters += QStringList{u"V"_s, u"W"_s, u"X"_s, u"Y"_s, u"Z"_s, u"ㄱ"_s, u"ㄴ"_s, u"ㄷ"_s};
    for (int i = 0; i < 3; ++i)
        letters.append(Dot);
    letters += QStringList{u"ㅌ"_s, u"ㅍ"_s, u"ㅎ"_s, Hash};
    return letters;
}

QStringList lettersAscending()
{
    QStringList letters;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        letters.append(QString(QChar(c)));
    letters += QStringList{u"ㄱ"_s, u"ㄴ"_s, u"ㄷ"_s, u"ㄹ"_s, u"ㅁ"_s, u"ㅂ"_s, u"ㅅ"_s, u"ㅇ"_s,
        u"ㅈ"_s, u"ㅊ"_s, u"ㅋ"_s, u"ㅌ"_s, u"ㅍ"_s, u"ㅎ"_s, Hash};
    return letters;
}

// A run of dots in the shown column: its slots [first, end) and the letters it hides,
// [hidden, after) of the full list.
struct DotRun
{
    int first = 0;
    int end = 0;
    int hidden = 0;
    int after = 0;
};

// The dot run holding `slot` (a dot).
DotRun runAround(const QStringList &shown, const QStringList &letters, int slot)
{
    const int n = int(shown.size());
    DotRun run{.first = slot, .end = slot + 1};
    while (run.first > 0 && shown.at(run.first - 1) == Dot)
        --run.first;
    while (run.end < n && shown.at(run.end) == Dot)
        ++run.end;
    // Ascending, slot 6 lies in the run of slots 4 to 10. D before it is letter 3 and V after it
    // is letter 21, so the run hides letters 4 to 20, E to U. A run at an end of the column has no
    // neighbour there and takes that end of the full list.
    run.hidden = run.first == 0 ? 0 : int(letters.indexOf(shown.at(run.first - 1))) + 1;
    run.after = run.end == n ? int(letters.size()) : int(letters.indexOf(shown.at(run.end)));
    return run;
}

// The letter a finger at fractional slot `p` chooses inside the dot run holding `slot`.
QString letterInRun(const QStringList &shown, const QStringList &letters, int slot, qreal p)
{
    const DotRun run = runAround(shown, letters, slot);
    const int length = run.after - run.hidden;
    if (length <= 0)
        return run.first > 0 ? shown.at(run.first - 1) : shown.value(run.end);
    // For p = 7.5 in the run of slots 4 to 10, 3.5 / 7 * 17 = 8.5 gives m = 8 and letter 4 + 8 =
    // 12, M.
    const int m = std::clamp(
        int(std::floor((p - run.first) / (run.end - run.first) * length)), 0, length - 1);
    return letters.at(run.hidden + m);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QStringList alphabeticalIndexShownLetters(bool ascending)
{
    return ascending ? shownAscending() : descending(shownAscending());
}

QStringList alphabeticalIndexLetters(bool ascending)
{
    return ascending ? lettersAscending() : descending(lettersAscending());
}

std::optional<AlphabeticalIndexTouch> alphabeticalIndexTouch(
    qreal y, qreal usableHeight, bool ascending)
{
    // Written as a negation so that NaN is refused too.
    if (!(usableHeight > 0))
        return std::nullopt;
    const QStringList shown = alphabeticalIndexShownLetters(ascending);
    const int n = int(shown.size());
    // The inner max keeps the upper bound from falling below 0 at heights under 1, as std::clamp
    // requires. At a height of 260, y = 300 becomes 259, p is 25.9 and the slot is 25.
    const qreal clamped = std::clamp(y, qreal(0), std::max(usableHeight - 1, qreal(0)));
    const qreal p = clamped / (usableHeight / n);
    const int slot = std::clamp(int(std::floor(p)), 0, n - 1);
    const QString entry = shown.at(slot);
    const QString letter
        = entry == Dot ? letterInRun(shown, alphabeticalIndexLetters(ascending), slot, p) : entry;
    return AlphabeticalIndexTouch{.slot = slot, .letter = letter, .touchY = clamped};
}

int alphabeticalIndexSlotOf(int position, bool ascending)
{
    const QStringList shown = alphabeticalIndexShownLetters(ascending);
    const QStringList letters = alphabeticalIndexLetters(ascending);
    position = std::clamp(position, 0, int(letters.size()) - 1);
    if (const int own = int(shown.indexOf(letters.at(position))); own >= 0)
        return own;
    // In a dot run: the run's slots share its hidden letters evenly, as a touch reads them.
    for (int slot = 0; slot < shown.size(); ++slot) {
        if (shown.at(slot) != Dot)
            continue;
        const DotRun run = runAround(shown, letters, slot);
        // Integer division rounds down: M, position 12, gives 4 + 8 * 7 / 17 = 7, the slot where a
        // touch at p = 7.5 reads M.
        if (position >= run.hidden && position < run.after)
            return run.first
                + (position - run.hidden) * (run.end - run.first) / (run.after - run.hidden);
        // Moves to the run's last dot, so the loop goes on after the run.
        slot = run.end - 1;
    }
    return 0;
}

void AlphabeticalIndexSlotModel::setSlots(const QStringList &letters, int highlighted)
{
    // A new row count, as on the first fill, needs a reset, since dataChanged only covers rows the
    // views already know.
    if (m_letters.size() != letters.size()) {
        beginResetModel();
        m_letters = letters;
        m_highlighted = highlighted;
        endResetModel();
        return;
    }
    if (m_letters == letters && m_highlighted == highlighted)
        return;
    const bool lettersChanged = m_letters != letters;
    const int before = m_highlighted;
    m_letters = letters;
    m_highlighted = highlighted;
    if (lettersChanged) {
        Q_EMIT dataChanged(index(0), index(int(m_letters.size()) - 1));
        return;
    }
    // Only the row losing the highlight and the row gaining it are announced. -1 means no row and
    // is skipped.
    for (const int row : {before, highlighted}) {
        if (row >= 0 && row < m_letters.size())
            Q_EMIT dataChanged(index(row), index(row), {HighlightedRole});
    }
}

int AlphabeticalIndexSlotModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_letters.size());
}

QVariant AlphabeticalIndexSlotModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case LetterRole:
        return m_letters.at(index.row());
    case HighlightedRole:
        return index.row() == m_highlighted;
    default:
        return {};
    }
}

QHash<int, QByteArray> AlphabeticalIndexSlotModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {LetterRole, "letter"}, {HighlightedRole, "highlighted"}};
    return names;
}

AlphabeticalIndexBarState::AlphabeticalIndexBarState(QObject *parent) : QObject(parent)
{
    refreshSlots();
}

AlphabeticalIndexBarState::~AlphabeticalIndexBarState() = default;

void AlphabeticalIndexBarState::setAscending(bool ascending)
{
    if (ascending == m_ascending)
        return;
    // The key position is kept, so keyLetter() changes with the direction: position 0 is A
    // ascending and ㅎ descending.
    m_ascending = ascending;
    refreshSlots();
    Q_EMIT changed();
}

void AlphabeticalIndexBarState::setBarHeight(qreal height)
{
    if (height == m_barHeight)
        return;
    m_barHeight = height;
    Q_EMIT changed();
}

int AlphabeticalIndexBarState::slotCount() const
{
    return int(alphabeticalIndexShownLetters(true).size());
}

qreal AlphabeticalIndexBarState::usableHeight() const
{
    // A bar with no height yet gives 1, so the divisions by this height still work.
    return std::max<qreal>(m_barHeight - BottomRoom, 1);
}

qreal AlphabeticalIndexBarState::slotHeight() const
{
    return std::max<qreal>(usableHeight() / slotCount(), MinimumSlotHeight);
}

qreal AlphabeticalIndexBarState::columnScale() const
{
    // A bar 268 high has 260 usable. Its slots are raised from 10 to 12, the column would need
    // 312, and the scale is 260 / 312, about 0.83.
    return std::min<qreal>(1, usableHeight() / (slotHeight() * slotCount()));
}

qreal AlphabeticalIndexBarState::bubbleY() const
{
    return std::max(m_touchY - BubbleRise, BubbleTopLimit);
}

void AlphabeticalIndexBarState::press(qreal y)
{
    // Set first, so that the highlight and the bubble appear with the same changed() signal.
    m_dragging = true;
    handleTouch(y);
}

void AlphabeticalIndexBarState::move(qreal y)
{
    handleTouch(y);
}

void AlphabeticalIndexBarState::commit()
{
    if (!m_letter.isEmpty()) {
        // A listener may delete this object during the signal, and the members used below would be
        // gone.
        QPointer self(this);
        Q_EMIT letterCommitted(m_letter == Hash ? QString() : m_letter);
        if (!self)
            return;
    }
    // Cleared after the signal, so a listener still sees the gesture's state. The key position
    // stays, and the keys go on from there.
    m_dragging = false;
    m_letter.clear();
    m_activeIndex.reset();
    refreshSlots();
    Q_EMIT changed();
}

int AlphabeticalIndexBarState::letterCount() const
{
    return int(alphabeticalIndexLetters(true).size());
}

QString AlphabeticalIndexBarState::keyLetter() const
{
    return alphabeticalIndexLetters(m_ascending).value(m_keyPosition);
}

void AlphabeticalIndexBarState::keyTo(int position)
{
    m_keyPosition = std::clamp(position, 0, letterCount() - 1);
    const int slot = alphabeticalIndexSlotOf(m_keyPosition, m_ascending);
    m_dragging = true;
    m_activeIndex = slot;
    // Taken from the key position and not from the slot: ascending, M and N share slot 7, so the
    // slot cannot tell them apart.
    m_letter = keyLetter();
    // The middle of the slot, where a finger would rest: slot 7 at a usable height of 260 gives
    // 75.
    m_touchY = (slot + qreal(0.5)) * usableHeight() / slotCount();
    refreshSlots();
    Q_EMIT changed();
}

void AlphabeticalIndexBarState::handleTouch(qreal y)
{
    const auto touch = alphabeticalIndexTouch(y, usableHeight(), m_ascending);
    if (!touch)
        return;
    m_activeIndex = touch->slot;
    m_letter = touch->letter;
    m_touchY = touch->touchY;
    refreshSlots();
    Q_EMIT changed();
}

void AlphabeticalIndexBarState::refreshSlots()
{
    const QStringList shown = alphabeticalIndexShownLetters(m_ascending);
    const int active = m_activeIndex.value_or(-1);
    // A dot is not highlighted, as it stands for several letters; the chosen one is in m_letter.
    const bool highlight = m_dragging && active >= 0 && shown.value(active) != Dot;
    m_slots.setSlots(shown, highlight ? active : -1);
}

} // namespace orvia

#include "moc_alphabetical_index_bar.cpp"
