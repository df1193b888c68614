#include "art/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Multiplier per sample that decays by 60 dB over `seconds`.
float DecayPerSample(double seconds) { return static_cast<float>(std::exp(-6.907755 / (std::max(seconds, 1e-4) * kRate))); }
}  // namespace

const float* SineTable() {
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (int i = 0; i <= 4096; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / 4096.0));
        return t;
    }();
    return table.data();
}

Reverb::Reverb(float size, float damp) : feedback_(size), damp_(damp) {
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int allLen[2] = {556, 441};
    for (int i = 0; i < 4; ++i) combs_[i].buf.assign(combLen[i], 0.f);
    for (int i = 0; i < 2; ++i) alls_[i].buf.assign(allLen[i], 0.f);
}

float Reverb::Process(float x) {
    float out = 0;
    for (auto& c : combs_) {
        const float y = c.buf[c.pos];
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = x + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
    }
    out *= 0.25f;
    for (auto& a : alls_) {
        const float b = a.buf[a.pos];
        const float y = b - out;
        a.buf[a.pos] = out + b * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        out = y;
    }
    return out;
}

Buffer ReverbOf(const Buffer& in, float size, float damp, bool loop) {
    Reverb r(size, damp);
    Buffer out(in.size());
    if (loop) {
        // Run the end of the loop through first: the start then hears the tail it follows in playback.
        const size_t warm = std::min(in.size(), static_cast<size_t>(3 * kRate));
        for (size_t i = in.size() - warm; i < in.size(); ++i) r.Process(in[i]);
    }
    for (size_t i = 0; i < in.size(); ++i) out[i] = r.Process(in[i]);
    return out;
}

void MixInto(Buffer& out, const Buffer& note, long start, float gain, bool wrap) {
    const long n = static_cast<long>(out.size());
    if (n == 0) return;
    if (wrap) {
        long idx = ((start % n) + n) % n;
        for (float v : note) {
            out[idx] += v * gain;
            if (++idx == n) idx = 0;
        }
    } else {
        for (long i = std::max(0L, -start); i < static_cast<long>(note.size()) && start + i < n; ++i)
            out[start + i] += note[i] * gain;
    }
}

