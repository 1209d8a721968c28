#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

namespace detail {

// A top node of a file, under the name that file gives it.
struct NamedTop {
    std::string name;
    Node* node = nullptr;
};

// Finds the node a layout path names while a screen is being built.
//   "Canvas/Panel/Button"  absolute: from the top nodes of the file the path is written in
//   "./Icon", "../Title"   relative: from the node that holds the field; ".." is its parent
// ".." from a top node of the screen leads to the screen's top level, from where a path goes on
// to another top node. A step through a name that several siblings share is ambiguous and
// fails, as do a step above the screen's top and a path that ends there. Null on failure, with
// the reason in `problem`.
Node* findByLayoutPath(std::string_view path, Node& from, const std::vector<NamedTop>& tops,
                       const Node& holder, std::string& problem);

}  // namespace detail
}  // namespace engine
