/*
 * Keeps the single provider in a function-local static, created on first use; installed() lends a
 * raw pointer without sharing ownership.
 */
#include "engine/ui/PictureSizes.h"

namespace engine {
namespace {

std::shared_ptr<const PictureSizes>& current() {
    static std::shared_ptr<const PictureSizes> sizes;
    return sizes;
}

}  // namespace

void PictureSizes::install(std::shared_ptr<const PictureSizes> sizes) {
    current() = std::move(sizes);
}

const PictureSizes* PictureSizes::installed() {
    return current().get();
}

}  // namespace engine
