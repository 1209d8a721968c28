/*
 * Finds a picture's size from the first bytes of its file. The extension decides how many bytes
 * are read and which reader takes them: a PNG has its sides at fixed offsets, a packed picture has
 * them in its own head, and an SVG needs a small scan that skips the prolog, reads the root's
 * attributes and works the size out of them. The scan hands on views into the loaded bytes, so
 * those must stay alive until the size is returned. Failures come back as an empty optional with
 * the reason in `problem`.
 */
#include "engine/resources/PictureSize.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/FromChars.h"
#include "engine/resources/PackedPixelsHead.h"

namespace engine {
namespace {

// The root element's attributes come early; this much of the file always holds them.
constexpr std::size_t kSvgHeadBytes = 64 * 1024;
// Eight bytes of signature, four of chunk length and four of chunk type, then the width and the
// height with four each.
constexpr std::size_t kPngHeadBytes = 24;

// The caller makes sure that four bytes follow `at`. The cast keeps bytes from 0x80 up from being
// sign-extended into the higher bits. Bytes 00 00 07 80 give 0x780, which is 1920.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips the prolog (XML declaration, comments, doctype) and returns the position of the first
// element's '<', or npos.
std::size_t firstElement(std::string_view text) {
    std::size_t at = 0;
    while (true) {
        at = text.find('<', at);
        if (at == std::string_view::npos)
            return at;
        std::string_view rest = text.substr(at);
        // The order of these tests matters: a comment also starts with "<!" and would otherwise be
        // scanned as a doctype, where a '>' in its text could end it early.
        if (rest.starts_with("<?")) {
            at = text.find("?>", at);
        } else if (rest.starts_with("<!--")) {
            at = text.find("-->", at);
        } else if (rest.starts_with("<!")) {
            // A doctype may hold an internal subset in brackets, with '>' inside.
            int depth = 0;
            std::size_t i = at + 2;
            for (; i < text.size(); ++i) {
                if (text[i] == '[')
                    ++depth;
                else if (text[i] == ']')
                    --depth;
                else if (text[i] == '>' && depth <= 0)
                    break;
            }
            at = i < text.size() ? i : std::string_view::npos;
        } else {
            return at;
        }
        if (at == std::string_view::npos)
            return at;
        // `at` stands on the start of a terminator here. One step past it is enough, since the
        // next find runs on to the following '<'.
        ++at;
    }
}

// Raw attribute values as views into the scanned text; an attribute the root does not have stays
// empty.
struct SvgRoot {
    std::optional<std::string_view> width, height, viewBox;
};

// Reads the attributes of the root element starting at `at` ("<svg ...>"); false when the
// root is not an svg element or its start tag is cut off.
bool readSvgRoot(std::string_view text, std::size_t at, SvgRoot& root, std::string& problem) {
    std::size_t i = at + 1;
    std::size_t nameEnd = i;
    while (nameEnd < text.size() && !isSpace(text[nameEnd]) && text[nameEnd] != '>' &&
           text[nameEnd] != '/')
        ++nameEnd;
    const std::string_view name = text.substr(i, nameEnd - i);
    // A namespace prefix is accepted, as in <x:svg>.
    if (name != "svg" && !name.ends_with(":svg")) {
        problem = "the first element is <" + std::string(name) + ">, not <svg>";
        return false;
    }
    i = nameEnd;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        // The end of the tag is looked for only between attributes, so a '>' or '/' inside a
        // quoted value does not end it.
        if (i < text.size() && (text[i] == '>' || text[i] == '/'))
            return true;
        const std::size_t eq = text.find('=', i);
        if (eq == std::string_view::npos)
            break;
        std::size_t nameStop = eq;
        while (nameStop > i && isSpace(text[nameStop - 1]))
            --nameStop;
        const std::string_view attr = text.substr(i, nameStop - i);
        std::size_t q = eq + 1;
        while (q < text.size() && isSpace(text[q]))
            ++q;
        if (q >= text.size() || (text[q] != '"' && text[q] != '\''))
            break;
        // The value runs to the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t close = text.find(text[q], q + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view value = text.substr(q + 1, close - q - 1);
        // Names are compared whole, so "stroke-width" is not taken for "width". Other attributes
        // are stepped over.
        if (attr == "width")
            root.width = value;
        else if (attr == "height")
            root.height = value;
        else if (attr == "viewBox")
            root.viewBox = value;
        i = close + 1;
    }
    problem = "the <svg> start tag is malformed or cut off";
    return false;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A length in CSS pixels; relative units ("%", "em") have no fixed size and read as absent.
std::optional<float> svgLength(std::string_view text) {
    text = trim(text);
    float v = 0;
    const auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || !(v > 0))
        return std::nullopt;
    // What follows the number must be exactly one of the listed units, or nothing: "72pt" gives 96
    // and "2in" gives 192, while "10 px" reads as absent because of its inner space.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    struct Unit {
        std::string_view name;
        float pixels;
    };
    static constexpr Unit kUnits[] = {{"", 1},           {"px", 1},  {"pt", 96.0f / 72},
                                      {"pc", 16},        {"in", 96}, {"cm", 96 / 2.54f},
                                      {"mm", 96 / 25.4f}};
    for (const Unit& u : kUnits) {
        if (unit == u.name)
            return v * u.pixels;
    }
    return std::nullopt;
}

