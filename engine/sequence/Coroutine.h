#pragma once

// The standard library's coroutine types under one name, `engine::coro`. Older C++ libraries
// (the browser build's among them) still keep them in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}  // namespace engine
#endif
