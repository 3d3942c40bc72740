/*
 * Draws three ribosome pictures and one nucleotide picture in code, at whatever pixel ratio is
 * asked for, and keeps the results for later calls. The ribosome comes from two fixed lists of
 * balls that BallRaster shades into a grey buffer, one draw call per subunit, with the later call
 * covering the earlier one. The nucleotides take another path: atoms from the embedded PDB text
 * are reduced to one nucleotide, given their RNA form and rendered by genolys through a QPainter,
 * with pixel letters added last. Layout is written in logical pixels and converted to stored
 * pixels through the ratio. Each public function owns its cache, while the ball lists are shared
 * and built on first use.
 */
#include "translation/Utrad_images.h"

#include "assets/molecule.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace utrad {

namespace {

// ---------------------------------------------------------------- ribosome

// A ball of the ribosome's surface model, in the assembled picture's pixels (z towards the viewer).
struct Ball {
    // Centre and radius. The z value decides what is in front only among balls of one draw call;
    // between calls the order of drawing decides.
    float x, y, z, r;
};

// Grey range of a subunit, from the darkest shadow to full light.
struct Tone {
    // Levels on the 0 to 255 grey scale. The specular part is added on top of the range, so light
    // + specular may pass 255 and is clipped while shading.
    float dark, light, specular;
};

// Small deterministic generator, so that every run draws the same knobs.
class Lcg {
public:
    // The same seed gives the same sequence, so a seed is part of the look of its subunit.
    explicit Lcg(uint32_t seed) : s_(seed) {}
    float next() // in [0, 1)
    {
        // The multiplication wraps modulo 2^32, which unsigned arithmetic guarantees. The low bits
        // of such a generator are the least random, so the low 8 are dropped; the 24 that remain
        // fit a float exactly, which keeps the result below 1.
        s_ = s_ * 1664525u + 1013904223u;
        return float(s_ >> 8) / float(1u << 24);
    }

private:
    uint32_t s_;
};

// Knobs on the surface: small balls half sunk into the big ones, turned towards the viewer or the rim.
void addKnobs(std::vector<Ball> &balls, int count, float minR, float maxR, uint32_t seed)
{
    // The knobs depend on the exact sequence of draws: two for each attempt at picking a ball,
    // then angle, height and radius. Adding, removing or reordering a call to next() changes every
    // later knob.
    Lcg rnd(seed);
    // The copy keeps knobs from growing on other knobs, and it keeps `pick` valid when push_back
    // reallocates `balls`. It must not be empty, because the index below is taken modulo its size.
    const std::vector<Ball> body = balls;
    float largest = 0;
    for (const Ball &b : body)
        largest = std::max(largest, b.r);
    for (int i = 0; i < count; ++i) {
        // Each ball gets knobs in proportion to its surface.
        const Ball *pick = nullptr;
        // Rejection sampling: a ball is chosen evenly, then kept with probability r² / largest².
        // With a largest radius of 34, a ball of radius 13 is kept in about 169 / 1156 = 15 % of
        // its attempts. The largest ball is accepted whenever it is tried, so the loop comes to an
        // end.
        while (!pick) {
            // The modulo keeps the index in range whatever way the float product rounds.
            const Ball &c = body[size_t(rnd.next() * float(body.size())) % body.size()];
            if (rnd.next() < (c.r * c.r) / (largest * largest))
                pick = &c;
        }
        const Ball &b = *pick;
        const float a = rnd.next() * 6.2831853f;
        const float up = 0.15f + 0.85f * rnd.next(); // never pointing away from the viewer
        // Makes (side · cos a, side · sin a, up) a unit vector, so that d below is the true
        // distance between the two centres.
        const float side = std::sqrt(1 - up * up);
        const float r = minR + (maxR - minR) * rnd.next();
        // The knob's centre lies 0.7 of its radius under the big ball's surface, so 0.3 of the
        // radius sticks out. A knob of radius 9 on a ball of radius 34 has its centre at 27.7 and
        // reaches out to 36.7.
        const float d = b.r - r * 0.7f;
        balls.push_back({b.x + d * side * std::cos(a), b.y + d * side * std::sin(a), b.z + d * up, r});
    }
}

// The 19 body balls are mirror images about x = 60, and the 170 knobs break that symmetry. The
// list is built once, on the first call, and the returned reference stays valid for the rest of
// the program.
const std::vector<Ball> &largeSubunit()
{
    static const std::vector<Ball> balls = [] {
        std::vector<Ball> b = {
            {60, 46, 0, 34},  {32, 44, 0, 26},  {88, 44, 0, 26}, {16, 40, 0, 13}, {104, 40, 0, 13},
            {60, 15, 6, 13},  {38, 20, 0, 13},  {82, 20, 0, 13}, {22, 27, 0, 11}, {98, 27, 0, 11},
            {11, 34, 0, 8},   {109, 34, 0, 8},  {13, 56, 0, 10}, {107, 56, 0, 10}, {38, 72, -4, 19},
            {82, 72, -4, 19}, {60, 80, -6, 15}, {24, 66, -2, 12}, {96, 66, -2, 12},
        };
        // The knobs must come after the body balls are listed, since addKnobs takes whatever is
        // already in the list as the body.
        addKnobs(b, 170, 4.5f, 9.0f, 20260515u);
        return b;
    }();
    return balls;
}

// Uses the same coordinates as the large subunit, so drawing both with the same shift gives the
// assembled ribosome. The z values of 43 to 46 put these balls nearer to the viewer, but it is
// drawing this list second that puts it in front.
const std::vector<Ball> &smallSubunit()
{
    static const std::vector<Ball> balls = [] {
        std::vector<Ball> b = {
            {52, 86, 46, 26}, {35, 90, 46, 19}, {70, 92, 46, 19}, {50, 105, 46, 14}, {29, 73, 44, 13},
            {74, 71, 44, 14}, {54, 61, 44, 15}, {88, 100, 44, 11}, {97, 106, 43, 7}, {105, 110, 44, 8},
        };
        addKnobs(b, 90, 4.0f, 7.5f, 7791u);
        return b;
    }();
    return balls;
}

// Depth-tested union of balls, lit from the upper left (Lambert shading with a little gloss),
// supersampled; `dx`, `dy` move the balls and `scale` shrinks the whole model.
class BallRaster {
public:
    // In model units, as z is not scaled. The quick depth test of -12 in draw() was worked out for
    // this value: the weight reaches 1e-3 at a depth of 1.6 · 6.9 = 11.05. With a Softness of 2
    // that depth would be 13.8, and the quick test would cut off balls that still count.
    static constexpr float Softness = 1.6f; // pixels of depth over which lumps blend
    // Width and height are in stored pixels. The buffer starts at 0, which makes the background
    // black.
    BallRaster(int w, int h) : w_(w), h_(h), grey_(size_t(w) * h, 0.f) {}

