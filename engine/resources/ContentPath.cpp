/*
 * Checks a content path purely as text, without touching the disk, and reports the first problem
 * found. The empty check has to come before the one that calls front(), which is undefined on an
 * empty view.
 */
#include "engine/resources/ContentPath.h"

namespace engine {
namespace {

// Compares whole steps between slashes, so "a/.." is caught while "a..b" passes.
bool hasParentStep(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string contentPathProblem(std::string_view path) {
    if (path.empty())
        return "the path is empty";
    if (path.find('\0') != std::string_view::npos)
        return "the path holds a NUL character";
    if (path.find('\\') != std::string_view::npos)
        return "the path holds a backslash; use '/'";
    // "/x" on any system, "C:x" on Windows: both would leave the content folder.
    if (path.front() == '/' || (path.size() >= 2 && path[1] == ':'))
        return "the path is absolute; give it relative to the content folder";
    if (hasParentStep(path))
        return "the path steps out with '..'";
    return {};
}

}  // namespace engine
