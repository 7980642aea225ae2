#pragma once

#include "orvia_one/app/first_page_watch.h"
#include "ui_kit/idle_warm_up.h"

#include <functional>

class QQmlEngine;

namespace orvia {

// The watch of the app's first page, then the warm-up of what the screens a user opens first
// would load on their first showing: once the first page is drawn whole (FirstPageWatch),
// `drawn` is called and the warm-up starts, running while the GUI thread idles (IdleWarmUp).
// Today that is the first content list page (a search's results, a view-all list), whose types
// and fonts otherwise load while the user waits for its first rows.
//
// Its components hold the engine's compiled types: it must go before `engine` (the app makes it
// a child of the window, which goes first).
class FirstPageWarmUp : public QObject
{
    Q_OBJECT

public:
    FirstPageWarmUp(QQuickWindow &window, QQuickItem &root, QQmlEngine &engine, Clock &clock,
        std::function<void()> drawn, QObject *parent = nullptr);
    ~FirstPageWarmUp() override;

    // What the warm-up loads.
    [[nodiscard]] static IdleWarmUp::Work work();

    [[nodiscard]] const IdleWarmUp &warmUp() const { return m_warmUp; }
    [[nodiscard]] IdleWarmUp &warmUp() { return m_warmUp; }

private:
    Q_DISABLE_COPY_MOVE(FirstPageWarmUp)

    IdleWarmUp m_warmUp;
    FirstPageWatch m_watch;
};

} // namespace orvia
