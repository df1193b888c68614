// Music: four gentle looping beds composed by a small pentatonic sequencer, and three short stingers.
// Loops are rendered into a circular buffer (tails wrap to the start) and their reverb is run as a loop
// too, so the last sample flows into the first.

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "art/sound_recipes.h"

namespace art::sounds {

using namespace synth;

namespace {

// Turns chord lists and note tables into finished sample buffers. AddMusic registers a recipe for
// each piece, and nothing is synthesized until a recipe's function is called. RenderSong works out
// pads, bass, arpeggio, melody and percussion from a Song, while RenderStinger plays notes written
// out by hand. Both mix every part into one Renderer at times in seconds and call its Finish last,
// which adds the reverb, sets the level and gives the buffer away. The melody's choices come from
// generators seeded by the Song, so changing a seed or the order of draws changes the tune.
enum class Lead { Pluck, Bell, Marimba };
enum class Perc { Ticks, Soft, Lively };

// The recipes fill the fields up to seed by position, so reordering them changes every song. The
// gains and the cutoff keep their defaults unless a recipe overwrites them before rendering.
struct Song {
    double bpm;
    int beatsPerBar;
    int root;                  // MIDI note of the key's tonic, around the fourth octave
    // Its length is also the number of bars, and so sets the length of the loop.
    std::vector<int> degrees;  // chord per bar: scale degree 1..7
    Lead lead;
    Lead arp;
    Perc perc;
    uint32_t seed;
    float leadGain = 0.5f, arpGain = 0.22f, padGain = 0.45f, bassGain = 0.4f, percGain = 0.3f;
    double padCutoff = 1300;
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// The major scale without its fourth and seventh (5 and 11), the two notes that lie a semitone
// from a neighbour, so a wandering melody rarely clashes with the chords.
constexpr int kPenta[5] = {0, 2, 4, 7, 9};

// Semitones above the tonic, root first, stacked in thirds by taking every other scale degree.
// Degrees past the seventh carry into the next octave: degree 5 gives d = 4, 6, 8 and so 7, 11,
// 14. The degree must be at least 1, or the table index goes negative.
std::vector<int> Triad(int degree) {
    std::vector<int> t;
    for (int k = 0; k < 3; ++k) {
        const int d = degree - 1 + 2 * k;
        t.push_back(kMajor[d % 7] + 12 * (d / 7));
    }
    return t;
}

// Pentatonic notes of the key in a range, for the melody to walk on.
std::vector<int> PentaRange(int root, int lo, int hi) {
    // Both loops run upwards, so the notes come out sorted; the melody relies on that, since it
    // treats one index as one step up or down.
    std::vector<int> notes;
    for (int oct = -2; oct <= 3; ++oct)
        for (int p : kPenta) {
            const int n = root + 12 * oct + p;
            if (n >= lo && n <= hi) notes.push_back(n);
        }
    return notes;
}

class Renderer {
public:
    Renderer(size_t samples, bool loop) : dry_(samples, 0.f), loop_(loop) {}

    // All parts share one room; its send is high-passed, so bass and kick stay dry.
    void Add(const Buffer& voice, double seconds, float gain) {
        MixInto(dry_, voice, Samples(seconds), gain, loop_);
    }

    // Voices repeat a lot in a loop; each distinct one is synthesized once.
    const Buffer& Voice(Lead kind, int note, double seconds, uint32_t seed) {
        // The seed is not part of the key: the first call for a kind, note and length decides the
        // sound that later calls get. Only Pluck uses the seed at all.
        const auto key = std::make_tuple(static_cast<int>(kind), note, Samples(seconds));
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Buffer b;
        const double hz = MidiHz(note);
        switch (kind) {
            case Lead::Pluck:
                b = Pluck(hz, seconds, 0.45f, seed);
                break;
            case Lead::Bell:
                b = Bell(hz, seconds, 1.0f, 1.6f, seconds * 0.8);
                break;
            case Lead::Marimba:
                b = Marimba(hz, seconds);
                break;
        }
        // Map nodes do not move, so a returned reference stays valid while further voices are
        // added.
        return cache_.emplace(key, std::move(b)).first->second;
    }