    // Each pixel is averaged over 4 x 4 samples; `mask` (optional) receives the samples' coverage.
    void draw(const std::vector<Ball> &balls, const Tone &tone, float dx, float dy, float scale,
              std::vector<float> *mask = nullptr)
    {
        // Samples per pixel side. Coverage therefore moves in steps of 1/16 and is exactly 1 when
        // all samples hit, which the edge search in ImageRiboDissociee relies on.
        constexpr int S = 4;
        // Direction towards the light. Image y grows downwards, so negative x and y mean the upper
        // left.
        const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
        const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
        // Half-way vector between the light and the viewer, who looks along z; that is why only z
        // gets the + 1. The gloss peaks where the surface normal points along it.
        const float hx = lx / ln, hy = ly / ln, hz = lz / ln + 1;
        const float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
        if (mask)
            mask->assign(size_t(w_) * h_, 0.f);
        // Only the balls that reach a pixel can touch its samples: each pixel tests those alone,
        // in the model's order, a pixel's margin to spare.
        std::vector<const Ball *> row, near;
        // Rows are filtered first and pixels second, so the test over the full ball list runs once
        // per row and not once per pixel.
        for (int py = 0; py < h_; ++py) {
            // Stored pixels are turned back into model units before comparing with the balls. At
            // scale 0.5 and dy 0, row 10 covers model y from 20 to 22, and the margin widens that
            // to 19 to 23.
            const float yLow = py / scale - dy - 1, yHigh = (py + 1) / scale - dy + 1;
            row.clear();
            for (const Ball &b : balls)
                if (b.y + b.r > yLow && b.y - b.r < yHigh)
                    row.push_back(&b);
            for (int px = 0; px < w_; ++px) {
                const float xLow = px / scale - dx - 1, xHigh = (px + 1) / scale - dx + 1;
                near.clear();
                for (const Ball *b : row)
                    if (b->x + b->r > xLow && b->x - b->r < xHigh)
                        near.push_back(b);
                // No ball near means that the grey already in the buffer stays, and the mask keeps
                // its 0.
                if (near.empty())
                    continue;
                float sum = 0;
                int hits = 0;
                for (int sy = 0; sy < S; ++sy) {
                    for (int sx = 0; sx < S; ++sx) {
                        // Inverse of stored = (model + shift) · scale, so dx and dy are in model
                        // units and grow with the scale. The four samples sit at 0.125, 0.375,
                        // 0.625 and 0.875 of the pixel.
                        const float x = (px + (sx + 0.5f) / S) / scale - dx;
                        const float y = (py + (sy + 0.5f) / S) / scale - dy;
                        // Soft union: near the top surface the balls' normals blend, which rounds
                        // the creases between lumps as on a molecular surface.
                        float bestZ = -1e9f;
                        // First pass: finds the front surface at this sample. The second pass
                        // needs it complete, as it weighs each ball by its depth behind that
                        // surface.
                        for (const Ball *ball : near) {
                            const Ball &b = *ball;
                            const float ddx = x - b.x, ddy = y - b.y;
                            const float d2 = b.r * b.r - ddx * ddx - ddy * ddy;
                            if (d2 > 0)
                                bestZ = std::max(bestZ, b.z + std::sqrt(d2));
                        }
                        // Still at the starting value, so no ball covers this sample. It adds
                        // neither light nor a hit.
                        if (bestZ < -1e8f)
                            continue;
                        float nx = 0, ny = 0, nz = 0, depthShade = 0, wsum = 0;
                        for (const Ball *ball : near) {
                            const Ball &b = *ball;
                            const float ddx = x - b.x, ddy = y - b.y;
                            const float d2 = b.r * b.r - ddx * ddx - ddy * ddy;
                            if (d2 <= 0)
                                continue;
                            const float z = b.z + std::sqrt(d2);
                            // Only saves the exp() call for balls that the test on w would drop
                            // anyway.
                            if (z - bestZ < -12.f) // weight below exp(-7.5), under the cut-off
                                continue;
                            // The front ball has weight 1, and one lying 1.6 behind it has exp(-1)
                            // = 0.37. Because of the front ball wsum is at least 1, so the
                            // division by it below is sound.
                            const float w = std::exp((z - bestZ) / Softness);
                            if (w < 1e-3f)
                                continue;
                            // Offset from the centre over the radius is the ball's own unit
                            // normal, here added up by weight.
                            nx += w * ddx / b.r;
                            ny += w * ddy / b.r;
                            nz += w * (z - b.z) / b.r;
                            depthShade += w * (z - bestZ);
                            wsum += w;
                        }
                        // The length cannot be 0: each ball that counts adds a positive z part,
                        // since its front half is the one seen.
                        const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
                        nx /= nn, ny /= nn, nz /= nn;
                        // Creases, where neighbouring lumps nearly meet the surface, lie in shadow.
                        const float crease = std::clamp(1.f + depthShade / wsum / 6.f, 0.55f, 1.f);
                        const float lambert = std::max(0.f, (nx * lx + ny * ly + nz * lz) / ln) * crease;
                        const float gloss = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hn), 24.f);
                        const float level = tone.dark + (tone.light - tone.dark) * lambert + tone.specular * gloss;
                        // Clipped per sample, before averaging, so that an overbright highlight
                        // cannot lift the edge pixels it shares with the background.
                        sum += std::min(255.f, level);
                        ++hits;
                    }
                }
                if (hits == 0)
                    continue;
                const size_t i = size_t(py) * w_ + px;
                // Later subunits are in front: they cover what was drawn before.
                const float cover = float(hits) / (S * S);
                // `sum` holds light from the samples that hit, so dividing by all 16 already
                // weighs it by coverage. With 4 hits of level 200 over a grey of 100, cover is
                // 0.25 and the result is 75 + 800 / 16 = 125.
                grey_[i] = grey_[i] * (1 - cover) + sum / (S * S);
                if (mask)
                    (*mask)[i] = cover;
            }
        }
    }

    // Gives write access to one stored pixel, for retouching between two draw calls. The caller
    // keeps x and y inside the buffer.
    float &at(int x, int y) { return grey_[size_t(y) * w_ + x]; }

    QImage image() const
    {
        QImage out(w_, h_, QImage::Format_RGB32);
        for (int y = 0; y < h_; ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < w_; ++x) {
                const int g = std::clamp(int(std::lround(grey_[size_t(y) * w_ + x])), 0, 255);
                line[x] = qRgb(g, g, g);
            }
        }
        return out;
    }

