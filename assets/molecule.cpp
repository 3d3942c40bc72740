// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/molecule.h"

#include <QFile>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>

namespace genolys {

// ---------------------------------------------------------------- atom filters

AtomFilter AtomFilter::residue(QChar chain, int number)
{
    return AtomFilter([=](const Atom &a) { return a.chain == chain && a.residueNumber == number; });
}

AtomFilter AtomFilter::residueName(const QString &name)
{
    return AtomFilter([=](const Atom &a) { return a.residue == name; });
}

AtomFilter AtomFilter::names(std::initializer_list<QString> names)
{
    QStringList list(names.begin(), names.end());
    return AtomFilter([list](const Atom &a) { return list.contains(a.name); });
}

AtomFilter AtomFilter::element(const QString &element)
{
    return AtomFilter([=](const Atom &a) { return a.element == element; });
}

AtomFilter AtomFilter::backbone()
{
    return AtomFilter([](const Atom &a) {
        return a.name.contains(QLatin1Char('\'')) || a.name == QLatin1String("P") ||
               a.name.startsWith(QLatin1String("OP"));
    });
}

AtomFilter operator&&(const AtomFilter &a, const AtomFilter &b)
{
    return AtomFilter([=](const Atom &atom) { return a(atom) && b(atom); });
}

AtomFilter operator||(const AtomFilter &a, const AtomFilter &b)
{
    return AtomFilter([=](const Atom &atom) { return a(atom) || b(atom); });
}

AtomFilter operator!(const AtomFilter &a)
{
    return AtomFilter([=](const Atom &atom) { return !a(atom); });
}

// ---------------------------------------------------------------- molecules

namespace {

QString column(const QByteArray &line, int first, int width)
{
    return QString::fromLatin1(line.mid(first - 1, width)).trimmed();
}

// Covalent radius in ångströms (Cordero et al. 2008).
double covalentRadius(const QString &element)
{
    static const QHash<QString, double> radii{{"H", 0.31}, {"C", 0.76}, {"N", 0.71}, {"O", 0.66},
                                              {"P", 1.07}, {"S", 1.05}};
    return radii.value(element, 0.8);
}

double vanDerWaalsRadius(const QString &element)
{
    static const QHash<QString, double> radii{{"H", 1.10}, {"C", 1.70}, {"N", 1.55}, {"O", 1.52},
                                              {"P", 1.80}, {"S", 1.80}};
    return radii.value(element, 1.7);
}

} // namespace

Molecule Molecule::fromPdb(const QByteArray &text)
{
    Molecule m;
    QHash<int, int> indexOfSerial;
    std::set<std::pair<int, int>> bonds;
    bool conect = false;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("ATOM  ") || line.startsWith("HETATM")) {
            Atom a;
            a.serial = column(line, 7, 5).toInt();
            a.name = column(line, 13, 4);
            a.residue = column(line, 18, 3);
            const QString chain = column(line, 22, 1);
            a.chain = chain.isEmpty() ? QChar(' ') : chain.at(0);
            a.residueNumber = column(line, 23, 4).toInt();
            a.position = QVector3D(column(line, 31, 8).toFloat(), column(line, 39, 8).toFloat(),
                                   column(line, 47, 8).toFloat());
            a.element = column(line, 77, 2);
            if (a.element.isEmpty()) {
                const QString letters = QString(a.name).remove(QRegularExpression("[^A-Za-z]"));
                a.element = letters.left(1);
            }
            a.element = a.element.left(1).toUpper() + a.element.mid(1).toLower();
            indexOfSerial.insert(a.serial, int(m.atoms_.size()));
            m.atoms_.push_back(a);
        } else if (line.startsWith("CONECT")) {
            conect = true;
            const int from = indexOfSerial.value(column(line, 7, 5).toInt(), -1);
            for (int p = 12; p + 4 <= line.size(); p += 5) {
                const QString field = column(line, p, 5);
                if (field.isEmpty())
                    continue;
                const int to = indexOfSerial.value(field.toInt(), -1);
                if (from >= 0 && to >= 0 && from != to)
                    bonds.insert(std::minmax(from, to));
            }
        }
    }
    if (conect) {
        for (const auto &[a, b] : bonds)
            m.bonds_.push_back({a, b});
    } else {
        m.inferBonds();
    }
    return m;
}

