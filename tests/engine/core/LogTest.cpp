/*
 * Checks that the log keeps its lines while a sink for warnings is passed over by an info line and
 * hears nothing once removed.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Log, KeepsLinesAndDeliversToSinksAtTheirLevel) {
    Log::setStderrEnabled(false);
    Log::clear();
    std::vector<std::string> warnings;
    const int sink =
        Log::addSink(LogLevel::Warning, [&](const LogLine& l) { warnings.push_back(l.text); });
    Log::info("廣告OK");
    Log::warning("missing picture");
    Log::removeSink(sink);
    Log::error("after removal");
    EXPECT_EQ(warnings, std::vector<std::string>{"missing picture"});
    EXPECT_TRUE(Log::contains("廣告OK"));
    // Matches any part of a line: "missing picture" and "after removal" both contain an m.
    EXPECT_EQ(Log::count("m"), 2u);
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
}

}  // namespace
}  // namespace engine
