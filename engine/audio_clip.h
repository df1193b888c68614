#pragma once
// A sound in memory: mono 16-bit samples at the mixer's rate (as fine as the sound device plays), packed
// without loss in blocks that decode on their own, so that playing a long music bed keeps only the block
// under the play position unpacked. Our clips are synthesized, never loaded; a clip can be handed out
// before its samples are made, which then happens the first time anything needs them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    // Samples per packed block (93 ms at the mixer's rate); every block but the last is full.
    static constexpr size_t kBlockSamples = 4096;

    // `samples` from -1 to 1; values beyond are clipped, values that are not numbers are silence.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = kAudioSampleRate);
    // A clip whose samples `make` returns when first needed (by any call below but Name, SampleRate and
    // IsMade, from any thread: a second caller waits for the first).
    using Maker = std::function<std::vector<float>()>;
    AudioClip(std::string name, Maker make, int sampleRate = kAudioSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    bool IsMade() const { return made_.load(std::memory_order_acquire); }
    // Makes the samples now, if they are not made yet.
    void Make() const {
        if (!IsMade()) MakeOnce();
    }
    size_t SampleCount() const {
        Make();
        return count_;
    }
    // Playing time in seconds at pitch 1.
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(SampleCount()) / sampleRate_ : 0.f; }

    size_t BlockCount() const {
        Make();
        return blocks_.size();
    }
    // Unpacks block `b` (below BlockCount) into `out`, which has room for kBlockSamples; returns how many
    // samples it wrote.
    size_t DecodeBlock(size_t b, int16_t* out) const;
    // The first sample of block `b`, without unpacking the block.
    int16_t BlockFirst(size_t b) const {
        Make();
        return blocks_[b].first;
    }
    // Bytes the packed samples take.
    size_t PackedBytes() const {
        Make();
        return bits_.size() + blocks_.size() * sizeof(Block);
    }

    // Sample `i` (below SampleCount) from -1 to 1. Unpacks its block on every call: for checks and tools;
    // playback reads through an AudioClipReader.
    float Sample(size_t i) const;
    // Every sample, as new vectors.
    std::vector<float> Samples() const;
    std::vector<int16_t> Pcm() const;

    static constexpr float kFromPcm = 1.f / 32767.f;

private:
    struct Block {
        uint32_t bit = 0;  // where its residuals start in bits_
        int16_t first = 0;
        uint8_t order = 0;  // of the fixed polynomial predictor, 0..3
        uint8_t shift = 0;  // Rice parameter of its residuals
    };
    void Pack(const std::vector<float>& samples) const;
    void MakeOnce() const;

    std::string name_;
    int sampleRate_;
    // Written once, by the constructor or under madeOnce_; read only once made_ is set.
    mutable Maker make_;
    mutable std::once_flag madeOnce_;
    mutable std::atomic<bool> made_{false};
    mutable size_t count_ = 0;
    mutable std::vector<Block> blocks_;
    mutable std::vector<uint8_t> bits_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Reads one clip's samples for playback, keeping the block last read unpacked (allocated on first use).
class AudioClipReader {
public:
    // Sample `i` (below SampleCount) of `clip`, and the one after it: the next block's first sample past
    // the end of a block, and past the clip's end sample 0 when `loop`, else silence.
    void Pair(const AudioClip& clip, size_t i, bool loop, int16_t& s0, int16_t& s1);

private:
    std::vector<int16_t> pcm_;
    size_t block_ = static_cast<size_t>(-1);
    size_t count_ = 0;
    const AudioClip* clip_ = nullptr;
};

}  // namespace engine
