#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

namespace orvia {

// The letter index at the right edge of the letter-seekable lists. Its shown column is
// compressed to 26 slots: A to D, a dot run for E to U, V to Z, ㄱ ㄴ ㄷ, a dot run for ㄹ to
// ㅋ, ㅌ ㅍ ㅎ and "#". Descending, both lists are reversed with "#" still last.
inline constexpr QChar AlphabeticalIndexDot = QChar(0x00B7);

// The 26 entries of the shown column, dots included.
[[nodiscard]] QStringList alphabeticalIndexShownLetters(bool ascending);
// The 41 letters a touch can choose: A to Z, the fourteen initial consonants, "#".
[[nodiscard]] QStringList alphabeticalIndexLetters(bool ascending);

struct AlphabeticalIndexTouch
{
    // The touched slot of the shown column.
    int slot = 0;
    QString letter = {};
    // The finger's position, clamped into the usable height.
    qreal touchY = 0;

    friend bool operator==(const AlphabeticalIndexTouch &, const AlphabeticalIndexTouch &)
        = default;
};

// The slot and letter under a finger at `y` (from the bar's top) over `usableHeight`, whose
// slots share it evenly; a finger above or below it counts as on the first or last slot. On a
// dot run the run's hidden letters share the run evenly. None when the usable height is not
// above 0.
[[nodiscard]] std::optional<AlphabeticalIndexTouch> alphabeticalIndexTouch(
    qreal y, qreal usableHeight, bool ascending);

// The shown column of the bar: each slot's entry and whether it is drawn highlighted.
class AlphabeticalIndexSlotModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by AlphabeticalIndexBarState")

public:
    enum Role { LetterRole = Qt::UserRole + 1, HighlightedRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    // The same number of slots every time: a change is reported as dataChanged.
    void setSlots(const QStringList &letters, int highlighted);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QStringList m_letters;
    int m_highlighted = -1;
};

// The state of one index bar (QML: AlphabeticalIndexBar): the touch under the finger while a
// gesture runs, and the letter it commits when the gesture ends. letterCommitted() is raised
// once per gesture, with "" for "#"; a gesture that never touched a letter raises nothing.
class AlphabeticalIndexBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool ascending READ isAscending WRITE setAscending NOTIFY changed)
    // The height the bar has, all of it answering to touches.
    Q_PROPERTY(qreal barHeight READ barHeight WRITE setBarHeight NOTIFY changed)
    Q_PROPERTY(orvia::AlphabeticalIndexSlotModel *column READ column CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)
    // The bar's height less the room under the column, at least 1.
    Q_PROPERTY(qreal usableHeight READ usableHeight NOTIFY changed)
    // A slot's height before the column is scaled: usableHeight / slots, at least 12.
    Q_PROPERTY(qreal slotHeight READ slotHeight NOTIFY changed)
    // The column's scale to fit the usable height: below 1 only when 12-pixel slots do not fit.
    Q_PROPERTY(qreal columnScale READ columnScale NOTIFY changed)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY changed)
    Q_PROPERTY(QString letter READ letter NOTIFY changed)
    Q_PROPERTY(qreal touchY READ touchY NOTIFY changed)
    // -1 while idle.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(bool bubbleVisible READ isBubbleVisible NOTIFY changed)
    // The bubble's top: 30 above the finger, never above 8.
    Q_PROPERTY(qreal bubbleY READ bubbleY NOTIFY changed)
    // The keys' side: the letters they step through (every letter, none hidden in a dot run),
    // the position among them the keys stand on, and its letter ("#" as drawn).
    Q_PROPERTY(int letterCount READ letterCount CONSTANT)
    Q_PROPERTY(int keyPosition READ keyPosition NOTIFY changed)
    Q_PROPERTY(QString keyLetter READ keyLetter NOTIFY changed)

public:
    static constexpr qreal BottomRoom = 8;
    static constexpr qreal MinimumSlotHeight = 12;
    static constexpr qreal BubbleRise = 30;
    static constexpr qreal BubbleTopLimit = 8;

    explicit AlphabeticalIndexBarState(QObject *parent = nullptr);
    ~AlphabeticalIndexBarState() override;

    [[nodiscard]] bool isAscending() const { return m_ascending; }
    void setAscending(bool ascending);
    [[nodiscard]] qreal barHeight() const { return m_barHeight; }
    void setBarHeight(qreal height);
    [[nodiscard]] AlphabeticalIndexSlotModel *column() { return &m_slots; }
    [[nodiscard]] int slotCount() const;
    [[nodiscard]] qreal usableHeight() const;
    [[nodiscard]] qreal slotHeight() const;
    [[nodiscard]] qreal columnScale() const;
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] QString letter() const { return m_letter; }
    [[nodiscard]] qreal touchY() const { return m_touchY; }
    [[nodiscard]] int activeIndex() const { return m_activeIndex.value_or(-1); }
    [[nodiscard]] bool isBubbleVisible() const { return m_dragging && !m_letter.isEmpty(); }
    [[nodiscard]] qreal bubbleY() const;
    [[nodiscard]] int letterCount() const;
    [[nodiscard]] int keyPosition() const { return m_keyPosition; }
    [[nodiscard]] QString keyLetter() const;

    // A press or the start of a drag at `y` (from the bar's top).
    Q_INVOKABLE void press(qreal y);
    // The finger moved to `y`.
    Q_INVOKABLE void move(qreal y);
    // The gesture ended (lifted or cancelled): the letter under the finger is committed.
    Q_INVOKABLE void commit();
    // A key moved to the letter at `position` (clamped): shown as a finger on it shows it,
    // until commit() hands it on.
    Q_INVOKABLE void keyTo(int position);

Q_SIGNALS:
    void changed();
    // "" for "#".
    void letterCommitted(const QString &letter);

private:
    Q_DISABLE_COPY_MOVE(AlphabeticalIndexBarState)

    void handleTouch(qreal y);
    void refreshSlots();

    AlphabeticalIndexSlotModel m_slots;
    bool m_ascending = true;
    qreal m_barHeight = 0;
    bool m_dragging = false;
    QString m_letter;
    qreal m_touchY = 0;
    std::optional<int> m_activeIndex;
    int m_keyPosition = 0;
};

} // namespace orvia
