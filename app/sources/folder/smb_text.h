#pragma once

#include <QString>

// Texts of SMB shares as the streamer expects them, and the order the share browser lists in.
namespace orvia {

// Decomposed Korean jamo sequences composed into syllables (as Hangul's composed form); every
// other character unchanged, decomposed Latin letters included.
[[nodiscard]] QString toSmbNfc(const QString &text);

// A user name or password escaped for the user information of an "smb://" URL: "%" first, then
// the characters the streamer's URL reader would take as separators (! @ # $ ^ & ( ) + = [ ] { }
// ; ' : " \ | , < > / ? ~ and the backtick) as their UTF-8 escapes. Letters, digits, blanks
// and non-ASCII characters stay.
[[nodiscard]] QString encodeSmbAuth(const QString &text);

// One character (one code point, given as text) in the form encoding of web forms: a space is
// "+", ASCII letters, digits and * - . _ stay, everything else is "%XX" per UTF-8 byte.
[[nodiscard]] QString javaUrlEncodeChar(const QString &character);

// The group a name sorts in, by its first character that is not white space: 1 for an ASCII
// letter, 2 for Hangul (syllables, compatibility and conjoining jamo), 0 for anything else and
// for a blank name.
[[nodiscard]] int smbSortBucket(const QString &label);
// Names beginning with digits or symbols first, then Latin, then Korean names; within a group
// by the lower-cased names. Negative, zero or positive.
[[nodiscard]] int compareSmbLabels(const QString &a, const QString &b);
// Every directory before every file, then compareSmbLabels.
[[nodiscard]] int compareSmbEntries(
    bool aIsDir, const QString &aName, bool bIsDir, const QString &bName);

// Where the streamer mounts a share's file: "/mnt/media_rw/cifs/" + host, share and relative
// folder (the non-empty ones, joined by "/") + "/" + the file name; the folder alone for an
// empty name.
[[nodiscard]] QString buildSmbCifsOpnPath(
    const QString &fileName, const QString &host, const QString &relative, const QString &share);

} // namespace orvia
