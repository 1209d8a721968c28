/*
 * Turns the settings file into a Settings object and back. One table, built once by keys(), holds
 * the name, explanation, reader and writer of each key; loading, checking and saving all go
 * through it, so an entry added there takes part in all three. Loading hands the text line by line
 * to readLine, which keeps a value only when the key's reader accepts it. Saving compares two
 * Settings by their written form and replaces just the lines of keys that differ. Both paths write
 * to disk through writeAtomically.
 */
#include "app/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/FromChars.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/WholeFiles.h"

namespace app {
namespace {

using engine::RendererChoice;

// Gives a view into the caller's text, so that text must outlive the result. The carriage return
// counts as blank because lines are split at the newline alone, which leaves it at the end of each
// line of a CRLF file.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    // Both positions are inclusive, hence the + 1: for "  a b " first is 2 and last is 4, so three
    // characters are kept, the inner space among them.
    return s.substr(first, last - first + 1);
}

// Accepts the text only when the number fills all of it and lies within low and high, both
// included. On failure `out` is left untouched.
bool readNumber(std::string_view text, float low, float high, float& out) {
    float value = 0;
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    // "0.5x" parses as 0.5 but stops before the x, so the end check refuses it. The finite check
    // is needed because a NaN compares false with both limits and would pass them.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// The same contract as readNumber, for whole numbers. A number too big for an int is reported
// through `ec`, and "16.5" is refused because parsing stops at the dot.
bool readInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// The words are matched exactly, so "True" is refused. Whichever word was read, the writer gives
// back only "true" or "false".
bool readBool(std::string_view text, bool& out) {
    if (text == "true" || text == "yes" || text == "on" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// Default stream formatting keeps six significant digits, so 0.1f is written as 0.1 and not with
// the digits of its binary rounding. settingsProblem and changed both judge a float by this text.
std::string shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string shown(bool v) {
    return v ? "true" : "false";
}

// Any choice without a name of its own is written as "auto", a word the renderer key can read
// back.
std::string_view rendererName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu:
            return "gpu";
        case RendererChoice::Software:
            return "software";
        default:
            return "auto";
    }
}

// One key of the file: what it means, the values it takes, how it is read and written.
struct Key {
    // The three views are not copies: what they point to must live as long as the key, which the
    // string literals in keys() do.
    std::string_view name;
    std::string_view explanation;
    std::string_view accepts;  // for the complaint about a bad value
    // Returns false for a value it does not accept. The reader and the writer must agree on the
    // format, because settingsProblem feeds the output of `write` back to `read`.
    std::function<bool(Settings&, std::string_view)> read;
    std::function<std::string(const Settings&)> write;
};

// The pointer to member picks the field, so one pair of lambdas serves every volume.
Key volume(std::string_view name, std::string_view explanation, float Settings::*member) {
    return Key{name, explanation, "a number from 0 to 1",
               [member](Settings& s, std::string_view v) { return readNumber(v, 0, 1, s.*member); },
               [member](const Settings& s) { return shown(s.*member); }};
}

Key pace(std::string_view name, std::string_view explanation, float Settings::*member) {
    return Key{name, explanation, "a number from 0.25 to 4",
               [member](Settings& s, std::string_view v) {
                   // The limits come from the header's constants while the text above spells them
                   // out; change both together, or the complaint names the wrong range.
                   return readNumber(v, kSlowestPace, kFastestPace, s.*member);
               },
               [member](const Settings& s) { return shown(s.*member); }};
}

Key flag(std::string_view name, std::string_view explanation, bool Settings::*member) {
    return Key{name, explanation, "true or false",
               [member](Settings& s, std::string_view v) { return readBool(v, s.*member); },
               [member](const Settings& s) { return shown(s.*member); }};
}

Key path(std::string_view name, std::string_view explanation,
         std::filesystem::path Settings::*member) {
    return Key{name, explanation, "a file path, or nothing",
               [member](Settings& s, std::string_view v) {
                   // Any text is taken, an empty one too, and whether such a file exists is not
                   // looked at here.
                   s.*member = std::filesystem::path(v);
                   return true;
               },
               [member](const Settings& s) { return (s.*member).string(); }};
}

// The order here is the order of a freshly written file and of the checks in settingsProblem. The
// vector is built on first use and never changes afterwards, so pointers to its entries stay valid
// and can serve as a key's identity.
const std::vector<Key>& keys() {
    static const std::vector<Key> all{
        path("font", "font file for texts (.ttf, .otf or .ttc); empty: Noto Sans CJK TC",
             &Settings::font),
        path("bold_font", "font file for bold texts; empty: the bold face of the same family",
             &Settings::boldFont),
        volume("master_volume", "loudness of everything, 0 (silent) to 1 (full)",
               &Settings::masterVolume),
        volume("effects_volume", "loudness of sound effects, 0 to 1", &Settings::effectsVolume),
        volume("music_volume", "loudness of loops and music, 0 to 1", &Settings::musicVolume),
        flag("sound", "false: open no sound device at all", &Settings::sound),
        Key{"window_scale", "window size as a share of the 1125x2436 canvas; 0: fit the display",
            "a number from 0 to 4",
            [](Settings& s, std::string_view v) { return readNumber(v, 0, 4, s.windowScale); },
            [](const Settings& s) { return shown(s.windowScale); }},
        flag("fullscreen", "true: fill the whole display", &Settings::fullscreen),
        flag("vsync", "true: draw in step with the display; false: at most 60 frames a second",
             &Settings::vsync),
        Key{"renderer", "auto (the GPU when there is one), gpu or software",
            "auto, gpu or software",
            [](Settings& s, std::string_view v) {
                if (v == "auto")
                    s.renderer = RendererChoice::Automatic;
                else if (v == "gpu")
                    s.renderer = RendererChoice::Gpu;
                else if (v == "software")
                    s.renderer = RendererChoice::Software;
                else
                    return false;
                return true;
            },
            [](const Settings& s) { return std::string(rendererName(s.renderer)); }},
        Key{"log_file_kb", "size of casebook.log before it is rotated, in kilobytes",
            "a whole number from 16 to 1048576",
            [](Settings& s, std::string_view v) {
                return readInt(v, 16, 1048576, s.logFileKilobytes);
            },
            [](const Settings& s) { return std::to_string(s.logFileKilobytes); }},
        Key{"log_files_kept", "rotated logs kept beside it (casebook.1.log, ...)",
            "a whole number from 0 to 20",
            [](Settings& s, std::string_view v) { return readInt(v, 0, 20, s.logFilesKept); },
            [](const Settings& s) { return std::to_string(s.logFilesKept); }},
        pace("text_speed",
             "how fast lines are typed, times each conversation's own speed; 0.25 to 4",
             &Settings::textSpeed),
        flag("auto_advance", "true: a finished line moves on by itself after a short wait",
             &Settings::autoAdvance),
        pace("auto_advance_speed", "how soon auto-advance moves on; 2 waits half as long",
             &Settings::autoAdvanceSpeed),
        flag("skip_read_lines", "true: lines read in an earlier play are passed over at once",
             &Settings::skipReadLines),
    };
    return all;
}

// The name must match exactly, case included. Null means there is no such key.
const Key* findKey(std::string_view name) {
    for (const Key& k : keys()) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

// The key a line sets, or null for a note, a blank line or a line of no known key.
const Key* keyOfLine(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return nullptr;
    // Splits a line the way readLine does, at the first '=' with blanks trimmed, so the line a
    // save rewrites is one that loading would take for the same key. The value is not looked at: a
    // line with a bad value still belongs to its key.
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? nullptr : findKey(trimmed(line.substr(0, eq)));
}

// Comparing the written text works for every type of field and ignores differences the file could
// not show: 0.5 and 0.50000006 are both written as 0.5 and count as unchanged.
bool changed(const Key& key, const Settings& before, const Settings& after) {
    return key.write(before) != key.write(after);
}

bool writeAtomically(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    if (!engine::replaceWholeFile(file, text, error)) {
        engine::Log::warning("the settings file is kept as it was: " + error);
        return false;
    }
    return true;
}

void complain(const std::filesystem::path& file, int line, const std::string& what) {
    // `what` quotes the line, which may hold anything a file can.
    engine::Log::warning(engine::escapeForLog(file.string()) + ":" + std::to_string(line) + ": " +
                         engine::escapeForLog(what) + "; the default is used");
}

// Applies one line to `settings`, or logs why it cannot and leaves them alone. When a key appears
// twice with good values, the later line wins.
void readLine(const std::filesystem::path& file, int number, std::string_view line,
              Settings& settings) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#')
        return;
    // Only the first '=' splits the line, so "font = a=b.ttf" gives the name "font" and the value
    // "a=b.ttf".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        complain(file, number, "expected 'key = value', found '" + std::string(line) + "'");
        return;
    }
    const std::string_view name = trimmed(line.substr(0, eq));
    const std::string_view value = trimmed(line.substr(eq + 1));
    const Key* key = findKey(name);
    if (!key) {
        complain(file, number, "unknown setting '" + std::string(name) + "'");
        return;
    }
    // The reader works on a copy that replaces the settings only once it has succeeded, so a
    // refused value cannot leave them half changed, whatever the reader does.
    Settings attempt = settings;
    if (!key->read(attempt, value)) {
        complain(file, number,
                 std::string(name) + " wants " + std::string(key->accepts) + ", not '" +
                     std::string(value) + "'");
        return;
    }
    settings = attempt;
}

}  // namespace

