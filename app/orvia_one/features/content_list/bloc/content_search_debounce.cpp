/*
 * Holds back search text until typing pauses: each edit restarts one timer, and clearing bypasses
 * it.
 */
#include "orvia_one/features/content_list/bloc/content_search_debounce.h"

namespace orvia {

ContentSearchDebounce::ContentSearchDebounce(
    Clock &clock, std::function<void(QString)> send, QObject *parent)
    : QObject(parent), m_clock(clock), m_send(std::move(send))
{ }

ContentSearchDebounce::~ContentSearchDebounce() = default;

void ContentSearchDebounce::blocToEdit(const QString &text)
{
    m_text = text;
    m_pending.cancel();
    // The timer reads m_text when it fires, so "a", "ab", "abc" typed within 300 ms send just
    // "abc".
    m_pending = m_clock.singleShot(Delay, this, [this] {
        if (m_send)
            m_send(m_text);
    });
}

void ContentSearchDebounce::blocToClear()
{
    m_pending.cancel();
    m_text.clear();
    if (m_send)
        m_send(QString());
}

} // namespace orvia

#include "moc_content_search_debounce.cpp"
