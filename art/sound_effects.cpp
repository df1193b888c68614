// Short effects for both games. Each one is a small score of synth voices, a touch of room, and then a
// fade and normalization so they all sit at the same level in the mixer.

#include <cmath>

#include "art/sound_recipes.h"

namespace art::sounds {

using namespace synth;

namespace {

// Builds short sound effects as sample buffers. Each recipe function allocates a fixed length of
// silence, lays voices and filtered noise into it at set times, and returns it through Finish,
// which sets the final level. Gains inside a recipe therefore only matter relative to one another.
// The recipes share no mutable state and seed their noise with constants. AddEffects registers
// them by name without running them; the clip made by SoundLibrary receives the function and calls
// for the samples later.
constexpr double kTwoPi = 6.283185307179586;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.f); }

void At(Buffer& out, const Buffer& voice, double seconds, float gain) {
    MixInto(out, voice, Samples(seconds), gain, false);
}

// Room, edges and level: the common finish of every effect. `drive` > 0 rounds off the peaks of clicky
// sounds first, so that at the common peak level they are not much quieter than the others.
Buffer Finish(Buffer dry, float reverbMix, double fadeOut = 0.02, float drive = 0) {
    // Reverb comes first so that its tail is also shaped by the saturation and the closing fade.
    if (reverbMix > 0) AddReverb(dry, reverbMix, 0.78f, 0.35f, false);
    if (drive > 0) {
        // Bring the peak to 1 first, so `drive` bends the curve equally however loudly the voices
        // summed.
        Normalize(dry, 1.f);
        // Scales the curve so that 1 still maps to 1 while quieter samples rise: with drive 2.5,
        // an input of 0.5 comes out near 0.86. A drive of 0 would divide by zero here, hence the
        // guard above.
        const float k = 1.f / std::tanh(drive);
        for (float& v : dry) v = std::tanh(drive * v) * k;
    }
    // Fade before the last normalization: many effects peak right at their start, and fading
    // afterwards could pull that peak below the common level.
    FadeEdges(dry, 0.001, fadeOut);
    Normalize(dry, kPeak);
    return dry;
}

// A sine whose pitch follows `hz(t)` and whose level follows `amp(t)`.
template <class Hz, class Amp>
Buffer Sweep(double seconds, Hz hz, Amp amp, float second = 0) {
    Buffer out = Silence(seconds);
    // Accumulating phase, rather than evaluating sin(hz * t), lets the pitch bend without jumps.
    // Unsigned wrap-around is simply the start of the next cycle.
    uint32_t p = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Doubling the phase wraps as well and gives the octave above; `second` is its level
        // relative to the fundamental.
        out[i] = static_cast<float>((SinPhase(p) + second * SinPhase(p * 2)) * amp(t));
        p += PhaseStep(hz(t));
    }
    return out;
}

Buffer DiceRoll() {
    Buffer out = Silence(0.62);
    Noise rng(4242);
    // Two dice tumbling: clicks that come quicker, then settle.
    double t = 0.0;
    int k = 0;
    while (t < 0.5) {
        // A random 0.55 to 1 times a slow decay: up to 1 at the start, between 0.33 and 0.6 near t
        // = 0.5.
        const float amp = (0.55f + 0.45f * rng.Uniform(0, 1)) * static_cast<float>(1.0 - t * 0.8);
        At(out, Knock(rng.Uniform(1200, 2300), 0.012 + 0.014 * rng.Uniform(0, 1), 77 + k), t, amp);
        // A lower, quieter partner 6 to 16 ms later stands for the second die.
        At(out, Knock(rng.Uniform(700, 1200), 0.02, 91 + k), t + 0.006 + 0.01 * rng.Uniform(0, 1),
           amp * 0.45f);
        // The gap is 28 to 68 ms plus 5% of the elapsed time, so at t = 0.4 it has grown to 48 to
        // 88 ms.
        t += 0.028 + 0.04 * rng.Uniform(0, 1) + t * 0.05;
        ++k;
    }
    // The loop's last knock can start no later than about 0.516 s, so this one always lands last.
    At(out, Knock(900, 0.05, 5), 0.52, 0.8f);
    // The faint scrape of the dice on the table under the clicks.
    Noise noise(8);
    Svf bp(2500, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        const double s = static_cast<double>(i) / kRate;
        bp.Process(noise.Next());
        // Without the clamp the gain would turn negative after 0.55 s and the scrape would swell
        // again until the buffer ends.
        out[i] += bp.bp * 0.06f * static_cast<float>(std::max(0.0, 1.0 - s / 0.55));
    }
    return Finish(out, 0.12f, 0.02, 2.5f);
}

