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

    // The stereo samples to queue for one frame's mono output when `queuedSeconds` already wait in
    // the device. From an empty queue the sound starts exactly the lead ahead: the silence of a long
    // frame before it (an idle wait) is past and is not queued, so it cannot fill the room the next
    // frames need. The queue never runs more than the maximum ahead; past it the oldest is dropped.
    static std::vector<float> Chunk(const std::vector<float>& mono, double queuedSeconds, int rate);
    static constexpr double kLeadSeconds = 0.08;
    static constexpr double kMaxAheadSeconds = 0.15;

private:
    uint32_t device_ = 0;
    int rate_ = 0;
    bool paused_ = true;
    std::vector<float> stereo_;
    std::string error_;
};

}  // namespace engine::sdl
