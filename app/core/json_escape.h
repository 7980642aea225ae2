#pragma once

namespace orvia {

// Reads the JSON escape whose backslash is just before `at` (`at` points at the letter after
// it) and appends what it stands for, as UTF-8, to `out` (a std::string or a QByteArray).
// Returns where the text goes on after the escape; nullptr when it is no escape JSON allows: an
// unknown letter, fewer than four hex digits, or a surrogate that is not a high one followed by
// the escape of its low one.
template<typename Out>
const char *readJsonEscape(const char *at, const char *end, Out &out)
{
    const auto hex4 = [&end](const char *from, char32_t &code) {
        if (end - from < 4)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = from[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            code = code << 4 | char32_t(digit);
        }
        return true;
    };
    if (at == end)
        return nullptr;
    const char c = *at++;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out.push_back(c);
        return at;
    case 'b':
        out.push_back('\b');
        return at;
    case 'f':
        out.push_back('\f');
        return at;
    case 'n':
        out.push_back('\n');
        return at;
    case 'r':
        out.push_back('\r');
        return at;
    case 't':
        out.push_back('\t');
        return at;
    case 'u':
        break;
    default:
        return nullptr;
    }
    char32_t code = 0;
    if (!hex4(at, code) || (code >= 0xDC00 && code <= 0xDFFF))
        return nullptr;
    at += 4;
    if (code >= 0xD800 && code <= 0xDBFF) {
        char32_t low = 0;
        if (end - at < 2 || at[0] != '\\' || at[1] != 'u' || !hex4(at + 2, low) || low < 0xDC00
            || low > 0xDFFF)
            return nullptr;
        at += 6;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
    return at;
}

} // namespace orvia
