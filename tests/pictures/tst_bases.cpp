// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The eight base pictures of the exercise: sizes, orientation of each molecule, atom colours,
// the half-turn between a target and its piece, and the names.
#include "pictures/bases.h"

#include <QtTest>

using namespace genolys;

Q_DECLARE_METATYPE(genolys::Base)
Q_DECLARE_METATYPE(genolys::RoleBase)

namespace {

QStringList atomes(Base b)
{
    switch (b) {
    case Base::Adenine: return {"N1", "C2", "N3", "C4", "C5", "C6", "N6", "N7", "C8", "N9"};
    case Base::Thymine: return {"N1", "C2", "O2", "N3", "C4", "O4", "C5", "C7", "C6"};
    case Base::Guanine: return {"N1", "C2", "N2", "N3", "C4", "C5", "C6", "O6", "N7", "C8", "N9"};
    case Base::Cytosine: return {"N1", "C2", "O2", "N3", "C4", "N4", "C5", "C6"};
    }
    return {};
}

QPointF centre(Base b, RoleBase r)
{
    QPointF s;
    const QStringList noms = atomes(b);
    for (const QString &n : noms)
        s += PositionAtome(b, r, n);
    return s / noms.size();
}

QRectF etendue(Base b, RoleBase r)
{
    QRectF e;
    for (const QString &n : atomes(b)) {
        const QPointF p = PositionAtome(b, r, n);
        e = e.isNull() ? QRectF(p, QSizeF(0.01, 0.01)) : e.united(QRectF(p, QSizeF(0.01, 0.01)));
    }
    return e;
}

bool rouge(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }
// Blue-violet: clearly blue, with more red than green.
bool bleuViolet(QRgb c) { return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60 && qRed(c) > qGreen(c); }
bool gris(QRgb c)
{
    return qGray(c) > 90 && std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qRed(c) - qBlue(c)) < 12;
}
bool blanc(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }

} // namespace

class TestBases : public QObject {
    Q_OBJECT

