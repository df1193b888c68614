// Settings store, audio mixer, animators, random source and platform services.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/animator.h"
#include "engine/headless/harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Exercises the engine's smaller services one at a time: settings on disk, audio clips and mixing,
// animator states, random numbers and the opening or sharing of links. Tests that need time to
// pass run it through a harness, whose frames advance audio, animation and the saving of settings
// together. The others call the service directly. Files go into a temporary folder that is deleted
// when its object leaves scope.
struct TempDir {
    // The process id separates test programs running at once, and the object's address separates
    // folders alive together in one process.
    fs::path path = fs::temp_directory_path() / ("tavrelle-test-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(reinterpret_cast<uintptr_t>(this)));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
};

TEST(Settings, RoundTripThroughTheFile) {
    TempDir dir;
    // The folder named nested does not exist yet, so Save has to create it.
    const std::string file = dir.File("nested/settings.json");
    Log log;
    {
        Settings s(file, &log);
        s.SetInt("ismuted", 1);
        s.SetFloat("volume", 0.25f);
        s.SetString("name", "Zoë \"the best\"");
        ASSERT_TRUE(s.Save());
    }
    Settings again(file, &log);
    EXPECT_EQ(again.GetInt("ismuted"), 1);
    EXPECT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("name"), "Zoë \"the best\"");
    EXPECT_EQ(again.GetInt("absent", 7), 7);
    EXPECT_EQ(again.GetInt("name", 3), 3) << "a key of another type reads as absent";
    // The temporary file used while saving must be gone once Save has succeeded.
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST(Settings, EngineWritesChangesAtTheEndOfTheFrame) {
    TempDir dir;
    const std::string file = dir.File("s.json");
    Harness h({.settingsPath = file});
    h.engine().settings().SetInt("ismuted", 1);
    EXPECT_FALSE(fs::exists(file));
    h.Frame();
    EXPECT_TRUE(fs::exists(file));
}

// Makes a 440 Hz sine of the given length; 0.2 s, for example, gives 0.2 * kAudioSampleRate
// samples.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * kAudioSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2 * 3.14159265f * 440 * i / kAudioSampleRate);
    return std::make_shared<AudioClip>("tone", std::move(s));
}

// Clips keep 16-bit samples: within one step of what was made, full scale kept, anything outside -1..1
// (or not a number) played as the nearest sound value instead of wrapping around.
TEST(AudioClip, KeepsSamplesToSixteenBits) {
    // 1.5 and -3 are clamped to full scale, NaN becomes silence, and 1e-6 * 32767 = 0.03 rounds to
    // 0.
    const std::vector<float> made{0.f, 0.7f, -0.7f, 1.f, -1.f, 1.5f, -3.f, std::nanf(""), 1e-6f};
    const std::vector<float> heard{0.f, 0.7f, -0.7f, 1.f, -1.f, 1.f, -1.f, 0.f, 0.f};
    const AudioClip clip("table", made);
    ASSERT_EQ(clip.SampleCount(), made.size());
    const std::vector<float> all = clip.Samples();
    for (size_t i = 0; i < made.size(); ++i) {
        // Half a step is the largest error that rounding to the nearest value allows; plain
        // truncation could miss by almost a whole step.
        EXPECT_NEAR(clip.Sample(i), heard[i], 0.5f / 32767) << i;
        EXPECT_EQ(all[i], clip.Sample(i)) << i;
    }
    EXPECT_EQ(clip.Pcm()[3], 32767);
    // Full scale is 32767 on both sides, so -1 does not use -32768 and a wave stays symmetric.
    EXPECT_EQ(clip.Pcm()[4], -32767);
}

