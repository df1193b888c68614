#pragma once
// How long this process has been running, for the start-up figure the front end logs.

namespace engine::sdl {

// Milliseconds since the kernel started this process (from /proc/self/stat, 10 ms resolution), or
// since static initialisation where /proc is not available.
double MillisecondsSinceProcessStart();

}  // namespace engine::sdl