Molecule Molecule::fromResource(const QString &fileName)
{
    QFile file(QStringLiteral(":/molecules/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromPdb(file.readAll());
}

Molecule Molecule::selected(const AtomFilter &keep) const
{
    Molecule m;
    std::vector<int> newIndex(atoms_.size(), -1);
    for (size_t i = 0; i < atoms_.size(); ++i) {
        if (keep(atoms_[i])) {
            newIndex[i] = int(m.atoms_.size());
            m.atoms_.push_back(atoms_[i]);
        }
    }
    for (const Bond &b : bonds_) {
        if (newIndex[b.first] >= 0 && newIndex[b.second] >= 0)
            m.bonds_.push_back({newIndex[b.first], newIndex[b.second]});
    }
    return m;
}

Molecule Molecule::merged(const Molecule &other) const
{
    Molecule m = *this;
    const int offset = int(atoms_.size());
    m.atoms_.insert(m.atoms_.end(), other.atoms_.begin(), other.atoms_.end());
    for (const Bond &b : other.bonds_)
        m.bonds_.push_back({b.first + offset, b.second + offset});
    return m;
}

int Molecule::find(QChar chain, int residueNumber, const QString &name) const
{
    for (size_t i = 0; i < atoms_.size(); ++i) {
        const Atom &a = atoms_[i];
        if (a.chain == chain && a.residueNumber == residueNumber && a.name == name)
            return int(i);
    }
    return -1;
}

QVector3D Molecule::position(QChar chain, int residueNumber, const QString &name) const
{
    const int i = find(chain, residueNumber, name);
    return i < 0 ? QVector3D() : atoms_[i].position;
}

QVector3D Molecule::centroid(const AtomFilter &which) const
{
    QVector3D sum;
    int n = 0;
    for (const Atom &a : atoms_) {
        if (which(a)) {
            sum += a.position;
            ++n;
        }
    }
    return n ? sum / float(n) : QVector3D();
}

void Molecule::inferBonds()
{
    bonds_.clear();
    for (size_t i = 0; i < atoms_.size(); ++i) {
        for (size_t j = i + 1; j < atoms_.size(); ++j) {
            const double limit =
                covalentRadius(atoms_[i].element) + covalentRadius(atoms_[j].element) + 0.45;
            const double d = atoms_[i].position.distanceToPoint(atoms_[j].position);
            if (d > 0.4 && d < limit)
                bonds_.push_back({int(i), int(j)});
        }
    }
}

void Molecule::addBond(int first, int second)
{
    const int n = int(atoms_.size());
    if (first < 0 || second < 0 || first >= n || second >= n || first == second)
        return;
    bonds_.push_back({std::min(first, second), std::max(first, second)});
}

// ---------------------------------------------------------------- views

QVector3D View::project(const QVector3D &model) const
{
    const QVector3D v = rotation.map(model - centre) * float(scale);
    return {float(origin.x()) + v.x(), float(origin.y()) - v.y(), v.z()};
}

QMatrix4x4 View::facing(const QVector3D &right, const QVector3D &up)
{
    const QVector3D x = right.normalized();
    const QVector3D y = (up - QVector3D::dotProduct(up, x) * x).normalized();
    const QVector3D z = QVector3D::crossProduct(x, y);
    QMatrix4x4 m;
    m.setRow(0, QVector4D(x, 0));
    m.setRow(1, QVector4D(y, 0));
    m.setRow(2, QVector4D(z, 0));
    return m;
}

QMatrix4x4 View::turn(const QVector3D &viewAxis, double degrees)
{
    QMatrix4x4 m;
    m.rotate(float(degrees), viewAxis);
    return m;
}

QRectF View::bounds(const Molecule &molecule, const AtomFilter &which) const
{
    double left = std::numeric_limits<double>::max(), top = left;
    double right = -left, bottom = -left;
    for (const Atom &a : molecule.atoms()) {
        if (!which(a))
            continue;
        const QPointF p = toPicture(a.position);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return left > right ? QRectF() : QRectF(QPointF(left, top), QPointF(right, bottom));
}

View View::fitted(const Molecule &molecule, const QMatrix4x4 &rotation, const QRectF &box,
                  const AtomFilter &which, double margin)
{
    View v;
    v.rotation = rotation;
    v.scale = 1;
    const QRectF unit = v.bounds(molecule, which);
    const double sx = unit.width() > 0 ? (box.width() - 2 * margin) / unit.width() : 1e9;
    const double sy = unit.height() > 0 ? (box.height() - 2 * margin) / unit.height() : 1e9;
    v.scale = std::max(0.01, std::min(sx, sy));
    // Centre the projected extent, not the centroid, in the box.
    const QPointF mid = unit.center();
    v.centre = rotation.transposed().map(QVector3D(float(mid.x()), float(-mid.y()), 0));
    v.origin = box.center();
    return v;
}

View View::centred(const Molecule &molecule, const QMatrix4x4 &rotation, double scale,
                   const QPointF &origin, const AtomFilter &which)
{
    View v;
    v.rotation = rotation;
    v.scale = scale;
    v.centre = molecule.centroid(which);
    v.origin = origin;
    return v;
}

View View::matched(const std::vector<QVector3D> &model, const std::vector<QPointF> &picture,
                   const std::function<double(const QMatrix4x4 &)> &penalty)
{
    const size_t n = std::min(model.size(), picture.size());
    View best;
    if (n == 0)
        return best;
    // Targets in view axes (y up), centred.
    QPointF targetMid;
    for (size_t i = 0; i < n; ++i)
        targetMid += QPointF(picture[i].x(), -picture[i].y());
    targetMid /= double(n);
    QVector3D modelMid;
    for (size_t i = 0; i < n; ++i)
        modelMid += model[i];
    modelMid /= float(n);
    double targetSpread = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPointF q = QPointF(picture[i].x(), -picture[i].y()) - targetMid;
        targetSpread += q.x() * q.x() + q.y() * q.y();
    }
    double bestCost = std::numeric_limits<double>::max();
    for (int pitch = -90; pitch <= 90; pitch += 5) {
        for (int yaw = 0; yaw < 360; yaw += 5) {
            QMatrix4x4 r;
            r.rotate(float(pitch), 1, 0, 0);
            r.rotate(float(yaw), 0, 1, 0);
            // The best turn and scale in the picture plane (two-dimensional Procrustes).
            double dot = 0, cross = 0, spread = 0;
            for (size_t i = 0; i < n; ++i) {
                const QVector3D p = r.map(model[i] - modelMid);
                const QPointF q = QPointF(picture[i].x(), -picture[i].y()) - targetMid;
                dot += p.x() * q.x() + p.y() * q.y();
                cross += p.x() * q.y() - p.y() * q.x();
                spread += p.x() * p.x() + p.y() * p.y();
            }
            if (spread <= 0)
                continue;
            const double angle = std::atan2(cross, dot) * 180 / std::numbers::pi;
            const double scale = std::hypot(dot, cross) / spread;
            QMatrix4x4 full;
            full.rotate(float(angle), 0, 0, 1);
            full *= r;
            // Residual of the least-squares fit, relative to the spread of the targets.
            const double residual = targetSpread > 0 ? (targetSpread - scale * std::hypot(dot, cross)) / targetSpread : 0;
            const double cost = residual + (penalty ? penalty(full) : 0);
            if (cost < bestCost) {
                bestCost = cost;
                best.rotation = full;
                best.scale = scale;
                best.centre = modelMid;
                best.origin = QPointF(targetMid.x(), -targetMid.y());
            }
        }
    }
    return best;
}

// ---------------------------------------------------------------- styles

QHash<QString, QColor> MoleculeStyle::atomColours()
{
    return {{"C", QColor(150, 150, 150)}, {"N", QColor(45, 75, 235)}, {"O", QColor(225, 30, 30)},
            {"P", QColor(255, 140, 0)},   {"H", QColor(250, 250, 250)}, {"S", QColor(230, 200, 40)}};
}

MoleculeStyle MoleculeStyle::stick(double tubeRadius)
{
    MoleculeStyle s;
    s.kind = Kind::Stick;
    s.tubeRadius = tubeRadius;
    s.colours = atomColours();
    return s;
}

MoleculeStyle MoleculeStyle::ballAndStick(double tubeRadius, double ballScale)
{
    MoleculeStyle s = stick(tubeRadius);
    s.kind = Kind::BallAndStick;
    s.ballScale = ballScale;
    return s;
}

QColor MoleculeStyle::colourOf(const QString &element) const
{
    return colours.value(element, QColor(255, 105, 180));
}

// ---------------------------------------------------------------- rendering

namespace {

// One sphere or one cylinder (a half-bond), in raster pixels.
struct Primitive {
    QVector3D a, b; // centre (sphere) or the axis ends (cylinder)
    float radius = 0;
    bool cylinder = false;
    QColor colour;
};

// A supersampled depth buffer: each sample keeps the nearest surface's colour. Every primitive is
// drawn twice, first as a slightly larger flat shell set back in depth (the outline: it shows
// only where nothing lies just in front of it), then as its shaded surface.
class Raster {
public:
    Raster(int width, int height, const MoleculeStyle &style, float outlineWidth)
        : width_(width), height_(height), depth_(size_t(width) * height, -std::numeric_limits<float>::infinity()),
          colour_(size_t(width) * height, 0), style_(style), outline_(outlineWidth)
    {
        light_ = style.light.normalized();
        halfway_ = (light_ + QVector3D(0, 0, 1)).normalized();
    }

    void draw(const Primitive &p)
    {
        if (outline_ > 0) {
            const float r = p.radius + outline_;
            const float setBack = std::sqrt(2 * p.radius * outline_ + outline_ * outline_) + 1.0f;
            fill(p, r, setBack, true);
        }
        fill(p, p.radius, 0, false);
    }

    // Averages the samples into a premultiplied ARGB picture.
    QImage resolve(int factor) const
    {
        const int w = width_ / factor, h = height_ / factor;
        QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
        const int n = factor * factor;
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                int r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < factor; ++sy) {
                    for (int sx = 0; sx < factor; ++sx) {
                        const size_t i = size_t(y * factor + sy) * width_ + (x * factor + sx);
                        if (depth_[i] == -std::numeric_limits<float>::infinity())
                            continue;
                        const QRgb c = colour_[i];
                        r += qRed(c);
                        g += qGreen(c);
                        b += qBlue(c);
                        a += 255;
                    }
                }
                line[x] = qRgba(r / n, g / n, b / n, a / n);
            }
        }
        return out;
    }

private:
    void fill(const Primitive &p, float r, float setBack, bool flat)
    {
        const float minX = std::min(p.a.x(), p.cylinder ? p.b.x() : p.a.x()) - r;
        const float maxX = std::max(p.a.x(), p.cylinder ? p.b.x() : p.a.x()) + r;
        const float minY = std::min(p.a.y(), p.cylinder ? p.b.y() : p.a.y()) - r;
        const float maxY = std::max(p.a.y(), p.cylinder ? p.b.y() : p.a.y()) + r;
        const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
        const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
        const QRgb outline = style_.outlineColour.rgb();

        QVector3D u;
        float length = 0, along = 0;
        if (p.cylinder) {
            const QVector3D d = p.b - p.a;
            length = d.length();
            if (length < 1e-4f)
                return;
            u = d / length;
            along = 1 - u.z() * u.z(); // the quadratic's leading term
            if (along < 1e-5f)
                return; // seen end-on: the joints cover it
        }
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                float z;
                QVector3D normal;
                if (!p.cylinder) {
                    const float dx = px - p.a.x(), dy = py - p.a.y();
                    const float h = r * r - dx * dx - dy * dy;
                    if (h < 0)
                        continue;
                    const float dz = std::sqrt(h);
                    z = p.a.z() + dz;
                    normal = QVector3D(dx, dy, dz) / r;
                } else {
                    // Points (px, py, a.z + t) at distance r from the axis.
                    const QVector3D w0(px - p.a.x(), py - p.a.y(), 0);
                    const float wu = QVector3D::dotProduct(w0, u);
                    const float bq = -2 * u.z() * wu;
                    const float cq = w0.lengthSquared() - wu * wu - r * r;
                    const float disc = bq * bq - 4 * along * cq;
                    if (disc < 0)
                        continue;
                    const float t = (-bq + std::sqrt(disc)) / (2 * along);
                    const float s = wu + t * u.z();
                    if (s < 0 || s > length)
                        continue;
                    z = p.a.z() + t;
                    normal = ((w0 + QVector3D(0, 0, t)) - s * u) / r;
                }
                z -= setBack;
                const size_t i = size_t(y) * width_ + x;
                if (z <= depth_[i])
                    continue;
                depth_[i] = z;
                colour_[i] = flat ? outline : shade(p.colour, normal);
            }
        }
    }

    QRgb shade(const QColor &c, const QVector3D &normal) const
    {
        const float diffuse = std::max(0.0f, QVector3D::dotProduct(normal, light_));
        const float highlight = std::pow(std::max(0.0f, QVector3D::dotProduct(normal, halfway_)),
                                         float(style_.shininess));
        const float k = float(style_.ambient + style_.diffuse * diffuse);
        const float spec = float(style_.specular) * highlight * 255;
        auto channel = [&](int v) { return std::clamp(int(v * k + spec), 0, 255); };
        return qRgb(channel(c.red()), channel(c.green()), channel(c.blue()));
    }

    int width_, height_;
    std::vector<float> depth_;
    std::vector<QRgb> colour_;
    const MoleculeStyle &style_;
    float outline_;
    QVector3D light_, halfway_;
};

