// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/translation.h"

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
    float x, y, z, r;
};

// Grey range of a subunit, from the darkest shadow to full light.
struct Tone {
    float dark, light, specular;
};

// Small deterministic generator, so that every run draws the same knobs.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed) {}
    float next() // in [0, 1)
    {
        s_ = s_ * 1664525u + 1013904223u;
        return float(s_ >> 8) / float(1u << 24);
    }

private:
    uint32_t s_;
};

// Knobs on the surface: small balls half sunk into the big ones, turned towards the viewer or the rim.
void addKnobs(std::vector<Ball> &balls, int count, float minR, float maxR, uint32_t seed)
{
    Lcg rnd(seed);
    const std::vector<Ball> body = balls;
    float largest = 0;
    for (const Ball &b : body)
        largest = std::max(largest, b.r);
    for (int i = 0; i < count; ++i) {
        // Each ball gets knobs in proportion to its surface.
        const Ball *pick = nullptr;
        while (!pick) {
            const Ball &c = body[size_t(rnd.next() * float(body.size())) % body.size()];
            if (rnd.next() < (c.r * c.r) / (largest * largest))
                pick = &c;
        }
        const Ball &b = *pick;
        const float a = rnd.next() * 6.2831853f;
        const float up = 0.15f + 0.85f * rnd.next(); // never pointing away from the viewer
        const float side = std::sqrt(1 - up * up);
        const float r = minR + (maxR - minR) * rnd.next();
        const float d = b.r - r * 0.7f;
        balls.push_back({b.x + d * side * std::cos(a), b.y + d * side * std::sin(a), b.z + d * up, r});
    }
}

