/*
 * Renders notes and drum hits into mono float buffers and supplies the steps that combine them:
 * mixing at an offset, reverb, peak scaling and edge fades. Several voices advance 32-bit phases
 * that wrap once per cycle and multiply in envelopes that shrink by a fixed factor per sample.
 * Except for Pad, which shapes its own ends, the voices finish in FadeEdges. Only the read-only
 * sine table outlives a call, and noise seeds are fixed or derived from the arguments, so equal
 * arguments give equal samples.
 */
#include "art/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Multiplier per sample that decays by 60 dB over `seconds`.
float DecayPerSample(double seconds) {
    // The constant is ln 1000, so this factor raised to seconds * kRate is 0.001; one second gives
    // about 0.999843. The lower bound keeps a zero time from dividing by zero.
    return static_cast<float>(std::exp(-6.907755 / (std::max(seconds, 1e-4) * kRate)));
}
}  // namespace

const float* SineTable() {
    // Built on the first call, then shared. The extra entry closes the cycle, so SinPhase can read
    // t[i + 1] even at i = 4095.
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (int i = 0; i <= 4096; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / 4096.0));
        return t;
    }();
    return table.data();
}

// Averages `io` down into `low`, runs the delay network over that, then interpolates the result
// back up and adds it to the dry signal. `size` is the comb feedback and has to stay below 1 for
// the tail to die away; a `damp` nearer 1 gives a darker tail.
void AddReverb(Buffer& io, float mix, float size, float damp, bool loop) {
    // Runs at a quarter of the sample rate: a soft, damped room has little above 5 kHz, and the reverb is
    // the most expensive part of the music.
    constexpr int kDown = 4;
    // Delay lengths in samples at 11025 Hz, so 279 is about 25 ms. The six lines lie back to back
    // in `mem`.
    constexpr int kC0 = 279, kC1 = 297, kC2 = 319, kC3 = 339, kA0 = 139, kA1 = 110;
    std::vector<float> mem(kC0 + kC1 + kC2 + kC3 + kA0 + kA1, 0.f);
    float* const base = mem.data();
    int P0 = 0, P1 = 0, P2 = 0, P3 = 0, Q0 = 0, Q1 = 0;
    float S0 = 0, S1 = 0, S2 = 0, S3 = 0;
    auto run = [&](const float* x, float* y, size_t n) {
        // Local copies: through the captured references the compiler would have to assume that every
        // store into the delay lines may change the state, and reload it each sample.
        int p0 = P0, p1 = P1, p2 = P2, p3 = P3, q0 = Q0, q1 = Q1;
        float s0 = S0, s1 = S1, s2 = S2, s3 = S3;
        // Damping per sample at the lower rate: the same tone as `damp` at the full rate.
        const float fb = size, d = std::pow(damp, static_cast<float>(kDown)), nd = 1 - d;
        float* const c0 = base;
        float* const c1 = c0 + kC0;
        float* const c2 = c1 + kC1;
        float* const c3 = c2 + kC2;
        float* const a0 = c3 + kC3;
        float* const a1 = a0 + kA0;
        for (size_t i = 0; i < n; ++i) {
            const float v = x[i];
            const float y0 = c0[p0], y1 = c1[p1], y2 = c2[p2], y3 = c3[p3];
            s0 = y0 * nd + s0 * d;
            s1 = y1 * nd + s1 * d;
            s2 = y2 * nd + s2 * d;
            s3 = y3 * nd + s3 * d;
            c0[p0] = v + s0 * fb;
            c1[p1] = v + s1 * fb;
            c2[p2] = v + s2 * fb;
            c3[p3] = v + s3 * fb;
            p0 = p0 + 1 == kC0 ? 0 : p0 + 1;
            p1 = p1 + 1 == kC1 ? 0 : p1 + 1;
            p2 = p2 + 1 == kC2 ? 0 : p2 + 1;
            p3 = p3 + 1 == kC3 ? 0 : p3 + 1;
            float out = (y0 + y1 + y2 + y3) * 0.25f;
            const float b0 = a0[q0];
            a0[q0] = out + b0 * 0.5f;
            out = b0 - out;
            q0 = q0 + 1 == kA0 ? 0 : q0 + 1;
            const float b1 = a1[q1];
            a1[q1] = out + b1 * 0.5f;
            out = b1 - out;
            q1 = q1 + 1 == kA1 ? 0 : q1 + 1;
            if (y) y[i] = out;
        }
        // Without this write-back the main pass would start from zeroed positions and filters
        // while the delay lines still hold the warm-up.
        P0 = p0, P1 = p1, P2 = p2, P3 = p3, Q0 = q0, Q1 = q1;
        S0 = s0, S1 = s1, S2 = s2, S3 = s3;
    };
    const size_t n = io.size(), h = (n + kDown - 1) / kDown;
    if (n == 0) return;
    // The send is high-passed so bass and kick do not muddy the room.
    Buffer low(h);
    OnePole hp(400.0 * kDown);  // 400 Hz at the lower rate
    for (size_t i = 0; i < h; ++i) {
        float sum = 0;
        // The last block may be short: with n = 10, h is 3 and the third block reads samples 8, 9,
        // 9, 9.
        for (int j = 0; j < kDown; ++j) sum += io[std::min(n - 1, i * kDown + j)];
        low[i] = hp.Hp(sum * (1.f / kDown));
    }
    if (loop) {
        // Run the end of the loop through first: the start then hears the tail it follows in playback.
        const size_t warm = std::min(h, static_cast<size_t>(kRate * 3 / (2 * kDown)));
        // At most 1.5 seconds; a shorter loop goes through once in full. The null output drops the
        // samples, leaving only the filled delay lines and filter states.
        run(low.data() + h - warm, nullptr, warm);
    }
    run(low.data(), low.data(), h);  // in place: each input is read before its output is written
    for (size_t i = 0; i < h; ++i) {
        // A straight line from this low-rate value to the next. The last one leads to the first
        // value of a loop, or else to silence.
        const float a = low[i] * mix, b = (i + 1 < h ? low[i + 1] : (loop ? low[0] : 0.f)) * mix;
        for (int j = 0; j < kDown && i * kDown + j < n; ++j)
            io[i * kDown + j] += a + (b - a) * (j * (1.f / kDown));
    }
}

