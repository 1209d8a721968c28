#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "services/MainThread.h"

namespace services::test {

constexpr float kFrame = 1.0f / 60.0f;

// Steps frames of the world until `done` holds, allowing answers from worker threads real
// time to arrive; false when it never did within `wallSeconds`.
inline bool stepUntil(engine::World& world, const std::function<bool()>& done,
                      double wallSeconds = 10) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        world.step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void stepSeconds(engine::World& world, double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i)
        world.step(kFrame);
}

// A real HTTP server on 127.0.0.1 on a free port, serving from its own thread.
class LocalServer {
  public:
    LocalServer() : LocalServer(0) {}
    // port 0: any free port.
    explicit LocalServer(int port) {
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    }
    // The server closes its socket only from a running accept loop, so a server that never
    // started starts briefly to let go of its port.
    ~LocalServer() {
        if (!thread_.joinable() && port_ > 0)
            start();
        stop();
    }

    httplib::Server& server() { return server_; }
    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket already listens; waiting for the accept loop keeps stop() from racing it.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

// A server that accepts every request to `path` and answers none while it lives: each request
// waits in its handler until the server goes.
class SilentServer {
  public:
    explicit SilentServer(const std::string& path) {
        const auto hold = [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++requests_;
            released_.wait(lock, [this] { return leaving_; });
            res.status = 200;
        };
        local_.server().Get(path, hold);
        local_.server().Post(path, hold);
        local_.start();
    }
    ~SilentServer() {
        {
            std::lock_guard lock(mutex_);
            leaving_ = true;
        }
        released_.notify_all();
    }

    std::string origin() const { return local_.origin(); }
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int requests_ = 0;
    bool leaving_ = false;
    LocalServer local_;
};

// A collector that counts each batch once, however often it is sent, and can be told to
// refuse the next requests.
class Collector {
  public:
    explicit Collector(LocalServer& local) {
        local.server().Post("/collect", [this](const httplib::Request& req,
                                               httplib::Response& res) { receive(req, res); });
    }

    void refuseNext(int count, int status) {
        std::lock_guard lock(mutex_);
        refusals_ = count;
        refusalStatus_ = status;
    }

    // The next answers are lost after the batch was stored, as when the game dies or the
    // network drops between the collector's commit and its reply.
    void loseNextAnswers(int count) {
        std::lock_guard lock(mutex_);
        lostAnswers_ = count;
    }

    std::vector<std::string> eventIds() const {
        std::lock_guard lock(mutex_);
        return eventIds_;
    }
    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int repeatedBatches() const {
        std::lock_guard lock(mutex_);
        return repeats_;
    }
    bool headerMatchedBody() const {
        std::lock_guard lock(mutex_);
        return headerMatched_;
    }

  private:
    void receive(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        ++requests_;
        if (refusals_ > 0) {
            --refusals_;
            res.status = refusalStatus_;
            return;
        }
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("batch_id")) {
            res.status = 400;
            return;
        }
        const std::string batch = body["batch_id"];
        headerMatched_ = headerMatched_ && req.get_header_value("Idempotency-Key") == batch;
        if (!batches_.insert(batch).second) {
            ++repeats_;
        } else {
            for (const auto& event : body["events"]) {
                eventIds_.push_back(event["event_id"]);
                names_.push_back(event["name"]);
            }
        }
        if (lostAnswers_ > 0) {
            --lostAnswers_;
            res.status = 502;
            return;
        }
        res.status = 200;
        res.set_content("{\"ok\":true}", "application/json");
    }

    mutable std::mutex mutex_;
    std::set<std::string> batches_;
    std::vector<std::string> eventIds_;
    std::vector<std::string> names_;
    int requests_ = 0;
    int repeats_ = 0;
    int refusals_ = 0;
    int lostAnswers_ = 0;
    int refusalStatus_ = 503;
    bool headerMatched_ = true;
};

}  // namespace services::test
