// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/structure.h"

#include "assets/molecule.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace genolys::structure {

namespace {

const QColor baseBlue{0, 51, 255};
const QColor sugarRed{255, 0, 0};
const QColor phosphateOrange{255, 153, 0};
const QColor hintGrey{128, 128, 128};
const QColor darkRed{128, 0, 0};

QImage whitePicture(QSize size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

QFont arial(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

// The largest Arial, up to `maxPixels`, in which every line fits `width`.
QFont fittingFont(const QStringList &lines, double width, int maxPixels, bool bold = false)
{
    for (int px = maxPixels; px > 6; --px) {
        const QFontMetricsF fm(arial(px, bold));
        bool fits = true;
        for (const QString &line : lines)
            fits = fits && fm.boundingRect(line).width() <= width + 1;
        if (fits)
            return arial(px, bold);
    }
    return arial(7, bold);
}

// Lines centred in the box (inclusive corners), each line's ink centred on its share of the box.
void textInBox(QPainter &p, const QRect &box, const QStringList &lines, const QFont &font, const QColor &colour,
               Qt::Alignment horizontal = Qt::AlignHCenter)
{
    p.setFont(font);
    p.setPen(colour);
    const QFontMetricsF fm(font);
    const double share = (box.height() + 1.0) / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF ink = fm.tightBoundingRect(lines[i]);
        const double capTop = -fm.capHeight();
        // Centre on the cap height band so that accents and descenders overhang evenly.
        const double baseline = box.top() + share * i + (share - (0 - capTop)) / 2 - capTop;
        double x = box.left() + (box.width() + 1.0 - ink.width()) / 2 - ink.left();
        if (horizontal & Qt::AlignLeft)
            x = box.left() - ink.left();
        else if (horizontal & Qt::AlignRight)
            x = box.right() + 1 - ink.right();
        p.drawText(QPointF(x, baseline), lines[i]);
    }
}

// A one-pixel rectangle drawn on the pixels of its edges (inclusive corners).
void frame(QPainter &p, const QRect &r, const QColor &colour)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

void hLine(QPainter &p, int x1, int x2, int y, const QColor &c = Qt::black)
{
    p.fillRect(QRect(QPoint(x1, y), QPoint(x2, y)), c);
}

void vLine(QPainter &p, int x, int y1, int y2, const QColor &c = Qt::black)
{
    p.fillRect(QRect(QPoint(x, y1), QPoint(x, y2)), c);
}

// A horizontal arrow from `tail` to `tip` with a filled head.
void arrow(QPainter &p, QPointF tail, QPointF tip, const QColor &colour, double head = 6, double width = 1.2)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF d = tip - tail;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, tip - u * head * 0.8);
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(tip - u * head + n * head * 0.45);
    path.lineTo(tip - u * head - n * head * 0.45);
    path.closeSubpath();
    p.fillPath(path, colour);
    p.restore();
}


AtomFilter ringOf(QChar chain, int residue)
{
    return AtomFilter::residue(chain, residue) &&
           AtomFilter::names({"C1'", "C2'", "C3'", "C4'", "O4'"});
}

AtomFilter baseOf(QChar chain, int residue)
{
    return AtomFilter::residue(chain, residue) && !AtomFilter::backbone() &&
           AtomFilter::names({"N1", "C2", "N3", "C4", "C5", "C6", "N7", "C8", "N9"});
}

// Normal of the plane of a base's ring atoms, in model space.
QVector3D ringNormal(const Molecule &m, QChar chain, int residue)
{
    const QVector3D a = m.position(chain, residue, "C2");
    const QVector3D b = m.position(chain, residue, "C4");
    const QVector3D c = m.position(chain, residue, "C6");
    return QVector3D::crossProduct(b - a, c - a).normalized();
}

// Cost of a base seen at a slant rather than face-on.
std::function<double(const QMatrix4x4 &)> faceOn(const QVector3D &normal, double weight)
{
    return [=](const QMatrix4x4 &r) { return weight * (1 - std::abs(r.map(normal).z())); };
}