private:
    int w_, h_;
    std::vector<float> grey_;
};

// The large subunit's range ends at 120, well below the 228 of the small one, which keeps the two
// apart where they overlap.
constexpr Tone LargeTone{28, 120, 18};
constexpr Tone SmallTone{47, 228, 40};

// Stored pixels for `logical` pixels at `ratio`.
int devicePixels(int logical, qreal ratio)
{
    // Rounds to the nearest stored pixel, halves upwards for positive sizes. Edges converted this
    // way meet without a gap: at ratio 1.5, logical pixel 2 runs from 3 to 5 and logical pixel 3
    // from 5 to 6.
    return int(std::lround(logical * ratio));
}

QImage atRatio(QImage image, qreal ratio)
{
    // Changes no pixels; it only tells Qt how many stored pixels make one logical pixel.
    image.setDevicePixelRatio(ratio);
    return image;
}

// One picture per pixel ratio, made on first use.
template <class Make> QImage cached(std::map<qreal, QImage> &cache, qreal ratio, Make make)
{
    // The ratio is compared exactly, and an entry stays for the rest of the program. `make` runs
    // only on a miss. The map has no lock, so calls must not overlap.
    auto it = cache.find(ratio);
    if (it == cache.end())
        it = cache.emplace(ratio, atRatio(make(), ratio)).first;
    return it->second;
}

