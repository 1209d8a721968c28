#pragma once

#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"

namespace game::test {

// The catalogues read their texts once per process; every test points the content root at
// the fixture texts first, whichever test happens to build them.
class CatalogueFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        engine::setContentRoot(std::string(CASEBOOK_TEST_DATA_DIR) + "/good");
    }
};

}  // namespace game::test
