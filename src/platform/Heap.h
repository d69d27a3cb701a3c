#pragma once
// The program's heap, set up before anything else runs.
namespace platform {

// Lets the heap grow in large steps and keep what it got, and asks the system to back its first
// tens of MiB with large pages where it offers them on request: a window's thousands of small
// blocks then cost far fewer page faults on a fresh heap, and a window opened again reuses the
// memory of the one closed before. Does nothing where the C library or the system has no such
// settings. Call once, first thing in main().
void PrepareHeap();

} // namespace platform
