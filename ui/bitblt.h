// A raster blit between memory images, with the two raster operations the life gauge uses.
#pragma once

#include <cstdint>

class QImage;

constexpr uint32_t SRCPAINT = 0x00EE0086; // destination OR source
constexpr uint32_t SRCAND = 0x008800C6;   // destination AND source

// Combines the width x height block of `source` at (xSrc, ySrc) into `dest` at (x, y), clipped to
// both images. Returns false for an unknown raster operation.
bool BitBlt(QImage& dest, int x, int y, int width, int height, const QImage& source, int xSrc,
            int ySrc, uint32_t rop);
