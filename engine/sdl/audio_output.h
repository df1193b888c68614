#pragma once
// The sound device: the mixer's output of each frame is queued to it, a little ahead of the speaker.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace engine::sdl {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device (stereo float at the mixer's rate) and turns the mixer's output on.
    // False, with the mixer left silent, when there is no device.
    bool Open(AudioMixer& mixer);
    bool IsOpen() const { return device_ != 0; }
    // Why the last Open failed.
    const std::string& Error() const { return error_; }
    // Queues what the mixer produced since the last call. Silence is not queued: the device plays
    // silence by itself when its queue runs dry.
    void Pump(AudioMixer& mixer);
    // Bytes waiting in the device queue.
    uint32_t QueuedBytes() const;
    // Seconds of sound waiting in the device queue.
    double QueuedSeconds() const;

private:
    uint32_t device_ = 0;
    int rate_ = 0;
    bool paused_ = true;
    std::vector<float> stereo_;
    std::string error_;
};

}  // namespace engine::sdl
