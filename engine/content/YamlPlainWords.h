#pragma once

#include <string>

namespace engine {

// The YAML parser's complaint ("did not find expected key while parsing a block mapping") in
// words a writer acts on: what is probably wrong on that line and how it is put right. A
// complaint it does not know comes back as the parser put it.
std::string plainYamlProblem(const char* problem, const char* context);

}  // namespace engine
