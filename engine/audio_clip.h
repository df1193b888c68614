#pragma once
// A sound in memory: mono float samples at the mixer's rate. Our clips are synthesized, never loaded.

#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kAudioSampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}
    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    // Playing time in seconds at pitch 1.
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.f; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