// Axis of the double helix: the direction along which its atoms spread most, pointing to the 5' end
// of the first strand.
QVector3D helixAxis(const Molecule &helix)
{
    const QVector3D mid = helix.centroid();
    double c[3][3] = {};
    for (const Atom &a : helix.atoms()) {
        const QVector3D d = a.position - mid;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                c[i][j] += double(d[i]) * double(d[j]);
    }
    QVector3D axis(0, 0, 1);
    for (int step = 0; step < 50; ++step) {
        QVector3D next;
        for (int i = 0; i < 3; ++i)
            next[i] = float(c[i][0] * axis[0] + c[i][1] * axis[1] + c[i][2] * axis[2]);
        axis = next.normalized();
    }
    if (QVector3D::dotProduct(helix.centroid(AtomFilter::residue('A', 1)) - mid, axis) < 0)
        axis = -axis;
    return axis;
}

// The double helix standing upright, turned `degrees` about its own axis, its height filling the box.
View helixView(const Molecule &helix, double degrees, const QRectF &box)
{
    const QVector3D up = helixAxis(helix);
    const QVector3D side = QVector3D::crossProduct(up, QVector3D(1, 0, 0)).normalized();
    QMatrix4x4 spin;
    spin.rotate(float(degrees), up);
    return View::fitted(helix, View::facing(spin.map(side), up), box, AtomFilter::all(), 0);
}

// The small helix of the nucleotide page, turned to show its strands winding.
constexpr double helixTurn = 155;

} // namespace

QString nucleotideExample()
{
    // The molecule drawn has a deoxyribose: it is dAMP, the DNA nucleotide, not AMP.
    return QStringLiteral("exemple : la désoxyadénosine monophosphate (dAMP)");
}

