/*
 * Checks the functions that learn a picture's size from the start of its data: the root element of
 * an SVG or the header of a PNG. A table of SVG texts runs as one parameterised test, PNG headers
 * are put together byte by byte, and the file reader is given paths it must reject. A failure
 * shows as an empty optional together with a reason in the problem string.
 */
#include "engine/resources/PictureSize.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

namespace engine {
namespace {

// One text for svgSize and the size expected from it, where nullopt means the text must be
// refused. The description also becomes the test's name, so it must stay unique after caseName has
// replaced its punctuation.
struct SvgCase {
    const char* what;
    const char* text;
    std::optional<Vec2> size;
};

// Sizes are in pixels at 96 to the inch, so 72pt is 72 / 72 * 96 = 96, the same as 1in. A width of
// 320 with a 640 by 480 viewBox gives a height of 320 * 480 / 640 = 240.
const SvgCase kSvgCases[] = {
    {"width and height", R"(<svg width="300" height="200">)", Vec2{300, 200}},
    {"pixels and single quotes", R"(<svg width='30px' height = '20px'/>)", Vec2{30, 20}},
    {"points and inches", R"(<svg width="72pt" height="1in">)", Vec2{96, 96}},
    {"viewBox only, commas", R"(<svg viewBox="0,0,640,480">)", Vec2{640, 480}},
    {"width with viewBox keeps the aspect", R"(<svg width="320" viewBox="0 0 640 480">)",
     Vec2{320, 240}},
    {"percentages fall back to viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 70">)",
     Vec2{50, 70}},
    {"prolog, doctype and comments first",
     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY a \"<x>\"> ]>\n"
     "<!-- <svg width=\"1\" height=\"1\"> -->\n<svg height=\"12\" width=\"34\">",
     Vec2{34, 12}},
    {"namespaced root", R"(<svg:svg width="8" height="9">)", Vec2{8, 9}},
    {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
    {"relative size without viewBox", R"(<svg width="50%" height="10">)", std::nullopt},
    {"zero size", R"(<svg width="0" height="10">)", std::nullopt},
    {"bad viewBox", R"(<svg viewBox="0 0 abc 10">)", std::nullopt},
    {"not svg", R"(<html width="1" height="1">)", std::nullopt},
    {"cut off", R"(<svg width="300" height=")", std::nullopt},
    {"empty", "", std::nullopt},
};

class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ReadsTheRootElement) {
    const SvgCase& c = GetParam();
    std::string problem;
    const std::optional<Vec2> size = svgSize(c.text, problem);
    // A fatal check, because the comparisons below read c.size, which is empty if only the reader
    // found a size.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what << ": " << problem;
    if (size) {
        EXPECT_NEAR(size->x, c.size->x, 1e-3) << c.what;
        EXPECT_NEAR(size->y, c.size->y, 1e-3) << c.what;
    } else {
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

// GoogleTest does not take spaces or punctuation in these names, so "viewBox only, commas" becomes
// "viewBox_only__commas". The cast is needed because isalnum is undefined for negative char
// values.
std::string caseName(const ::testing::TestParamInfo<SvgCase>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgSize, ::testing::ValuesIn(kSvgCases), caseName);

// Gives the first 24 bytes of a PNG: 16 fixed ones, then width and height with the highest byte
// first, so 1125 becomes 00 00 04 65. The length of 16 keeps the zero bytes inside the literal.
std::string pngHead(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xff);
    }
    return s;
}

TEST(PngSize, ReadsTheHeaderAndRefusesWhatIsNotOne) {
    std::string problem;
    EXPECT_EQ(pngSize(pngHead(1125, 2436), problem), (Vec2{1125, 2436}));
    // 20 bytes end right after the width, so the height is missing.
    EXPECT_FALSE(pngSize(pngHead(1125, 2436).substr(0, 20), problem)) << "cut off";
    EXPECT_FALSE(pngSize(pngHead(0, 10), problem)) << "empty picture";
    std::string wrongChunk = pngHead(5, 5);
    // Index 12 is the first letter of the chunk's type, after 8 bytes of signature and 4 of
    // length.
    wrongChunk[12] = 'X';
    EXPECT_FALSE(pngSize(wrongChunk, problem));
    EXPECT_FALSE(pngSize("GIF89a.................", problem));
    EXPECT_FALSE(problem.empty());
}

TEST(PictureFile, OnlyPicturesHaveSizes) {
    std::string problem;
    EXPECT_FALSE(readPictureSize(
        std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "audio" / "Audio" / "GUI_Select_29.wav",
        problem));
    EXPECT_NE(problem.find(".wav"), std::string::npos);
    problem.clear();
    EXPECT_FALSE(
        readPictureSize(std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "nothing.png", problem));
    EXPECT_NE(problem.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine
