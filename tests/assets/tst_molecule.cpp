// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The molecule renderer: loading real coordinates, selecting atoms, orienting, drawing.
#include "assets/molecule.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <map>
#include <set>

using namespace genolys;

namespace {

std::set<std::pair<int, int>> bondSet(const Molecule &m)
{
    std::set<std::pair<int, int>> out;
    for (const Bond &b : m.bonds())
        out.insert(std::minmax(b.first, b.second));
    return out;
}

Molecule twoAtoms(const QString &a, QVector3D pa, const QString &b, QVector3D pb, bool bonded = true)
{
    Molecule m;
    Atom x;
    x.element = a;
    x.position = pa;
    m.addAtom(x);
    x.element = b;
    x.position = pb;
    m.addAtom(x);
    if (bonded)
        m.addBond(0, 1);
    return m;
}

// The hydrogens within bonding distance (1.15 Å) of the atom `index`.
int hydrogensOn(const Molecule &m, int index)
{
    int n = 0;
    for (const Atom &a : m.atoms())
        n += a.element == QLatin1String("H") && a.position.distanceToPoint(m.atoms()[size_t(index)].position) < 1.15f;
    return n;
}

// The program's molecule files.
QStringList moleculeFiles() { return QDir(QStringLiteral(":/molecules")).entryList(QDir::Files); }

bool isBlueish(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; }
bool isReddish(QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; }
bool isGreyish(QRgb c) { return std::abs(qRed(c) - qBlue(c)) < 12 && std::abs(qRed(c) - qGreen(c)) < 12 && qAlpha(c) == 255; }

} // namespace

