#include "services/ServiceSettings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/FromChars.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/WholeFiles.h"

namespace services {
namespace {

// Where a warning points: source, line and key. It holds views only, so it must not outlive the
// strings it was made from. Readers describe what is wrong without repeating the value, which may
// be secret.
struct Problem {
    std::string_view source;
    int line;
    std::string_view key;
    void report(std::string_view what) const {
        engine::Log::warning(std::string(source) + ":" + std::to_string(line) + ": " +
                             std::string(key) + " " + std::string(what));
    }
};

// Reads one value into the settings; false, with the problem logged, when it does not fit.
using Reader = std::function<bool(ServiceSettings&, const std::string&, const Problem&)>;

// One known setting. Adding an entry to keys() is enough for it to be both parsed and written to
// new files.
struct KeyDecl {
    std::string_view key;
    Reader read;
    bool required;  // an advert account key: the store build is incomplete without it
    std::string_view explanation;  // the note above the key in a written file
    std::string_view byDefault;    // the value written for it
};

// Plain ASCII ranges: the answer does not depend on the locale, and a char with a negative value
// is simply no match.
bool isWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Stores the value unchecked, so an empty text is accepted and replaces the member's initial
// value.
template <class Section>
Reader textOf(Section ServiceSettings::*section, std::string Section::*member) {
    return [=](ServiceSettings& s, const std::string& value, const Problem&) {
        (s.*section).*member = value;
        return true;
    };
}

// An account key: 86 letters, digits or underscores.
Reader sdkKey() {
    return [](ServiceSettings& s, const std::string& value, const Problem& problem) {
        if (value.size() != 86 || !std::all_of(value.begin(), value.end(), isWord)) {
            problem.report("格式不符: 需要 86 個英文字母、數字或底線");
            return false;
        }
        s.ads.sdkKey = value;
        return true;
    };
}

// An ad unit identifier: 16 lowercase hexadecimal characters.
Reader unitId(std::string AdSettings::*member) {
    return [=](ServiceSettings& s, const std::string& value, const Problem& problem) {
        if (value.size() != 16 || !std::all_of(value.begin(), value.end(), isLowerHex)) {
            problem.report("格式不符: 需要 16 個小寫十六進位字元");
            return false;
        }
        s.ads.*member = value;
        return true;
    };
}

template <class Section, class T>
Reader number(Section ServiceSettings::*section, T Section::*member, T low, T high) {
    return [=](ServiceSettings& s, const std::string& value, const Problem& problem) {
        T parsed{};
        const char* end = value.data() + value.size();
        const auto [ptr, ec] = engine::fromChars(value.data(), end, parsed);
        if (ec != std::errc() || ptr != end) {
            problem.report("不是數字");
            return false;
        }
        if (parsed < low || parsed > high) {
            std::ostringstream range;
            range << "超出範圍 " << low << " 到 " << high;
            problem.report(range.str());
            return false;
        }
        (s.*section).*member = parsed;
        return true;
    };
}

// The match is exact and case-sensitive: "Ask" is refused and the setting keeps the value it had.
Reader consent() {
    return [](ServiceSettings& s, const std::string& value, const Problem& problem) {
        if (value != "ask" && value != "allow" && value != "deny") {
            problem.report("只能是 ask、allow 或 deny");
            return false;
        }
        s.login.localConsent = value;
        return true;
    };
}

// Built on first use and kept for the rest of the run, so parse may hold views of its keys. The
// order here is the order in a written file. The bounds given to number() must have exactly the
// member's type, or the template deduction fails; hence the std::uint64_t around the seed's
// limits.
const std::vector<KeyDecl>& keys() {
    using S = ServiceSettings;
    using A = AdSettings;
    using L = LoginSettings;
    using N = AnalyticsSettings;
    static const std::vector<KeyDecl> all{
        {"ads.sdk_key", sdkKey(), true,
         "advert mediation account key: 86 letters, digits or _; empty: house adverts only", ""},
        {"ads.ios.banner_id", unitId(&A::iosBannerId), true,
         "iOS banner ad unit: 16 lowercase hex characters", ""},
        {"ads.ios.inter_id", unitId(&A::iosInterId), true, "iOS interstitial ad unit", ""},
        {"ads.ios.rewarded_id", unitId(&A::iosRewardedId), true, "iOS rewarded video ad unit", ""},
        {"ads.android.banner_id", unitId(&A::androidBannerId), true,
         "Android banner ad unit (the ones in use): 16 lowercase hex characters", ""},
        {"ads.android.inter_id", unitId(&A::androidInterId), true, "Android interstitial ad unit",
         ""},
        {"ads.android.rewarded_id", unitId(&A::androidRewardedId), true,
         "Android rewarded video ad unit", ""},
        {"ads.local.load_delay", number(&S::ads, &A::localLoadDelay, 0.0, 600.0), false,
         "house adverts: seconds from a load request to its answer (0 to 600)", "1.5"},
        {"ads.local.fill_rate", number(&S::ads, &A::localFillRate, 0.0, 1.0), false,
         "house adverts: share of loads that find an advert (0 to 1)", "1.0"},
        {"ads.local.fail_first", number(&S::ads, &A::localFailFirst, 0, 1000000), false,
         "house adverts: this many loads fail first (to watch the retries)", "0"},
        {"ads.local.seed", number(&S::ads, &A::localSeed, std::uint64_t{0}, ~std::uint64_t{0}),
         false, "house adverts: seed of the fill-rate draws", "1"},
        {"ads.local.video", textOf(&S::ads, &A::localVideo), false,
         "house adverts: the clip played, content/video/NAME", "house_ad"},
        {"ads.local.video_seconds", number(&S::ads, &A::localVideoSeconds, 0.0, 600.0), false,
         "house adverts: play length of the timed stand-in the tests use", "6"},
        {"login.graph_host", textOf(&S::login, &L::graphHost), false,
         "host[:port] of the graph interface, HTTPS unless written http://...; empty: the "
         "local profile below answers",
         ""},
        {"login.access_token", textOf(&S::login, &L::accessToken), false,
         "token the graph requests carry (a secret: never logged)", ""},
        {"login.local.user_id", textOf(&S::login, &L::localUserId), false,
         "local login: the player's id; empty: the local login fails", ""},
        {"login.local.user_name", textOf(&S::login, &L::localUserName), false,
         "local login: the profile name shown after login", ""},
        {"login.local.user_email", textOf(&S::login, &L::localUserEmail), false,
         "local login: the profile's e-mail address", ""},
        {"login.local.picture", textOf(&S::login, &L::localPicture), false,
         "local login: a PNG or JPEG file served as the profile picture", ""},
        {"login.local.consent", consent(), false,
         "local login: ask (the game's consent panel), allow or deny", "ask"},
        {"messaging.inbox_poll",
         number(&S::messaging, &MessagingSettings::inboxPollSeconds, 0.05, 3600.0), false,
         "seconds between looks into the inbox folder for links and messages", "1.0"},
        {"analytics.collector_url", textOf(&S::analytics, &N::collectorUrl), false,
         "http(s)://host[:port]/path to upload analytics to; empty: events stay queued", ""},
        {"analytics.batch_size", number(&S::analytics, &N::batchSize, 1, 1000), false,
         "events per upload (1 to 1000)", "50"},
        {"analytics.upload_interval", number(&S::analytics, &N::uploadInterval, 0.0, 86400.0),
         false, "seconds between uploads while events wait", "30"},
        {"analytics.retry_max", number(&S::analytics, &N::retryMaxSeconds, 2.0, 86400.0), false,
         "longest wait between failed uploads, in seconds (2, 4, 8 ... up to this)", "300"},
    };
    return all;
}

// Only a plausible key name is echoed in a warning; anything else might be a value.
bool looksLikeKey(std::string_view key) {
    return !key.empty() && key.size() <= 64 &&
           std::all_of(key.begin(), key.end(), [](char c) { return isWord(c) || c == '.'; });
}

// The carriage return counts as blank because the file is read in binary mode, where lines ending
// in CRLF keep it.
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// No advert account at all is a build with house adverts only, as on a desktop: worth a line,
// not a warning. Some keys without the others is a half-done setup someone has to finish.
void reportMissingAccountKeys(const std::set<std::string_view>& seen, std::string_view source) {
    std::vector<std::string_view> missing;
    std::size_t required = 0;
    for (const KeyDecl& decl : keys()) {
        required += decl.required ? 1 : 0;
        if (decl.required && !seen.contains(decl.key))
            missing.push_back(decl.key);
    }
    // With seven required keys, none set gives a single info line, while three set gives four
    // warnings, one for each missing key.
    if (missing.size() == required) {
        std::string names;
        for (std::string_view key : missing)
            names += (names.empty() ? "" : "、") + std::string(key);
        engine::Log::info(std::string(source) + ": 沒有廣告帳戶設定 (" + names +
                          "),只播放本機廣告");
        return;
    }
    for (std::string_view key : missing)
        engine::Log::warning(std::string(source) + ": 缺少設定 " + std::string(key));
}

// Removes one pair of enclosing quotes; a lone quote stays. As the caller trims first, blanks
// inside the quotes survive, which is how a value can begin or end with a space.
std::string unquote(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::string ServiceSettings::defaultsText() {
    std::string text =
        "# Casebook outside services: one \"key = value\" a line; lines starting with # are\n"
        "# notes; a value may stand in double quotes. No value of this file is ever logged.\n";
    // The written defaults are separate from the member initialisers of ServiceSettings, which
    // apply when a key is absent. Change both together, or deleting a line from the file will give
    // another value than the one written there.
    for (const KeyDecl& decl : keys()) {
        text += "\n# " + std::string(decl.explanation) + "\n";
        text += std::string(decl.key) + " = " + std::string(decl.byDefault) + "\n";
    }
    return text;
}

ServiceSettings ServiceSettings::fromFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) {
        // A first start: the file is written for the operator to fill in, as settings.txt is.
        // Written whole or not at all, so a full disk leaves no empty file to be read next time.
        std::string error;
        if (engine::replaceWholeFile(file, defaultsText(), error))
            engine::Log::info("服務設定檔 " + engine::escapeForLog(file.string()) +
                              " 不存在,已寫入預設值");
        else
            engine::Log::warning("寫不進服務設定檔,使用預設值: " + error);
        return parse("", file.string());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::warning("讀不到服務設定檔 " + engine::escapeForLog(file.string()) +
                             ",使用預設值");
        return parse("", file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

ServiceSettings ServiceSettings::parse(std::string_view text, std::string_view source) {
    ServiceSettings settings;
    // The source is the file's path, which may hold anything.
    const std::string where = engine::escapeForLog(source);
    std::set<std::string_view> seen;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        const auto equals = content.find('=');
        const std::string key = trim(std::string_view(content).substr(0, equals));
        // A line without "=" may be a secret pasted on its own: it is not echoed.
        if (equals == std::string::npos) {
            Problem{where, number, "此行"}.report("缺少 = 與值");
            continue;
        }
        const auto decl = std::find_if(keys().begin(), keys().end(),
                                       [&](const KeyDecl& d) { return d.key == key; });
        if (decl == keys().end()) {
            Problem{where, number, looksLikeKey(key) ? key : "設定名稱"}.report("不是已知的設定");
            continue;
        }
        const std::string value = unquote(trim(std::string_view(content).substr(equals + 1)));
        // An account key left empty, as the written file has it, is simply not set.
        if (decl->required && value.empty())
            continue;
        if (decl->read(settings, value, Problem{where, number, decl->key}))
            seen.insert(decl->key);
    }
    reportMissingAccountKeys(seen, where);
    return settings;
}

}  // namespace services