// The spheres and half-bonds of the model, in logical picture coordinates.
std::vector<Primitive> primitives(const Molecule &m, const View &view, const MoleculeStyle &style)
{
    std::vector<Primitive> out;
    const auto &atoms = m.atoms();
    std::vector<QVector3D> at(atoms.size());
    for (size_t i = 0; i < atoms.size(); ++i)
        at[i] = view.project(atoms[i].position);
    std::vector<bool> bonded(atoms.size(), false);
    for (const Bond &b : m.bonds()) {
        bonded[b.first] = bonded[b.second] = true;
        const QVector3D mid = (at[b.first] + at[b.second]) / 2;
        out.push_back({at[b.first], mid, float(style.tubeRadius), true, style.colourOf(atoms[b.first].element)});
        out.push_back({at[b.second], mid, float(style.tubeRadius), true, style.colourOf(atoms[b.second].element)});
    }
    for (size_t i = 0; i < atoms.size(); ++i) {
        float r = float(style.tubeRadius);
        if (style.kind == MoleculeStyle::Kind::BallAndStick)
            r = std::max(r, float(style.ballScale * vanDerWaalsRadius(atoms[i].element) * view.scale));
        else if (!bonded[i])
            r *= 1.6f; // a lone atom still shows
        out.push_back({at[i], at[i], r, false, style.colourOf(atoms[i].element)});
    }
    return out;
}

