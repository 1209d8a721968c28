/*
 * Gives layout tests a world, a loader on the test data folder and a problem list that both load
 * functions empty before each call. A null holder means failure, with the reasons in `problems`;
 * otherwise the caller owns the tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProbeComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutScreenSource.h"

namespace engine::testing {

// Loads the layouts in this folder's data/screens into a world of its own.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
        Probe::journal().clear();
    }

    std::unique_ptr<Node> load(const std::string& screen) {
        problems.clear();
        return loader.loadScreen(world, screen, problems);
    }
    std::unique_ptr<Node> loadText(const std::string& text) {
        problems.clear();
        return loader.loadText(world, text, "test.yaml", problems);
    }
    std::string allProblems() const {
        std::string out;
        for (const std::string& p : problems)
            out += p + "\n";
        return out;
    }
    // Null when the holder is null, the path leads nowhere or the node has no Probe, so test for
    // null where that can happen.
    static Probe* probe(Node* holder, const std::string& path) {
        Node* n = holder ? holder->find(path) : nullptr;
        return n ? n->getComponent<Probe>() : nullptr;
    }

    World world;
    LayoutLoader loader{CASEBOOK_TEST_DATA_DIR};
    std::vector<std::string> problems;
};

}  // namespace engine::testing