TEST(Mixer, OneShotsOverlapAndNothingClips) {
    Harness h;
    auto& src = h.engine().CreateObject("player").AddComponent<AudioSource>();
    auto clip = Tone(0.2f, 0.9f);
    src.PlayOneShot(clip);
    src.PlayOneShot(clip);
    // The three voices start together and in phase, so their peaks of 0.9 add up to about 2.7
    // before the limiter.
    src.PlayOneShot(clip);
    EXPECT_EQ(h.engine().audio().VoiceCount(), 3u);
    std::vector<float> out(4410);
    h.engine().audio().Mix(out.data(), static_cast<int>(out.size()));
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.9f) << "three voices sum louder than one";
    EXPECT_LT(peak, 1.0f) << "the limiter keeps every sample under full scale";
}

TEST(Mixer, PitchTwoHalvesPlayingTimeAndHeadlessTimeAdvances) {
    Harness h;
    auto& a = h.engine().CreateObject("a").AddComponent<AudioSource>();
    auto& b = h.engine().CreateObject("b").AddComponent<AudioSource>();
    a.clip = b.clip = Tone(1.0f, 0.5f);
    b.SetPitch(2);
    a.Play();
    b.Play();
    // At pitch 2 source b has used 0.9 s of its one-second clip here. It ends at 0.5 s, between
    // this check and the next, while a needs the full second and ends before the 1.05 s check.
    h.RunSeconds(0.45);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    h.RunSeconds(0.1);
    EXPECT_FALSE(b.isPlaying()) << "pitch 2 ends after half the clip's length";
    EXPECT_TRUE(a.isPlaying());
    h.RunSeconds(0.5);
    EXPECT_FALSE(a.isPlaying());

    a.SetLoop(true);
    a.Play();
    h.RunSeconds(3);
    EXPECT_TRUE(a.isPlaying()) << "a looping clip plays on";
}

TEST(Mixer, SilenceWhenNothingPlaysAndListenerVolumeScales) {
    Harness h;
    h.engine().audio().SetOutputEnabled(true);
    h.Frame(3);
    auto silent = h.engine().audio().TakeOutput();
    // Each frame yields 735 samples, which is 44100 / 60, even when no voice is playing.
    EXPECT_EQ(silent.size(), 3u * 735);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float v) { return v == 0.f; }));
    auto& src = h.engine().CreateObject("a").AddComponent<AudioSource>();
    src.clip = Tone(1, 0.5f);
    src.Play();
    // The volume scales only what is heard: the voice keeps advancing, so the source still counts
    // as playing.
    h.engine().audio().SetListenerVolume(0);
    h.Frame();
    auto muted = h.engine().audio().TakeOutput();
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float v) { return v == 0.f; }));
    EXPECT_TRUE(src.isPlaying());
}