QImage assembled(int w, int h, float scale, qreal ratio)
{
    // The raster has the full stored size and the scale includes the ratio, so a higher ratio
    // gives real detail and not an enlarged picture.
    BallRaster r(devicePixels(w, ratio), devicePixels(h, ratio));
    r.draw(largeSubunit(), LargeTone, 0, 0, scale * float(ratio));
    // Must follow the large subunit, because a later draw covers an earlier one.
    r.draw(smallSubunit(), SmallTone, 0, 0, scale * float(ratio));
    return r.image();
}

// ---------------------------------------------------------------- nucleotides

// Chain A, residues 5 to 11, of the B-DNA dodecamer d(CGCGAATTCGCG) (Protein Data Bank entry 1BNA,
// Drew et al., 1981; public domain): the adenine, thymine, cytosine and guanine nucleotides used
// below, and the phosphate that follows each of them.
const char NucleotidesPdb[] = R"(
ATOM     80  P    DA A   5      20.356  13.969  16.245  1.00 57.01           P
ATOM     81  OP1  DA A   5      21.116  12.891  16.892  1.00 58.59           O
ATOM     82  OP2  DA A   5      20.837  14.423  14.910  1.00 51.96           O
ATOM     83  O5'  DA A   5      18.810  13.581  16.161  1.00 47.12           O
ATOM     84  C5'  DA A   5      18.015  13.569  17.362  1.00 47.67           C
ATOM     85  C4'  DA A   5      16.672  14.088  16.957  1.00 64.79           C
ATOM     86  O4'  DA A   5      16.842  15.447  16.561  1.00 47.60           O
ATOM     87  C3'  DA A   5      16.019  13.393  15.764  1.00 51.50           C
ATOM     88  O3'  DA A   5      14.762  12.796  16.120  1.00 52.18           O
ATOM     89  C2'  DA A   5      15.952  14.498  14.696  1.00 45.00           C
ATOM     90  C1'  DA A   5      15.851  15.732  15.569  1.00 26.88           C
ATOM     91  N9   DA A   5      16.391  16.916  14.867  1.00 16.69           N
ATOM     92  C8   DA A   5      17.658  17.103  14.382  1.00 28.14           C
ATOM     93  N7   DA A   5      17.863  18.346  13.913  1.00 34.85           N
ATOM     94  C5   DA A   5      16.673  18.953  14.098  1.00 22.49           C
ATOM     95  C6   DA A   5      16.230  20.279  13.819  1.00 18.12           C
ATOM     96  N6   DA A   5      17.045  21.222  13.268  1.00 29.30           N
ATOM     97  N1   DA A   5      14.966  20.578  14.118  1.00 27.61           N
ATOM     98  C2   DA A   5      14.178  19.652  14.669  1.00 18.53           C
ATOM     99  N3   DA A   5      14.463  18.392  14.984  1.00 29.16           N
ATOM    100  C4   DA A   5      15.750  18.110  14.661  1.00 15.08           C
ATOM    101  P    DA A   6      13.866  12.006  15.063  1.00 43.68           P
ATOM    102  OP1  DA A   6      13.028  11.039  15.800  1.00 42.55           O
ATOM    103  OP2  DA A   6      14.715  11.499  13.968  1.00 54.20           O
ATOM    104  O5'  DA A   6      12.879  13.111  14.480  1.00 28.20           O
ATOM    105  C5'  DA A   6      11.802  13.597  15.290  1.00 42.29           C
ATOM    106  C4'  DA A   6      11.111  14.603  14.435  1.00 33.23           C
ATOM    107  O4'  DA A   6      12.152  15.460  13.962  1.00 41.48           O
ATOM    108  C3'  DA A   6      10.417  14.070  13.187  1.00 18.16           C
ATOM    109  O3'  DA A   6       9.007  14.369  13.181  1.00 30.42           O
ATOM    110  C2'  DA A   6      11.240  14.692  12.061  1.00 52.97           C
ATOM    111  C1'  DA A   6      11.699  15.974  12.719  1.00 38.93           C
ATOM    112  N9   DA A   6      12.918  16.526  12.078  1.00 19.06           N
ATOM    113  C8   DA A   6      14.115  15.899  11.868  1.00 17.83           C
ATOM    114  N7   DA A   6      15.049  16.714  11.356  1.00 29.55           N
ATOM    115  C5   DA A   6      14.416  17.901  11.246  1.00 19.88           C
ATOM    116  C6   DA A   6      14.873  19.187  10.815  1.00 17.26           C
ATOM    117  N6   DA A   6      16.161  19.418  10.427  1.00 19.85           N
ATOM    118  N1   DA A   6      13.999  20.191  10.852  1.00 17.93           N
ATOM    119  C2   DA A   6      12.753  19.962  11.272  1.00 23.00           C
ATOM    120  N3   DA A   6      12.210  18.824  11.698  1.00 21.37           N
ATOM    121  C4   DA A   6      13.116  17.823  11.657  1.00 15.93           C
ATOM    122  P    DT A   7       8.081  14.050  11.915  1.00 40.72           P
ATOM    123  OP1  DT A   7       6.668  13.960  12.342  1.00 46.75           O
ATOM    124  OP2  DT A   7       8.600  12.894  11.137  1.00 42.53           O
ATOM    125  O5'  DT A   7       8.239  15.387  11.076  1.00 35.21           O
ATOM    126  C5'  DT A   7       7.907  16.635  11.686  1.00 34.88           C
ATOM    127  C4'  DT A   7       8.162  17.628  10.598  1.00 31.45           C
ATOM    128  O4'  DT A   7       9.543  17.580  10.279  1.00 46.82           O
ATOM    129  C3'  DT A   7       7.461  17.284   9.296  1.00 23.76           C
ATOM    130  O3'  DT A   7       6.251  18.034   9.162  1.00 44.27           O
ATOM    131  C2'  DT A   7       8.532  17.527   8.223  1.00 26.30           C
ATOM    132  C1'  DT A   7       9.644  18.209   9.019  1.00 28.96           C
ATOM    133  N1   DT A   7      11.021  17.903   8.565  1.00 20.47           N
ATOM    134  C2   DT A   7      11.822  18.923   8.176  1.00 28.01           C
ATOM    135  O2   DT A   7      11.383  20.077   8.143  1.00 40.01           O
ATOM    136  N3   DT A   7      13.119  18.641   7.852  1.00 27.94           N
ATOM    137  C4   DT A   7      13.633  17.372   7.882  1.00 15.14           C
ATOM    138  O4   DT A   7      14.830  17.222   7.619  1.00 32.54           O
ATOM    139  C5   DT A   7      12.781  16.325   8.235  1.00 10.83           C
ATOM    140  C7   DT A   7      13.269  14.902   8.236  1.00 36.33           C
ATOM    141  C6   DT A   7      11.465  16.616   8.594  1.00 12.19           C
ATOM    142  P    DT A   8       5.384  17.990   7.824  1.00 49.10           P
ATOM    143  OP1  DT A   8       4.025  18.444   8.180  1.00 41.11           O
ATOM    144  OP2  DT A   8       5.458  16.668   7.160  1.00 39.21           O
ATOM    145  O5'  DT A   8       6.086  19.118   6.927  1.00 48.80           O
ATOM    146  C5'  DT A   8       6.146  20.478   7.418  1.00 34.73           C
ATOM    147  C4'  DT A   8       6.995  21.229   6.438  1.00 28.73           C
ATOM    148  O4'  DT A   8       8.188  20.458   6.284  1.00 39.07           O
ATOM    149  C3'  DT A   8       6.418  21.332   5.029  1.00 37.88           C
ATOM    150  O3'  DT A   8       5.967  22.667   4.696  1.00 52.04           O
ATOM    151  C2'  DT A   8       7.513  20.718   4.139  1.00 32.80           C
ATOM    152  C1'  DT A   8       8.736  20.855   5.034  1.00 36.58           C
ATOM    153  N1   DT A   8       9.823  19.876   4.759  1.00 24.57           N
ATOM    154  C2   DT A   8      11.086  20.316   4.494  1.00 19.41           C
ATOM    155  O2   DT A   8      11.324  21.516   4.389  1.00 32.74           O
ATOM    156  N3   DT A   8      12.094  19.403   4.412  1.00 25.12           N
ATOM    157  C4   DT A   8      11.876  18.060   4.551  1.00 31.35           C
ATOM    158  O4   DT A   8      12.858  17.317   4.503  1.00 28.53           O
ATOM    159  C5   DT A   8      10.569  17.611   4.765  1.00 22.80           C
ATOM    160  C7   DT A   8      10.261  16.140   4.896  1.00 24.98           C
ATOM    161  C6   DT A   8       9.545  18.548   4.904  1.00 20.28           C
ATOM    162  P    DC A   9       5.531  23.071   3.209  1.00 48.97           P
ATOM    163  OP1  DC A   9       4.648  24.244   3.269  1.00 62.33           O
ATOM    164  OP2  DC A   9       5.010  21.905   2.470  1.00 51.53           O
ATOM    165  O5'  DC A   9       6.926  23.547   2.611  1.00 43.99           O
ATOM    166  C5'  DC A   9       7.636  24.627   3.249  1.00 50.86           C
ATOM    167  C4'  DC A   9       8.897  24.853   2.457  1.00 46.66           C
ATOM    168  O4'  DC A   9       9.638  23.627   2.448  1.00 42.69           O
ATOM    169  C3'  DC A   9       8.717  25.240   0.998  1.00 56.96           C
ATOM    170  O3'  DC A   9       9.470  26.414   0.667  1.00 63.54           O
ATOM    171  C2'  DC A   9       9.126  23.965   0.253  1.00 50.41           C
ATOM    172  C1'  DC A   9      10.241  23.483   1.157  1.00 41.08           C
ATOM    173  N1   DC A   9      10.524  22.022   1.015  1.00 37.23           N
ATOM    174  C2   DC A   9      11.814  21.603   0.840  1.00 40.54           C
ATOM    175  O2   DC A   9      12.691  22.447   0.670  1.00 43.89           O
ATOM    176  N3   DC A   9      12.106  20.297   0.873  1.00 32.57           N
ATOM    177  C4   DC A   9      11.141  19.395   1.046  1.00 24.65           C
ATOM    178  N4   DC A   9      11.461  18.075   1.089  1.00 27.84           N
ATOM    179  C5   DC A   9       9.803  19.775   1.177  1.00 17.61           C
ATOM    180  C6   DC A   9       9.499  21.133   1.167  1.00 30.63           C
ATOM    181  P    DG A  10       9.055  27.333  -0.581  1.00 65.48           P
ATOM    182  OP1  DG A  10       9.496  28.717  -0.258  1.00 59.09           O
ATOM    183  OP2  DG A  10       7.632  27.106  -0.947  1.00 45.71           O
ATOM    184  O5'  DG A  10       9.954  26.765  -1.771  1.00 70.30           O
ATOM    185  C5'  DG A  10      11.382  26.940  -1.720  1.00 71.73           C
ATOM    186  C4'  DG A  10      11.972  26.090  -2.802  1.00 58.69           C
ATOM    187  O4'  DG A  10      11.802  24.724  -2.404  1.00 41.03           O
ATOM    188  C3'  DG A  10      11.327  26.178  -4.188  1.00 45.61           C
ATOM    189  O3'  DG A  10      12.311  26.096  -5.214  1.00 52.70           O
ATOM    190  C2'  DG A  10      10.414  24.962  -4.186  1.00 36.02           C
ATOM    191  C1'  DG A  10      11.429  24.028  -3.587  1.00 50.90           C
ATOM    192  N9   DG A  10      10.890  22.713  -3.200  1.00 45.86           N
ATOM    193  C8   DG A  10       9.616  22.315  -2.910  1.00 44.49           C
ATOM    194  N7   DG A  10       9.541  21.009  -2.613  1.00 39.96           N
ATOM    195  C5   DG A  10      10.818  20.588  -2.718  1.00 38.99           C
ATOM    196  C6   DG A  10      11.376  19.292  -2.511  1.00 35.78           C
ATOM    197  O6   DG A  10      10.813  18.252  -2.179  1.00 34.90           O
ATOM    198  N1   DG A  10      12.729  19.299  -2.720  1.00 23.54           N
ATOM    199  C2   DG A  10      13.498  20.365  -3.082  1.00  8.73           C
ATOM    200  N2   DG A  10      14.834  20.169  -3.237  1.00 23.15           N
ATOM    201  N3   DG A  10      12.982  21.573  -3.267  1.00 24.68           N
ATOM    202  C4   DG A  10      11.656  21.601  -3.061  1.00 31.53           C
ATOM    203  P    DC A  11      12.763  27.421  -5.980  1.00 60.62           P
ATOM    204  OP1  DC A  11      12.796  28.572  -5.049  1.00 63.74           O
ATOM    205  OP2  DC A  11      11.886  27.542  -7.164  1.00 52.44           O
ATOM    206  O5'  DC A  11      14.272  27.086  -6.366  1.00 57.57           O
ATOM    207  C5'  DC A  11      15.275  27.108  -5.318  1.00 54.70           C
ATOM    208  C4'  DC A  11      16.222  25.946  -5.510  1.00 72.51           C
ATOM    209  O4'  DC A  11      15.443  24.754  -5.397  1.00 47.18           O
ATOM    210  C3'  DC A  11      16.942  25.827  -6.848  1.00 29.82           C
ATOM    211  O3'  DC A  11      18.340  25.511  -6.701  1.00 43.53           O
ATOM    212  C2'  DC A  11      16.118  24.767  -7.578  1.00 51.34           C
ATOM    213  C1'  DC A  11      15.856  23.836  -6.414  1.00 30.07           C
ATOM    214  N1   DC A  11      14.672  22.975  -6.637  1.00 23.25           N
ATOM    215  C2   DC A  11      14.802  21.628  -6.529  1.00 20.38           C
ATOM    216  O2   DC A  11      15.924  21.178  -6.314  1.00 38.77           O
ATOM    217  N3   DC A  11      13.723  20.842  -6.627  1.00 15.92           N
ATOM    218  C4   DC A  11      12.515  21.373  -6.836  1.00 15.82           C
ATOM    219  N4   DC A  11      11.410  20.574  -6.872  1.00 28.04           N
ATOM    220  C5   DC A  11      12.348  22.744  -6.978  1.00 26.17           C
ATOM    221  C6   DC A  11      13.470  23.558  -6.869  1.00 35.50           C)";