QImage nucleotidePicture(qreal dpr)
{
    QImage image = whitePicture(marks::nucleotideSize, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    textInBox(p, QRect(QPoint(107, 4), QPoint(439, 27)), {QStringLiteral("Structure d'un nucléotide")},
              fittingFont({QStringLiteral("Structure d'un nucléotide")}, 333, 40), Qt::black);
    const QString example = nucleotideExample();
    textInBox(p, QRect(QPoint(107 - 60, 37), QPoint(439 + 60, 54)), {example}, fittingFont({example}, 453, 18),
              Qt::black);

    // Deoxyadenosine monophosphate: base on the left, sugar in the middle, phosphate at the top right.
    const Molecule amp = Molecule::fromResource(QStringLiteral("amp.pdb"));
    std::vector<QVector3D> model{amp.centroid(baseOf('A', 5)), amp.centroid(ringOf('A', 5)),
                                 amp.position('A', 5, "P")};
    std::vector<QPointF> targets{QPointF(206, 172), QPointF(318, 196), QPointF(380, 124)};
    const QVector3D sugarNormal = QVector3D::crossProduct(amp.position('A', 5, "C2'") - amp.position('A', 5, "C1'"),
                                                          amp.position('A', 5, "O4'") - amp.position('A', 5, "C1'"))
                                      .normalized();
    const auto baseFacing = faceOn(ringNormal(amp, 'A', 5), 0.2);
    const auto sugarFacing = faceOn(sugarNormal, 0.12);
    View view = View::matched(model, targets, [&](const QMatrix4x4 &r) { return baseFacing(r) + sugarFacing(r); });
    // Keep the whole model within its place, the sticks' thickness included, clear of the labels.
    const MoleculeStyle sticks = MoleculeStyle::stick(3.2);
    const double inset = 4 + sticks.tubeRadius + sticks.outlineWidth;
    const QRectF bounds = view.bounds(amp);
    const QRectF place = QRectF(marks::nucleotideModel).adjusted(inset, inset, -inset, -inset);
    const double shrink = std::min({1.0, place.width() / bounds.width(), place.height() / bounds.height()});
    view.scale *= shrink;
    const QRectF shrunk = view.bounds(amp);
    view.origin += QPointF(std::max(0.0, place.left() - shrunk.left()) - std::max(0.0, shrunk.right() - place.right()),
                           std::max(0.0, place.top() - shrunk.top()) - std::max(0.0, shrunk.bottom() - place.bottom()));
    renderMolecule(p, amp, view, sticks);

    frame(p, marks::baseFrame, baseBlue);
    frame(p, marks::sugarFrame, sugarRed);
    frame(p, marks::phosphateFrame, phosphateOrange);
    const QStringList baseLabel{QStringLiteral("Une base azotée"), QStringLiteral("(ici l'adénine)")};
    textInBox(p, QRect(QPoint(17, 159), QPoint(142, 196)), baseLabel, fittingFont(baseLabel, 126, 17), baseBlue);
    const QStringList sugarLabel{QStringLiteral("Un sucre"), QStringLiteral("(ici le désoxyribose)")};
    textInBox(p, QRect(QPoint(246, 248), QPoint(391, 284)), sugarLabel, fittingFont(sugarLabel, 146, 17), sugarRed);
    const QStringList phosphateLabel{QStringLiteral("Un groupement phosphate")};
    textInBox(p, QRect(QPoint(288, 75), QPoint(493, 90)), phosphateLabel, fittingFont(phosphateLabel, 206, 17),
              phosphateOrange);

    // The small double helix that leads to the next page.
    const Molecule helix = Molecule::fromResource(QStringLiteral("helix.pdb"));
    MoleculeStyle thin = MoleculeStyle::stick(0.55);
    thin.outlineWidth = 0;
    renderMolecule(p, helix, helixView(helix, helixTurn, QRectF(marks::helixThumbnail).adjusted(0, 0, 1, 1)), thin);
    arrow(p, QPointF(82, 252), QPointF(47, 252), hintGrey, 7, 1.5);
    const QStringList hint{QStringLiteral("(cliquer pour observer"), QStringLiteral("la double hélice)")};
    textInBox(p, QRect(QPoint(44, 261), QPoint(146, 284)), hint, fittingFont(hint, 103, 12), hintGrey);
    return image;
}

namespace {

// The helix page: the molecule seen slightly from below, turned so that the minor groove faces the
// viewer in the upper half and the major groove in the lower half.
constexpr double helixPageTurn = 320, helixPageTilt = -13;
const QRectF helixPageBox(150, 18, 200, 403);
constexpr int framedResidue = 23;         // an inner nucleotide of strand B, phosphate included

View helixPageView(const Molecule &helix)
{
    const QVector3D up = helixAxis(helix);
    const QVector3D side = QVector3D::crossProduct(up, QVector3D(1, 0, 0)).normalized();
    QMatrix4x4 spin;
    spin.rotate(float(helixPageTurn), up);
    const QMatrix4x4 rotation = View::turn(QVector3D(1, 0, 0), helixPageTilt) * View::facing(spin.map(side), up);
    return View::fitted(helix, rotation, helixPageBox, AtomFilter::all(), 0);
}

// Stand-in elements that colour the atoms of each strand's backbone.
constexpr const char *strandAElement = "strand A", *strandBElement = "strand B";

Molecule strandsColoured(const Molecule &helix)
{
    Molecule out;
    for (Atom a : helix.atoms()) {
        if (AtomFilter::backbone()(a))
            a.element = QLatin1String(a.chain == QLatin1Char('A') ? strandAElement : strandBElement);
        out.addAtom(a);
    }
    for (const Bond &b : helix.bonds())
        out.addBond(b.first, b.second);
    return out;
}

QRectF projectedBounds(const Molecule &m, const View &v, const AtomFilter &which)
{
    return v.bounds(m, which);
}

// The point of the groove floor on one edge of base pair (A i, B 25 - i): the minor-groove edge
// (purine N3, pyrimidine O2) or the major-groove edge (purine N7, pyrimidine C5).
QVector3D grooveEdge(const Molecule &m, int pair, bool minor)
{
    const int partner = 25 - pair;
    auto edge = [&](QChar chain, int residue) {
        const bool purine = m.find(chain, residue, QStringLiteral("N9")) >= 0;
        return m.position(chain, residue, minor ? (purine ? "N3" : "O2") : (purine ? "N7" : "C5"));
    };
    return (edge('A', pair) + edge('B', partner)) / 2;
}

// Tip of a groove arrow: the groove edge of the base pair, facing the viewer, that lies farthest from
// every backbone atom in the picture, among the pairs of the given rows.
QPointF grooveTip(const Molecule &m, const View &v, bool minor, double top, double bottom, double labelRow)
{
    std::vector<QPointF> backbone;
    for (const Atom &a : m.atoms())
        if (AtomFilter::backbone()(a))
            backbone.push_back(v.toPicture(a.position));
    QPointF best;
    double bestClearance = -1;
    for (int pair = 2; pair <= 11; ++pair) {
        const QVector3D edge = v.project(grooveEdge(m, pair, minor));
        const QVector3D middle = v.project((m.centroid(baseOf('A', pair)) + m.centroid(baseOf('B', 25 - pair))) / 2);
        if (edge.z() <= middle.z() || edge.y() < top || edge.y() > bottom)
            continue;
        double clearance = 1e9;
        for (const QPointF &b : backbone)
            clearance = std::min(clearance, std::hypot(b.x() - edge.x(), b.y() - edge.y()));
        clearance -= 0.15 * std::abs(edge.y() - labelRow); // a short arrow reads better
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = edge.toPointF();
        }
    }
    return best;
}

// The backbone atom of strand A, in front of the helix's middle, nearest to `start`.
QPointF nearestFrontBackbone(const Molecule &helix, const View &v, QPointF start)
{
    QPointF pointer;
    const double front = v.project(helix.centroid()).z();
    double nearest = 1e9;
    for (const Atom &a : helix.atoms()) {
        const QVector3D at = v.project(a.position);
        if (a.chain != 'A' || !AtomFilter::backbone()(a) || at.z() < front)
            continue;
        const double d = std::hypot(at.x() - start.x(), at.y() - start.y());
        if (d < nearest) {
            nearest = d;
            pointer = at.toPointF();
        }
    }
    return pointer;
}

// A strand end's label of `size` beside its terminal atom: of the places round the atom, the one
// where it stands clearest of every other atom (`atoms`, as drawn), off the rectangles `taken`, to
// which it is added.
QRect labelBeside(const Molecule &helix, const std::vector<QPointF> &atoms, const StrandEnd &end, QSize size,
                  std::vector<QRect> &taken)
{
    const int terminal = helix.find(end.chain, end.residue, QString::fromLatin1(end.atom));
    const QPointF at = atoms[size_t(terminal)];
    QRect best;
    double bestClearance = -1e9;
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const double angle = degrees * M_PI / 180;
        const QPointF u(std::cos(angle), std::sin(angle));
        // The box's edge 3 pixels from the atom in that direction.
        const double reach = 3 + std::min(size.width() / 2.0 / std::max(0.01, std::abs(u.x())),
                                          size.height() / 2.0 / std::max(0.01, std::abs(u.y())));
        const QPointF centre = at + u * reach;
        const QRect box(QPoint(int(std::lround(centre.x() - size.width() / 2.0)),
                               int(std::lround(centre.y() - size.height() / 2.0))),
                        size);
        if (!QRect(QPoint(0, 0), marks::helixSize).contains(box) ||
            std::any_of(taken.begin(), taken.end(), [&](const QRect &t) { return t.intersects(box); }))
            continue;
        double clearance = 1e9;
        for (size_t i = 0; i < atoms.size(); ++i)
            if (int(i) != terminal)
                clearance = std::min(clearance, QLineF(atoms[i], QRectF(box).center()).length());
        clearance -= QLineF(at, QRectF(box).center()).length();
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = box;
        }
    }
    taken.push_back(best);
    return best;
}