const std::vector<Ball> &largeSubunit()
{
    static const std::vector<Ball> balls = [] {
        std::vector<Ball> b = {
            {60, 46, 0, 34},  {32, 44, 0, 26},  {88, 44, 0, 26}, {16, 40, 0, 13}, {104, 40, 0, 13},
            {60, 15, 6, 13},  {38, 20, 0, 13},  {82, 20, 0, 13}, {22, 27, 0, 11}, {98, 27, 0, 11},
            {11, 34, 0, 8},   {109, 34, 0, 8},  {13, 56, 0, 10}, {107, 56, 0, 10}, {38, 72, -4, 19},
            {82, 72, -4, 19}, {60, 80, -6, 15}, {24, 66, -2, 12}, {96, 66, -2, 12},
        };
        addKnobs(b, 170, 4.5f, 9.0f, 20260515u);
        return b;
    }();
    return balls;
}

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
    static constexpr float Softness = 1.6f; // pixels of depth over which lumps blend
    BallRaster(int w, int h) : w_(w), h_(h), grey_(size_t(w) * h, 0.f) {}

    // Calls `each(px, py, near)` for every pixel that balls reach, `near` holding those alone, in
    // the model's order, with a pixel's margin to spare: only they can touch its samples.
    template <class Each>
    void forEachPixel(const std::vector<Ball> &balls, float dx, float dy, float scale, Each each) const
    {
        std::vector<const Ball *> row, near;
        for (int py = 0; py < h_; ++py) {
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
                if (!near.empty())
                    each(px, py, near);
            }
        }
    }

    // Each pixel is averaged over 4 x 4 samples; `mask` (optional) receives the samples' coverage.
    void draw(const std::vector<Ball> &balls, const Tone &tone, float dx, float dy, float scale,
              std::vector<float> *mask = nullptr)
    {
        constexpr int S = 4;
        const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
        const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
        const float hx = lx / ln, hy = ly / ln, hz = lz / ln + 1;
        const float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
        if (mask)
            mask->assign(size_t(w_) * h_, 0.f);
        forEachPixel(balls, dx, dy, scale, [&](int px, int py, const std::vector<const Ball *> &near) {
            float sum = 0;
            int hits = 0;
            for (int sy = 0; sy < S; ++sy) {
                for (int sx = 0; sx < S; ++sx) {
                    const float x = (px + (sx + 0.5f) / S) / scale - dx;
                    const float y = (py + (sy + 0.5f) / S) / scale - dy;
                    // The height of each ball under the sample (none where it misses), kept
                    // for the blending below.
                    float bestZ = -1e9f;
                    hits_.clear();
                    for (const Ball *ball : near) {
                        const Ball &b = *ball;
                        const float ddx = x - b.x, ddy = y - b.y;
                        const float d2 = b.r * b.r - ddx * ddx - ddy * ddy;
                        if (d2 > 0) {
                            const float z = b.z + std::sqrt(d2);
                            hits_.push_back({ball, z});
                            bestZ = std::max(bestZ, z);
                        }
                    }
                    if (bestZ < -1e8f)
                        continue;
                    // Soft union: near the top surface the balls' normals blend, which rounds
                    // the creases between lumps as on a molecular surface.
                    float nx = 0, ny = 0, nz = 0, depthShade = 0, wsum = 0;
                    for (const auto &[ball, z] : hits_) {
                        const Ball &b = *ball;
                        const float ddx = x - b.x, ddy = y - b.y;
                        if (z - bestZ < -12.f) // weight below exp(-7.5), under the cut-off
                            continue;
                        const float w = std::exp((z - bestZ) / Softness);
                        if (w < 1e-3f)
                            continue;
                        nx += w * ddx / b.r;
                        ny += w * ddy / b.r;
                        nz += w * (z - b.z) / b.r;
                        depthShade += w * (z - bestZ);
                        wsum += w;
                    }
                    const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
                    nx /= nn, ny /= nn, nz /= nn;
                    // Creases, where neighbouring lumps nearly meet the surface, lie in shadow.
                    const float crease = std::clamp(1.f + depthShade / wsum / 6.f, 0.55f, 1.f);
                    const float lambert = std::max(0.f, (nx * lx + ny * ly + nz * lz) / ln) * crease;
                    // The gloss: the cosine to the half-way vector to the 24th power, by squaring.
                    const float c1 = std::max(0.f, (nx * hx + ny * hy + nz * hz) / hn);
                    const float c2 = c1 * c1, c4 = c2 * c2, c8 = c4 * c4, c16 = c8 * c8;
                    const float gloss = c16 * c8;
                    const float level = tone.dark + (tone.light - tone.dark) * lambert + tone.specular * gloss;
                    sum += std::min(255.f, level);
                    ++hits;
                }
            }
            if (hits == 0)
                return;
            const size_t i = size_t(py) * w_ + px;
            // Later subunits are in front: they cover what was drawn before.
            const float cover = float(hits) / (S * S);
            grey_[i] = grey_[i] * (1 - cover) + sum / (S * S);
            if (mask)
                (*mask)[i] = cover;
        });
    }

    // The share of each pixel's samples that the balls cover, as `draw` gives in `mask`, without
    // the shading: where one picture needs only another's outline.
    std::vector<float> coverage(const std::vector<Ball> &balls, float dx, float dy, float scale) const
    {
        constexpr int S = 4;
        std::vector<float> mask(size_t(w_) * h_, 0.f);
        forEachPixel(balls, dx, dy, scale, [&](int px, int py, const std::vector<const Ball *> &near) {
            int hits = 0;
            for (int sy = 0; sy < S; ++sy)
                for (int sx = 0; sx < S; ++sx) {
                    const float x = (px + (sx + 0.5f) / S) / scale - dx;
                    const float y = (py + (sy + 0.5f) / S) / scale - dy;
                    for (const Ball *b : near) {
                        const float ddx = x - b->x, ddy = y - b->y;
                        if (b->r * b->r - ddx * ddx - ddy * ddy > 0) {
                            ++hits;
                            break;
                        }
                    }
                }
            mask[size_t(py) * w_ + px] = float(hits) / (S * S);
        });
        return mask;
    }

    float &at(int x, int y) { return grey_[size_t(y) * w_ + x]; }

    // Starts from `layer` (drawn alone on a raster of `layerWidth` columns), moved `shift` stored
    // pixels to the left, and gives its coverage in `mask` (optional): the same as drawing its balls
    // here `shift` pixels further left, as sampling is the same at every whole pixel.
    void startFrom(const std::vector<float> &layer, const std::vector<float> &layerMask, int layerWidth, int shift,
                   std::vector<float> *mask = nullptr)
    {
        const int layerHeight = int(layer.size()) / layerWidth;
        if (mask)
            mask->assign(size_t(w_) * h_, 0.f);
        for (int y = 0; y < std::min(h_, layerHeight); ++y)
            for (int x = 0; x < w_ && x + shift < layerWidth; ++x) {
                const size_t from = size_t(y) * layerWidth + x + shift;
                grey_[size_t(y) * w_ + x] = layer[from];
                if (mask)
                    (*mask)[size_t(y) * w_ + x] = layerMask[from];
            }
    }

    const std::vector<float> &grey() const { return grey_; }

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
    struct Hit {
        const Ball *ball;
        float z;
    };
    int w_, h_;
    std::vector<float> grey_;
    std::vector<Hit> hits_;
};

