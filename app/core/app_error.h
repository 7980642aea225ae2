#pragma once

#include <QString>

#include <exception>
#include <string>

namespace orvia {

// A failure of program state that use cases throw: its message is a translation key
// ("no_connected_device", "login_required", …) that a screen shows through its toast.
// Error values keep the key as their message, so it reaches the screen untranslated.
class AppError : public std::exception
{
public:
    explicit AppError(QString key) : m_key(std::move(key)), m_what(m_key.toStdString()) { }

    [[nodiscard]] const QString &key() const { return m_key; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_key;
    std::string m_what;
};

} // namespace orvia