    // Call once, after the last Add, because the mix is moved out. Normalizing comes last so that
    // the reverb and fades are already counted in the peak. A loop gets no edge fades, as they
    // would leave a dip at the seam.
    Buffer Finish(float reverbMix) {
        AddReverb(dry_, reverbMix, 0.84f, 0.35f, loop_);
        if (!loop_) FadeEdges(dry_, 0.002, 0.35);
        Normalize(dry_, kPeak);
        return std::move(dry_);
    }

private:
    Buffer dry_;
    bool loop_;
    std::map<std::tuple<int, int, int>, Buffer> cache_;
};

// One bar of melody rhythm: onsets in eighth notes.
const std::vector<std::vector<int>> kRhythms4 = {
    {0, 2, 4, 6}, {0, 3, 4, 6}, {0, 2, 3, 4}, {0, 4, 6}, {0, 2, 4, 5, 6}, {0, 1, 2, 4}, {0, 6}, {0, 2, 6},
};
// Like the 4/4 patterns, these must start at 0, rise, and stay below the bar's number of eighths
// (6 here), since note lengths are taken from the gaps between onsets.
const std::vector<std::vector<int>> kRhythms3 = {
    {0, 2, 4}, {0, 3, 4}, {0, 2, 3, 4}, {0, 4}, {0, 1, 2, 4},
};

Buffer RenderSong(const Song& s) {
    const int bars = static_cast<int>(s.degrees.size());
    const double beat = 60.0 / s.bpm, eighth = beat / 2, bar = beat * s.beatsPerBar;
    const int slots = s.beatsPerBar * 2;
    // A whole number of bars, so the seam falls on a downbeat. At 96 bpm in 4/4 a beat is 0.625 s
    // and a bar 2.5 s, so twelve bars make 30 s.
    Renderer r(static_cast<size_t>(Samples(bar * bars)), true);
    Noise rng(s.seed);

    // Pads: a chord per bar. Neighbouring chords share notes, so each note is synthesized once.
    std::map<int, Buffer> padNotes;
    for (int b = 0; b < bars; ++b) {
        for (int n : Triad(s.degrees[b])) {
            // Folds the chord into a narrow band around the tonic, so that chords change with
            // small moves. Degree 1 (0, 4, 7) becomes root, root + 4, root - 5; degree 6 (9, 12,
            // 16) becomes root - 3, root, root + 4, sharing two notes with it.
            const int midi = s.root - 12 + n + (n < 5 ? 12 : 0);
            auto it = padNotes.find(midi);
            if (it == padNotes.end())
                it = padNotes.emplace(midi, Pad({MidiHz(midi)}, bar + 0.15, 0.35, 1.1, s.padCutoff)).first;
            // Each pad starts 0.05 s early and is asked to last 0.15 s longer than the bar, so
            // neighbouring chords overlap. Bar 0 therefore starts at a negative time, which
            // depends on the mix wrapping around. The gain is split over the chord's three notes.
            r.Add(it->second, b * bar - 0.05, s.padGain / 3);
        }
    }

    // Bass on the chord root: on one (and on three in 4/4).
    for (int b = 0; b < bars; ++b) {
        // Keeps the bass between root - 17 and root - 7: chord roots up to 5 semitones are raised
        // an octave, higher ones are not. Degree 4 lands on root - 7, degree 5 on root - 17.
        const int rootNote = s.root - 24 + Triad(s.degrees[b])[0] + (Triad(s.degrees[b])[0] > 6 ? 0 : 12);
        r.Add(r.Voice(Lead::Pluck, rootNote, bar * 0.55, 5), b * bar, s.bassGain);
        if (s.beatsPerBar == 4)
            r.Add(r.Voice(Lead::Pluck, rootNote + 7, bar * 0.4, 6), b * bar + 2 * beat, s.bassGain * 0.6f);
    }

    // Arpeggio of the chord in eighths, up then down.
    for (int b = 0; b < bars; ++b) {
        std::vector<int> tones;
        for (int n : Triad(s.degrees[b])) tones.push_back(s.root + n);
        tones.push_back(s.root + Triad(s.degrees[b])[0] + 12);
        // Indexes the three chord tones and the octave above the first. A 3/4 bar has six slots
        // and uses only the first six entries.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int k = 0; k < slots; ++k) {
            const float accent = (k % 2 == 0) ? 1.f : 0.7f;
            r.Add(r.Voice(s.arp, tones[pattern[k % 8]], eighth * 2.5, 40 + k), b * bar + k * eighth,
                  s.arpGain * accent);
        }
    }