void Normalize(Buffer& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

void FadeEdges(Buffer& s, double inSeconds, double outSeconds) {
    const size_t n = s.size();
    const size_t fin = std::min(n, static_cast<size_t>(Samples(inSeconds)));
    const size_t fout = std::min(n, static_cast<size_t>(Samples(outSeconds)));
    for (size_t i = 0; i < fin; ++i) s[i] *= static_cast<float>(i) / fin;
    for (size_t i = 0; i < fout; ++i) {
        const double t = static_cast<double>(i + 1) / fout;  // reaches exactly zero on the last sample
        s[n - fout + i] *= static_cast<float>(0.5 + 0.5 * std::cos(t * 3.14159265358979));
    }
}

Buffer Pluck(double hz, double seconds, float brightness, uint32_t seed) {
    const int n = Samples(seconds);
    Buffer out(n);
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    Noise noise(seed);
    OnePole lp(300 + brightness * 7000);
    float mean = 0;
    for (float& v : line) mean += (v = lp.Lp(noise.Next()));
    mean /= period;
    for (float& v : line) v -= mean;
    // Loss per round trip chosen so the string rings for about the note's length.
    const float rho = static_cast<float>(std::pow(0.001, 1.0 / (hz * std::max(0.25, seconds * 0.9))));
    const float s = 0.5f - 0.35f * brightness;
    int idx = 0;
    for (int i = 0; i < n; ++i) {
        const int next = idx + 1 == period ? 0 : idx + 1;
        const float cur = line[idx];
        line[idx] = rho * ((1 - s) * cur + s * line[next]);
        out[i] = cur;
        idx = next;
    }
    FadeEdges(out, 0.002, std::min(0.05, seconds * 0.3));
    return out;
}

Buffer Bell(double hz, double seconds, float ratio, float index, double decaySeconds) {
    const int n = Samples(seconds);
    Buffer out(n);
    const uint32_t cs = PhaseStep(hz), ms = PhaseStep(hz * ratio);
    uint32_t cp = 0, mp = 0;
    float env = 1, menv = index;
    const float ed = DecayPerSample(decaySeconds), md = DecayPerSample(decaySeconds * 0.25);
    for (int i = 0; i < n; ++i) {
        out[i] = SinPhase(cp + PhaseOffset(menv * SinPhase(mp))) * env;
        cp += cs;
        mp += ms;
        env *= ed;
        menv *= md;
    }
    FadeEdges(out, 0.003, std::min(0.06, seconds * 0.3));
    return out;
}

Buffer Marimba(double hz, double seconds) {
    const int n = Samples(seconds);
    Buffer out(n);
    const uint32_t s1 = PhaseStep(hz), s2 = PhaseStep(hz * 3.93), s3 = PhaseStep(hz * 9.8);
    uint32_t p1 = 0, p2 = 0, p3 = 0;
    float e1 = 1, e2 = 0.28f, e3 = 0.08f;
    const float d1 = DecayPerSample(std::min(1.2, 500.0 / hz)), d2 = DecayPerSample(0.16), d3 = DecayPerSample(0.05);
    Noise noise(static_cast<uint32_t>(hz * 13));
    OnePole lp(2500);
    const int knock = Samples(0.004);
    for (int i = 0; i < n; ++i) {
        float v = SinPhase(p1) * e1 + SinPhase(p2) * e2 + SinPhase(p3) * e3;
        if (i < knock) v += lp.Lp(noise.Next()) * 0.3f * (1.f - static_cast<float>(i) / knock);
        out[i] = v;
        p1 += s1;
        p2 += s2;
        p3 += s3;
        e1 *= d1;
        e2 *= d2;
        e3 *= d3;
    }
    FadeEdges(out, 0.001, std::min(0.05, seconds * 0.3));
    return out;
}

Buffer Pad(const std::vector<double>& hz, double seconds, double attack, double release, double cutoff) {
    const int hold = Samples(seconds), rel = Samples(release), n = hold + rel;
    Buffer out(n);
    struct Voice {
        uint32_t a = 0, b = 0, c = 0, sa, sb, sc;
    };
    std::vector<Voice> voices;
    uint32_t seed = 12345;
    for (double f : hz) {
        Voice v;
        v.sa = PhaseStep(f * 1.0035);
        v.sb = PhaseStep(f * 0.9965);
        v.sc = PhaseStep(f);
        // Spread the start phases so chords do not begin with a spike.
        v.a = seed * 2654435761u;
        v.b = seed * 40503u + 77777u;
        seed += 7919;
        voices.push_back(v);
    }
    OnePole lp1(cutoff), lp2(cutoff * 1.3);
    const float att = static_cast<float>(Samples(attack));
    const float norm = 0.5f / std::max<size_t>(1, voices.size());
    for (int i = 0; i < n; ++i) {
        float v = 0;
        for (auto& vo : voices) {
            v += static_cast<float>(static_cast<int32_t>(vo.a)) * (1.f / 2147483648.f);
            v += static_cast<float>(static_cast<int32_t>(vo.b)) * (1.f / 2147483648.f);
            v += SinPhase(vo.c) * 1.2f;
            vo.a += vo.sa;
            vo.b += vo.sb;
            vo.c += vo.sc;
        }
        float env = 1;
        if (i < att) env = i / att;
        if (i >= hold) {
            const float t = static_cast<float>(i - hold) / rel;
            env = (1 - t) * (1 - t);
        }
        out[i] = lp2.Lp(lp1.Lp(v * norm)) * env;
    }
    return out;
}

Buffer Bass(double hz, double seconds) {
    const int n = Samples(seconds);
    Buffer out(n);
    const uint32_t s1 = PhaseStep(hz), s2 = PhaseStep(hz * 2);
    uint32_t p1 = 0, p2 = 0;
    float env = 1;
    const float d = DecayPerSample(seconds * 2.5);
    for (int i = 0; i < n; ++i) {
        float v = SinPhase(p1) + 0.22f * SinPhase(p2);
        v = v - v * v * v * 0.12f;
        out[i] = v * env;
        p1 += s1;
        p2 += s2;
        env *= d;
    }
    FadeEdges(out, 0.006, std::min(0.06, seconds * 0.3));
    return out;
}

Buffer Brass(double hz, double seconds) {
    const int n = Samples(seconds);
    Buffer out(n);
    uint32_t a = 0, b = 0x40000000u;
    const uint32_t sa = PhaseStep(hz * 1.003), sb = PhaseStep(hz * 0.997);
    Svf filter(500, 0.9);
    const int att = Samples(0.035), dec = Samples(0.2);
    for (int i = 0; i < n; ++i) {
        float env;
        if (i < att) env = static_cast<float>(i) / att;
        else if (i < att + dec) env = 1.f - 0.25f * (i - att) / dec;
        else env = 0.75f;
        if ((i & 31) == 0) filter.Set(350 + 2600 * env * env, 0.9);
        const float v = (static_cast<float>(static_cast<int32_t>(a)) + static_cast<float>(static_cast<int32_t>(b))) *
                        (0.5f / 2147483648.f);
        filter.Process(v);
        out[i] = filter.lp * env;
        a += sa;
        b += sb;
    }
    FadeEdges(out, 0.0, std::min(0.12, seconds * 0.35));
    return out;
}

Buffer Kick(float soft) {
    const int n = Samples(0.32);
    Buffer out(n);
    double phase = 0;
    Noise noise(99);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 46 + 95 * std::exp(-t / 0.03);
        phase += f / kRate;
        float v = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.09));
        if (i < 90) v += noise.Next() * 0.15f * (1 - soft) * (1 - i / 90.f);
        out[i] = v;
    }
    FadeEdges(out, 0.001, 0.03);
    return out;
}

Buffer Shaker(double seconds, uint32_t seed) {
    const int n = Samples(seconds);
    Buffer out(n);
    Noise noise(seed);
    Svf bp(7000, 1.1);
    const int att = Samples(0.006);
    const float d = DecayPerSample(seconds);
    float env = 1;
    for (int i = 0; i < n; ++i) {
        bp.Process(noise.Next());
        const float a = i < att ? static_cast<float>(i) / att : 1.f;
        out[i] = bp.bp * env * a;
        if (i >= att) env *= d;
    }
    FadeEdges(out, 0, 0.01);
    return out;
}

Buffer Knock(double hz, double decaySeconds, uint32_t seed) {
    const int n = Samples(decaySeconds * 1.6 + 0.01);
    Buffer out(n);
    Noise noise(seed);
    Svf body(hz, 6);
    Svf click(hz * 2.7, 2);
    const uint32_t step = PhaseStep(hz * 0.98);
    uint32_t ph = 0;
    float env = 1;
    const float d = DecayPerSample(decaySeconds);
    const int burst = Samples(0.003);
    for (int i = 0; i < n; ++i) {
        const float x = i < burst ? noise.Next() * (1.f - static_cast<float>(i) / burst) : 0.f;
        body.Process(x * 8);
        click.Process(x);
        out[i] = body.bp * 0.6f + click.bp * 0.5f + SinPhase(ph) * env * 0.5f;
        ph += step;
        env *= d;
    }
    FadeEdges(out, 0, std::min(0.02, decaySeconds * 0.5));
    return out;
}

}  // namespace art::synth
