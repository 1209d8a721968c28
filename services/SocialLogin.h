#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

struct LoginResult {
    bool cancelled = false;
    std::string error;
    std::vector<std::string> grantedPermissions;
};

// The answer to a graph request: an error text, or the reply's fields (texts and numbers,
// as text; nested values are left out).
struct GraphResult {
    std::string error;
    std::map<std::string, std::string> fields;
};

struct PictureResult {
    std::string error;
    std::string bytes;  // the encoded picture as downloaded
    int width = 0;
    int height = 0;

    static PictureResult failure(std::string error) {
        PictureResult result;
        result.error = std::move(error);
        return result;
    }
};

// The social network's login service. Every answer arrives later on the game's main thread.
class SocialLogin {
  public:
    using InitCallback = std::function<void()>;
    // false: the service's own interface now covers the game; true: the game shows again.
    using HideCallback = std::function<void(bool isGameShown)>;
    // A null result: the attempt produced no answer at all.
    using LoginCallback = std::function<void(const LoginResult*)>;
    using GraphCallback = std::function<void(const GraphResult&)>;
    using PictureCallback = std::function<void(const PictureResult&)>;

    virtual ~SocialLogin() = default;

    virtual bool isInitialized() const = 0;
    virtual void init(InitCallback onInitialized, HideCallback onHide) = 0;
    // Reports that the app was opened.
    virtual void activateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback onResult) = 0;
    virtual void logOut() = 0;
    // A GET request to the graph interface for the logged-in player, e.g.
    // "/me?fields=id,name,email".
    virtual void graphRequest(const std::string& pathAndQuery, GraphCallback onResult) = 0;
    // A secure GET of /<userId>/picture?type=large from the graph host.
    virtual void pictureRequest(const std::string& userId, PictureCallback onResult) = 0;
};

// Where graph requests go: the social network's graph host, or the local profile.
class GraphClient {
  public:
    virtual ~GraphClient() = default;
    virtual void get(const std::string& pathAndQuery, const std::string& accessToken,
                     SocialLogin::GraphCallback onResult) = 0;
    virtual void getPicture(const std::string& userId, SocialLogin::PictureCallback onResult) = 0;
};

// The login service's consent step: the game shows its consent panel and answers.
class ConsentPrompt {
  public:
    virtual ~ConsentPrompt() = default;
    virtual void ask(const std::vector<std::string>& permissions,
                     std::function<void(bool granted)> answer) = 0;
};

}  // namespace services