    // Melody: a four-bar phrase of rhythm and contour, repeated over the changing chords, with a new
    // closing bar on its repeats and a fresh phrase for the middle section.
    const auto& rhythms = s.beatsPerBar == 4 ? kRhythms4 : kRhythms3;
    // Seven notes, at 7, 9, 12, 14, 16, 19 and 21 semitones above the root.
    const std::vector<int> scale = PentaRange(s.root, s.root + 5, s.root + 21);
    struct PhraseBar {
        std::vector<int> onsets, steps;
    };
    auto makePhrase = [&](uint32_t seed) {
        Noise pr(seed);
        std::vector<PhraseBar> phrase(4);
        for (int i = 0; i < 4; ++i) {
            // The limit of 0.999 keeps the truncated index inside the table: 8 patterns give at
            // most 7.
            phrase[i].onsets = rhythms[static_cast<size_t>(pr.Uniform(0, 0.999f) * rhythms.size())];
            // Replaces the pattern after it was drawn; skipping that draw would shift the random
            // numbers behind this bar's steps.
            if (i == 3) phrase[i].onsets = {0, 2};  // phrases breathe at their end
            for (size_t k = 0; k < phrase[i].onsets.size(); ++k)
                phrase[i].steps.push_back(static_cast<int>(std::lround(pr.Uniform(-2.4f, 2.4f))));
        }
        return phrase;
    };
    const auto phraseA = makePhrase(s.seed * 3 + 1), phraseB = makePhrase(s.seed * 7 + 2);
    // Carried from bar to bar, so a repeated phrase keeps its contour but may land on other
    // pitches.
    int idx = static_cast<int>(scale.size()) / 2;
    for (int b = 0; b < bars; ++b) {
        const int section = b / 4;
        // Bars 4 to 7 use the second phrase and all others the first: twelve bars run A B A, eight
        // run A B.
        const auto& bp = section == 1 ? phraseB[b % 4] : phraseA[b % 4];
        const std::vector<int> chord = Triad(s.degrees[b]);
        for (size_t k = 0; k < bp.onsets.size(); ++k) {
            idx = std::clamp(idx + bp.steps[k], 0, static_cast<int>(scale.size()) - 1);
            if (k == 0) {
                // Downbeats land on the nearest chord tone.
                int best = idx, bestDist = 99;
                for (int j = 0; j < static_cast<int>(scale.size()); ++j) {
                    const int pc = ((scale[j] - s.root) % 12 + 12) % 12;
                    bool inChord = false;
                    for (int c : chord) inChord |= (c % 12) == pc;
                    // Distance counts scale steps, not semitones, and a tie keeps the lower note.
                    // On degree 4 the chord tones sit at indices 1, 2 and 6, so from index 4 both
                    // 2 and 6 are two steps away and 2 wins. Every triad shares a note with the
                    // pentatonic scale, so a match is always found.
                    if (inChord && std::abs(j - idx) < bestDist) bestDist = std::abs(j - idx), best = j;
                }
                idx = best;
            }
            // The last note lasts to the end of the bar: onsets 0, 3, 4, 6 in 4/4 give lengths of
            // 3, 1, 2 and 2 eighths.
            const int next = k + 1 < bp.onsets.size() ? bp.onsets[k + 1] : slots;
            const double len = (next - bp.onsets[k]) * eighth;
            const float vel = k == 0 ? 1.f : 0.8f + 0.15f * rng.Uniform(0, 1);
            r.Add(r.Voice(s.lead, scale[idx], len + 0.35, 60 + idx), b * bar + bp.onsets[k] * eighth,
                  s.leadGain * vel);
        }
    }

