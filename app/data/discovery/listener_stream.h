#pragma once

#include <functional>
#include <utility>

namespace orvia {

// The finds of one search, for exactly one listener. Nothing is searched until the listener
// listens; the stream ends by itself when the search is over (close()), or when the listener
// cancels or drops it. Finds before the listen, or after the end, are dropped.
template<class T>
class ListenerStream
{
public:
    using FoundHandler = std::function<void(const T &found)>;
    using DoneHandler = std::function<void()>;

    ListenerStream() = default;
    ~ListenerStream() { cancel(); }
    ListenerStream(const ListenerStream &) = delete;
    ListenerStream &operator=(const ListenerStream &) = delete;

    // Listener side. Only the first listen counts. `onDone` runs once, when the stream ends by
    // itself (not after cancel()).
    void listen(FoundHandler onFound, DoneHandler onDone = {})
    {
        if (m_listening || m_closed)
            return;
        m_listening = true;
        m_onFound = std::move(onFound);
        m_onDone = std::move(onDone);
        if (const auto onListen = std::exchange(m_onListen, {}))
            onListen();
    }
    void cancel()
    {
        if (m_closed)
            return;
        m_onFound = {};
        m_onDone = {};
        if (const auto onCancel = std::exchange(m_onCancel, {}))
            onCancel();
        m_closed = true;
    }
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // Producer side.
    void setOnListen(std::function<void()> onListen) { m_onListen = std::move(onListen); }
    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }
    void add(const T &found)
    {
        // A copy: the handler may cancel the stream, which drops the handler itself.
        if (const FoundHandler handler = m_closed ? FoundHandler() : m_onFound)
            handler(found);
    }
    void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        m_onListen = {};
        m_onCancel = {};
        m_onFound = {};
        if (const DoneHandler done = std::exchange(m_onDone, {}))
            done();
    }

private:
    FoundHandler m_onFound;
    DoneHandler m_onDone;
    std::function<void()> m_onListen;
    std::function<void()> m_onCancel;
    bool m_listening = false;
    bool m_closed = false;
};

} // namespace orvia
