/*
 * Renders a recipe's layers into one mono buffer and packs samples as a 16-bit WAV. For each
 * sample a layer advances its phase, takes a wave value, filters it, applies volume and envelope,
 * and adds the result to the buffer. Normalising comes last, once the layers are mixed, because
 * only then is the true peak known. Phase, filter and noise state live within one layer's
 * rendering, so layers don't influence each other and repeated renders match.
 */
#include "tools/audio_synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A fixed noise generator: the same recipe always renders the same clip.
class Noise {
  public:
    float next() {
        // The start value must not be 0, because shifts and xors would then give 0 forever.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The remainder runs from 0 to 20000, which maps to -1..1; 15000 becomes 0.5.
        return static_cast<float>(state_ % 20001u) / 10000.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 0x9e3779b9u;
};

float oscillator(Wave wave, double phase, Noise& noise) {
    // Phase counts whole cycles, so only the fraction matters: 2.25 gives 0.25, where the triangle
    // crosses 0 on its way up to 1 at 0.5.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square:
            return p < 0.5 ? 0.8f : -0.8f;
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw:
            return static_cast<float>(2 * p - 1) * 0.8f;
        case Wave::Noise:
            return noise.next();
    }
    return 0;
}

float envelope(const Layer& layer, float t) {
    if (t < 0 || t > layer.length)
        return 0;
    const float rise = layer.attack > 0 ? std::min(1.0f, t / layer.attack) : 1.0f;
    // Decay starts when the attack ends, since the subtraction gives 0 until then. With attack
    // 0.005 and decay 0.1, the level at 0.105 s is exp(-1), about 0.37.
    const float fall =
        layer.decay > 0 ? std::exp(-(t - std::min(t, layer.attack)) / layer.decay) : 1.0f;
    // A short fade at the very end avoids a click.
    const float tail = std::min(1.0f, (layer.length - t) / 0.004f);
    return rise * fall * tail;
}

// One-pole filter coefficient for a cutoff frequency.
float onePole(float cutoffHz, int rate) {
    // For 1000 Hz at a rate of 44100 this is about 0.13, the share of the remaining distance
    // covered in one sample.
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate));
}

void renderLayer(const Layer& layer, int rate, std::vector<float>& out) {
    Noise noise;
    double phase = 0;
    float low = 0, lowForHigh = 0;
    // A coefficient of 1 makes the filter follow its input, so no separate branch is needed when
    // it is off.
    const float lowK = layer.lowpassHz > 0 ? onePole(layer.lowpassHz, rate) : 1.0f;
    const float highK = layer.highpassHz > 0 ? onePole(layer.highpassHz, rate) : 0.0f;
    const auto first = static_cast<std::size_t>(layer.start * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(layer.length * static_cast<float>(rate));
    // The second test keeps writes inside the buffer when start and length round differently from
    // their sum.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The glide depends on this fraction: halfway from 440 to 880 Hz it stands at about 622,
        // not 660.
        const float progress = layer.length > 0 ? t / layer.length : 0;
        // Exponential glide sounds even to the ear.
        double hz = layer.fromHz * std::pow(layer.toHz / layer.fromHz, progress);
        if (layer.vibratoDepth > 0) {
            hz *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
        }
        // Summing small steps keeps the wave continuous while the pitch changes; computing phase
        // from time and current pitch would make it jump.
        phase += hz / rate;
        float s = oscillator(layer.wave, phase, noise);
        low += lowK * (s - low);
        s = low;
        if (highK > 0) {
            // The high-pass is the signal minus its own low-passed copy.
            lowForHigh += highK * (s - lowForHigh);
            s -= lowForHigh;
        }
        out[first + i] += s * layer.volume * envelope(layer, t);
    }
}

}  // namespace

std::vector<float> render(const Recipe& recipe) {
    float end = 0;
    for (const Layer& l : recipe.layers)
        end = std::max(end, l.start + l.length);
    // The extra sample means that even a recipe without layers yields one silent sample.
    std::vector<float> out(
        static_cast<std::size_t>(end * static_cast<float>(recipe.sampleRate)) + 1, 0.0f);
    for (const Layer& l : recipe.layers)
        renderLayer(l, recipe.sampleRate, out);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    // Silence is left alone, as dividing by its peak would give NaN. Quiet mixes are raised too: a
    // peak of 0.45 with gain 0.9 doubles every sample.
    if (peak > 0) {
        for (float& s : out)
            s *= recipe.gain / peak;
    }
    return out;
}

namespace {

// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
  public:
    // The size must cover everything written later, because the put methods don't check bounds or
    // grow the buffer.
    explicit ByteWriter(std::size_t size) : bytes_(size, 0) {}

    void put16(std::uint16_t v) {
        bytes_[at_++] = static_cast<std::uint8_t>(v & 0xff);
        bytes_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    void put32(std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v & 0xffff));
        put16(static_cast<std::uint16_t>(v >> 16));
    }
    void putTag(const char* tag) {
        for (int i = 0; i < 4; ++i)
            bytes_[at_++] = static_cast<std::uint8_t>(tag[i]);
    }
    // Moves the buffer out, so it has to be the last call.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    ByteWriter w(44 + dataBytes);
    w.putTag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes.
    w.put32(36 + dataBytes);
    w.putTag("WAVE");
    w.putTag("fmt ");
    w.put32(16);
    w.put16(1);  // PCM
    w.put16(1);  // mono
    w.put32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, two for each mono sample.
    w.put32(static_cast<std::uint32_t>(sampleRate * 2));
    w.put16(2);
    w.put16(16);
    w.putTag("data");
    w.put32(dataBytes);
    for (float s : samples) {
        // A gain above 1 can push samples past full scale, where the 16-bit conversion would wrap
        // round.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        w.put16(
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return w.take();
}

// A failed open shows in the result as well, since the stream stays in its failed state through
// the write.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace synth