    // Light percussion.
    const Buffer kick = Kick(0.9f);
    const Buffer shake = Shaker(0.05, 3), shakeLong = Shaker(0.09, 4);
    const Buffer rim = Knock(1900, 0.012, 8);
    for (int b = 0; b < bars; ++b) {
        for (int k = 0; k < slots; ++k) {
            const double t = b * bar + k * eighth;
            const bool onBeat = k % 2 == 0;
            switch (s.perc) {
                case Perc::Ticks:
                    if (onBeat) r.Add(k == 0 ? shakeLong : shake, t, s.percGain * (k == 0 ? 0.9f : 0.5f));
                    break;
                case Perc::Soft:
                    if (k == 0) r.Add(kick, t, s.percGain * 1.2f);
                    if (!onBeat) r.Add(shake, t, s.percGain * 0.5f);
                    break;
                case Perc::Lively:
                    // These slots assume 4/4: kick on beats one and three, rim on two and four.
                    if (k == 0 || k == 4) r.Add(kick, t, s.percGain * 1.3f);
                    if (k == 2 || k == 6) r.Add(rim, t, s.percGain * 0.5f);
                    r.Add(onBeat ? shake : shakeLong, t, s.percGain * (onBeat ? 0.35f : 0.5f));
                    break;
            }
        }
    }
    return r.Finish(0.38f);
}

// ---- stingers ----

struct Note {
    double at;
    int midi;
    double len;
    float gain;
};

// Times are in seconds from the start. The buffer does not wrap here, so the given duration has to
// leave room for the last notes to ring.
Buffer RenderStinger(double seconds, const std::vector<Note>& lead, Lead leadKind,
                     const std::vector<std::pair<double, std::vector<int>>>& chords, double chordLen,
                     const std::vector<Note>& bass) {
    Renderer r(static_cast<size_t>(Samples(seconds)), false);
    for (const auto& n : lead) {
        r.Add(r.Voice(leadKind, n.midi, n.len + 0.4, 7), n.at, n.gain);
        // Doubles the lead an octave lower, quietly, to give it body.
        r.Add(r.Voice(Lead::Pluck, n.midi - 12, n.len + 0.2, 9), n.at, n.gain * 0.35f);
    }
    for (const auto& [at, notes] : chords) {
        std::vector<double> hz;
        for (int n : notes) hz.push_back(MidiHz(n));
        r.Add(Pad(hz, chordLen, 0.15, 0.8, 1600), at, 0.5f);
    }
    for (const auto& n : bass) r.Add(Bass(MidiHz(n.midi), n.len), n.at, n.gain);
    return r.Finish(0.4f);
}

Buffer WinMusic() {
    const double e = 0.14;  // an eighth at a lively tempo
    std::vector<Note> lead = {{0, 67, e, 0.5f},         {e, 72, e, 0.55f},        {2 * e, 76, e, 0.55f},
                              {3 * e, 79, 2 * e, 0.6f}, {5 * e, 76, e, 0.5f},     {6 * e, 79, e, 0.55f},
                              {7 * e, 84, 5 * e, 0.7f}, {12 * e, 83, e, 0.45f},   {13 * e, 84, e, 0.5f},
                              {14 * e, 86, e, 0.5f},    {15 * e, 88, 8 * e, 0.7f}};
    // Chords and bass change together with the lead notes at 0, 0.98 and 2.1 s; move one and the
    // others must follow.
    Buffer b = RenderStinger(4.0, lead, Lead::Bell,
                             {{0, {60, 64, 67}}, {7 * e, {65, 69, 72}}, {15 * e, {60, 64, 67, 72}}}, 1.2,
                             {{0, 48, 0.9, 0.5f}, {7 * e, 53, 0.9, 0.5f}, {15 * e, 48, 1.6, 0.55f}});
    return b;
}

Buffer LoseMusic() {
    const double q = 0.36;
    std::vector<Note> lead = {{0, 76, q, 0.55f},
                              {q, 74, q, 0.5f},
                              {2 * q, 72, q, 0.5f},
                              {3 * q, 69, q, 0.5f},
                              {4 * q, 67, 3 * q, 0.55f}};
    // Chords come every 0.72 s and are 0.82 s long, so each overlaps the next by 0.1 s.
    return RenderStinger(3.0, lead, Lead::Bell,
                         {{0, {57, 60, 64}}, {2 * q, {53, 57, 60}}, {4 * q, {55, 60, 64}}}, 2 * q + 0.1,
                         {{0, 45, 0.8, 0.4f}, {2 * q, 41, 0.8, 0.4f}, {4 * q, 48, 1.3, 0.4f}});
}

Buffer StartMusic() {
    const double e = 0.16;
    std::vector<Note> lead;
    const int rise[] = {60, 64, 67, 72, 76, 79};
    for (int i = 0; i < 6; ++i) lead.push_back({i * e, rise[i], e * 1.5, 0.45f + 0.03f * i});
    // The extra 0.08 s holds the top note back slightly after the even run, to 1.04 s. The chords
    // and bass below repeat this offset and the one for the last note, 1.64 s.
    lead.push_back({6 * e + 0.08, 84, 0.5, 0.6f});
    lead.push_back({6 * e + 0.08 + 0.3, 79, 0.3, 0.45f});
    lead.push_back({6 * e + 0.08 + 0.6, 84, 1.2, 0.6f});
    return RenderStinger(
        3.0, lead, Lead::Marimba,
        {{0, {60, 64, 67}}, {6 * e + 0.08, {65, 69, 72}}, {6 * e + 0.68, {60, 64, 67, 72}}}, 1.0,
        {{0, 48, 0.9, 0.45f}, {6 * e + 0.08, 53, 0.6, 0.45f}, {6 * e + 0.68, 48, 1.3, 0.5f}});
}

}  // namespace

// The loop flag here is separate from the one RenderSong and RenderStinger give their Renderer;
// the two must agree, or a piece would repeat with a faded seam or play once with its tail wrapped
// to the start.
void AddMusic(std::vector<SoundRecipe>& out) {
    out.push_back(
        {"SoundLoop", true, [] {
             Song s{96,         4, 65, {1, 6, 4, 5, 1, 6, 2, 5, 4, 5, 1, 5}, Lead::Pluck, Lead::Marimba,
                    Perc::Soft, 11};
             return RenderSong(s);
         }});
    out.push_back({"Background_I", true, [] {
                       Song s{84, 4, 67, {1, 3, 4, 1, 6, 4, 2, 5}, Lead::Bell, Lead::Pluck, Perc::Soft, 23};
                       s.leadGain = 0.4f;
                       return RenderSong(s);
                   }});
    out.push_back({"Background_II", true, [] {
                       Song s{
                           72,          3,           62, {1, 4, 1, 5, 6, 4, 1, 5, 4, 1, 2, 5}, Lead::Marimba,
                           Lead::Pluck, Perc::Ticks, 37};
                       s.arpGain = 0.28f;
                       s.padCutoff = 1100;
                       return RenderSong(s);
                   }});
    out.push_back({"Background_III", true, [] {
                       Song s{104,           4,           70,           {1, 5, 6, 4, 1, 5, 4, 5, 6, 4, 1, 5},
                              Lead::Marimba, Lead::Pluck, Perc::Lively, 51};
                       s.padGain = 0.35f;
                       return RenderSong(s);
                   }});
    out.push_back({"WinMusic", false, WinMusic});
    out.push_back({"LoseMusic", false, LoseMusic});
    out.push_back({"StartMusic", false, StartMusic});
}

}  // namespace art::sounds