// `send`, when given, has to be at least as long as `out`, because both are written at the same
// positions.
void MixInto(Buffer& out, const Buffer& note, long start, float gain, bool wrap, Buffer* send,
             float sendGain) {
    const long n = static_cast<long>(out.size());
    if (n == 0) return;
    // Contiguous runs keep the inner loop simple enough to vectorize.
    auto run = [&](long dst, long src, long count) {
        float* o = out.data() + dst;
        const float* v = note.data() + src;
        if (send) {
            float* s = send->data() + dst;
            const float g = gain * sendGain;
            for (long i = 0; i < count; ++i) {
                o[i] += v[i] * gain;
                s[i] += v[i] * g;
            }
        } else {
            for (long i = 0; i < count; ++i) o[i] += v[i] * gain;
        }
    };
    const long len = static_cast<long>(note.size());
    if (wrap) {
        // A C++ remainder keeps the sign of the dividend, hence the second step: with n = 10, a
        // start of -3 becomes 7.
        long dst = ((start % n) + n) % n;
        // A note longer than the buffer goes round several times: 15 samples from position 7 of 10
        // are split into runs of 3, 10 and 2.
        for (long src = 0; src < len;) {
            const long count = std::min(len - src, n - dst);
            run(dst, src, count);
            src += count;
            dst = 0;
        }
    } else {
        // A start of -3 skips three note samples and writes from 0. A start at or past the end
        // leaves `to` no greater than `from`, so nothing is written.
        const long from = std::max(0L, -start), to = std::min(len, n - start);
        if (to > from) run(start + from, from, to - from);
    }
}