// A green capital 6 pixels wide and 6 high, one string per row.
using Letter = std::array<const char *, 6>;
// The drawing loop reads six rows of six characters without checking lengths, so each string must
// keep its six characters. '#' is a lit pixel; any other character leaves the picture as it is.
constexpr Letter LetterA = {"..##..", ".#..#.", "#....#", "######", "#....#", "#....#"};
constexpr Letter LetterU = {"#....#", "#....#", "#....#", "#....#", "#....#", ".####."};
constexpr Letter LetterC = {".####.", "#....#", "#.....", "#.....", "#....#", ".####."};
constexpr Letter LetterG = {".####.", "#.....", "#.....", "#..###", "#....#", ".####."};

QVector3D normalized(QVector3D v)
{
    // A null vector comes back as null, without a division by zero.
    return v.normalized();
}

// The nucleotide of residue `number`, as in RNA: ribose with its 2' hydroxyl, thymine without its
// methyl group (uracil), followed by the phosphate of the next residue.
genolys::Molecule ribonucleotide(const genolys::Molecule &strand, int number)
{
    using genolys::AtomFilter;
    // The residue's own phosphate is left out, and the same filter then takes that of the next
    // residue. Those atoms keep the number + 1, so the strand must also hold the following
    // residue: with 5 to 11 present, 5 to 10 can be asked for.
    const AtomFilter ownPhosphate = AtomFilter::names({"P", "OP1", "OP2"});
    genolys::Molecule m = strand.selected(AtomFilter::residue('A', number) && !ownPhosphate
                                          && !AtomFilter::names({"C7"}))
                              .merged(strand.selected(AtomFilter::residue('A', number + 1) && ownPhosphate));
    // O2' on C2', on the side away from C1' and C3' and opposite to the ring's normal at C2'.
    const QVector3D c1 = m.position('A', number, "C1'"), c2 = m.position('A', number, "C2'"),
                    c3 = m.position('A', number, "C3'"), o4 = m.position('A', number, "O4'");
    // The bonds to C1' and C3' are made unit length first, so both count equally; the reversed sum
    // points out of the ring, midway between them.
    const QVector3D out = -normalized(normalized(c1 - c2) + normalized(c3 - c2));
    QVector3D normal = normalized(QVector3D::crossProduct(c1 - c2, c3 - c2));
    // The sign of the cross product depends on the order of its factors, so O4' settles it: the
    // normal is turned to the side of C2' that faces away from O4'.
    if (QVector3D::dotProduct(normal, o4 - c2) > 0)
        normal = -normal;
    genolys::Atom o2;
    o2.name = "O2'";
    o2.residue = m.atoms().front().residue;
    o2.chain = 'A';
    o2.residueNumber = number;
    o2.element = "O";
    // `out` and `normal` are perpendicular, so 0.58 and 0.82 tilt the bond by about 54.7 degrees
    // from `out`, half the tetrahedral angle. Normalizing first makes the distance to C2' exactly
    // 1.41 ångström.
    o2.position = c2 + normalized(out * 0.58f + normal * 0.82f) * 1.41f;
    m.addAtom(o2);
    // Comes last, when the borrowed phosphate and the new O2' are both in the molecule.
    m.inferBonds();
    return m;
}

} // namespace