// Root, fifth and octave enter 70 ms apart, each softer than the one before, so the upper notes
// colour the first bell.
Buffer SafeArea() {
    Buffer out = Silence(0.95);
    At(out, Bell(MidiHz(84), 0.9, 2.0f, 1.3f, 0.7), 0, 0.8f);
    At(out, Bell(MidiHz(91), 0.85, 2.0f, 1.1f, 0.6), 0.07, 0.55f);
    At(out, Bell(MidiHz(96), 0.7, 3.0f, 0.6f, 0.4), 0.14, 0.2f);
    return Finish(out, 0.3f, 0.15);
}

Buffer GameStart() {
    Buffer out = Silence(1.1);
    const int run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        At(out, Brass(MidiHz(run[i]), 0.11), i * 0.09, 0.5f);
        At(out, Pluck(MidiHz(run[i] + 12), 0.3, 0.5f, 3 + i), i * 0.09, 0.35f);
    }
    for (int n : {72, 76, 79, 84}) At(out, Brass(MidiHz(n), 0.62), 0.3, 0.32f);
    At(out, Bass(MidiHz(48), 0.6), 0.3, 0.5f);
    At(out, Bell(MidiHz(88), 0.7, 2.0f, 1.0f, 0.5), 0.3, 0.25f);
    At(out, Kick(0.8f), 0.3, 0.55f);
    At(out, Shaker(0.5, 12), 0.3, 0.08f);
    return Finish(out, 0.25f, 0.2);
}

Buffer KillSound() {
    Buffer out = Silence(0.55);
    At(out, Knock(520, 0.05, 17), 0, 0.7f);
    // The pitch wobbles 11 times a second around a centre sliding from 250 Hz to about 212 Hz, and
    // the wobble, at first up to 28%, dies out. The level ramps up over 10 ms to avoid a click.
    Buffer boing = Sweep(
        0.5,
        [](double t) {
            return 250 * (1 + 0.28 * std::exp(-t * 5) * std::sin(kTwoPi * 11 * t)) * (1 - 0.3 * t);
        },
        [](double t) { return std::exp(-t * 5.5) * std::min(1.0, t / 0.01); }, 0.3f);
    At(out, boing, 0.02, 0.8f);
    return Finish(out, 0.12f, 0.08);
}

// A blip falling quickly from 1400 Hz towards 900 Hz; the level is down to about 1% when the
// buffer ends.
Buffer TapSound() {
    Buffer out = Silence(0.08);
    At(out,
       Sweep(
           0.08, [](double t) { return 900 + 500 * std::exp(-t / 0.012); },
           [](double t) { return std::exp(-t / 0.018); }),
       0, 0.8f);
    At(out, Shaker(0.012, 4), 0, 0.15f);
    return Finish(out, 0.0f, 0.02);
}

Buffer PlayerMove() {
    Buffer out = Silence(0.12);
    At(out, Knock(380, 0.035, 21), 0, 0.8f);
    At(out, Knock(760, 0.014, 22), 0, 0.25f);
    At(out,
       Sweep(
           0.1, [](double t) { return 140 + 60 * std::exp(-t / 0.01); },
           [](double t) { return std::exp(-t / 0.025); }),
       0, 0.5f);
    // Keep it soft: it repeats for every step of a walking token.
    OnePole lp(2800);
    // Filtering the finished mix dulls knocks and thump together; Finish then restores the level
    // this costs.
    for (float& v : out) v = lp.Lp(v);
    return Finish(out, 0.05f, 0.03);
}

