#include "services/SystemUrlOpener.h"

#include <emscripten.h>

// The page opens the address in a new tab; a phone hands store addresses to its store.
EM_JS(void, casebookOpenInPage, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace services {

void openWithSystem(const std::string& url) {
    casebookOpenInPage(url.c_str());
}

}  // namespace services
