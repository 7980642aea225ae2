#pragma once

#include <QString>

// Texts of SMB shares as the streamer expects them.
namespace orvia {

// Decomposed Korean jamo sequences composed into syllables (as Hangul's composed form); every
// other character unchanged, decomposed Latin letters included.
[[nodiscard]] QString toSmbNfc(const QString &text);

// A user name or password escaped for the user information of an "smb://" URL: "%" first, then
// the characters the streamer's URL reader would take as separators (! @ # $ ^ & ( ) + = [ ] { }
// ; ' : " \ | , < > / ? ~ and the backtick) as their UTF-8 escapes. Letters, digits, blanks
// and non-ASCII characters stay.
[[nodiscard]] QString encodeSmbAuth(const QString &text);

} // namespace orvia