QImage ImageRiboAssemble(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    return cached(cache, ratio, [ratio] { return assembled(120, 124, 1.0f, ratio); });
}

QImage ImageRiboLegende(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    // The same model at half size: 120 x 124 becomes 60 x 62.
    return cached(cache, ratio, [ratio] { return assembled(60, 62, 0.5f, ratio); });
}

QImage ImageRiboDissociee(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    return cached(cache, ratio, [ratio] {
        const int W = devicePixels(117, ratio), H = devicePixels(226, ratio);
        const float scale = float(ratio);
        // In model units, like the ball lists. The shift of -2 moves the large body from x 3 to
        // 117 onto 1 to 115, inside the width of 117. The drop of 105 puts the small body's lowest
        // point, 119, at 224 of 226.
        constexpr float dx = -2, drop = 105;
        const int band = std::max(2, devicePixels(2, ratio)); // the lighter edge, in stored pixels
        // Where the small subunit stands in front of the large one in the assembled view: that face
        // of the large subunit is its flat contact surface.
        BallRaster contact(W, H);
        std::vector<float> hidden;
        // Only the coverage is wanted here; the greys of this raster are not used. The shift must
        // equal that of the large subunit below, so that the two masks match pixel by pixel.
        contact.draw(smallSubunit(), SmallTone, dx, 0, scale, &hidden);

        BallRaster r(W, H);
        std::vector<float> large;
        r.draw(largeSubunit(), LargeTone, dx, 0, scale, &large);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const size_t i = size_t(y) * W + x;
                if (hidden[i] <= 0 || large[i] <= 0)
                    continue;
                // Flat dark grey, lighter along its edge where it meets the lit surface.
                float edge = 0;
                // Searches a square window for the nearest pixel that the small subunit does not
                // fully cover, counting the picture's border as uncovered. With band 2, a distance
                // of 0, 1 or 2 gives an edge of 1.5, 1 or 0.5, so greys of 94, 87 and 80; farther
                // inside it stays at 73.
                for (int ey = -band; ey <= band; ++ey)
                    for (int ex = -band; ex <= band; ++ex) {
                        const int xx = x + ex, yy = y + ey;
                        if (xx < 0 || yy < 0 || xx >= W || yy >= H || hidden[size_t(yy) * W + xx] < 1)
                            edge = std::max(edge, 1.f - float(std::max(std::abs(ex), std::abs(ey)) - band / 2) / band);
                    }
                const float flat = 73 + 14 * edge;
                // The product of both coverages lets the flat face fade out smoothly along either
                // outline.
                const float f = hidden[i] * large[i];
                r.at(x, y) = r.at(x, y) * (1 - f) + flat * f;
            }
        }
        // Drawn after the retouching, in its new place below the large subunit.
        r.draw(smallSubunit(), SmallTone, dx, drop, scale);
        return r.image();
    });
}

