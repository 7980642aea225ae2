#pragma once

#include <QObject>

#include <memory>

namespace orvia {

// Owns a QObject that may still be inside one of its own signals when let go (a reply, a
// socket, a server whose slot ends its owner's work): it goes from the event loop.
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

template<class T>
using DeleteLaterPtr = std::unique_ptr<T, DeleteLater>;

} // namespace orvia