constexpr Tone LargeTone{28, 120, 18};
constexpr Tone SmallTone{47, 228, 40};

// Stored pixels for `logical` pixels at `ratio`.
int devicePixels(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

QImage atRatio(QImage image, qreal ratio)
{
    image.setDevicePixelRatio(ratio);
    return image;
}

// One picture per pixel ratio, made on first use.
template <class Make> QImage cached(std::map<qreal, QImage> &cache, qreal ratio, Make make)
{
    auto it = cache.find(ratio);
    if (it == cache.end())
        it = cache.emplace(ratio, atRatio(make(), ratio)).first;
    return it->second;
}

// The large subunit drawn alone, as in the assembled ribosome (120 x 124), with its coverage: the
// dissociated ribosome starts from it too. Made once per pixel ratio.
struct Layer {
    std::vector<float> grey, mask;
    int width = 0;
};

const Layer &largeLayer(qreal ratio)
{
    static std::map<qreal, Layer> layers;
    auto it = layers.find(ratio);
    if (it == layers.end()) {
        Layer layer;
        layer.width = devicePixels(120, ratio);
        BallRaster r(layer.width, devicePixels(124, ratio));
        r.draw(largeSubunit(), LargeTone, 0, 0, float(ratio), &layer.mask);
        layer.grey = r.grey();
        it = layers.emplace(ratio, std::move(layer)).first;
    }
    return it->second;
}

QImage assembled(int w, int h, float scale, qreal ratio)
{
    BallRaster r(devicePixels(w, ratio), devicePixels(h, ratio));
    if (scale == 1.0f) {
        const Layer &large = largeLayer(ratio);
        r.startFrom(large.grey, large.mask, large.width, 0);
    } else {
        r.draw(largeSubunit(), LargeTone, 0, 0, scale * float(ratio));
    }
    r.draw(smallSubunit(), SmallTone, 0, 0, scale * float(ratio));
    return r.image();
}

// ---------------------------------------------------------------- nucleotides

// A green capital 6 pixels wide and 6 high, one string per row.
using Letter = std::array<const char *, 6>;
constexpr Letter LetterA = {"..##..", ".#..#.", "#....#", "######", "#....#", "#....#"};
constexpr Letter LetterU = {"#....#", "#....#", "#....#", "#....#", "#....#", ".####."};
constexpr Letter LetterC = {".####.", "#....#", "#.....", "#.....", "#....#", ".####."};
constexpr Letter LetterG = {".####.", "#.....", "#.....", "#..###", "#....#", ".####."};

QVector3D normalized(QVector3D v)
{
    return v.normalized();
}

// The nucleotide of residue `number`, as in RNA: ribose with its 2' hydroxyl, thymine without its
// methyl group (uracil), followed by the phosphate of the next residue.
genolys::Molecule ribonucleotide(const genolys::Molecule &strand, int number)
{
    using genolys::AtomFilter;
    const AtomFilter ownPhosphate = AtomFilter::names({"P", "OP1", "OP2"});
    genolys::Molecule m = strand.selected(AtomFilter::residue('A', number) && !ownPhosphate
                                          && !AtomFilter::names({"C7"}))
                              .merged(strand.selected(AtomFilter::residue('A', number + 1) && ownPhosphate));
    // O2' on C2', on the side away from C1' and C3' and opposite to the ring's normal at C2'.
    const QVector3D c1 = m.position('A', number, "C1'"), c2 = m.position('A', number, "C2'"),
                    c3 = m.position('A', number, "C3'"), o4 = m.position('A', number, "O4'");
    const QVector3D out = -normalized(normalized(c1 - c2) + normalized(c3 - c2));
    QVector3D normal = normalized(QVector3D::crossProduct(c1 - c2, c3 - c2));
    if (QVector3D::dotProduct(normal, o4 - c2) > 0)
        normal = -normal;
    genolys::Atom o2;
    o2.name = "O2'";
    o2.residue = m.atoms().front().residue;
    o2.chain = 'A';
    o2.residueNumber = number;
    o2.element = "O";
    o2.position = c2 + normalized(out * 0.58f + normal * 0.82f) * 1.41f;
    m.addAtom(o2);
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
    return cached(cache, ratio, [ratio] { return assembled(60, 62, 0.5f, ratio); });
}

QImage ImageRiboDissociee(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    return cached(cache, ratio, [ratio] {
        const int W = devicePixels(117, ratio), H = devicePixels(226, ratio);
        const float scale = float(ratio);
        constexpr float dx = -2, drop = 105;
        const int band = std::max(2, devicePixels(2, ratio)); // the lighter edge, in stored pixels
        // Where the small subunit stands in front of the large one in the assembled view: that face
        // of the large subunit is its flat contact surface.
        BallRaster r(W, H);
        const std::vector<float> hidden = r.coverage(smallSubunit(), dx, 0, scale);
        std::vector<float> large;
        // The large subunit stands two model units to the left of where the assembled picture has
        // it: where that is a whole number of stored pixels, its drawing there is reused.
        const float shift = -dx * scale;
        if (shift == std::floor(shift)) {
            const Layer &layer = largeLayer(ratio);
            r.startFrom(layer.grey, layer.mask, layer.width, int(shift), &large);
        } else {
            r.draw(largeSubunit(), LargeTone, dx, 0, scale, &large);
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const size_t i = size_t(y) * W + x;
                if (hidden[i] <= 0 || large[i] <= 0)
                    continue;
                // Flat dark grey, lighter along its edge where it meets the lit surface.
                float edge = 0;
                for (int ey = -band; ey <= band; ++ey)
                    for (int ex = -band; ex <= band; ++ex) {
                        const int xx = x + ex, yy = y + ey;
                        if (xx < 0 || yy < 0 || xx >= W || yy >= H || hidden[size_t(yy) * W + xx] < 1)
                            edge = std::max(edge, 1.f - float(std::max(std::abs(ex), std::abs(ey)) - band / 2) / band);
                    }
                const float flat = 73 + 14 * edge;
                const float f = hidden[i] * large[i];
                r.at(x, y) = r.at(x, y) * (1 - f) + flat * f;
            }
        }
        r.draw(smallSubunit(), SmallTone, dx, drop, scale);
        return r.image();
    });
}