// Raises quiet buffers as well as lowering loud ones. Silent or empty input stays as it is, since
// there is no peak to divide by.
void Normalize(Buffer& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

// Linear rise, raised-cosine fall. Each fade is cut to the buffer's length, and where they overlap
// both gains apply. A fade of zero samples skips its loop and so its division.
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

// One period of filtered noise circulates in `line`. Each trip round scales it and blends
// neighbouring samples, so the highs die first and a string-like tone remains.
Buffer Pluck(double hz, double seconds, float brightness, uint32_t seed) {
    const int n = Samples(seconds);
    Buffer out(n);
    // The period is a whole number of samples: 440 Hz needs 100.2 and gets 100. The minimum of two
    // gives the blend a neighbour to read.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    Noise noise(seed);
    OnePole lp(300 + brightness * 7000);
    float mean = 0;
    for (float& v : line) mean += (v = lp.Lp(noise.Next()));
    // The blend weights sum to 1, so a constant offset would fade only through `rho` and linger
    // under the tone.
    mean /= period;
    for (float& v : line) v -= mean;
    // Loss per round trip chosen so the string rings for about the note's length.
    const float rho = static_cast<float>(std::pow(0.001, 1.0 / (hz * std::max(0.25, seconds * 0.9))));
    // Brightness 0 gives an equal average, which dulls fastest; brightness 1 gives 0.15 and keeps
    // more of the highs.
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
    // The modulation dies in a quarter of the tone's decay, so the strike is rich in overtones and
    // the ring settles towards a plain sine.
    const float ed = DecayPerSample(decaySeconds), md = DecayPerSample(decaySeconds * 0.25);
    for (int i = 0; i < n; ++i) {
        // A negative offset wraps modulo 2^32 and still lands at the right place in the cycle.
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
    // Higher notes ring shorter: 1000 Hz gets 0.5 seconds, while notes below about 417 Hz are
    // capped at 1.2.
    const float d1 = DecayPerSample(std::min(1.2, 500.0 / hz)), d2 = DecayPerSample(0.16),
                d3 = DecayPerSample(0.05);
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
    // The release is added after `seconds`, so the buffer outlasts the nominal note length.
    const int hold = Samples(seconds), rel = Samples(release), n = hold + rel;
    Buffer out(n, 0.f);
    // Each note plays a single-cycle table holding a saw already shaped by a gentle two-pole low-pass
    // (plus extra fundamental): the timbre of a filtered saw pad without a filter running per sample.
    constexpr int kTable = 1024;
    std::vector<float> table(kTable + 1);
    // Each note adds two oscillators, hence the half. The minimum of 1 covers an empty chord,
    // which comes out silent.
    const float norm = 0.5f / std::max<size_t>(1, hz.size());
    uint32_t seed = 12345;
    for (double f : hz) {
        std::fill(table.begin(), table.end(), 0.f);
        const int harmonics = std::max(1, static_cast<int>(6000.0 / f));
        for (int k = 1; k <= harmonics; ++k) {
            // The roll-off is one half at the cutoff. With f = 200 and cutoff = 800, harmonic 4
            // has shape 0.5 and amplitude 0.08.
            const double shape = 1.0 / (1.0 + (k * f / cutoff) * (k * f / cutoff));
            const float amp = static_cast<float>((k == 1 ? 1.6 : 1.0) * 0.64 * shape / k);
            // Amplitudes only fall as k rises, so the remaining harmonics would be quieter still.
            if (amp < 1e-4f) break;
            const uint32_t step = static_cast<uint32_t>(k) * (1u << 22);  // k cycles over the table
            uint32_t ph = 0;
            for (int i = 0; i < kTable; ++i, ph += step) table[i] += amp * SinPhase(ph);
        }
        // Guard entry for the interpolation below, which reads t[ia + 1] at ia = 1023.
        table[kTable] = table[0];
        // Detuned 0.35 percent each way: 200 Hz becomes 200.7 and 199.3, which beat 1.4 times a
        // second.
        const uint32_t sa = PhaseStep(f * 1.0035), sb = PhaseStep(f * 0.9965);
        uint32_t a = seed * 2654435761u, b = seed * 40503u + 77777u;  // spread start phases: no spike
        seed += 7919;
        const float* t = table.data();
        for (int i = 0; i < n; ++i) {
            // The top 10 bits pick one of the 1024 entries; the low 22 are the fraction towards
            // the next.
            const uint32_t ia = a >> 22, ib = b >> 22;
            const float fa = static_cast<float>(a & 0x3FFFFFu) * (1.f / 4194304.f);
            const float fb = static_cast<float>(b & 0x3FFFFFu) * (1.f / 4194304.f);
            out[i] += (t[ia] + (t[ia + 1] - t[ia]) * fa + t[ib] + (t[ib + 1] - t[ib]) * fb) * norm;
            a += sa;
            b += sb;
        }
    }
    const int att = std::max(1, Samples(attack));
    const float attStep = 1.f / att, relStep = 1.f / std::max(1, rel);
    for (int i = 0; i < att && i < n; ++i) out[i] *= i * attStep;
    for (int i = hold; i < n; ++i) {
        const float t = (i - hold) * relStep;
        // Squared fall: full level at `hold`, a quarter halfway through the release.
        out[i] *= (1 - t) * (1 - t);
    }
    return out;
}

Buffer Bass(double hz, double seconds) {
    const int n = Samples(seconds);
    Buffer out(n);
    const uint32_t s1 = PhaseStep(hz), s2 = PhaseStep(hz * 2);
    uint32_t p1 = 0, p2 = 0;
    float env = 1;
    // 60 dB over 2.5 note lengths leaves the level about 24 dB down at the note's end.
    const float d = DecayPerSample(seconds * 2.5);
    for (int i = 0; i < n; ++i) {
        float v = SinPhase(p1) + 0.22f * SinPhase(p2);
        // Soft saturation: 1 becomes 0.88. The input stays within 1.22, where the curve still
        // rises, so peaks are rounded and not folded back.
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
        if (i < att)
            env = static_cast<float>(i) / att;
        else if (i < att + dec)
            env = 1.f - 0.25f * (i - att) / dec;
        else
            env = 0.75f;
        // The cutoff runs from 350 Hz to 2950 at the peak and about 1812 when held. It is
        // refreshed every 32 samples because Set computes a tangent.
        if ((i & 31) == 0) filter.Set(350 + 2600 * env * env, 0.9);
        // Read as a signed number, a wrapping phase is already a saw; the scale gives each of the
        // two half the range.
        const float v =
            (static_cast<float>(static_cast<int32_t>(a)) + static_cast<float>(static_cast<int32_t>(b))) *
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
        // The frequency falls from 141 Hz towards 46, so phase is summed step by step to keep the
        // sweep continuous.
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
        // The decay waits for the attack to end, so the two ramps do not overlap.
        if (i >= att) env *= d;
    }
    FadeEdges(out, 0, 0.01);
    return out;
}

Buffer Knock(double hz, double decaySeconds, uint32_t seed) {
    const int n = Samples(decaySeconds * 1.6 + 0.01);
    Buffer out(n);
    Noise noise(seed);
    // Both filters are struck by a 3 ms noise burst and ring on after it, so they must be
    // processed with zero input to the end.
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
