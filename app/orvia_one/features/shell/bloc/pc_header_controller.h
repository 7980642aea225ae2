#pragma once

#include "core/clock.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class PcHeaderSearch;
class SearchHistoryStore;

// The header's search box: recent searches and suggestions in a dropdown under the field,
// highlighted with the arrow keys, picked with Enter or a click, and the global search opened
// with the query. Suggestions are asked for 250 ms after the last keystroke; an answer for a
// text that is no longer typed is dropped. The dropdown closes 120 ms after the field lost the
// focus, unless a press on the dropdown came first.
class PcHeaderController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell")

    Q_PROPERTY(bool dropdownShown READ isDropdownShown NOTIFY dropdownChanged)
    Q_PROPERTY(int highlight READ highlight NOTIFY highlightChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, IsHistoryRole, HighlightedRole };

    static constexpr std::chrono::milliseconds SuggestionDelay{250};
    static constexpr std::chrono::milliseconds HideDelay{120};

    // `search` (null: no suggestions, and a search opens nothing) must outlive the controller.
    PcHeaderController(SearchHistoryStore *history, PcHeaderSearch *search, Clock &clock,
        QObject *parent = nullptr);
    ~PcHeaderController() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool isDropdownShown() const { return m_shown; }
    [[nodiscard]] int highlight() const { return m_highlight; }
    [[nodiscard]] QStringList rowTexts() const { return m_rows; }

    // The search service preselected for a search started on `path`.
    [[nodiscard]] static QString serviceForPath(const QString &path);

    Q_INVOKABLE void focusChanged(bool focused);
    Q_INVOKABLE void textEdited(const QString &text);
    // The field's Enter when no row is picked.
    Q_INVOKABLE void submitText(const QString &text);
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void removeHistory(int row);
    Q_INVOKABLE void hover(int row);
    // A press anywhere on the dropdown: the click it starts must not be lost to the focus change.
    Q_INVOKABLE void dropdownPressed();
    // Arrow keys and Enter while the dropdown has rows; true when the key is consumed.
    Q_INVOKABLE bool keyPressed(int key);

Q_SIGNALS:
    void dropdownChanged();
    void highlightChanged();
    // The field should show `text` with the caret at its end.
    void fieldTextRequested(const QString &text);
    // The field should give up the keyboard focus.
    void focusReleaseRequested();

private:
    Q_DISABLE_COPY_MOVE(PcHeaderController)

    void sync();
    void setHighlight(int value);
    void reloadHistory();
    void addHistory(const QString &query);
    void runSearch(const QString &query);
    void askSuggestions(QString text);
    QCoro::Task<> fetchSuggestions(QString text);

    SearchHistoryStore *m_history = nullptr;
    PcHeaderSearch *m_search = nullptr;
    Clock &m_clock;
    QStringList m_historyTexts;
    QStringList m_suggestions;
    QStringList m_rows;
    QString m_query;
    int m_highlight = -1;
    bool m_focused = false;
    bool m_shown = false;
    TimerHandle m_debounce;
    TimerHandle m_hideTimer;
};

} // namespace orvia
