/*
 * Sends an address to the opener held by installed(), or to openWithSystem() while that one is
 * empty; setUrlOpener() swaps it for later calls.
 */
#include "services/UrlOpener.h"

#include "services/SystemUrlOpener.h"

namespace services {
namespace {

UrlOpener& installed() {
    static UrlOpener opener;
    return opener;
}

}  // namespace

void setUrlOpener(UrlOpener opener) {
    installed() = std::move(opener);
}

void openUrl(const std::string& url) {
    if (installed())
        installed()(url);
    else
        openWithSystem(url);
}

std::string_view packageIdentifier() {
    return "tw.casebook.rookie";
}

}  // namespace services