QImage ImageNucleotides(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    return cached(cache, ratio, [ratio] {
        QImage out(devicePixels(64, ratio), devicePixels(30, ratio), QImage::Format_RGB32);
        // Set before painting, so that the QPainter works in logical pixels and the targets below
        // hold for any ratio.
        out.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, so it must be filled before anything is drawn.
        out.fill(Qt::black);
        const genolys::Molecule strand = genolys::Molecule::fromPdb(QByteArray(NucleotidesPdb));
        // Columns A, U, C, G: the residues of the strand that carry those bases.
        const int residues[4] = {5, 7, 9, 10};
        const Letter *letters[4] = {&LetterA, &LetterU, &LetterC, &LetterG};
        genolys::MoleculeStyle style = genolys::MoleculeStyle::ballAndStick(0.28, 0.26);
        style.outlineWidth = 0;
        style.ambient = 0.45;
        {
            // The enclosing block ends the painter before the pixels are read and changed
            // directly.
            QPainter p(&out);
            for (int g = 0; g < 4; ++g) {
                const int n = residues[g];
                const genolys::Molecule m = ribonucleotide(strand, n);
                // Base above, sugar below it, the backbone running to the right along the bottom.
                const genolys::AtomFilter base = !genolys::AtomFilter::backbone();
                // Limited to residue n because the molecule also carries the phosphate of residue
                // n + 1.
                const QVector3D baseCentre = m.centroid(base && genolys::AtomFilter::residue('A', n));
                const QVector3D sugar = m.centroid(genolys::AtomFilter::names({"C1'", "C2'", "C3'", "C4'", "O4'"}));
                // The points pair up by position with those in `target`, so both lists must keep
                // the same order and length.
                const std::vector<QVector3D> model = {baseCentre, m.position('A', n, "C1'"), sugar,
                                                      m.position('A', n, "O5'"), m.position('A', n + 1, "P")};
                // Columns are 16 logical pixels wide, and four of them fill the width of 64.
                const double x0 = 16 * g;
                const std::vector<QPointF> target = {{x0 + 7.5, 6.5}, {x0 + 7, 14.5}, {x0 + 6.5, 18},
                                                     {x0 + 0.8, 20.5}, {x0 + 14.5, 24}};
                const genolys::View view = genolys::View::matched(model, target);
                genolys::renderMolecule(p, m, view, style);
            }
        }
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                if (qRed(line[x]) < 10 && qGreen(line[x]) < 10 && qBlue(line[x]) < 10)
                    line[x] = qRgb(0, 0, 0); // the background stays pure black: it is transparent
        }
        // The letters are pixel art: each of their pixels is a solid block of stored pixels.
        for (int g = 0; g < 4; ++g)
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 6; ++col)
                    if ((*letters[g])[row][col] == '#') {
                        // Letters take columns 2 to 7 of their 16 and rows 24 to 29, which ends
                        // exactly at the picture's height of 30.
                        const int x = 16 * g + 2 + col, y = 24 + row;
                        // The end of a block is the start of the next one. At ratio 1.5 the
                        // logical pixel (18, 24) fills stored columns 27 and 28 and rows 36 and
                        // 37. setPixel counts in stored pixels, whatever ratio the image has.
                        for (int dy = devicePixels(y, ratio); dy < devicePixels(y + 1, ratio); ++dy)
                            for (int dx = devicePixels(x, ratio); dx < devicePixels(x + 1, ratio); ++dx)
                                out.setPixel(dx, dy, qRgb(0, 255, 0));
                    }
        return out;
    });
}

} // namespace utrad