// The helix as the page shows it: each strand's sugar-phosphate backbone in the strand's colour, its
// bases by atom.
void drawHelix(QPainter &p)
{
    const Molecule helix = strandsColoured(Molecule::fromResource(QStringLiteral("helix.pdb")));
    // Depth cue: the whole molecule pale, then its front half over it in full colour, so that the
    // grooves read as hollows between the near backbones.
    const View view = helixPageView(helix);
    MoleculeStyle near = MoleculeStyle::stick(1.5);
    near.colours.insert(QLatin1String(strandAElement), strandAColour);
    near.colours.insert(QLatin1String(strandBElement), strandBColour);
    MoleculeStyle far = near;
    for (QColor &c : far.colours)
        c = QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
    far.outlineColour = QColor(170, 170, 170);
    renderMolecule(p, helix, view, far);
    // Whole nucleotides, so that no atom is left alone; the framed one always in full colour.
    const double depth = view.project(helix.centroid()).z();
    QSet<std::pair<QChar, int>> front;
    for (const Atom &a : helix.atoms()) {
        const bool framed = a.chain == 'B' && a.residueNumber == framedResidue;
        if (framed || view.project(helix.centroid(AtomFilter::residue(a.chain, a.residueNumber))).z() > depth)
            front.insert({a.chain, a.residueNumber});
    }
    renderMolecule(p, helix.selected(AtomFilter([&](const Atom &a) { return front.contains({a.chain, a.residueNumber}); })),
                   view, near);
}

