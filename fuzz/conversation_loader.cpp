// Feeds arbitrary bytes to the conversation loader as one file. Whatever it accepts must hold
// together: every kept link leads to an entry that exists, and every sequence can be read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/SequenceCommand.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    dialogue::DatabaseLoader loader;
    loader.addText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.yaml");
    const dialogue::DialogueDatabase db = loader.finish();
    for (const dialogue::Conversation& c : db.conversations) {
        for (const dialogue::DialogueEntry& e : c.entries) {
            for (const dialogue::Link& link : e.links) {
                if (!db.entry(link))
                    __builtin_trap();
            }
            if (!db.actorById(e.speakerId) || !db.actorById(e.listenerId))
                __builtin_trap();
            dialogue::parseSequence(e.sequence);
        }
    }
    return 0;
}
