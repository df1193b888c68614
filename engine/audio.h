#pragma once
// Audio: sources play clips through one mixer; the listener volume scales everything.
//
// The mixer advances with game time in every frame. When an output is attached (the SDL audio device)
// the frame's samples are mixed and queued for it; headless, positions advance without mixing, so
// "is playing" and clip ends are the same in tests as in a window. Pitch changes speed by resampling;
// the sum passes a soft limiter, so no output sample ever reaches full scale.

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/object.h"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    int sampleRate() const { return kAudioSampleRate; }
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v) { listenerVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    // With output on, Advance mixes into a buffer the device drains with TakeOutput.
    void SetOutputEnabled(bool on) { outputEnabled_ = on; }
    bool OutputEnabled() const { return outputEnabled_; }
    // Moves time on by `seconds` (whole samples; the remainder carries to the next call).
    void Advance(double seconds);
    // Mixes exactly `frames` mono samples into `out` (which it overwrites) and advances positions.
    void Mix(float* out, int frames);
    // Samples mixed since the last call (mono).
    std::vector<float> TakeOutput();
    size_t PendingOutput() const { return output_.size(); }
    bool AnyPlaying() const;
    size_t VoiceCount() const { return voices_.size(); }
    // Makes the clip's samples on a thread of the mixer's own, unless they are made or being made: a
    // long piece asked for a little before it plays is then not synthesized on the game thread. Playing
    // it before that ends waits for the samples. The mixer waits for its threads when it goes.
    void MakeAhead(const AudioClipPtr& clip);
    // Threads started by MakeAhead that are still making samples.
    size_t MakingAhead();

    // Used by AudioSource.
    struct Voice {
        Ref<AudioSource> source;
        AudioClipPtr clip;
        double position = 0;  // in clip samples
        float volumeScale = 1;
        bool oneShot = false;
        AudioClipReader reader;  // the block under the play position, unpacked
    };
    void StartVoice(AudioSource& src, AudioClipPtr clip, bool oneShot, float volumeScale);
    void StopVoices(const AudioSource& src, bool oneShotsToo);
    bool HasVoice(const AudioSource& src, bool includeOneShots) const;
    const Voice* MainVoice(const AudioSource& src) const;
    Voice* MainVoice(const AudioSource& src);

private:
    void Run(float* out, int frames);
    std::vector<Voice> voices_;
    std::vector<float> output_;
    // The clips being made ahead, each with its thread's end.
    std::vector<std::pair<AudioClipPtr, std::future<void>>> makers_;
    float listenerVolume_ = 1;
    bool outputEnabled_ = false;
    double carry_ = 0;
};

// Soft limiter: identity below 0.7, then bends smoothly towards (but never reaches) 1.
float SoftLimit(float x);

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }

    // Restarts the clip from its beginning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPaused() const { return paused_; }
    // Plays a clip over whatever this source plays; one-shots overlap freely.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    // True while the clip or a one-shot sounds (paused sources are not playing).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
};

}  // namespace engine