// The page's labels round the helix, where `l` places them.
void drawHelixLabels(QPainter &p, const HelixLayout &l)
{
    // The framed nucleotide, its name to the left at the height of the frame.
    const QRect f = l.nucleotideFrame;
    const int mid = f.center().y();
    textInBox(p, QRect(QPoint(f.left() - 135, mid - 9), QPoint(f.left() - 21, mid + 5)), {QStringLiteral("Un nucléotide")},
              fittingFont({QStringLiteral("Un nucléotide")}, 115, 18), Qt::black);
    textInBox(p, QRect(QPoint(f.left() - 149, mid + 10), QPoint(f.left() - 3, mid + 24)),
              {QStringLiteral("(cliquer pour agrandir)")},
              fittingFont({QStringLiteral("(cliquer pour agrandir)")}, 147, 15), Qt::black);
    hLine(p, f.left() - 16, f.left() - 2, mid);
    frame(p, f, Qt::black);

    arrow(p, QPointF(336, 122), l.minorGroove, Qt::black, 8, 1.3);
    textInBox(p, QRect(QPoint(342, 111), QPoint(420, 133)), {QStringLiteral("Petit sillon")},
              fittingFont({QStringLiteral("Petit sillon")}, 79, 17), Qt::black, Qt::AlignRight);
    arrow(p, QPointF(337, 234), l.majorGroove, Qt::black, 8, 1.3);
    textInBox(p, QRect(QPoint(343, 228), QPoint(434, 241)), {QStringLiteral("Grand sillon")},
              fittingFont({QStringLiteral("Grand sillon")}, 92, 17), Qt::black, Qt::AlignRight);

    // "Un brin d'ADN" in strand A's colour, its line running to that strand's backbone.
    textInBox(p, l.strandLabel, {QStringLiteral("Un brin d'ADN")}, fittingFont({QStringLiteral("Un brin d'ADN")}, 118, 17),
              strandAColour);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(strandAColour, 1.3));
    p.drawLine(QPointF(l.strandLabel.left() - 4, l.strandLabel.center().y() + 0.5), l.strandPointer);
    p.setBrush(strandAColour);
    p.drawEllipse(l.strandPointer, 2.5, 2.5);
    p.restore();

    const QFont ends = arial(13, true);
    textInBox(p, l.strandA5, {QStringLiteral("5′")}, ends, strandAColour);
    textInBox(p, l.strandA3, {QStringLiteral("3′")}, ends, strandAColour);
    textInBox(p, l.strandB5, {QStringLiteral("5′")}, ends, strandBColour);
    textInBox(p, l.strandB3, {QStringLiteral("3′")}, ends, strandBColour);
}

} // namespace