TEST(Animator, TriggersBoolsAndTheEventAtAClipsEnd) {
    Harness h;
    GameObject& o = h.engine().CreateObject("o");
    auto& anim = o.AddComponent<Animator>();
    std::string lastSampled;
    anim.AddState("Idle", {1, true, [&](GameObject&, float) { lastSampled = "Idle"; }});
    // The sampler is given seconds, not a fraction of the clip. At the end of this 0.5 s clip t is
    // 0.5, which leaves the scale at 1 - 0.5 = 0.5, where a fraction would have brought it to 0.
    anim.AddState("Close", {0.5f, false, [&](GameObject& g, float t) {
                                lastSampled = "Close";
                                g.transform().SetLocalScale({1 - t, 1 - t, 1});
                            }});
    anim.AddState("Spin", {1, true, nullptr});
    anim.AddTransition({.from = "Idle", .to = "Close", .trigger = "Red"});
    // An empty from matches whatever state is current. That is the way out of Close, which has no
    // transition of its own.
    anim.AddTransition({.from = "", .to = "Spin", .boolName = "IsRotation", .boolValue = true});
    anim.AddTransition({.from = "Spin", .to = "Idle", .boolName = "IsRotation", .boolValue = false});
    anim.Play("Idle");
    std::vector<std::string> ended;
    anim.ClipEnded.Add([&](const std::string& s) { ended.push_back(s); });
    // Setting a trigger changes nothing by itself; the transition is taken in the next frame.
    anim.SetTrigger("Red");
    h.Frame();
    EXPECT_EQ(anim.CurrentState(), "Close");
    h.RunSeconds(0.5);
    EXPECT_EQ(ended, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(o.transform().localScale().x, 0.5f);
    // Close does not loop and nothing leads away from it yet, so the animator rests at its end for
    // these frames.
    h.Frame(5);
    EXPECT_EQ(ended.size(), 1u) << "the end is signalled once";
    anim.SetBool("IsRotation", true);
    h.Frame();
    EXPECT_EQ(anim.CurrentState(), "Spin");
    // Spin loops, so only the bool going false takes it back to Idle; with the bool false the
    // transition into Spin cannot fire again.
    anim.SetBool("IsRotation", false);
    h.Frame();
    EXPECT_EQ(anim.CurrentState(), "Idle");
}

TEST(Random, SeededSequencesRepeatAndRangesAreUniform) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    Random r(7);
    int counts[7] = {};
    // The upper bound is exclusive. A result of 7 would write past the seven counters.
    for (int i = 0; i < 70000; ++i) ++counts[r.Range(0, 7)];
    // Each value is expected 70000 / 7 = 10000 times with a standard deviation of about 93, so 450
    // allows nearly five of them. The fixed seed makes the outcome the same on each run.
    for (int c : counts) EXPECT_NEAR(c, 10000, 450);
    EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its minimum";
}

TEST(Platform, OnlyWebAndMailAddressesOpen) {
    HeadlessPlatform p;
    for (const char* good :
         {"https://example.org/policy", "mailto:hello@example.org", "HTTP://example.org",
          "https://example.org/caf\u00e9?q=1#top", "mailto:a@example.org?subject=Hi&body=Yes"})
        EXPECT_TRUE(p.OpenUrl(good)) << good;
    // Besides other schemes, this refuses addresses without a host, spaces and invisible
    // characters, and mail links that name an attachment. Header names are compared regardless of
    // case and after percent-decoding: %61 is the letter a.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b",
                            "ftp://x.org", "https://x.org/\n--arg", "https://", "https:///etc/passwd",
                            "https://x.org/\u00a0--arg",       // no-break space
                            "https://x.org/\u2003x",           // em space
                            "https://x.org/\u200bx",           // zero-width space
                            "https://gro.x\u202e/moc.elgoog",  // right-to-left override
                            "https://x.org/\u2066x\u2069",     // bidi isolates
                            "https://x.org/\ufeff",            // byte order mark
                            "https://x.org/\xff\xfe",          // not UTF-8
                            "https://x.org/\xc0\xaf",          // overlong '/'
                            "mailto:?attach=/home/me/.ssh/id_rsa", "mailto:a@x.org?subject=hi&Attachment=x",
                            "mailto:a@x.org?%61ttach=x"})
        EXPECT_FALSE(p.OpenUrl(bad)) << bad;
    // Only the five accepted addresses were recorded; a refused one leaves no trace.
    EXPECT_TRUE(p.opened.size() == 5u);
}

TEST(Platform, OnlyWebLinksAreShared) {
    HeadlessPlatform p;
    // Sharing is narrower than opening: a mailto address that OpenUrl accepts is refused here.
    for (const char* bad : {"", "Play Tavrelle!", "mailto:a@x.org", "javascript:alert(1)",
                            "file:///etc/passwd", "https://x.org/\u202eexe.gpj", "/home/me/secret.txt"})
        EXPECT_FALSE(p.Share(bad)) << bad;
    EXPECT_TRUE(p.shared.empty());
    EXPECT_TRUE(p.Share("https://tavrelle.example.org/ludo"));
    EXPECT_EQ(p.shared, std::vector<std::string>{"https://tavrelle.example.org/ludo"});
}

}  // namespace
