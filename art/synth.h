#pragma once
// Our little synthesizer: table oscillators, noise, filters, a small reverb and a handful of instrument
// voices. Every voice returns its samples at 44.1 kHz; the sound recipes mix them together.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art::synth {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Sine by table lookup with a 32-bit phase: cheap enough to run dozens of voices per sample.
const float* SineTable();  // 4096 + 1 entries
inline float SinPhase(uint32_t phase) {
    const float* t = SineTable();
    const uint32_t i = phase >> 20;
    const float f = static_cast<float>(phase & 0xFFFFFu) * (1.f / 1048576.f);
    return t[i] + (t[i + 1] - t[i]) * f;
}
inline uint32_t PhaseStep(double hz) {
    return static_cast<uint32_t>(static_cast<int64_t>(hz / kRate * 4294967296.0));
}
// Phase offset for a modulation depth given in radians.
inline uint32_t PhaseOffset(float radians) {
    return static_cast<uint32_t>(static_cast<int64_t>(radians * 683565275.6f));  // 2^32 / 2pi
}

class Noise {
public:
    explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(static_cast<int32_t>(s_)) * (1.f / 2147483648.f);
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t s_;
};

struct OnePole {
    float a = 1, z = 0;
    explicit OnePole(double hz = 1000) { Set(hz); }
    void Set(double hz) { a = static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979 * hz / kRate)); }
    float Lp(float x) { return z += a * (x - z); }
    float Hp(float x) { return x - Lp(x); }
};

// Trapezoidal state-variable filter: low, band and high pass from one state.
class Svf {
public:
    Svf(double hz = 1000, double q = 0.707) { Set(hz, q); }
    void Set(double hz, double q) {
        g_ = static_cast<float>(std::tan(3.14159265358979 * std::min(hz, kRate * 0.45) / kRate));
        k_ = static_cast<float>(1.0 / q);
        a1_ = 1.f / (1.f + g_ * (g_ + k_));
    }
    void Process(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * (ic1_ + g_ * v3);
        const float v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        lp = v2;
        bp = v1;
        hp = x - k_ * v1 - v2;
    }
    float lp = 0, bp = 0, hp = 0;

private:
    float g_ = 0, k_ = 1, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

// Adds `mix` of the signal through a small mono Schroeder reverb (four damped combs into two allpasses)
// back into it. With `loop`, the signal is treated as circular, so the tail of the end flows into the start
// and a looping clip stays seamless.
void AddReverb(Buffer& io, float mix, float size, float damp, bool loop);

// Adds `note` into `out` at `start`, scaled by `gain`; wraps around the end when `wrap`, else clips. With
// `send`, also adds it there scaled by gain * sendGain (a reverb send, say).
void MixInto(Buffer& out, const Buffer& note, long start, float gain, bool wrap, Buffer* send = nullptr,
             float sendGain = 0);
void Normalize(Buffer& s, float peak);
void FadeEdges(Buffer& s, double inSeconds, double outSeconds);

// ---- voices ----
// Plucked string (Karplus-Strong); brightness 0..1.
Buffer Pluck(double hz, double seconds, float brightness, uint32_t seed);
// FM bell: modulator at `ratio` times the carrier, index decaying faster than the tone.
Buffer Bell(double hz, double seconds, float ratio, float index, double decaySeconds);
// Mellow mallet tone with a short knock.
Buffer Marimba(double hz, double seconds);
// Soft detuned-saw pad for several notes at once, through a gentle low-pass.
Buffer Pad(const std::vector<double>& hz, double seconds, double attack, double release, double cutoff);
// Round bass: sine with a touch of second harmonic.
Buffer Bass(double hz, double seconds);
// Filtered saw "brass" with an opening filter, for fanfares.
Buffer Brass(double hz, double seconds);
Buffer Kick(float soft);
Buffer Shaker(double seconds, uint32_t seed);
// Short wooden knock at about `hz`.
Buffer Knock(double hz, double decaySeconds, uint32_t seed);

}  // namespace art::synth