// The notes written here start with '#', so readLine passes over them when the file is loaded
// again.
std::string settingsText(const Settings& settings) {
    std::string text =
        "# Casebook settings: one \"key = value\" a line; lines starting with # are notes.\n"
        "# A value that cannot be read falls back to its default (the log says which).\n";
    for (const Key& k : keys()) {
        text += "\n# " + std::string(k.explanation) + "\n";
        text += std::string(k.name) + " = " + k.write(settings) + "\n";
    }
    return text;
}

// Writes each value as the file would hold it and reads it back into a scratch object, so the
// limits are stated only in the readers. A text speed of 9 is written as "9", which the reader
// refuses because it is above 4. Checking stops at the first bad value.
std::string settingsProblem(const Settings& settings) {
    for (const Key& k : keys()) {
        const std::string value = k.write(settings);
        Settings probe;
        if (!k.read(probe, value)) {
            return std::string(k.name) + " wants " + std::string(k.accepts) + ", not '" + value +
                   "'";
        }
    }
    return {};
}

// Works in two passes: the first copies the text and swaps the lines of changed keys, the second
// appends changed keys that had no line. With the text speed going from 1 to 2, "text_speed=1"
// becomes "text_speed = 2"; without such a line, the explanation and the new line are added at the
// end.
std::string rewrittenSettings(const std::string& text, const Settings& before,
                              const Settings& after) {
    std::string out;
    // Keys that already have a line in the output, so the second pass does not add them again. A
    // key can be in here twice, since each of its lines is rewritten; otherwise an old duplicate
    // further down would win at the next load.
    std::vector<const Key*> written;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text, and the loop ends
        // below without adding one.
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        std::string_view line(text.data() + start, stop - start);
        const Key* key = keyOfLine(line);
        if (key && changed(*key, before, after)) {
            // The carriage return is part of `line` here, so replacing the line would drop it and
            // leave mixed line ends in a CRLF file.
            const bool crlf = !line.empty() && line.back() == '\r';
            out += std::string(key->name) + " = " + key->write(after) + (crlf ? "\r" : "");
            written.push_back(key);
        } else {
            out += line;
        }
        if (end == std::string::npos)
            break;
        out += '\n';
        start = end + 1;
    }
    for (const Key& k : keys()) {
        if (!changed(k, before, after) ||
            std::find(written.begin(), written.end(), &k) != written.end())
            continue;
        // Without this, the blank line below would only end the player's unfinished last line, and
        // no gap would separate it from the added key.
        if (!out.empty() && out.back() != '\n')
            out += '\n';
        out += "\n# " + std::string(k.explanation) + "\n";
        out += std::string(k.name) + " = " + k.write(after) + "\n";
    }
    return out;
}

