#pragma once

// The app around a service screen in the tests: the sign-in phase read from the test's
// holder, and the prefetches and page-click reports recorded.

#include "orvia_one/app_state/util/tab_index_bloc.h"
#include "orvia_one/features/service_screens/bloc/service_screen.h"

#include <QList>
#include <QStringList>

namespace orvia::test {

// The phase is the index the test selects on `signIn` (in ServiceSignInPhase's order); no
// pages and no signed-out view.
class FakeServiceScreenSupport final : public ServiceScreenSupport
{
public:
    FakeServiceScreenSupport(
        const TabIndexBloc *signIn, QList<QList<int>> *prefetched, QStringList *pageClicks)
        : m_signIn(signIn), m_prefetched(prefetched), m_pageClicks(pageClicks)
    { }

    [[nodiscard]] ServiceSignInPhase phase() const override
    {
        return static_cast<ServiceSignInPhase>(m_signIn->index());
    }
    void prefetch(const QList<int> &kinds) override { m_prefetched->append(kinds); }
    void reportPageClick(const QString &page) override { m_pageClicks->append(page); }
    [[nodiscard]] std::optional<ServicePageSlot> page(ServiceScreen &, int, QObject *) override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<ServicePageSlot> signedOutView(QObject *) override
    {
        return std::nullopt;
    }

private:
    const TabIndexBloc *m_signIn;
    QList<QList<int>> *m_prefetched;
    QStringList *m_pageClicks;
};

} // namespace orvia::test