HelixLayout helixLayout()
{
    const Molecule helix = Molecule::fromResource(QStringLiteral("helix.pdb"));
    const View v = helixPageView(helix);
    HelixLayout l;
    l.framedChain = 'B';
    l.framedResidue = framedResidue;
    const QRectF nucleotide = projectedBounds(helix, v, AtomFilter::residue('B', framedResidue));
    l.nucleotideFrame = nucleotide.adjusted(-4, -4, 4, 4).toAlignedRect().adjusted(0, 0, -1, -1);

    // "Un brin d'ADN" at the bottom right, its line reaching the nearest backbone atom of strand A
    // that stands in front.
    l.strandLabel = QRect(QPoint(342, 419), QPoint(459, 432));
    l.strandPointer = nearestFrontBackbone(helix, v, QPointF(l.strandLabel.left() - 4, l.strandLabel.center().y()));

    const QRectF all = v.bounds(helix);
    const double middle = all.center().y();
    l.minorGroove = grooveTip(helix, v, true, all.top() + 40, middle, 122);
    l.majorGroove = grooveTip(helix, v, false, middle, all.bottom() - 60, 234);

    // Each strand's ends named at its terminal atom: of the places round it, the one where the label
    // stands clearest of every other atom, off the page's texts and the other labels.
    const QFontMetrics fm(arial(13, true));
    const QSize size = fm.boundingRect(QStringLiteral("5′")).size() + QSize(2, 0);
    const QRect f = l.nucleotideFrame;
    std::vector<QRect> taken{QRect(QPoint(99, 0), QPoint(405, 23)), QRect(QPoint(342, 111), QPoint(420, 133)),
                             QRect(QPoint(343, 228), QPoint(434, 241)), l.strandLabel, f,
                             QRect(QPoint(f.left() - 149, f.center().y() - 9), QPoint(f.left() - 3, f.center().y() + 24))};
    std::vector<QPointF> atoms;
    for (const Atom &a : helix.atoms())
        atoms.push_back(v.toPicture(a.position));
    l.strandA5 = labelBeside(helix, atoms, strandEnds[0], size, taken);
    l.strandA3 = labelBeside(helix, atoms, strandEnds[1], size, taken);
    l.strandB5 = labelBeside(helix, atoms, strandEnds[2], size, taken);
    l.strandB3 = labelBeside(helix, atoms, strandEnds[3], size, taken);
    return l;
}

std::vector<ProjectedAtom> helixProjection()
{
    const Molecule helix = Molecule::fromResource(QStringLiteral("helix.pdb"));
    const View v = helixPageView(helix);
    std::vector<ProjectedAtom> out;
    for (const Atom &a : helix.atoms())
        out.push_back({a.chain, a.residueNumber, a.name, v.toPicture(a.position), AtomFilter::backbone()(a)});
    return out;
}

QImage helixPicture(qreal dpr)
{
    QImage image = whitePicture(marks::helixSize, dpr);
    QPainter p(&image);
    const QString title = QStringLiteral("La double hélice d'ADN");
    textInBox(p, QRect(QPoint(99, 0), QPoint(405, 23)), {title}, fittingFont({title}, 307, 30, true), Qt::black);

    drawHelix(p);
    drawHelixLabels(p, helixLayout());
    return image;
}