Buffer PlayerWin() {
    Buffer out = Silence(1.35);
    const int run[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) {
        At(out, Pluck(MidiHz(run[i]), 0.5, 0.55f, 30 + i), i * 0.08, 0.45f);
        At(out, Bell(MidiHz(run[i]), 0.4, 2.0f, 0.8f, 0.3), i * 0.08, 0.3f);
    }
    for (int n : {84, 88, 91}) At(out, Bell(MidiHz(n), 0.95, 2.0f, 1.0f, 0.8), 0.36, 0.28f);
    At(out, Marimba(MidiHz(60), 0.8), 0.36, 0.45f);
    At(out, Marimba(MidiHz(48), 0.8), 0.36, 0.35f);
    Noise rng(3);
    // Notes 96, 98 and 100 are played twice over. The jitter stays below 30 ms against a 100 ms
    // step, so their order holds.
    for (int i = 0; i < 6; ++i)
        At(out, Bell(MidiHz(96 + 2 * (i % 3)), 0.25, 4.0f, 0.5f, 0.18), 0.4 + i * 0.1 + rng.Uniform(0, 0.03),
           0.1f);
    return Finish(out, 0.3f, 0.25);
}

// Three short repeated notes lead to a held chord at 0.3 s; its top note follows 80 ms later, so
// the chord opens upwards.
Buffer GameOver() {
    Buffer out = Silence(1.6);
    for (int i = 0; i < 3; ++i) At(out, Brass(MidiHz(67), 0.075), i * 0.09, 0.45f);
    for (int n : {72, 76, 79}) At(out, Brass(MidiHz(n), 1.1), 0.3, 0.33f);
    At(out, Brass(MidiHz(84), 1.0), 0.38, 0.22f);
    At(out, Bass(MidiHz(48), 1.0), 0.3, 0.6f);
    At(out, Kick(0.7f), 0.3, 0.6f);
    At(out, Kick(0.9f), 0.0, 0.25f);
    At(out, Bell(MidiHz(88), 1.0, 2.0f, 1.2f, 0.9), 0.3, 0.22f);
    At(out, Bell(MidiHz(91), 1.0, 2.0f, 1.0f, 0.9), 0.34, 0.18f);
    At(out, Shaker(1.0, 9), 0.3, 0.12f);
    return Finish(out, 0.3f, 0.3);
}

Buffer TokenInHouse() {
    Buffer out = Silence(0.9);
    // A pentatonic climb at 50 ms per note, with gain growing from 0.25 to 0.6 towards the bell at
    // 0.4 s.
    const int run[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 8; ++i)
        At(out, Bell(MidiHz(run[i]), 0.4, 4.0f, 0.9f, 0.3), i * 0.05, 0.25f + 0.05f * i);
    At(out, Bell(MidiHz(96), 0.5, 2.0f, 0.8f, 0.45), 0.4, 0.4f);
    // Shimmer: bright noise swelling with the rise.
    Noise noise(12);
    Svf bp(6000, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        bp.Process(noise.Next());
        // Both branches give 1 at 0.4 s, so the swell peaks with the final bell and turns without
        // a step.
        const double env = t < 0.4 ? t / 0.4 : std::exp(-(t - 0.4) / 0.12);
        out[i] += bp.bp * static_cast<float>(0.12 * env);
    }
    return Finish(out, 0.35f, 0.2);
}

Buffer ButtonClick() {
    Buffer out = Silence(0.06);
    At(out, Knock(2200, 0.008, 5), 0, 0.8f);
    At(out,
       Sweep(
           0.03, [](double) { return 1250.0; }, [](double t) { return std::exp(-t / 0.006); }),
       0, 0.35f);
    return Finish(out, 0.0f, 0.02, 1.5f);
}

