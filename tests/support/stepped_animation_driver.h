#pragma once

#include <QAnimationDriver>

namespace orvia::test {

// Animation time that moves only when the test steps it, so a screenshot shows where a fade or
// a colour change ends. The test installs it, and uninstalls it before it goes.
class SteppedAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_elapsed; }

    void step(int ms)
    {
        m_elapsed += ms;
        advance();
    }

private:
    qint64 m_elapsed = 0;
};

} // namespace orvia::test
