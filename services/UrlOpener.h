#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace services {

// Hands an address to the platform ("market://details?id=..."). The game does not wait for
// or check the outcome. On a desktop the default runs xdg-open with the address as its one
// argument (no shell in between); without a handler it logs and carries on. The front end
// of a phone, and the tests, put their own opener in place.
using UrlOpener = std::function<void(const std::string& url)>;
void setUrlOpener(UrlOpener opener);  // an empty opener brings the default back
void openUrl(const std::string& url);

// The application's package identifier, as the stores know it.
std::string_view packageIdentifier();

}  // namespace services