namespace {

struct PairLayout {
    const char *file;
    QChar leftChain;
    int left;
    QChar rightChain;
    int right;
    std::vector<std::pair<QString, QString>> hydrogenBonds; // left atom, right atom
};

// A base pair lying in the picture plane, its hydrogen bonds running down the middle, the left base
// on the left, the sugars on the outer sides towards the top (the minor-groove side up), centred on
// `centre`.
View pairView(const Molecule &m, const PairLayout &pair, double scale, QPointF centre)
{
    const QVector3D first = (m.position(pair.leftChain, pair.left, pair.hydrogenBonds.front().first) +
                             m.position(pair.rightChain, pair.right, pair.hydrogenBonds.front().second)) /
                            2;
    const QVector3D last = (m.position(pair.leftChain, pair.left, pair.hydrogenBonds.back().first) +
                            m.position(pair.rightChain, pair.right, pair.hydrogenBonds.back().second)) /
                           2;
    const QVector3D across = m.position(pair.rightChain, pair.right, "C1'") - m.position(pair.leftChain, pair.left, "C1'");
    View v;
    v.rotation = View::facing(across, last - first);
    v.scale = scale;
    v.centre = (first + last) / 2;
    v.origin = centre;
    return v;
}

void hydrogenBonds(QPainter &p, const Molecule &m, const View &v, const PairLayout &pair, double gap)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(230, 0, 0), 2.0, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.0, 1.5});
    p.setPen(pen);
    for (const auto &[a, b] : pair.hydrogenBonds) {
        const QPointF from = v.toPicture(m.position(pair.leftChain, pair.left, a));
        const QPointF to = v.toPicture(m.position(pair.rightChain, pair.right, b));
        const QPointF d = to - from;
        const QPointF u = d / std::hypot(d.x(), d.y());
        p.drawLine(from + u * gap, to - u * gap);
    }
    p.restore();
}

const PairLayout pairAT{"pair_at.pdb", 'A', 5, 'B', 20, {{"N6", "O4"}, {"N1", "N3"}}};
const PairLayout pairCG{"pair_cg.pdb", 'A', 3, 'B', 22, {{"N4", "O6"}, {"N3", "N1"}, {"O2", "N2"}}};

} // namespace

QImage pairingPicture(qreal dpr)
{
    QImage image = whitePicture(marks::pairingSize, dpr);
    QPainter p(&image);
    const QString title = QStringLiteral("Complémentarité des bases");
    textInBox(p, QRect(QPoint(52, 0), QPoint(324, 21)), {title}, fittingFont({title}, 273, 28, true), Qt::black);
    const QString note = QStringLiteral("(les pointillés en rouge représentent les liaisons hydrogène)");
    textInBox(p, QRect(QPoint(0, 23), QPoint(387, 38)), {note}, fittingFont({note}, 386, 16), darkRed);

    const double scale = 12;
    const MoleculeStyle style = MoleculeStyle::stick(2.2);
    const Molecule at = Molecule::fromResource(QString::fromLatin1(pairAT.file));
    const View atView = pairView(at, pairAT, scale, QPointF(201, 121));
    renderMolecule(p, at, atView, style);
    hydrogenBonds(p, at, atView, pairAT, style.tubeRadius + 2);

    const Molecule cg = Molecule::fromResource(QString::fromLatin1(pairCG.file));
    const View cgView = pairView(cg, pairCG, scale, QPointF(174, 226));
    renderMolecule(p, cg, cgView, style);
    hydrogenBonds(p, cg, cgView, pairCG, style.tubeRadius + 2);

    const QFont letter = arial(19, true);
    textInBox(p, QRect(QPoint(161, 52), QPoint(176, 66)), {QStringLiteral("A")}, letter, Qt::black);
    textInBox(p, QRect(QPoint(232, 52), QPoint(243, 66)), {QStringLiteral("T")}, letter, Qt::black);
    textInBox(p, QRect(QPoint(245, 50), QPoint(251, 57)), {QStringLiteral("*")}, arial(12, true), Qt::black);
    textInBox(p, QRect(QPoint(140, 164), QPoint(157, 179)), {QStringLiteral("C")}, letter, Qt::black);
    textInBox(p, QRect(QPoint(209, 164), QPoint(222, 179)), {QStringLiteral("G")}, letter, Qt::black);
    const QStringList footnote{QStringLiteral("* ou U dans le cas"), QStringLiteral("de l'ARN")};
    textInBox(p, QRect(QPoint(270, 134), QPoint(361, 158)), footnote, arial(11), hintGrey, Qt::AlignLeft);
    return image;
}