class TestMolecule : public QObject {
    Q_OBJECT
private slots:
    void resourcesHoldRealMolecules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("atoms");
        QTest::addColumn<int>("hydrogens");
        QTest::addRow("deoxyadenosine monophosphate") << "amp.pdb" << 34 << 12;
        QTest::addRow("double helix") << "helix.pdb" << 486 << 0;
        QTest::addRow("A-T pair") << "pair_at.pdb" << 68 << 25;
        QTest::addRow("C-G pair") << "pair_cg.pdb" << 67 << 24;
    }
    void resourcesHoldRealMolecules()
    {
        QFETCH(QString, file);
        QFETCH(int, atoms);
        QFETCH(int, hydrogens);
        const Molecule m = Molecule::fromResource(file);
        QCOMPARE(int(m.atoms().size()), atoms);
        QCOMPARE(int(m.selected(AtomFilter::hydrogen()).atoms().size()), hydrogens);
        // Every bond has a covalent length and every atom is bonded.
        std::vector<int> degree(m.atoms().size(), 0);
        for (const Bond &b : m.bonds()) {
            const double d = m.atoms()[b.first].position.distanceToPoint(m.atoms()[b.second].position);
            QVERIFY2(d > 0.85 && d < 1.9, qPrintable(QString("bond of %1 A").arg(d)));
            ++degree[b.first];
            ++degree[b.second];
        }
        for (size_t i = 0; i < degree.size(); ++i)
            QVERIFY2(degree[i] > 0, qPrintable(m.atoms()[i].name));
        // The bonds inferred from distances are those of the file.
        Molecule inferred = m;
        inferred.inferBonds();
        QCOMPARE(bondSet(inferred), bondSet(m));
    }

    void phosphatesAndThreePrimeEnds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("phosphates");
        QTest::addColumn<int>("freeEnds"); // O3' on a C3' with no phosphorus after it
        QTest::addRow("deoxyadenosine monophosphate") << "amp.pdb" << 1 << 1;
        QTest::addRow("double helix") << "helix.pdb" << 22 << 2;
        QTest::addRow("A-T pair") << "pair_at.pdb" << 2 << 2;
        QTest::addRow("C-G pair") << "pair_cg.pdb" << 2 << 2;
        QTest::addRow("strand of the translation strip") << "strand_a5_11.pdb" << 7 << 1;
    }
    void phosphatesAndThreePrimeEnds()
    {
        QFETCH(QString, file);
        QFETCH(int, phosphates);
        QFETCH(int, freeEnds);
        const Molecule m = Molecule::fromResource(file);
        QVERIFY(!m.isEmpty());
        const auto &atoms = m.atoms();
        std::vector<std::vector<int>> neighbours(atoms.size());
        for (const Bond &b : m.bonds()) {
            neighbours[size_t(b.first)].push_back(b.second);
            neighbours[size_t(b.second)].push_back(b.first);
        }
        auto bondedTo = [&](size_t i, auto test) {
            std::vector<int> out;
            for (int j : neighbours[i])
                if (test(atoms[size_t(j)]))
                    out.push_back(j);
            return out;
        };
        auto element = [](const char *e) { return [e](const Atom &a) { return a.element == QLatin1String(e); }; };
        auto named = [](const char *n) { return [n](const Atom &a) { return a.name == QLatin1String(n); }; };
        const bool withHydrogens = !m.selected(AtomFilter::hydrogen()).isEmpty();
        int p = 0, ends = 0;
        for (size_t i = 0; i < atoms.size(); ++i) {
            const QString where = QString("%1 %2%3 %4").arg(file).arg(atoms[i].chain).arg(atoms[i].residueNumber).arg(atoms[i].name);
            if (atoms[i].element == "P") {
                // A phosphate: four oxygens, the bridging O3' of the nucleotide before included.
                ++p;
                QVERIFY2(bondedTo(i, element("O")).size() == 4, qPrintable(where));
                QVERIFY2(bondedTo(i, named("O3'")).size() == 1, qPrintable(where));
            }
            if (atoms[i].name != "O3'" || bondedTo(i, named("C3'")).empty())
                continue;
            QVERIFY2(bondedTo(i, element("P")).size() <= 1, qPrintable(where));
            if (!bondedTo(i, element("P")).empty())
                continue;
            // A free 3' end: a hydroxyl wherever hydrogens are drawn.
            ++ends;
            const auto h = bondedTo(i, element("H"));
            if (!withHydrogens) {
                QVERIFY(h.empty());
                continue;
            }
            QVERIFY2(h.size() == 1, qPrintable(where));
            const QVector3D o = atoms[i].position, hp = atoms[size_t(h[0])].position;
            const QVector3D c = atoms[size_t(bondedTo(i, named("C3'"))[0])].position;
            const double length = o.distanceToPoint(hp);
            const double angle = std::acos(QVector3D::dotProduct((hp - o).normalized(), (c - o).normalized())) * 180 / M_PI;
            QVERIFY2(length > 0.9 && length < 1.0, qPrintable(QString("%1: O-H %2 A").arg(where).arg(length)));
            QVERIFY2(angle > 104 && angle < 113, qPrintable(QString("%1: C-O-H %2 degrees").arg(where).arg(angle)));
        }
        QCOMPARE(p, phosphates);
        QCOMPARE(ends, freeEnds);
    }

    // Each base carries its hydrogens as in a Watson-Crick pair (amino and keto tautomers), so that
    // every hydrogen bond of a pair joins a donor to an acceptor.
    void baseHydrogensWhereChemistryPutsThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QChar>("chain");
        QTest::addColumn<int>("residue");
        int bases = 0;
        for (const QString &file : moleculeFiles()) {
            const Molecule m = Molecule::fromResource(file);
            if (m.selected(AtomFilter::hydrogen()).isEmpty())
                continue;
            std::set<std::pair<QChar, int>> seen;
            for (const Atom &a : m.atoms())
                if (a.name == QLatin1String("C1'") && seen.insert({a.chain, a.residueNumber}).second && ++bases)
                    QTest::addRow("%s %c%d %s", qPrintable(file), a.chain.toLatin1(), a.residueNumber,
                                  qPrintable(a.residue))
                        << file << a.chain << a.residueNumber;
        }
        QVERIFY2(bases > 0, "no molecule with hydrogens");
    }
    void baseHydrogensWhereChemistryPutsThem()
    {
        QFETCH(QString, file);
        QFETCH(QChar, chain);
        QFETCH(int, residue);
        // Hydrogens on each atom of the pairing edges and ring nitrogens.
        const std::map<QString, std::map<QString, int>> expected{
            {"DA", {{"N6", 2}, {"N1", 0}, {"N3", 0}, {"N7", 0}}},
            {"DT", {{"N3", 1}, {"O2", 0}, {"O4", 0}}},
            {"DG", {{"N1", 1}, {"N2", 2}, {"N3", 0}, {"N7", 0}, {"O6", 0}}},
            {"DC", {{"N4", 2}, {"N3", 0}, {"O2", 0}}},
        };
        const Molecule m = Molecule::fromResource(file);
        const int sugar = m.find(chain, residue, QStringLiteral("C1'"));
        QVERIFY(sugar >= 0);
        const auto base = expected.find(m.atoms()[size_t(sugar)].residue);
        QVERIFY2(base != expected.end(), qPrintable(m.atoms()[size_t(sugar)].residue));
        for (const auto &[name, count] : base->second) {
            const int atom = m.find(chain, residue, name);
            QVERIFY2(atom >= 0, qPrintable(name));
            QCOMPARE(QString("%1: %2 H").arg(name).arg(hydrogensOn(m, atom)), QString("%1: %2 H").arg(name).arg(count));
        }
    }

    // The phosphates of a chain are ionised: no hydrogen on any of their oxygens.
    void phosphatesCarryNoHydrogen_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : moleculeFiles())
            QTest::newRow(qPrintable(file)) << file;
    }
    void phosphatesCarryNoHydrogen()
    {
        QFETCH(QString, file);
        const Molecule m = Molecule::fromResource(file);
        QVERIFY(!m.isEmpty());
        for (size_t i = 0; i < m.atoms().size(); ++i) {
            const Atom &a = m.atoms()[i];
            if (a.name.startsWith(QLatin1String("OP")))
                QVERIFY2(hydrogensOn(m, int(i)) == 0, qPrintable(QString("%1%2 %3").arg(a.chain).arg(a.residueNumber).arg(a.name)));
        }
    }

    void missingResourceIsEmpty() { QVERIFY(Molecule::fromResource("no-such.pdb").isEmpty()); }

    void parsesPdbColumnsAndInfersBondsWithoutConect()
    {
        const QByteArray pdb = "ATOM     80  P   DA  A   5      20.356  13.969  16.245  1.00  0.00           P  \n"
                               "ATOM     82  OP2 DA  A   5      20.837  14.423  14.910  1.00  0.00           O  \n"
                               "ATOM     83  O5' DA  A   5      18.810  13.581  16.161  1.00  0.00              \n"
                               "ATOM     91  N9  DA  B   7      16.391  16.916  14.867  1.00  0.00           N  \n";
        const Molecule m = Molecule::fromPdb(pdb);
        QCOMPARE(int(m.atoms().size()), 4);
        const Atom &o5 = m.atoms()[2];
        QCOMPARE(o5.name, QString("O5'"));
        QCOMPARE(o5.element, QString("O")); // from the name when the element column is blank
        QCOMPARE(o5.residue, QString("DA"));
        QCOMPARE(o5.chain, QChar('A'));
        QCOMPARE(o5.residueNumber, 5);
        QCOMPARE(o5.serial, 83);
        QCOMPARE(o5.position, QVector3D(18.810f, 13.581f, 16.161f));
        QCOMPARE(m.find('B', 7, "N9"), 3);
        QCOMPARE(m.find('A', 7, "N9"), -1);
        // P-OP2 and P-O5' are bonded; N9 is too far from all of them.
        QCOMPARE(bondSet(m), (std::set<std::pair<int, int>>{{0, 1}, {0, 2}}));
    }

    void selectionKeepsBondsBetweenKeptAtoms()
    {
        const Molecule pair = Molecule::fromResource("pair_at.pdb");
        const Molecule thymineBase =
            pair.selected(AtomFilter::residue('B', 20) && !AtomFilter::backbone() && !AtomFilter::hydrogen());
        // Thymine base: N1 C2 O2 N3 C4 O4 C5 C7 C6, one ring of six and three side atoms.
        QCOMPARE(int(thymineBase.atoms().size()), 9);
        QCOMPARE(int(thymineBase.bonds().size()), 9);
        for (const Atom &a : thymineBase.atoms()) {
            QCOMPARE(a.residue, QString("DT"));
            QVERIFY(a.element != "H");
        }
        const Molecule both = thymineBase.merged(pair.selected(AtomFilter::residue('A', 5) && AtomFilter::names({"N1", "C2"})));
        QCOMPARE(int(both.atoms().size()), 11);
        QCOMPARE(int(both.bonds().size()), 10);
        QCOMPARE(both.bonds().back().first, 9);
    }

    void facingIsARotationWithoutMirror()
    {
        const QVector3D right(1, 2, 0.5f), up(0.3f, -0.2f, 2);
        const QMatrix4x4 r = View::facing(right, up);
        QVERIFY(qFuzzyCompare(r.map(right.normalized()).x(), 1.0f));
        QVERIFY(r.map(up).y() > 0);
        QVERIFY(std::abs(r.map(up).x()) > 0); // up keeps its component along `right`
        QVERIFY(qFuzzyCompare(float(r.determinant()), 1.0f));
        // A rotation about the view's x axis by 90 degrees brings y to z.
        const QVector3D turned = View::turn(QVector3D(1, 0, 0), 90).map(QVector3D(0, 1, 0));
        QVERIFY(std::abs(turned.z() - 1) < 1e-5f);
    }

    void fittedViewFillsTheBox()
    {
        const Molecule amp = Molecule::fromResource("amp.pdb");
        const QRectF box(40, 30, 200, 100);
        const View v = View::fitted(amp, View::turn(QVector3D(0, 1, 0), 35), box, AtomFilter::all(), 5);
        const QRectF b = v.bounds(amp);
        QVERIFY(box.adjusted(4.9, 4.9, -4.9, -4.9).contains(b));
        QVERIFY(std::abs(b.width() - 190) < 0.1 || std::abs(b.height() - 90) < 0.1);
        QVERIFY((b.center() - box.center()).manhattanLength() < 0.1);
    }

    void matchedViewFindsAKnownPlacement()
    {
        const Molecule amp = Molecule::fromResource("amp.pdb");
        View known;
        known.rotation = View::turn(QVector3D(0, 1, 0), 40) * View::turn(QVector3D(1, 0, 0), 25);
        known.scale = 12;
        known.centre = amp.centroid();
        known.origin = QPointF(200, 150);
        const std::vector<QVector3D> model{amp.position('A', 5, "P"), amp.position('A', 5, "N6"),
                                           amp.position('A', 5, "C1'"), amp.position('A', 5, "C2")};
        std::vector<QPointF> targets;
        for (const QVector3D &m : model)
            targets.push_back(known.toPicture(m));
        const View found = View::matched(model, targets);
        for (size_t i = 0; i < model.size(); ++i)
            QVERIFY2(QLineF(found.toPicture(model[i]), targets[i]).length() < 4, qPrintable(QString::number(i)));
    }

    void stickHalvesTakeTheirAtomsColours()
    {
        // A C-N bond lying across the picture: left half grey, right half blue, background clear.
        const Molecule m = twoAtoms("C", {-2, 0, 0}, "N", {2, 0, 0});
        View v;
        v.scale = 20;
        v.origin = QPointF(50, 25);
        const QImage image = renderMolecule(m, v, MoleculeStyle::stick(6), QSize(100, 50), 1);
        QCOMPARE(image.size(), QSize(100, 50));
        QVERIFY(isGreyish(image.pixel(22, 25)));
        QVERIFY(isBlueish(image.pixel(78, 25)));
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(image.pixel(50, 2)), 0);
        // Shaded: the tube is lighter towards the light (above) than at its lower edge.
        QVERIFY(qGray(image.pixel(35, 22)) > qGray(image.pixel(35, 30)) + 20);
        // Outline: a dark rim just outside the tube.
        QVERIFY(qGray(image.pixel(35, 31)) < 110);
    }

    void nearerAtomHidesFartherOne()
    {
        // Two unbonded atoms at the same picture place; the one nearer the viewer shows.
        for (double z : {3.0, -3.0}) {
            const Molecule m = twoAtoms("O", {0, 0, float(z)}, "N", {0, 0, 0}, false);
            View v;
            v.scale = 10;
            v.origin = QPointF(20, 20);
            const QImage image = renderMolecule(m, v, MoleculeStyle::stick(5), QSize(40, 40), 1);
            const QRgb c = image.pixel(20, 20);
            QVERIFY2(z > 0 ? isReddish(c) : isBlueish(c), qPrintable(QString::number(z)));
        }
    }

    void ballAndStickBallsAreLargerThanTubes()
    {
        const Molecule m = twoAtoms("O", {-3, 0, 0}, "O", {3, 0, 0});
        View v;
        v.scale = 10;
        v.origin = QPointF(50, 30);
        const QImage sticks = renderMolecule(m, v, MoleculeStyle::stick(2), QSize(100, 60), 1);
        const QImage balls = renderMolecule(m, v, MoleculeStyle::ballAndStick(2, 0.4), QSize(100, 60), 1);
        // 6 pixels above an atom centre: outside a 2-pixel tube, inside a 0.4 x 1.52 A = 6.1 px ball.
        QCOMPARE(qAlpha(sticks.pixel(20, 25)), 0);
        QVERIFY(isReddish(balls.pixel(20, 25)) || qAlpha(balls.pixel(20, 25)) > 0);
        QVERIFY(isReddish(balls.pixel(20, 28)));
    }

    void whiteHydrogenShowsOnWhite()
    {
        Molecule m;
        Atom h;
        h.element = "H";
        m.addAtom(h);
        View v;
        v.origin = QPointF(15, 15);
        const QImage image = renderMolecule(m, v, MoleculeStyle::stick(6), QSize(30, 30), 1);
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, image);
        int dark = 0;
        for (int x = 0; x < 30; ++x)
            dark += qGray(onWhite.pixel(x, 15)) < 150;
        QVERIFY(dark >= 2); // the rim on both sides
        QVERIFY(qGray(onWhite.pixel(13, 13)) > 200); // a white atom
    }

    void drawsAtTheDevicePixelRatio()
    {
        const Molecule m = twoAtoms("C", {-2, 0, 0}, "O", {2, 0, 0});
        View v;
        v.scale = 10;
        v.origin = QPointF(40, 20);
        const QImage direct = renderMolecule(m, v, MoleculeStyle::stick(3), QSize(80, 40), 2);
        QCOMPARE(direct.size(), QSize(160, 80));
        QCOMPARE(direct.devicePixelRatio(), 2.0);

        QImage canvas(160, 80, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            renderMolecule(p, m, v, MoleculeStyle::stick(3));
        }
        // The oxygen half at logical (52, 20) is device pixel (104, 40), and sharp: a tube 3 logical
        // pixels in radius is red over 2 x 3 device pixels on each side of its axis... at least 8.
        QVERIFY(isReddish(canvas.pixel(104, 40)));
        int red = 0;
        for (int y = 28; y < 52; ++y)
            red += isReddish(canvas.pixel(104, y));
        QVERIFY2(red >= 8, qPrintable(QString::number(red)));
        QCOMPARE(canvas.pixel(4, 4), qRgb(255, 255, 255));
    }
};

QTEST_GUILESS_MAIN(TestMolecule)
#include "tst_molecule.moc"
