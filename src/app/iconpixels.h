#pragma once
// The window icon's sizes as pixels (0xAARRGGBB, premultiplied), made from its PNG files when
// the program is built.

#include <QtGlobal>

struct IconPixels {
    int side;
    const quint32* pixels;  // side * side, row by row
};

extern const IconPixels kIconPixels[];
extern const int kIconPixelsCount;
