// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "common/file_io.hpp"
#include "common/format.hpp"
#include "common/sjis.hpp"
#include "common/text.hpp"

namespace quorvel {

namespace {

// The sections of the file; key_history and keyword_history are the "[Text1]" and "[Text2]"
// sections.
enum class Section { form, control, departure, arrival, retrieval, key_history, keyword_history, holiday };

struct Header {
    std::string_view text;
    Section section;
};

// Compared exactly, case included, with an item that has already been trimmed.
constexpr std::array<Header, 8> headers = {{
    {"[Form]", Section::form},
    {"[Control]", Section::control},
    {"[Departure ground]", Section::departure},
    {"[Arrival ground]", Section::arrival},
    {"[Retrieval condition]", Section::retrieval},
    {"[Text1]", Section::key_history},
    {"[Text2]", Section::keyword_history},
    {"[Holiday]", Section::holiday},
}};

// After a departure or arrival header, the next five items are names whatever they hold, stored in
// slots 1 to 5; slot 0 is not used.
constexpr int ground_lines = 5;
// The history tables also use slots 1 to 5 only.
constexpr int history_lines = 5;

// How the value of a key line is understood.
enum class Kind {
    last_digit,    // only the last character counts: option numbers 0..9
    whole_number,  // the leading number of everything after "="
    browser_kind,  // last character: the browser kind's digit
    text,          // everything after "=", trimmed
};

using NumberField = std::int16_t& (*)(Settings&);
using TextField = std::string& (*)(Settings&);

// A number key has only `number` set and a text key has only `text`. The browser kind has neither
// and is handled through `s.browser`.
struct Key {
    std::string_view name;
    Kind kind;
    std::string_view format;  // numbers only
    NumberField number = nullptr;
    TextField text = nullptr;
};

// Both macros build captureless lambdas, which convert to the plain function pointers the Key
// table holds.
#define QV_NUM(member) ([](Settings& s) -> std::int16_t& { return s.member; })
#define QV_TEXT(member) ([](Settings& s) -> std::string& { return s.member; })

// The reader looks keys up by name, but the writer writes them in the order of this table.
const std::array<Key, 24> control_keys = {{
    {"control1_flg", Kind::last_digit, "###0", QV_NUM(option_flags[1])},
    {"control2_flg", Kind::last_digit, "###0", QV_NUM(option_flags[2])},
    {"control3_flg", Kind::last_digit, "###0", QV_NUM(option_flags[3])},
    {"control4_flg", Kind::last_digit, "###0", QV_NUM(option_flags[4])},
    {"control5_flg", Kind::last_digit, "###0", QV_NUM(option_flags[5])},
    {"control6_flg", Kind::last_digit, "###0", QV_NUM(option_flags[6])},
    {"control9_flg", Kind::last_digit, "###0", QV_NUM(option_flags[9])},
    {"sv_count", Kind::last_digit, "###0", QV_NUM(reservation_notices_shown)},
    {"max_kensuu", Kind::whole_number, "####", QV_NUM(hotel_limit)},
    {"sv_pop", Kind::last_digit, "0", QV_NUM(hotel_details_shown)},
    {"sel_option", Kind::last_digit, "###0", QV_NUM(result_order)},
    {"inet_data1", Kind::browser_kind, "", nullptr, nullptr},
    {"inet_data2", Kind::text, "", nullptr, QV_TEXT(browser.path)},
    {"sv_height12", Kind::whole_number, "#####", QV_NUM(hotel_list_height)},
    {"sv_width12", Kind::whole_number, "#####", QV_NUM(hotel_list_width)},
    {"sv_grid1_height12", Kind::whole_number, "#####", QV_NUM(hotel_grid_height)},
    {"sv_grid1_width12", Kind::whole_number, "#####", QV_NUM(hotel_grid_width)},
    {"sv_colwidth(0)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[0])},
    {"sv_colwidth(1)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[1])},
    {"sv_colwidth(2)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[2])},
    {"sv_colwidth(3)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[3])},
    {"sv_colwidth(4)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[4])},
    {"sv_colwidth(5)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[5])},
    {"sv_colwidth(6)", Kind::whole_number, "#####", QV_NUM(hotel_column_widths[6])},
}};

const std::array<Key, 11> retrieval_keys = {{
    {"st_station", Kind::text, "", nullptr, QV_TEXT(from_airport)},
    {"ed_station", Kind::text, "", nullptr, QV_TEXT(to_airport)},
    {"st_time1", Kind::whole_number, "###0", QV_NUM(departure_from)},
    {"st_time2", Kind::whole_number, "###0", QV_NUM(departure_to)},
    {"ed_time1", Kind::whole_number, "###0", QV_NUM(arrival_from)},
    {"ed_time2", Kind::whole_number, "###0", QV_NUM(arrival_to)},
    {"wait_time", Kind::whole_number, "###0", QV_NUM(max_wait)},
    {"wait_count", Kind::whole_number, "###0", QV_NUM(connection_count)},
    {"combination_number", Kind::whole_number, "###0", QV_NUM(one_result_per_flight)},
    {"check_hours", Kind::whole_number, "###0", QV_NUM(window_limit_hours)},
    {"check_minite", Kind::whole_number, "###0", QV_NUM(wait_limit_minutes)},
}};

#undef QV_NUM
#undef QV_TEXT

// Saturates instead of wrapping: 40000 gives 32767 and -40000 gives -32768.
std::int16_t to_int16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// "12" gives 2 and "1a" gives 0; an empty value gives 0.
std::int16_t last_digit(std::string_view value) {
    if (value.empty()) return 0;
    const char c = value.back();
    return c >= '0' && c <= '9' ? static_cast<std::int16_t>(c - '0') : 0;
}

// Checks the range first, then the month and day of MMDD. Day limits come from a leap year, so 229
// is accepted while 230 and 1300 are not.
bool is_valid_holiday(std::int64_t v) {
    if (v < 101 || v > 1231) return false;
    const int month = static_cast<int>(v / 100), day = static_cast<int>(v % 100);
    return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(2000, month);
}

// CR, LF and CRLF each end a line. "a\r\nb\n" gives "a" and "b", because a final terminator adds
// no empty line. "a\n\nb" keeps the empty middle line, and an empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The file's lines in UTF-8. A line that is not valid Shift-JIS reads as an empty line, so that the
// line counts of the fixed-length sections stay right. (Neither CR nor LF can be the second byte
// of a Shift-JIS character, so the bytes can be split before they are decoded.)
std::vector<std::string> decode_lines(std::string_view sjis) {
    std::vector<std::string> lines;
    // The whole file is decoded in one piece when it can be; only a file with a bad byte somewhere
    // falls back to decoding line by line.
    if (auto whole = sjis_to_utf8(sjis)) {
        for (std::string_view line : split_lines(*whole)) lines.emplace_back(line);
        return lines;
    }
    for (std::string_view line : split_lines(sjis)) {
        auto utf8 = sjis_to_utf8(line);
        lines.push_back(utf8 ? std::move(*utf8) : std::string());
    }
    return lines;
}

// One item of a line: blanks around it go, and a quoted item ends at its closing quote.
std::string clean_item(std::string_view raw) {
    // `  "Tokyo " x` becomes "Tokyo": the text after the first quote is cut at the next quote and
    // trimmed. When the closing quote is missing, the item runs to the end of the line.
    std::string item = trim(raw);
    if (item.empty() || item.front() != '"') return item;
    std::string_view inner = std::string_view(item).substr(1);
    inner = inner.substr(0, inner.find('"'));
    return trim(inner);
}

// A line splits into items at every comma (the format has no way to quote one).
template <class F>
void for_each_item(std::string_view line, F&& f) {
    // A line without a comma, an empty one included, gives exactly one item. So an empty line
    // still fills one of the five ground slots, and "a,b" fills two.
    for (;;) {
        const std::size_t comma = line.find(',');
        f(clean_item(line.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        line.remove_prefix(comma + 1);
    }
}

// Takes the items one at a time in file order. The current section, the ground lines still
// expected and the history lines taken so far carry over from one item to the next.
class SettingsReader {
  public:
    explicit SettingsReader(Settings& s) : s_(s) {}

    void item(const std::string& item) {
        // Ground lines are counted before the header test, so an item starting with '[' inside the
        // five lines is stored as a name, not read as a header.
        if (ground_left_ > 0) {
            (*ground_)[ground_lines - ground_left_ + 1] = item;
            --ground_left_;
            return;
        }
        if (!item.empty() && item.front() == '[') {
            header(item);
            return;
        }
        switch (section_) {
            case Section::form:
                form_line(item);
                break;
            case Section::control:
                key_line(control_keys, item);
                break;
            case Section::retrieval:
                key_line(retrieval_keys, item);
                break;
            case Section::key_history:
                history_line(s_.key_history, item);
                break;
            case Section::keyword_history:
                history_line(s_.keyword_history, item);
                break;
            case Section::holiday:
                holiday_line(item);
                break;
            case Section::departure:
            case Section::arrival:
                break;  // anything after the five lines
        }
    }

  private:
    // Resets the history count on every known header, so a second "[Text1]" section overwrites the
    // table from slot 1.
    void header(std::string_view text) {
        const auto it =
            std::find_if(headers.begin(), headers.end(), [&](const Header& h) { return h.text == text; });
        if (it == headers.end()) return;  // an unknown section leaves the current one in force
        section_ = it->section;
        if (section_ == Section::departure || section_ == Section::arrival) {
            ground_ = section_ == Section::departure ? &s_.recent_departures : &s_.recent_arrivals;
            ground_left_ = ground_lines;
        }
        history_seen_ = 0;
    }

    // Splits at the first '=' only, so the value keeps any later '='. The key is trimmed; the
    // value is left as the item gave it.
    static bool split_key(std::string_view item, std::string& key, std::string_view& value) {
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return false;
        key = trim(item.substr(0, eq));
        value = item.substr(eq + 1);
        return true;
    }

    // "main_top=120" sets the top of the window "main". A key with neither ending, or a window
    // name that `position` does not know, is ignored.
    void form_line(std::string_view item) {
        std::string key;
        std::string_view value;
        if (!split_key(item, key, value)) return;
        const bool top = ends_with(key, "_top");
        if (!top && !ends_with(key, "_left")) return;
        // Cuts 4 characters for "_top" and 5 for "_left".
        WindowPosition* pos = s_.position(std::string_view(key).substr(0, key.size() - (top ? 4 : 5)));
        if (!pos) return;
        (top ? pos->top : pos->left) = to_int16(leading_number(value));
    }

    template <std::size_t N>
    void key_line(const std::array<Key, N>& keys, std::string_view item) {
        std::string name;
        std::string_view value;
        if (!split_key(item, name, value)) return;
        // An unknown key is skipped. A key given twice keeps its last value.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.name == name; });
        if (key == keys.end()) return;
        // Records every known key found, including one with an unreadable value, for
        // has_whole_last_search.
        seen_.insert(std::string(key->name));
        switch (key->kind) {
            case Kind::last_digit:
                key->number(s_) = last_digit(value);
                break;
            case Kind::whole_number:
                key->number(s_) = to_int16(leading_number(value));
                break;
            case Kind::browser_kind:
                // The path already read is handed over by move, so the order of "inet_data1" and
                // "inet_data2" in the file matters only through browser_of_digit.
                s_.browser = browser_of_digit(last_digit(value), std::move(s_.browser.path));
                break;
            case Kind::text:
                key->text(s_) = trim(value);
                break;
        }
    }

    void history_line(std::array<std::string, 6>& history, const std::string& item) {
        // Any item holding '[' is dropped. file_text writes history texts with a full-width
        // bracket, so this drops only foreign lines. At most five items are taken.
        if (item.find('[') != std::string::npos) return;
        if (history_seen_ >= history_lines) return;
        history[++history_seen_] = item;
    }

    void holiday_line(std::string_view item) {
        const std::string text = trim(item);
        if (text.empty()) return;
        // "0115" reads as 115, which is month 1, day 15.
        const std::int64_t v = leading_number(text);
        if (!is_valid_holiday(v)) return;
        // 15 January and 10 October moved to Mondays in 2000; the computed holidays replace them
        // (an old file keeps them only as its first line).
        if (s_.holiday_saved_count > 0 && (v == 115 || v == 1010)) return;
        if (s_.holiday_saved_count >= holiday_file_limit) return;
        // Fills slots from 1 upward; slot 0 stays unused.
        const auto i = static_cast<std::size_t>(++s_.holiday_saved_count);
        s_.holiday_month[i] = static_cast<std::int16_t>(v / 100);
        s_.holiday_day[i] = static_cast<std::int16_t>(v % 100);
    }

  public:
    // Whether every key of the last search's times, wait and connections was in the file.
    bool has_whole_last_search() const {
        return std::all_of(last_search_keys.begin(), last_search_keys.end(),
                           [&](std::string_view k) { return seen_.count(std::string(k)) != 0; });
    }

  private:
    static constexpr std::array<std::string_view, 7> last_search_keys = {
        "st_time1", "st_time2", "ed_time1", "ed_time2", "wait_time", "wait_count", "combination_number"};

    Settings& s_;
    std::set<std::string> seen_;
    Section section_ = Section::form;
    std::array<std::string, 6>* ground_ = nullptr;
    int ground_left_ = 0;
    int history_seen_ = 0;
};

// A text as the line format can carry it (see write_settings).
std::string file_text(std::string_view utf8, bool history) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            out += ' ';
        else if (c == ',')
            out += "\uFF0C";
        else if (c == '"')
            out += "\uFF02";
        else if (c == '[' && history)
            out += "\uFF3B";
        else
            out += c;
    }
    // Trimmed because the reader trims every item anyway, so leading or trailing blanks could not
    // survive a round trip.
    return trim(out);
}

// Builds the whole file as UTF-8 text with CRLF after every line; write_settings converts it to
// Shift-JIS at the end.
class SettingsWriter {
  public:
    void header(Section section) {
        for (const Header& h : headers)
            if (h.section == section) line(h.text);
    }
    void line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    void key(std::string_view name, std::string_view value) {
        out_ += name;
        out_ += '=';
        line(value);
    }
    template <std::size_t N>
    void keys(const std::array<Key, N>& keys, Settings& s) {
        for (const Key& k : keys) {
            if (k.kind == Kind::browser_kind)
                key(k.name, stored_browser_kind(s.browser));
            else if (k.text)
                key(k.name, file_text(k.text(s), false));
            else
                key(k.name, format_number(k.number(s), k.format));
        }
    }
    const std::string& text() const { return out_; }

  private:
    std::string out_;
};

}  // namespace

std::array<WindowPosition, form_window_names.size()> Settings::initial_positions() {
    // Every window starts at 0,0 except "infhotel15".
    std::array<WindowPosition, form_window_names.size()> positions{};
    // The hotel detail window opens beside the hotel list until the user moves it.
    for (std::size_t i = 0; i < form_window_names.size(); ++i)
        if (form_window_names[i] == "infhotel15") positions[i] = WindowPosition{5190, 3855};
    return positions;
}

// Searches linearly and returns a pointer into `positions`, or nullptr for an unknown window name.
WindowPosition* Settings::position(std::string_view window) {
    for (std::size_t i = 0; i < form_window_names.size(); ++i)
        if (form_window_names[i] == window) return &positions[i];
    return nullptr;
}

const WindowPosition* Settings::position(std::string_view window) const {
    // Reuses the non-const search, which only reads, and returns its pointer as const.
    return const_cast<Settings*>(this)->position(window);
}

Settings preset_settings() { return Settings{}; }

void apply_zero_defaults(Settings& s) {
    // A negative size or limit is as unusable as a missing one.
    const auto fill = [](std::int16_t& value, std::int16_t fallback) {
        // Zero, the value of a missing key when the preset holds zero, is replaced here as well. A
        // stored hotel list height of 0 or -5 becomes 5280.
        if (value <= 0) value = fallback;
    };
    fill(s.window_limit_hours, 12);
    fill(s.wait_limit_minutes, 240);
    fill(s.hotel_list_height, 5280);
    fill(s.hotel_list_width, 9810);
    fill(s.hotel_grid_height, 3975);
    fill(s.hotel_grid_width, 9615);
    for (std::size_t i = 0; i < s.hotel_column_widths.size(); ++i)
        fill(s.hotel_column_widths[i], default_hotel_column_widths[i]);
}

bool is_usable_last_search(const Settings& s) {
    // The hour must be 5 to 24 and the minutes at most 59: 2359 and 2400 pass, 0459 fails and 2460
    // fails. Negative values fail, since their hour is negative.
    const auto time_ok = [](int hhmm) { return hhmm / 100 >= 5 && hhmm / 100 <= 24 && hhmm % 100 <= 59; };
    // max_wait is checked against wait_limit_minutes, so apply_zero_defaults must run first to
    // give that limit a value, as read_settings does.
    return time_ok(s.departure_from) && time_ok(s.departure_to) && time_ok(s.arrival_from) &&
           time_ok(s.arrival_to) && s.departure_from <= s.departure_to && s.arrival_from <= s.arrival_to &&
           s.max_wait >= 0 && s.max_wait <= s.wait_limit_minutes && s.connection_count >= 0 &&
           s.connection_count <= 2 && (s.one_result_per_flight == 0 || s.one_result_per_flight == 1);
}

// Sets all seven last-search fields together, so a partly valid search never mixes with the
// defaults.
void use_default_last_search(Settings& s) {
    s.departure_from = 500;
    s.departure_to = 2359;
    s.arrival_from = 600;
    s.arrival_to = 2359;
    s.max_wait = 60;
    s.connection_count = 0;
    s.one_result_per_flight = 0;
}

DayNumber second_monday(int year, int month) {
    // With Sunday as 0, a month starting on Sunday gives 9 - 0 = 9, and one starting on Monday
    // gives 9 - 1 = 8. A month starting on Tuesday gives 16 - 2 = 14, and one starting on Saturday
    // gives 16 - 6 = 10.
    const int w = weekday_number(weekday(day_number(year, month, 1))) - 1;  // 0 = Sunday
    return day_number(year, month, w <= 1 ? 9 - w : 16 - w);
}

// Appends two computed holidays after the saved ones, in slots saved + 1 and saved + 2. Each date
// is the second Monday that is next or current: January of this year only while in January, and
// October of this year through October.
void add_computed_holidays(Settings& s, DayNumber today) {
    const CivilDate now = civil_date(today);
    // Clamps the count, so a Settings holding an out-of-range count still writes within the saved
    // slots.
    const int saved = std::clamp<int>(s.holiday_saved_count, 0, holiday_file_limit);
    s.holiday_saved_count = static_cast<std::int16_t>(saved);
    const auto put = [&](std::size_t i, DayNumber day) {
        const CivilDate d = civil_date(day);
        s.holiday_month[i] = static_cast<std::int16_t>(d.month);
        s.holiday_day[i] = static_cast<std::int16_t>(d.day);
    };
    // With three saved holidays and a date in March, slot 4 gets January of next year and slot 5
    // gets October of this year; holiday_count becomes 5.
    const auto first_free = static_cast<std::size_t>(saved) + 1;
    put(first_free, second_monday(now.month == 1 ? now.year : now.year + 1, 1));
    put(first_free + 1, second_monday(now.month <= 10 ? now.year : now.year + 1, 10));
    s.holiday_count = static_cast<std::int16_t>(saved + 2);
}

Settings read_settings(std::span<const std::byte> bytes, DayNumber today) {
    // Starts from the preset, so an empty input gives the preset, then the zero defaults, the
    // default last search and the computed holidays.
    Settings s = preset_settings();
    SettingsReader reader(s);
    for (const std::string& line : decode_lines(as_chars(bytes)))
        for_each_item(line, [&](const std::string& item) { reader.item(item); });
    apply_zero_defaults(s);
    // A form that refuses every search until each field is fixed helps nobody: a last search that
    // is incomplete or that its own fields would refuse gives way to the shipped one as a whole.
    if (!reader.has_whole_last_search() || !is_usable_last_search(s)) use_default_last_search(s);
    add_computed_holidays(s, today);
    return s;
}

// A missing file reads as an empty one; any other read error is returned as it is.
Result<Settings> read_settings(const std::filesystem::path& path, DayNumber today) {
    auto bytes = read_file_bytes(path);
    if (!bytes) {
        if (bytes.error().code == ErrorCode::missing)
            return read_settings(std::span<const std::byte>(), today);
        return bytes.error();
    }
    return read_settings(std::span<const std::byte>(*bytes), today);
}

std::vector<std::string> settings_unencodable_keys(const Settings& s) {
    // Table entries are named by slot, such as "key_history(3)". Only slots 1 to 5 are checked
    // because only they are written.
    std::vector<std::string> keys;
    const auto check = [&](std::string_view key, const std::string& text) {
        if (!sjis_can_hold(text)) keys.emplace_back(key);
    };
    const auto check_table = [&](std::string_view name, const std::array<std::string, 6>& table) {
        for (std::size_t i = 1; i < table.size(); ++i)
            check(std::string(name) + "(" + std::to_string(i) + ")", table[i]);
    };
    check("inet_data2", s.browser.path);
    check_table("recent_departures", s.recent_departures);
    check_table("recent_arrivals", s.recent_arrivals);
    check("st_station", s.from_airport);
    check("ed_station", s.to_airport);
    check_table("key_history", s.key_history);
    check_table("keyword_history", s.keyword_history);
    return keys;
}

Result<std::string> write_settings(const Settings& settings) {
    const std::vector<std::string> bad = settings_unencodable_keys(settings);
    // Refuses the whole write when any text cannot be encoded, naming every such key at once.
    if (!bad.empty()) {
        std::string names;
        for (const std::string& k : bad) names += (names.empty() ? "" : ", ") + k;
        return make_error(ErrorCode::encoding,
                          std::string(ini_file_name) + ": Shift-JIS cannot hold the text of " + names);
    }
    Settings s = settings;  // the key tables reach the values through non-const accessors
    SettingsWriter w;

    // Writes the sections in the order the reader follows. Each ground section has exactly five
    // lines, which the reader's fixed count relies on.
    w.header(Section::form);
    for (std::size_t i = 0; i < form_window_names.size(); ++i) {
        const std::string name(form_window_names[i]);
        w.key(name + "_top", format_number(s.positions[i].top, "###0"));
        w.key(name + "_left", format_number(s.positions[i].left, "###0"));
    }
    w.header(Section::control);
    w.keys(control_keys, s);
    w.header(Section::departure);
    for (std::size_t i = 1; i <= ground_lines; ++i)
        w.line("\"" + file_text(s.recent_departures[i], false) + "\"");
    w.header(Section::arrival);
    for (std::size_t i = 1; i <= ground_lines; ++i)
        w.line("\"" + file_text(s.recent_arrivals[i], false) + "\"");
    w.header(Section::retrieval);
    w.keys(retrieval_keys, s);
    w.header(Section::key_history);
    for (std::size_t i = 1; i <= history_lines; ++i) w.line(file_text(s.key_history[i], true));
    w.header(Section::keyword_history);
    for (std::size_t i = 1; i <= history_lines; ++i) w.line(file_text(s.keyword_history[i], true));
    w.header(Section::holiday);
    // Only the saved holidays are written, never the computed ones, and an entry that is not a
    // valid MMDD is skipped.
    const int saved = std::clamp<int>(s.holiday_saved_count, 0, holiday_file_limit);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(saved); ++i) {
        const int v = s.holiday_month[i] * 100 + s.holiday_day[i];
        if (is_valid_holiday(v)) w.line(format_number(v, "####"));
    }

    // The text is checked again here, since a text can pass the key check and still fail to
    // convert.
    auto sjis = utf8_to_sjis(w.text());
    if (!sjis)
        return make_error(ErrorCode::encoding, std::string(ini_file_name) + ": " + sjis.error().message);
    return std::move(*sjis);
}

Status write_settings(const std::filesystem::path& path, const Settings& settings) {
    auto bytes = write_settings(settings);
    if (!bytes) return bytes.error();
    // The file on disk is replaced only through write_file_atomically, and nothing is written when
    // the text could not be built.
    return write_file_atomically(path, *bytes);
}

}  // namespace quorvel
