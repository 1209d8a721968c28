#pragma once

#include <span>
#include <vector>

namespace engine {

// Where a text may be broken into lines by the Unicode line-breaking rules, with the strict
// rules Chinese typesetting follows: closing marks and small kana never start a line, opening
// marks never end one, and "——" and "……" stay whole and with the word they follow. Entry i is true
// when a line may start at character i; entry 0 is false. A newline forces a break after itself.
// This is the one place that knows which library answers that.
std::vector<bool> lineBreakOpportunities(std::span<const char32_t> text);

// A punctuation mark of any script: "，", "。", "」", "……", "!".
bool isPunctuation(char32_t ch);

}  // namespace engine
