/*
 * Steps down one pixel at a time: from 10 it asks 10, 9, 8.
 */
#include "platform/TextSize.h"

namespace platform {

int LargestFittingSize(int fromPixels, const std::function<bool(int pixels)> &fits)
{
    int size = fromPixels;
    while (!fits(size) && size > kSmallestReadablePixels)
        --size;
    return size;
}

} // namespace platform