QImage namesTable(qreal dpr)
{
    QImage image = whitePicture(marks::tableSize, dpr);
    QPainter p(&image);
    using namespace marks;
    const int l = tableColumns[0], c1 = tableColumns[1], c2 = tableColumns[2], r = tableColumns[3];
    // Header frame over the two named columns, body frame all round, rules between columns.
    hLine(p, c1, r, tableHeaderTop);
    vLine(p, c1, tableHeaderTop, tableBottom);
    vLine(p, c2, tableHeaderTop, tableBottom);
    vLine(p, r, tableHeaderTop, tableBottom);
    hLine(p, l, r, tableBodyTop);
    hLine(p, l, r, tableBottom);
    vLine(p, l, tableBodyTop, tableBottom);

    const QFont font = arial(13);
    textInBox(p, QRect(QPoint(c1 + 1, tableHeaderTop + 1), QPoint(c2 - 1, tableBodyTop - 1)), {QStringLiteral("Base")},
              arial(12, true), Qt::black);
    textInBox(p, QRect(QPoint(c2 + 1, tableHeaderTop + 1), QPoint(r - 1, tableBodyTop - 1)),
              {QStringLiteral("Nucléoside")}, arial(12, true), Qt::black);
    const auto &rows = namesTableRows;
    const double rowHeight = (tableBottom - tableBodyTop - 1) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const int top = tableBodyTop + 1 + int(std::lround(i * rowHeight));
        const int bottom = tableBodyTop + int(std::lround((i + 1) * rowHeight));
        textInBox(p, QRect(QPoint(l + 1, top), QPoint(c1 - 1, bottom)), {QString::fromUtf8(rows[i][0])},
                  arial(13, true), Qt::black);
        textInBox(p, QRect(QPoint(c1 + 1, top), QPoint(c2 - 1, bottom)), {QString::fromUtf8(rows[i][1])}, font,
                  Qt::black);
        textInBox(p, QRect(QPoint(c2 + 1, top), QPoint(r - 1, bottom)), {QString::fromUtf8(rows[i][2])}, font,
                  Qt::black);
    }
    return image;
}

QImage animationFrame(int index, qreal dpr)
{
    const Molecule pair = Molecule::fromResource(QString::fromLatin1(pairAT.file));
    // Frame 0: the pair in the picture plane, adenine on the left, its phosphate at the upper left.
    View start = pairView(pair, pairAT, 1, QPointF());
    // The turning axis runs through the middle of the pair's height, so that no frame leaves the picture.
    double reach = 0, left = 1e9, right = -1e9;
    for (const Atom &a : pair.atoms()) {
        const QVector3D v = start.rotation.map(a.position - start.centre);
        reach = std::max(reach, double(std::hypot(v.y(), v.z())));
        left = std::min(left, double(v.x()));
        right = std::max(right, double(v.x()));
    }
    const double margin = 4;
    const double scale = std::min((marks::frameSize.height() / 2.0 - margin) / reach,
                                  (marks::frameSize.width() - 2 * margin) / (right - left));
    const MoleculeStyle style = MoleculeStyle::stick(2.0);
    View v = start;
    v.rotation = View::turn(QVector3D(1, 0, 0), 30.0 * index) * start.rotation;
    v.scale = scale;
    v.origin = QPointF(marks::frameSize.width() / 2.0 - (left + right) / 2 * scale, marks::frameSize.height() / 2.0);
    return renderMolecule(pair, v, style, marks::frameSize, dpr);
}

std::vector<QImage> animationFrames(qreal dpr)
{
    std::vector<QImage> frames;
    for (int i = 0; i < 12; ++i)
        frames.push_back(animationFrame(i, dpr));
    return frames;
}

} // namespace genolys::structure
