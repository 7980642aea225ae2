#pragma once

#include <QCoroTask>
#include <Qt>

#include <optional>

namespace orvia {

class FormFactor;

// The screen orientations the app allows, from the tablet flag: all four for a tablet, the two
// portrait ones otherwise. A desktop window has no orientation lock, so the choice is only kept
// here for whoever asks (preferredOrientations).
//
// Start-up: co_await apply() after the form factor's ensureLoaded(). After a change of the
// display metrics, clearLastApplied() and then apply() again.
class OrientationLock
{
public:
    // Reads `formFactor`, which must outlive this.
    explicit OrientationLock(const FormFactor &formFactor) : m_formFactor(formFactor) { }

    // Does nothing when the tablet flag equals the last applied choice.
    QCoro::Task<> apply();
    void clearLastApplied() { m_lastApplied.reset(); }

    [[nodiscard]] std::optional<bool> lastApplied() const { return m_lastApplied; }
    // What the last apply() chose; portrait up and down before the first one.
    [[nodiscard]] Qt::ScreenOrientations preferredOrientations() const { return m_preferred; }
    [[nodiscard]] static Qt::ScreenOrientations orientationsFor(bool tablet);
    // How many times the preferred orientations were set (tests).
    [[nodiscard]] int applyCount() const { return m_applyCount; }

private:
    const FormFactor &m_formFactor;
    std::optional<bool> m_lastApplied;
    Qt::ScreenOrientations m_preferred = orientationsFor(false);
    int m_applyCount = 0;
};

} // namespace orvia
