#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace services {

struct AdSettings {
    // The mediation account key and the ad unit identifiers: secrets of the build.
    std::string sdkKey;
    std::string iosBannerId, iosInterId, iosRewardedId;
    std::string androidBannerId, androidInterId, androidRewardedId;
    // The house adverts of the local backend.
    double localLoadDelay = 1.5;          // seconds from a load request to its answer
    double localFillRate = 1.0;           // share of loads that find an advert, 0 to 1
    int localFailFirst = 0;               // this many loads fail before the fill rate applies
    std::uint64_t localSeed = 1;          // seeds the fill-rate draws, apart from the game's random
    std::string localVideo = "house_ad";  // clip in content/video/
    double localVideoSeconds = 6;         // length of play when no video player is attached
};

struct LoginSettings {
    // host[:port] of the social network's graph interface, https unless it starts with
    // "http://". Empty: the local backend answers profile requests from the values below.
    std::string graphHost;
    std::string accessToken;  // the token the graph requests carry; a secret
    // The offline account a default install signs in with; a settings file may name another.
    std::string localUserId = "local-player";
    std::string localUserName = "菜鳥調查員";
    std::string localUserEmail;
    std::string localPicture;          // a picture file served as the profile picture
    std::string localConsent = "ask";  // ask (the consent panel), allow or deny
};

struct MessagingSettings {
    double inboxPollSeconds = 1.0;
};

struct AnalyticsSettings {
    std::string collectorUrl;  // empty: events stay in the queue, nothing is uploaded
    int batchSize = 50;
    double uploadInterval = 30;    // seconds between uploads while events wait
    double retryMaxSeconds = 300;  // longest wait between failed uploads
};

// The outside services' settings, read from a text file of `key = value` lines (# starts a
// comment, a value may stand in double quotes). No value is ever written to the log: a
// problem names the file, the line and the key only.
struct ServiceSettings {
    AdSettings ads;
    LoginSettings login;
    MessagingSettings messaging;
    AnalyticsSettings analytics;

    // A missing file is written with every key, its explanation and its default
    // (defaultsText), and the defaults are used.
    static ServiceSettings fromFile(const std::filesystem::path& file);
    static std::string defaultsText();
    static ServiceSettings parse(std::string_view text, std::string_view source);
};

}  // namespace services
