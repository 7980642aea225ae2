#pragma once

#include "core/json.h"
#include "core/lifetime.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace orvia {

class OrviaDeviceAccountDioService;

// The streamer answered a session text that does not decode to a record. Nothing is known of
// its login, as when it cannot be reached: the app's copy stays.
class DeviceSessionUnreadable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The streaming-service login the streamer holds, seen from the app's copy of it. The streamer
// is the master: what it answers replaces the copy, an empty answer clears it, and an answer
// that it is asleep changes nothing. One of these serves each service; the service supplies
// its codec (the streamer's commands, what counts as a login on either side, how the copy is
// cleared) and does its own decoding of the record.
//
// Reads overlap freely (the start-up sync, the check before play, a refresh), so each read,
// and each change of the copy the service makes itself, takes a ticket; a ticket stays current
// only until a newer one is taken. A read whose ticket is no longer current must neither save
// nor clear the copy: an older read finishing last never signs a user back in, and never signs
// out a login made meanwhile.
//
// Not thread-safe; everything runs on the event loop. The object, the device account service
// and the callbacks must outlive its calls (the root keeps them for the whole run).
class StreamerSessionSide
{
public:
    struct Codec
    {
        // Lower case, for the log lines ("tidal device session gate failed").
        QString logName;
        // The streamer's commands ("tidalPlay_get_session_info", "tidalPlay_set_session_info").
        QString readCommand;
        QString writeCommand;
        // Whether a record the streamer answered holds a usable login.
        std::function<bool(const Json &session)> holdsLogin;
        // Whether the app's copy holds a login.
        std::function<bool()> hasLocalLogin;
        // Removes the app's copy.
        std::function<void()> clearLocal;
    };

    // Told once when the streamer took back a login the app held.
    using LoggedOut = std::function<void()>;

    class Ticket
    {
    public:
        Ticket() = default;

    private:
        friend class StreamerSessionSide;
        explicit Ticket(quint64 generation) : m_generation(generation) { }
        quint64 m_generation = 0;
    };

    struct Read
    {
        enum class Outcome {
            // The streamer answered that it sleeps: nothing is known.
            asleep,
            // No record, an empty one, or one without a login.
            noSession,
            session,
        };
        Outcome outcome = Outcome::noSession;
        // The decoded record (an object) for `session`; null otherwise.
        Json session = {};
        Ticket ticket = {};
    };

    StreamerSessionSide(OrviaDeviceAccountDioService &account, Codec codec, LoggedOut loggedOut);
    ~StreamerSessionSide();
    StreamerSessionSide(const StreamerSessionSide &) = delete;
    StreamerSessionSide &operator=(const StreamerSessionSide &) = delete;

    // A new ticket; every earlier one stops being current. For reads and for the changes a
    // user asked for (sign-in, sign-out).
    [[nodiscard]] Ticket begin();
    // The current ticket, leaving the others current: for work that must give way to a newer
    // read or sign-in or sign-out but must not make a read in flight give way to it.
    [[nodiscard]] Ticket current() const;
    [[nodiscard]] bool isCurrent(const Ticket &ticket) const;

    // Reads the streamer's record at `base` under a new ticket. Failures to reach the streamer
    // other than the sleep answer are thrown, and so is a text that does not decode to a
    // record (DeviceSessionUnreadable, after the warning "<service> device session parse
    // failed"): a garbled answer must not sign the user out here.
    [[nodiscard]] QCoro::Task<Read> read(QString base);

    // Hands `session` to the streamer, empty texts included. Nothing happens for an empty base;
    // a failure is logged at debug level ("<service> device session push failed: …") and
    // otherwise ignored.
    [[nodiscard]] QCoro::Task<> push(QString base, Json session);

    // The streamer holds no login: the copy is cleared, and the logout told when there was a
    // local login. Takes a ticket of its own.
    void clearForDeviceLogout();

    // Whether a refreshed login may overwrite the streamer's: only while the streamer holds a
    // login. Without one the copy is cleared (clearForDeviceLogout); a sleeping streamer or a
    // failed read ("<service> device session gate failed") keeps the copy and answers false, as
    // does a read overtaken by a newer one.
    [[nodiscard]] QCoro::Task<bool> allowsPush(QString base);

    // The check before play: runs `load` (the service's read of the streamer's login, which
    // answers whether a login came of it); when none came and the app held one before, the
    // logout is told. The sleep answer ends it quietly, any other failure is logged
    // ("<service> get session before play failed"); it never throws.
    using Load = std::function<QCoro::Task<bool>(QString base)>;
    [[nodiscard]] QCoro::Task<> ensure(QString base, Load load);

    [[nodiscard]] const Codec &codec() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
