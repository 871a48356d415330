// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace quorvel {

std::string to_halfwidth_digits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = next_code_point(text, pos);
        // Full-width digits U+FF10..U+FF19 and the full-width minus and plus become ASCII: "１２－３"
        // gives "12-3". Everything else, a byte that is not UTF-8 included, is copied as it stood.
        if (cp >= U'０' && cp <= U'９')
            out += static_cast<char>('0' + (cp - U'０'));
        else if (cp == U'－' || cp == U'＋')
            out += cp == U'－' ? '-' : '+';
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

namespace {

// Only the ASCII space and tab count as blanks here; the ideographic space is handled by trim_wide
// alone.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

constexpr std::string_view wide_blank = "\u3000";

}  // namespace

std::string trim_left(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && is_blank(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string trim_right(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0 && is_blank(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

// A view into the caller's text, so it must not outlive that text; trim makes a copy.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string trim(std::string_view text) { return std::string(trimmed(text)); }

std::string trim_wide(std::string_view text) {
    for (;;) {
        std::string_view before = text;
        while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
        if (text.starts_with(wide_blank)) text.remove_prefix(wide_blank.size());
        if (text.ends_with(wide_blank)) text.remove_suffix(wide_blank.size());
        if (text.size() == before.size()) return std::string(text);
    }
}

std::int64_t leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Digits stop counting once the value reaches this bound, a little under a tenth of the int64
    // maximum, so the next step cannot overflow; later digits are read and ignored.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t value = 0;
    // No digits give 0, as do an empty text and a lone sign; "  -42abc" gives −42.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < limit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

double leading_decimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    // No exponent is read: "3.25" gives 3 + 0.2 + 0.05, and "1e5" gives 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return negative ? -value : value;
}

bool is_all_digits(std::string_view text) {
    // An empty text does not count as all digits.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

char32_t next_code_point(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    // The lead byte gives the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; a continuation byte or 0xF8..0xFF as lead gives 0.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    // A bad lead, a sequence cut off by the end or a bad continuation byte yields U+FFFD and steps
    // over one byte only, so the next call starts again at the following byte. `pos` must be below
    // the size.
    if (len == 0 || pos + static_cast<std::size_t>(len) > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    // The lead keeps 7, 5, 4 or 3 payload bits; each continuation byte adds 6.
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(k));
        if ((b >> 6) != 0x2) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(len);
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    // Encodes in 1 to 4 bytes by the value's range: é (U+00E9) becomes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t char_count(std::string_view utf8) {
    std::size_t n = 0;
    // Counts code points, not bytes or display columns; each byte that is not valid UTF-8 counts
    // as one.
    for (std::size_t pos = 0; pos < utf8.size(); ++n) next_code_point(utf8, pos);
    return n;
}

std::string char_mid(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t pos = 0;
    // `start` and `count` are in code points and are cut off at the end of the text:
    // char_mid("あいう", 1, 1) gives the three bytes of い, and a start past the end gives an empty
    // text.
    for (std::size_t i = 0; i < start && pos < utf8.size(); ++i) next_code_point(utf8, pos);
    const std::size_t begin = pos;
    for (std::size_t i = 0; i < count && pos < utf8.size(); ++i) next_code_point(utf8, pos);
    return std::string(utf8.substr(begin, pos - begin));
}

std::string char_left(std::string_view utf8, std::size_t count) { return char_mid(utf8, 0, count); }

std::string to_fullwidth_digits(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Only ASCII digits change; every byte of a multibyte character is at least 0x80 and
        // passes unchanged.
        if (c >= '0' && c <= '9')
            append_utf8(out, U'０' + static_cast<char32_t>(c - '0'));
        else
            out += c;
    }
    return out;
}

namespace {

// Full-width katakana for the half-width forms U+FF61..U+FF9F, in code order.
constexpr std::array<char32_t, 63> half_kana_to_wide{
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜'};

// The half-width voiced and semi-voiced sound marks, which follow the kana they modify.
constexpr char32_t half_voiced = 0xFF9E;
constexpr char32_t half_semi_voiced = 0xFF9F;

// The voiced form exists in Shift-JIS for カ..ト and ハ..ホ (U+30AB..U+30C8, U+30CF..U+30DB) and ウ.
char32_t compose_voiced(char32_t base) {
    if (base == U'ウ') return U'ヴ';
    if ((base >= U'カ' && base <= U'ト') || (base >= U'ハ' && base <= U'ホ')) {
        // Within these runs the voiced form follows its base; ッ sits inside タ..ト and has none.
        if (base == U'ッ') return 0;
        // From ハ the codes run base, voiced, semi-voiced, so a base sits every third code: ヒ is
        // ハ+3, and its voiced form ビ is ヒ+1.
        if (base >= U'ハ') return (base - U'ハ') % 3 == 0 ? base + 1 : 0;
        // From カ to チ base and voiced form alternate: キ is カ+2, and ギ is キ+1.
        if (base <= U'チ') return (base - U'カ') % 2 == 0 ? base + 1 : 0;
        // After ッ the pairs are ツ ヅ, テ デ and ト ド; any other code in this part of the run, such as
        // ヂ or a voiced form, gets none.
        return (base == U'ツ' || base == U'テ' || base == U'ト') ? base + 1 : 0;
    }
    return 0;
}

char32_t compose_semi_voiced(char32_t base) {
    // The semi-voiced form sits two codes after its base: ハ gives パ.
    if (base >= U'ハ' && base <= U'ホ' && (base - U'ハ') % 3 == 0) return base + 2;
    return 0;
}

}  // namespace

namespace {
std::string replace_all(std::string_view text, std::initializer_list<std::string_view> from,
                        std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        // The first pattern in `from` that matches at a position wins, and the replacement is not
        // scanned again.
        for (std::string_view f : from) {
            if (text.substr(i, f.size()) == f) {
                out += to;
                i += f.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}
}  // namespace

// For display a backslash becomes U+00A5, the yen sign; yen_for_storage turns that sign and the
// full-width U+FFE5 back into a backslash.
std::string yen_for_display(std::string_view text) { return replace_all(text, {"\\"}, "\u00a5"); }

std::string yen_for_storage(std::string_view text) { return replace_all(text, {"\u00a5", "\uffe5"}, "\\"); }

std::string narrow_to_wide(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 3);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t cp = next_code_point(utf8, pos);
        // A one-byte U+FFFD from a byte of 0x80 or above marks a decoding failure; a real U+FFFD
        // in the text takes three bytes.
        if (cp == 0xFFFD && pos - start == 1 && static_cast<unsigned char>(utf8[start]) >= 0x80) {
            out += utf8[start];  // not UTF-8: keep the byte as it is
            continue;
        }
        // Space, backslash, tilde and the two quotes get their own wide forms; the other printable
        // ASCII shifts by 0xFEE0, so 'A' (0x41) becomes U+FF21.
        if (cp == ' ') {
            append_utf8(out, 0x3000);
        } else if (cp == '\\') {
            append_utf8(out, 0xFFE5);
        } else if (cp == '~') {
            append_utf8(out, 0xFFE3);
        } else if (cp == '"') {
            append_utf8(out, 0x201D);
        } else if (cp == '\'') {
            append_utf8(out, 0x2019);
        } else if (cp >= 0x21 && cp <= 0x7E) {
            append_utf8(out, cp - 0x21 + 0xFF01);
        } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
            // A half-width kana indexes the table by its offset from U+FF61.
            char32_t wide = half_kana_to_wide[cp - 0xFF61];
            // A following sound mark is taken in only when a composed form exists, so ｶﾞ gives ガ;
            // otherwise the mark is left for the next round and widened on its own.
            if (pos < utf8.size()) {
                std::size_t look = pos;
                const char32_t mark = next_code_point(utf8, look);
                const char32_t composed = mark == half_voiced        ? compose_voiced(wide)
                                          : mark == half_semi_voiced ? compose_semi_voiced(wide)
                                                                     : 0;
                if (composed != 0) {
                    wide = composed;
                    pos = look;
                }
            }
            append_utf8(out, wide);
        } else {
            // Control characters and everything beyond ASCII other than half-width kana are copied
            // unchanged.
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool ends_with(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string to_upper_ascii(std::string_view text) {
    std::string out(text);
    // Only a to z change; the bytes of multibyte characters are all at least 0x80 and stay.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace quorvel