    void lignes()
    {
        QTest::addColumn<Base>("base");
        QTest::addColumn<RoleBase>("role");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QString>("nom");
        QTest::addRow("Image1 adenine") << Base::Adenine << RoleBase::Cible << QSize(201, 80) << "Adénine";
        QTest::addRow("Image2 thymine") << Base::Thymine << RoleBase::Cible << QSize(173, 104) << "Thymine";
        QTest::addRow("Image3 guanine") << Base::Guanine << RoleBase::Cible << QSize(206, 98) << "Guanine";
        QTest::addRow("Image4 cytosine") << Base::Cytosine << RoleBase::Cible << QSize(180, 97) << "Cytosine";
        QTest::addRow("IB1 thymine") << Base::Thymine << RoleBase::Piece << QSize(177, 105) << "Thymine";
        QTest::addRow("IB2 adenine") << Base::Adenine << RoleBase::Piece << QSize(204, 80) << "Adénine";
        QTest::addRow("IB3 cytosine") << Base::Cytosine << RoleBase::Piece << QSize(180, 97) << "Cytosine";
        QTest::addRow("IB4 guanine") << Base::Guanine << RoleBase::Piece << QSize(210, 98) << "Guanine";
    }

private slots:
    void image_data() { lignes(); }
    void image()
    {
        QFETCH(Base, base);
        QFETCH(RoleBase, role);
        QFETCH(QSize, taille);
        QFETCH(QString, nom);
        const QImage im = ImageBase(base, role);
        QCOMPARE(im.size(), taille);
        QCOMPARE(NomBase(base), nom);
        QVERIFY(!im.hasAlphaChannel());
        // Black background: the corners, the bottom-left pixel first (the transparent colour).
        for (QPoint p : {QPoint(0, taille.height() - 1), QPoint(0, 0), QPoint(taille.width() - 1, 0),
                         QPoint(taille.width() - 1, taille.height() - 1)})
            QCOMPARE(im.pixel(p), qRgb(0, 0, 0));

        // The whole molecule and its tubes are inside the picture, clear of the name.
        const QRectF mol = etendue(base, role);
        QVERIFY(QRectF(4, 4, taille.width() - 8, taille.height() - 8).contains(mol));
        const QRect texte = RectangleNom(base, role);
        QVERIFY(QRect(QPoint(0, 0), taille).contains(texte));
        if (role == RoleBase::Cible)
            QVERIFY2(texte.left() > mol.right() + 8, "name at the right of the molecule");
        else
            QVERIFY2(texte.right() < mol.left() - 8, "name at the left of the molecule");

        // Atom colours at the atoms' centres: red oxygen, blue-violet nitrogen, grey carbon.
        for (const QString &a : atomes(base)) {
            const QRgb c = im.pixel(PositionAtome(base, role, a).toPoint());
            const bool bon = a.startsWith('O') ? rouge(c) : a.startsWith('N') ? bleuViolet(c) : gris(c);
            QVERIFY2(bon, qPrintable(QString("%1: %2").arg(a, QColor(c).name())));
        }
        // Tubes about seven pixels thick: across the middle of the C5-C6 bond.
        const QPointF c5 = PositionAtome(base, role, "C5"), c6 = PositionAtome(base, role, "C6");
        const QPointF milieu = (c5 + c6) / 2;
        QPointF normale(-(c6 - c5).y(), (c6 - c5).x());
        normale /= std::hypot(normale.x(), normale.y());
        int epaisseur = 0;
        for (double t = -8; t <= 8; t += 0.25)
            if (qGray(im.pixel((milieu + normale * t).toPoint())) > 50)
                ++epaisseur;
        QVERIFY2(epaisseur / 4 >= 5 && epaisseur / 4 <= 8, qPrintable(QString::number(epaisseur / 4.0)));
        // Shaded: the two sides of a tube differ in brightness.
        const int a = qGray(im.pixel((milieu + normale * 2.3).toPoint()));
        const int b = qGray(im.pixel((milieu - normale * 2.3).toPoint()));
        QVERIFY2(std::abs(a - b) > 15, qPrintable(QString("%1 %2").arg(a).arg(b)));

        // The name in white, its capital about 18 pixels high, about centred vertically.
        int haut = taille.height(), bas = -1;
        for (int y = texte.top(); y <= texte.bottom(); ++y)
            for (int x = texte.left(); x < texte.left() + 8; ++x)
                if (blanc(im.pixel(x, y))) {
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        QVERIFY2(bas - haut + 1 >= 17 && bas - haut + 1 <= 20, qPrintable(QString::number(bas - haut + 1)));
        QVERIFY(std::abs((haut + bas) / 2.0 - taille.height() / 2.0) <= 3);
    }

    // For a screen of pixel ratio 2: the same logical picture, drawn with twice the pixels each way
    // (not the picture of ratio 1 doubled, in which every pixel has a twin beside it).
    void imageAuRapportDePixels_data() { lignes(); }
    void imageAuRapportDePixels()
    {
        QFETCH(Base, base);
        QFETCH(RoleBase, role);
        QFETCH(QSize, taille);
        const QImage im = ImageBase(base, role, 2);
        QCOMPARE(im.size(), taille * 2);
        QCOMPARE(im.devicePixelRatio(), 2.0);
        QCOMPARE(im.deviceIndependentSize().toSize(), taille);
        QCOMPARE(im.pixel(0, im.height() - 1), qRgb(0, 0, 0));
        for (const QString &a : atomes(base)) {
            const QRgb c = im.pixel((PositionAtome(base, role, a) * 2).toPoint());
            const bool bon = a.startsWith('O') ? rouge(c) : a.startsWith('N') ? bleuViolet(c) : gris(c);
            QVERIFY2(bon, qPrintable(QString("%1: %2").arg(a, QColor(c).name())));
        }
        int allumes = 0, seuls = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 1; x + 1 < im.width(); ++x) {
                const QRgb c = im.pixel(x, y);
                if (qGray(c) < 20)
                    continue;
                ++allumes;
                if (im.pixel(x - 1, y) != c && im.pixel(x + 1, y) != c)
                    ++seuls;
            }
        QVERIFY2(seuls * 10 > allumes, qPrintable(QString("%1 / %2").arg(seuls).arg(allumes)));
        // The name's capital is twice as tall in stored pixels.
        const QRect texte = RectangleNom(base, role);
        int haut = im.height(), bas = -1;
        for (int y = 2 * texte.top(); y <= 2 * texte.bottom() + 1; ++y)
            for (int x = 2 * texte.left(); x < 2 * texte.left() + 16; ++x)
                if (blanc(im.pixel(x, y))) {
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        QVERIFY2(bas - haut + 1 >= 34 && bas - haut + 1 <= 40, qPrintable(QString::number(bas - haut + 1)));
    }

    void sansHydrogeneNiSucre()
    {
        for (Base b : {Base::Adenine, Base::Thymine, Base::Guanine, Base::Cytosine})
            for (const char *n : {"C1'", "O4'", "P", "H61", "H3", "H71", "H21", "H41"})
                QCOMPARE(PositionAtome(b, RoleBase::Cible, n), QPointF(-1, -1));
    }

    // The orientations the pupil reads on the targets; a piece is the same drawing turned through
    // a half-turn.
    void orientation()
    {
        auto p = [](Base b, const char *n) { return PositionAtome(b, RoleBase::Cible, n); };
        auto gauche = [](Base b) { return etendue(b, RoleBase::Cible).left(); };
        auto milieu = [](Base b) { return centre(b, RoleBase::Cible); };

        // Adenine: six-membered ring at the left, five-membered at the right, amino at the upper left.
        QVERIFY(p(Base::Adenine, "N1").x() < p(Base::Adenine, "C8").x() - 40);
        QVERIFY(p(Base::Adenine, "N6").y() < milieu(Base::Adenine).y() - 15);
        QVERIFY(p(Base::Adenine, "N6").x() < milieu(Base::Adenine).x());
        QVERIFY(p(Base::Adenine, "N1").x() < gauche(Base::Adenine) + 12); // pairing edge facing left
        // Thymine: oxygens at the upper left and lower left, methyl at the lower right.
        QVERIFY(p(Base::Thymine, "O2").y() < milieu(Base::Thymine).y() - 20);
        QVERIFY(p(Base::Thymine, "O4").y() > milieu(Base::Thymine).y() + 20);
        QVERIFY(p(Base::Thymine, "O2").x() < milieu(Base::Thymine).x());
        QVERIFY(p(Base::Thymine, "O4").x() < milieu(Base::Thymine).x());
        QVERIFY(p(Base::Thymine, "C7").x() > milieu(Base::Thymine).x());
        QVERIFY(p(Base::Thymine, "C7").y() > milieu(Base::Thymine).y() + 20);
        // Guanine: oxygen at the upper left, amino at the lower left, five-membered ring at the right.
        QVERIFY(p(Base::Guanine, "O6").y() < milieu(Base::Guanine).y() - 15);
        QVERIFY(p(Base::Guanine, "N2").y() > milieu(Base::Guanine).y() + 15);
        QVERIFY(p(Base::Guanine, "O6").x() < milieu(Base::Guanine).x());
        QVERIFY(p(Base::Guanine, "N2").x() < milieu(Base::Guanine).x());
        QVERIFY(p(Base::Guanine, "C8").x() > milieu(Base::Guanine).x() + 25);
        // Cytosine: oxygen at the upper left, amino at the lower left.
        QVERIFY(p(Base::Cytosine, "O2").y() < milieu(Base::Cytosine).y() - 15);
        QVERIFY(p(Base::Cytosine, "N4").y() > milieu(Base::Cytosine).y() + 15);
        QVERIFY(p(Base::Cytosine, "O2").x() < milieu(Base::Cytosine).x());
        QVERIFY(p(Base::Cytosine, "N4").x() < milieu(Base::Cytosine).x());

        for (Base b : {Base::Adenine, Base::Thymine, Base::Guanine, Base::Cytosine}) {
            const QPointF ct = centre(b, RoleBase::Cible), cp = centre(b, RoleBase::Piece);
            for (const QString &n : atomes(b)) {
                const QPointF dt = PositionAtome(b, RoleBase::Cible, n) - ct;
                const QPointF dp = PositionAtome(b, RoleBase::Piece, n) - cp;
                QVERIFY2((dt + dp).manhattanLength() < 0.01, qPrintable(NomBase(b) + " " + n));
            }
        }
    }

    // Once fixed in its slot, a piece stands atom facing atom with its partner: the hydrogen-bond
    // partners of each pair are at about the same height on the screen.
    void partenairesEnFace_data()
    {
        QTest::addColumn<Base>("piece");
        QTest::addColumn<QPoint>("emplacement");
        QTest::addColumn<Base>("cible");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QStringList>("liaisons"); // piece atom, target atom, ...
        QTest::addRow("thymine - adenine") << Base::Thymine << QPoint(232, 2) << Base::Adenine << QPoint(424, 8)
                                           << QStringList{"O4", "N6", "N3", "N1"};
        QTest::addRow("adenine - thymine") << Base::Adenine << QPoint(240, 122) << Base::Thymine << QPoint(456, 104)
                                           << QStringList{"N6", "O4", "N1", "N3"};
        QTest::addRow("cytosine - guanine") << Base::Cytosine << QPoint(232, 226) << Base::Guanine << QPoint(424, 224)
                                            << QStringList{"N4", "O6", "N3", "N1", "O2", "N2"};
        QTest::addRow("guanine - cytosine") << Base::Guanine << QPoint(232, 336) << Base::Cytosine << QPoint(456, 336)
                                            << QStringList{"O6", "N4", "N1", "N3", "N2", "O2"};
    }
    void partenairesEnFace()
    {
        QFETCH(Base, piece);
        QFETCH(QPoint, emplacement);
        QFETCH(Base, cible);
        QFETCH(QPoint, place);
        QFETCH(QStringList, liaisons);
        for (int i = 0; i < liaisons.size(); i += 2) {
            const QPointF a = PositionAtome(piece, RoleBase::Piece, liaisons[i]) + emplacement;
            const QPointF b = PositionAtome(cible, RoleBase::Cible, liaisons[i + 1]) + place;
            QVERIFY2(std::abs(a.y() - b.y()) < 8, qPrintable(QString("%1 %2").arg(a.y()).arg(b.y())));
            QVERIFY(a.x() < b.x());
        }
    }
};

QTEST_MAIN(TestBases)
#include "tst_bases.moc"
