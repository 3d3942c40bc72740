#pragma once
// Lines written straight into a picture's memory, pixel for pixel what the painter draws for them,
// without its cost per call: a one-pixel line's points, and the short segments, three pixels wide
// with round ends, that a curve drawn one step at a time is made of. Each returns false, drawing
// nothing, where it does not apply (another format or pixel ratio, a shared picture, a longer or
// wider line), and the caller uses the painter instead.
#include <QImage>
#include <QPoint>

namespace tk::lines {

// Whether `image` can be written directly: ratio 1, 32 bits a pixel or 24 (red, green, blue), its
// memory its own (writing a shared picture would copy it away from under a painter working on it).
bool writable(const QImage &image);

// The points of a one-pixel line from `from` to `to`, the end point left out; `colour` opaque.
bool thin(QImage &image, QPoint from, QPoint to, QRgb colour);

// A segment three pixels wide with round ends, at most three pixels long each way.
bool shortWide(QImage &image, QPoint from, QPoint to, int width, QRgb colour);

} // namespace tk::lines
