#pragma once
#include <functional>

// The one size rule for every text the program sets smaller to fit its room, whatever draws it
// (a window's captions, a picture's texts).
namespace platform {

// Smallest text size, in pixels, a text is set in to make it fit: below it nobody reads it.
constexpr int kSmallestReadablePixels = 8;

// The largest size from `fromPixels` down to kSmallestReadablePixels at which `fits` holds, else
// kSmallestReadablePixels (or `fromPixels` where that is smaller still). `fits` is asked from the
// largest size down, and last for the size returned.
int LargestFittingSize(int fromPixels, const std::function<bool(int pixels)> &fits);

} // namespace platform