// `before` must be the settings as they were ahead of the change: a key that is equal in both is
// not touched, even when the file holds another value for it.
bool saveSettings(const std::filesystem::path& file, const Settings& before,
                  const Settings& after) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return writeAtomically(file, settingsText(after));
    // Binary mode keeps the carriage returns in the text, so untouched lines are written back byte
    // for byte.
    std::ifstream in(file, std::ios::binary);
    // The file type is checked as well as the stream, because on some systems a folder can be
    // opened for reading.
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        engine::Log::warning("cannot read the settings file '" +
                             engine::escapeForLog(file.string()) +
                             "' to change it; the change lasts until the game closes");
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that is not text was ignored as a whole when read: it holds nothing to keep.
    if (text.find('\0') != std::string::npos)
        return writeAtomically(file, settingsText(after));
    return writeAtomically(file, rewrittenSettings(text, before, after));
}

Settings loadSettings(const std::filesystem::path& file) {
    Settings settings;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // The result is not needed: a failed write is already logged, and the defaults hold for
        // this run either way.
        writeAtomically(file, settingsText(settings));
        return settings;
    }
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        engine::Log::warning("cannot read the settings file '" +
                             engine::escapeForLog(file.string()) + "'; the defaults are used");
        return settings;
    }
    // The whole file is read before any line is applied, so a zero byte anywhere in it rejects the
    // file as a whole and no value from its first lines slips through.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.find('\0') != std::string::npos) {
        engine::Log::warning("the settings file '" + engine::escapeForLog(file.string()) +
                             "' is damaged (not text); the defaults are used");
        return settings;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Notes and blank lines are counted too, from 1, so the number in a complaint is the one an
    // editor shows.
    while (std::getline(lines, line))
        readLine(file, ++number, line, settings);
    return settings;
}

}  // namespace app
