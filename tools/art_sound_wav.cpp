// Writes synthesized sounds to 16-bit mono WAV files for listening and checking levels:
//   art_sound_wav OUT_DIR [NAME...]     (all sounds when no name is given)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art/sound_library.h"

namespace {

// Writes the low byte first whatever the byte order of the machine, as WAV files require.
void Put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

// Returns false when the file cannot be opened or closed; buffered data may be written as late as
// the close, so its result counts.
bool WriteWav(const std::string& path, const engine::AudioClip& clip) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto& s = clip.Samples();
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size of all that follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
    // data chunk's header, then the samples.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(clip.SampleRate()));
    // Bytes per second, at 2 bytes a sample; the next two fields give the bytes per sample frame
    // and the bits per sample.
    Put32(f, static_cast<uint32_t>(clip.SampleRate() * 2));
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    // Clamping comes first because a louder sample would not fit 16 bits; 1.0 becomes 32767 and
    // -1.0 becomes -32767.
    for (float v : s)
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_sound_wav OUT_DIR [NAME...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = art::SoundLibrary::Names();
    art::SoundLibrary lib;
    int failures = 0;
    // A sound that fails is counted and passed over, so the others are still written and the exit
    // code tells of it at the end.
    for (const auto& n : names) {
        auto clip = lib.Get(n);
        if (!clip) {
            std::fprintf(stderr, "unknown sound %s\n", n.c_str());
            ++failures;
            continue;
        }
        const auto& s = clip->Samples();
        float peak = 0;
        double sq = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v)), sq += double(v) * v;
        const double rms = s.empty() ? 0 : std::sqrt(sq / s.size());
        const std::string path = dir + "/" + n + ".wav";
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        // The floor of 1e-9 keeps the logarithm finite: a silent clip reads -180 dBFS.
        std::printf("%-15s %6.2f s  peak %.3f (%.1f dBFS)  rms %.1f dBFS  first %+.4f last %+.4f\n",
                    n.c_str(), clip->Length(), peak, 20 * std::log10(std::max(peak, 1e-9f)),
                    20 * std::log10(std::max(rms, 1e-9)), s.empty() ? 0.f : s.front(),
                    s.empty() ? 0.f : s.back());
    }
    return failures ? 1 : 0;
}
