// A colour channel (0 to 1) as an 8-bit framebuffer keeps it: the nearest of 256 steps, as
// OpenGL turns a colour given in floats into bytes. The browser's batches and the picture's
// SVG colours both write channels this way, so both match the desktop's pixels.
#pragma once

#include <algorithm>
#include <cmath>

inline unsigned char colour_byte(float channel)
{
    return static_cast<unsigned char>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}