Buffer Draw() {
    Buffer out = Silence(0.26);
    Noise noise(31);
    Svf bp(1500, 1.2);
    // Must stay within the length of `out`, since the loop below indexes it directly.
    const int slide = Samples(0.16);
    for (int i = 0; i < slide; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The band centre climbs from 1500 to 4000 Hz, passing 2750 at 0.08 s. It is retuned every
        // 32 samples, which is fine enough for so slow a glide.
        if ((i & 31) == 0) bp.Set(1500 + 2500 * t / 0.16, 1.2);
        bp.Process(noise.Next());
        // Rises for 50 ms, then falls to zero just as the slide ends at 0.16 s; the snap at 0.15 s
        // covers that end.
        const double env = t < 0.05 ? t / 0.05 : std::max(0.0, 1 - (t - 0.05) / 0.11);
        out[i] += bp.bp * static_cast<float>(0.5 * env);
    }
    At(out, Knock(1700, 0.012, 8), 0.15, 0.7f);
    At(out, Shaker(0.02, 14), 0.15, 0.25f);
    return Finish(out, 0.05f, 0.03, 2.0f);
}

Buffer Error() {
    Buffer out = Silence(0.36);
    for (double start : {0.0, 0.17}) {
        const int n = Samples(0.14);
        uint32_t a = 0, b = 0;
        // The 6.5 Hz difference makes the two tones beat about once per 0.14 s pulse, which
        // roughens the buzz.
        const uint32_t sa = PhaseStep(110), sb = PhaseStep(116.5);
        // Declared inside the loop, so both pulses start from fresh filters and sound alike.
        OnePole lp1(650), lp2(800);
        Buffer buzz(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Read as signed, a phase climbs to the top, jumps to the bottom and climbs again: a
            // sawtooth starting at 0. The factor scales the sum of the two to -1..1.
            const float v =
                (static_cast<float>(static_cast<int32_t>(a)) + static_cast<float>(static_cast<int32_t>(b))) *
                (0.5f / 2147483648.f);
            // Each pulse dies away rather than holding: a nudge, not an alarm.
            buzz[i] = lp2.Lp(lp1.Lp(v)) * static_cast<float>(std::exp(-i / (0.07 * kRate)));
            a += sa;
            b += sb;
        }
        // The decay still leaves about 13% at the cut, and Finish only fades the ends of the whole
        // effect, so each pulse needs its own edges.
        FadeEdges(buzz, 0.008, 0.04);
        At(out, buzz, start, 1.0f);
    }
    return Finish(out, 0.08f, 0.02);
}

// A soft thump gliding from 560 Hz down towards 320 Hz, with a brief knock marking its start.
Buffer Press() {
    Buffer out = Silence(0.1);
    At(out,
       Sweep(
           0.1, [](double t) { return 320 + 240 * std::exp(-t / 0.02); },
           [](double t) { return std::exp(-t / 0.03); }),
       0, 0.8f);
    At(out, Knock(900, 0.01, 3), 0, 0.3f);
    return Finish(out, 0.04f, 0.03);
}

}  // namespace

// The names are the keys SoundLibrary looks up, so renaming one here breaks its callers. `false`
// is the loop flag that IsLoop reports.
void AddEffects(std::vector<SoundRecipe>& out) {
    out.push_back({"DiceRoll", false, DiceRoll});
    out.push_back({"SafeArea", false, SafeArea});
    out.push_back({"GameStart", false, GameStart});
    out.push_back({"KillSound", false, KillSound});
    out.push_back({"TapSound", false, TapSound});
    out.push_back({"PlayerMove", false, PlayerMove});
    out.push_back({"PlayerWin", false, PlayerWin});
    out.push_back({"GameOver", false, GameOver});
    out.push_back({"TokenInHouse", false, TokenInHouse});
    out.push_back({"ButtonClick", false, ButtonClick});
    out.push_back({"Draw", false, Draw});
    out.push_back({"Error", false, Error});
    out.push_back({"Press", false, Press});
}

}  // namespace art::sounds