QRectF extent(const std::vector<Primitive> &prims)
{
    QRectF r;
    for (const Primitive &p : prims) {
        const QRectF box = QRectF(p.a.toPointF(), p.b.toPointF()).normalized().adjusted(-p.radius, -p.radius, p.radius, p.radius);
        r = r.isNull() ? box : r.united(box);
    }
    return r;
}

// Renders the part `region` (logical pixels, integer edges) of the picture.
QImage renderRegion(const std::vector<Primitive> &prims, const MoleculeStyle &style, const QRect &region,
                    qreal dpr)
{
    const int factor = dpr >= 1.9 ? 2 : 3;
    const double k = dpr * factor;
    const int w = std::max(1, int(std::ceil(region.width() * dpr))), h = std::max(1, int(std::ceil(region.height() * dpr)));
    Raster raster(w * factor, h * factor, style, float(style.outlineWidth * k));
    for (const Primitive &p : prims) {
        Primitive q = p;
        const QVector3D shift(float(region.left()), float(region.top()), 0);
        q.a = (p.a - shift) * float(k);
        q.b = (p.b - shift) * float(k);
        q.radius = float(p.radius * k);
        raster.draw(q);
    }
    QImage image = raster.resolve(factor);
    image.setDevicePixelRatio(dpr);
    return image;
}

} // namespace

QImage renderMolecule(const Molecule &molecule, const View &view, const MoleculeStyle &style,
                      const QSize &size, qreal devicePixelRatio)
{
    return renderRegion(primitives(molecule, view, style), style, QRect(QPoint(0, 0), size), devicePixelRatio);
}

void renderMolecule(QPainter &painter, const Molecule &molecule, const View &view, const MoleculeStyle &style)
{
    const auto prims = primitives(molecule, view, style);
    if (prims.empty())
        return;
    const double pad = style.outlineWidth + 1;
    const QRect region = extent(prims).adjusted(-pad, -pad, pad, pad).toAlignedRect();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(region.topLeft(), renderRegion(prims, style, region, dpr));
}

} // namespace genolys
