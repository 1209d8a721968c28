#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PushMessaging.h"

namespace services {

// The inbox folder in the data folder, where links and push messages reach a running game:
// NAME.link holds one link, NAME.json one push message
//   {"from": "...", "message_id": "...", "notification": {"title": "...", "body": "..."},
//    "data": {"key": "text", ...}}.
// Files are taken in name order and removed once read; a file that cannot be read as what
// its extension says is moved to rejected/ beside them (the newest kRejectedKept only), and
// the reason logged. A writer
// makes the file under a name starting with "." and renames it into place, so a half-written
// file is never read.
class Inbox {
  public:
    struct Item {
        std::optional<DynamicLink> link;
        std::optional<PushMessage> message;
    };

    // Longest link file the game reads; a longer one is set aside unread.
    static constexpr std::uintmax_t kMaxLinkBytes = 8 * 1024;
    // Files kept in rejected/, the newest; older ones are deleted as new ones come.
    static constexpr std::size_t kRejectedKept = 20;

    explicit Inbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }

    // Takes everything waiting, oldest name first.
    std::vector<Item> take();

    // Drops a link into the inbox of the game whose data folder this is; false, logged, when
    // the file could not be written. Used by `casebook --open-url` when the game already runs.
    static bool postLink(const std::filesystem::path& inboxFolder, std::string_view url);
    static bool postMessage(const std::filesystem::path& inboxFolder, std::string_view json);

    // Reading one file's text: pure, for the tests.
    static std::optional<DynamicLink> readLink(std::string text, std::string& problem);
    static std::optional<PushMessage> readMessage(const std::string& text, std::string& problem);

  private:
    void reject(const std::filesystem::path& file, const std::string& problem);
    void trimRejected() const;

    std::filesystem::path folder_;
};

}  // namespace services