// "min-x min-y width height", separated by spaces and/or commas.
std::optional<Vec2> viewBoxSize(std::string_view text) {
    std::vector<float> numbers;
    std::size_t i = 0;
    // Reading goes on to a fifth number so that the count check below can refuse a list that is
    // too long.
    while (i < text.size() && numbers.size() < 5) {
        while (i < text.size() && (isSpace(text[i]) || text[i] == ','))
            ++i;
        if (i == text.size())
            break;
        float v = 0;
        const auto [end, ec] = engine::fromChars(text.data() + i, text.data() + text.size(), v);
        if (ec != std::errc())
            return std::nullopt;
        numbers.push_back(v);
        i = static_cast<std::size_t>(end - text.data());
    }
    if (numbers.size() != 4 || !(numbers[2] > 0) || !(numbers[3] > 0))
        return std::nullopt;
    // min-x and min-y must be present but do not affect the size: "0 0 24 12" gives 24 by 12.
    return Vec2{numbers[2], numbers[3]};
}

// A file shorter than `bytes` gives what it has, and the reader that takes the head judges whether
// that is enough. `problem` is set only when the file cannot be opened.
std::string readHead(const std::filesystem::path& file, std::size_t bytes, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open " + file.string();
        return {};
    }
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

}  // namespace

std::optional<Vec2> pngSize(std::string_view bytes, std::string& problem) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The length is tested first because the fixed offsets used here and below rely on it.
    if (bytes.size() < kPngHeadBytes || !bytes.starts_with(kSignature) ||
        bytes.substr(12, 4) != "IHDR") {
        problem = "not a PNG file (no PNG signature and IHDR header)";
        return std::nullopt;
    }
    const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    // The PNG format limits a side to 2^31 - 1 and does not allow zero.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        problem = "the PNG header gives an impossible size";
        return std::nullopt;
    }
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Vec2> svgSize(std::string_view text, std::string& problem) {
    const std::size_t at = firstElement(text);
    if (at == std::string_view::npos) {
        problem = "no <svg> element";
        return std::nullopt;
    }
    SvgRoot root;
    if (!readSvgRoot(text, at, root, problem))
        return std::nullopt;
    // Zero stands for a side the root element does not give in fixed units.
    float w = root.width ? svgLength(*root.width).value_or(0) : 0;
    float h = root.height ? svgLength(*root.height).value_or(0) : 0;
    const std::optional<Vec2> box = root.viewBox ? viewBoxSize(*root.viewBox) : std::nullopt;
    // A missing side follows the viewBox's aspect ratio, as a browser draws it.
    if (box) {
        // With a width of 200 and a viewBox of 50 by 25, the height becomes 200 * 25 / 50 = 100.
        // When both sides are given, the viewBox plays no part.
        if (w > 0 && h <= 0)
            h = w * box->y / box->x;
        else if (h > 0 && w <= 0)
            w = h * box->x / box->y;
        else if (w <= 0 && h <= 0)
            return box;
    }
    // A side can still be missing here only when there was no usable viewBox to derive it from.
    if (w <= 0 || h <= 0) {
        problem = "the <svg> element gives no usable width and height or viewBox";
        return std::nullopt;
    }
    return Vec2{w, h};
}

std::optional<Vec2> readPictureSize(const std::filesystem::path& file, std::string& problem) {
    // The comparison is case-sensitive, so ".PNG" falls through to the error at the end. `problem`
    // has to be empty on entry, because the branches below take a non-empty one as a failed read.
    const std::string ext = file.extension().string();
    if (ext == ".png") {
        const std::string head = readHead(file, kPngHeadBytes, problem);
        return problem.empty() ? pngSize(head, problem) : std::nullopt;
    }
    if (ext == ".svg") {
        const std::string head = readHead(file, kSvgHeadBytes, problem);
        return problem.empty() ? svgSize(head, problem) : std::nullopt;
    }
    if (ext == ".pixels") {
        const std::string head = readHead(file, PackedPixelsHead::kBytes, problem);
        const std::optional<PackedPixelsHead> packed =
            problem.empty() ? readPackedPixelsHead(head, problem) : std::nullopt;
        if (!packed)
            return std::nullopt;
        return Vec2{static_cast<float>(packed->width), static_cast<float>(packed->height)};
    }
    problem = "pictures are .png or .svg files (or .pixels the build packed), not " + ext;
    return std::nullopt;
}

}  // namespace engine
