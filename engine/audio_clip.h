#pragma once
// A sound in memory: mono samples at the mixer's rate, kept as 16-bit values (half the memory of floats,
// and as fine as the sound device plays). Our clips are synthesized, never loaded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    // `samples` from -1 to 1; values beyond are clipped.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = kAudioSampleRate);
    const std::string& Name() const { return name_; }
    size_t SampleCount() const { return pcm_.size(); }
    // Sample `i` (below SampleCount) from -1 to 1.
    float Sample(size_t i) const { return static_cast<float>(pcm_[i]) * kFromPcm; }
    // Every sample from -1 to 1, as a new vector.
    std::vector<float> Samples() const;
    const std::vector<int16_t>& Pcm() const { return pcm_; }
    int SampleRate() const { return sampleRate_; }
    // Playing time in seconds at pitch 1.
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(pcm_.size()) / sampleRate_ : 0.f; }

    static constexpr float kFromPcm = 1.f / 32767.f;

private:
    std::string name_;
    std::vector<int16_t> pcm_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