QImage ImageNucleotides(qreal ratio)
{
    static std::map<qreal, QImage> cache;
    return cached(cache, ratio, [ratio] {
        QImage out(devicePixels(64, ratio), devicePixels(30, ratio), QImage::Format_RGB32);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::black);
        const genolys::Molecule strand = genolys::Molecule::fromResource("strand_a5_11.pdb");
        // Columns A, U, C, G: the residues of the strand that carry those bases.
        const int residues[4] = {5, 7, 9, 10};
        const Letter *letters[4] = {&LetterA, &LetterU, &LetterC, &LetterG};
        genolys::MoleculeStyle style = genolys::MoleculeStyle::ballAndStick(0.28, 0.26);
        style.outlineWidth = 0;
        style.ambient = 0.45;
        {
            QPainter p(&out);
            for (int g = 0; g < 4; ++g) {
                const int n = residues[g];
                const genolys::Molecule m = ribonucleotide(strand, n);
                // Base above, sugar below it, the backbone running to the right along the bottom.
                const genolys::AtomFilter base = !genolys::AtomFilter::backbone();
                const QVector3D baseCentre = m.centroid(base && genolys::AtomFilter::residue('A', n));
                const QVector3D sugar = m.centroid(genolys::AtomFilter::names({"C1'", "C2'", "C3'", "C4'", "O4'"}));
                const std::vector<QVector3D> model = {baseCentre, m.position('A', n, "C1'"), sugar,
                                                      m.position('A', n, "O5'"), m.position('A', n + 1, "P")};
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
                        const int x = 16 * g + 2 + col, y = 24 + row;
                        for (int dy = devicePixels(y, ratio); dy < devicePixels(y + 1, ratio); ++dy)
                            for (int dx = devicePixels(x, ratio); dx < devicePixels(x + 1, ratio); ++dx)
                                out.setPixel(dx, dy, qRgb(0, 255, 0));
                    }
        return out;
    });
}

} // namespace utrad
