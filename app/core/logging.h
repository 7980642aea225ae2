#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace orvia {

// The app's one logger. Only warnings and errors are written; debug and info calls are taken
// and dropped, so call sites may log freely at those levels. Messages begin with a component
// tag in square brackets ("[discovery] …") or a dotted operation tag ("player.command …").
//
// A written line is: the level's terminal colour, "[orvia.<level>] ", the message, " | " and
// the error when one is given, a line break and the stack trace when one is given, and the
// colour reset. Logging never throws and never blocks.
class Logging
{
public:
    using Text = std::optional<QString>;

    static void d(const QString &message);
    static void i(const QString &message);
    static void w(const QString &message, const Text &error = std::nullopt,
                  const Text &stackTrace = std::nullopt);
    static void e(const QString &message, const Text &error = std::nullopt,
                  const Text &stackTrace = std::nullopt);
    // An error caught at a boundary: level "E", message prefixed with "[caught] ".
    static void caught(const QString &message, const QString &error, const QString &stackTrace);
    static void caught(const QString &message, const std::exception &error);

    // The text form of a caught exception: its what().
    [[nodiscard]] static QString describe(const std::exception &error);

    // The whole line for `level` ("D", "I", "W", "E"), or an empty text for a level that is
    // not written.
    [[nodiscard]] static QString format(const QString &level, const QString &message,
                                        const Text &error, const Text &stackTrace);

    // Where written lines go: stderr unless replaced (tests capture lines here). The filter
    // runs over every line before it is written; the HTTP layer installs the one that removes
    // secrets. Passing an empty function restores the default.
    using Sink = std::function<void(const QString &line)>;
    using Filter = std::function<QString(const QString &line)>;
    static void setSink(Sink sink);
    static void setFilter(Filter filter);
};

} // namespace orvia
