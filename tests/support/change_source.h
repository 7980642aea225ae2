#pragma once

// A source of changes a test raises by hand, for the subscriptions of the object under test.

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace orvia::test {

// changed() tells every subscriber; a subscription ends when its connection is cut or its
// context goes.
class ChangeSource : public QObject
{
    Q_OBJECT

public:
    QMetaObject::Connection subscribe(QObject *context, std::function<void()> onChange)
    {
        return connect(this, &ChangeSource::changed, context, std::move(onChange));
    }

Q_SIGNALS:
    void changed();
};

} // namespace orvia::test
