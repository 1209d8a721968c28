#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace dialogue {

// FNV-1a over a sequence of texts, each closed by a byte no UTF-8 text contains, so ("ab",
// "c") and ("a", "bc") differ. The stored transcripts and resume points keep one in their
// header to tell rows that were damaged or edited from rows that were written.
class RowHash {
  public:
    RowHash() = default;
    explicit RowHash(std::int64_t stored) : hash_(static_cast<std::uint64_t>(stored)) {}

    RowHash& mix(std::string_view text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= kPrime;
        }
        hash_ ^= 0xff;
        hash_ *= kPrime;
        return *this;
    }
    RowHash& mix(std::initializer_list<std::string_view> texts) {
        for (std::string_view t : texts)
            mix(t);
        return *this;
    }
    std::int64_t value() const { return static_cast<std::int64_t>(hash_); }

  private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace dialogue
