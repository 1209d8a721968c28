#include "services/SystemUrlOpener.h"

#include <emscripten.h>

// The page opens the address in a new tab, unconnected to the game's page; a phone hands
// store addresses to its store. Only web and store addresses are opened: a script address
// would run in the browser.
EM_JS(void, casebookOpenInPage, (const char* url), {
    var address = UTF8ToString(url);
    if (!/^(https?|market|itms-apps):/i.test(address)) {
        console.warn("casebook: not opened, not a web or store address: " + address);
        return;
    }
    window.open(address, "_blank", "noopener");
});

namespace services {

void openWithSystem(const std::string& url) {
    casebookOpenInPage(url.c_str());
}

}  // namespace services
