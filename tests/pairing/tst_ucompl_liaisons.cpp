// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the exercise shows beyond its verdicts: the hydrogen bonds of each fixed pair between the
// atoms that make them, and on a wrong drop, the groups its explanation speaks of, marked on the
// two pictures while the explanation is read.
#include "pictures/bases.h"
#include "pairing/exercice.h"
#include "pairing/ucompl.h"
#include "shell/application.h"
#include "lesson/umessa.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using genolys::Base;
using genolys::PositionAtome;
using genolys::RoleBase;

namespace {

const QString Defaut = QString::fromUtf8(ucompl::MauvaiseReponse);
const QString Meme = QString::fromUtf8(ucompl::MemeBase);
const QString Cycles = QString::fromUtf8(ucompl::EncombrementSpatial);
const QString Oxygenes = QString::fromUtf8(ucompl::DeuxOxygenes);

Base baseDePiece(int piece)
{
    const Base b[] = {Base::Thymine, Base::Adenine, Base::Cytosine, Base::Guanine};
    return b[piece - 1];
}
Base baseDeRangee(int rangee)
{
    const Base b[] = {Base::Adenine, Base::Thymine, Base::Guanine, Base::Cytosine};
    return b[rangee - 1];
}

bool rouge(QRgb c) { return qRed(c) > 170 && qGreen(c) < 70 && qBlue(c) < 70; }
bool jaune(QRgb c) { return qRed(c) > 170 && qGreen(c) > 130 && qBlue(c) < 90; }

// Along the middle of a segment: how many of the sampled points are red, and how often the colour
// goes from red to not red (a dashed line does so several times).
struct Trace {
    int rouges = 0, points = 0, coupures = 0;
};
Trace suivre(const QImage &vue, QPointF de, QPointF vers, double gauche, double droite)
{
    Trace t;
    bool avant = false;
    const int n = 120;
    for (int i = 0; i <= n; ++i) {
        const QPointF p = de + (vers - de) * (double(i) / n);
        if (p.x() < gauche || p.x() > droite)
            continue;
        // A dash may fall on either side of the exact line: look at the pixel and its neighbours across.
        bool r = false;
        for (int dy = -1; dy <= 1; ++dy)
            r = r || rouge(vue.pixel(qRound(p.x()), qRound(p.y()) + dy));
        t.rouges += r;
        ++t.points;
        if (avant && !r)
            ++t.coupures;
        avant = r;
    }
    return t;
}

// Yellow pixels of the exercise's face, the panel's buttons apart (the door glyph has a yellow knob).
int jaunes(const QImage &vue)
{
    int n = 0;
    const QRect panneau = FormCompl->Panel1->geometry();
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width(); ++x)
            n += !panneau.contains(x, y) && jaune(vue.pixel(x, y));
    return n;
}

double distance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double l2 = d.x() * d.x() + d.y() * d.y();
    const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / l2, 0.0, 1.0);
    const QPointF q = a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Fixes the piece in play by dropping it on its slot, through the handlers.
void placer()
{
    const QPoint coin = FormCompl->Emplacement(ucompl::baseCourante())->pos();
    const QPoint depart = FormCompl->IB->pos();
    FormCompl->IBMouseDown(Qt::LeftButton, 20, 20);
    FormCompl->IBMouseMove(Qt::LeftButton, 20 + coin.x() - depart.x(), 20 + coin.y() - depart.y());
    FormCompl->IBMouseUp(Qt::LeftButton, 20, 20);
}

// The message box answered with OK once noted: its text, and the exercise's face at that moment.
struct Explication {
    QString texte;
    QImage vue;
    QPoint piece;
    bool marque = false;
};
bool repondreAuMessage(Explication &e)
{
    return testing::repondre([&e] {
        e.texte = FormMessage->Label1->caption();
        e.vue = FormCompl->client()->grab().toImage();
        e.piece = FormCompl->IB->pos();
        e.marque = FormCompl->conflitMarque();
    });
}

// A picture as it stood while an explanation was shown.
struct ImageMarquee {
    Base base;
    RoleBase role;
    QPoint coin;
};

// The marks of an explanation on one picture of `vue`, the exercise's face while it was shown.
void verifierMarques(const ImageMarquee &i, const QString &explication, const QImage &vue)
{
    auto atome = [&i](const char *nom) { return QPointF(i.coin) + PositionAtome(i.base, i.role, nom); };
    auto jauneAutour = [&vue](QPointF centre, double r1, double r2) {
        int n = 0;
        for (int y = int(centre.y() - r2); y <= int(centre.y() + r2); ++y)
            for (int x = int(centre.x() - r2); x <= int(centre.x() + r2); ++x) {
                const double d = std::hypot(x - centre.x(), y - centre.y());
                if (d >= r1 && d <= r2 && vue.rect().contains(x, y))
                    n += jaune(vue.pixel(x, y));
            }
        return n;
    };
    const bool purine = i.base == Base::Adenine || i.base == Base::Guanine;
    if (explication == Oxygenes) {
        // A ring round the oxygen that faces the other base's, none round the other oxygen.
        const char *face = i.base == Base::Guanine ? "O6" : "O4";
        QVERIFY2(jauneAutour(atome(face), 6, 12) > 20, face);
        QVERIFY(jauneAutour(atome(face), 0, 3) == 0); // the atom itself stays visible
        if (i.base == Base::Thymine)
            QCOMPARE(jauneAutour(atome("O2"), 0, 4), 0);
    } else if (explication == Cycles) {
        // Each ring is lit inside: the middle of the six-membered ring, and of the five-membered
        // one of a purine; the atoms themselves are not covered.
        auto milieu = [&](std::initializer_list<const char *> noms) {
            QPointF c;
            for (const char *n : noms)
                c += atome(n);
            return c / double(noms.size());
        };
        QVERIFY(jauneAutour(milieu({"N1", "C2", "N3", "C4", "C5", "C6"}), 0, 4) > 20);
        if (purine)
            QVERIFY(jauneAutour(milieu({"C4", "C5", "N7", "C8", "N9"}), 0, 3) > 10);
        QCOMPARE(jauneAutour(atome("C2"), 0, 1.5), 0);
    } else {
        // The whole molecule framed: yellow on the four sides of its bounds, none on its atoms.
        // (sides out of the window, for a piece dropped below the column, aside).
        const QRectF m = genolys::RectangleMolecule(i.base, i.role).translated(i.coin);
        int cotes = 0;
        for (const QPointF cote : {QPointF(m.center().x(), m.top() - 1), QPointF(m.center().x(), m.bottom() + 1),
                                   QPointF(m.left() - 1, m.center().y()), QPointF(m.right() + 1, m.center().y())}) {
            if (!vue.rect().adjusted(3, 3, -3, -3).contains(cote.toPoint()))
                continue;
            QVERIFY(jauneAutour(cote, 0, 3) > 0);
            ++cotes;
        }
        QVERIFY(cotes >= 3);
        QCOMPARE(jauneAutour(atome("C5"), 0, 2), 0);
    }
}

} // namespace

class TestLiaisons : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormCompl->setPauseAvantExplication(0);
    }
    void cleanupTestCase() { fenetres.reset(); }

    // The bonds named as a biology textbook names them.
    void atomesDesLiaisons()
    {
        using P = std::vector<std::pair<QString, QString>>;
        QCOMPARE(ucompl::LiaisonsHydrogene(1), (P{{"O4", "N6"}, {"N3", "N1"}}));
        QCOMPARE(ucompl::LiaisonsHydrogene(2), (P{{"N6", "O4"}, {"N1", "N3"}}));
        QCOMPARE(ucompl::LiaisonsHydrogene(3), (P{{"N4", "O6"}, {"N3", "N1"}, {"O2", "N2"}}));
        QCOMPARE(ucompl::LiaisonsHydrogene(4), (P{{"O6", "N4"}, {"N1", "N3"}, {"N2", "O2"}}));
    }

    // Each fixed piece shows its pair's bonds, red dashes from atom to atom across the gap between
    // the two pictures: two for A-T, three for C-G, and no red line anywhere else in that gap.
    void liaisons_data()
    {
        QTest::addColumn<int>("piece");
        QTest::newRow("thymine opposite adenine") << 1;
        QTest::newRow("adenine opposite thymine") << 2;
        QTest::newRow("cytosine opposite guanine") << 3;
        QTest::newRow("guanine opposite cytosine") << 4;
    }
    void liaisons()
    {
        QFETCH(int, piece);
        QImage avant, apres;
        bool pret = false;
        testing::jouer([&] {
            for (int k = 1; k < piece; ++k)
                placer();
            pret = ucompl::baseCourante() == piece;
            FormCompl->IB->move(8, 8);
            avant = FormCompl->client()->grab().toImage();
            placer();
            Explication bravo;
            if (piece == 4) // the congratulation comes with the last piece
                QVERIFY(repondreAuMessage(bravo));
            apres = FormCompl->client()->grab().toImage();
        });
        QVERIFY(pret);
        const tk::Image *slot = FormCompl->Emplacement(piece);
        const tk::Image *cible = FormCompl->Cible(piece);
        const Base b = baseDePiece(piece), partenaire = baseDeRangee(piece);
        const auto liaisons = ucompl::LiaisonsHydrogene(piece);
        QCOMPARE(int(liaisons.size()), (b == Base::Adenine || b == Base::Thymine) ? 2 : 3);
        // The gap between the two molecules as they are drawn.
        const QRectF mPiece = genolys::RectangleMolecule(b, RoleBase::Piece).translated(slot->pos());
        const QRectF mCible = genolys::RectangleMolecule(partenaire, RoleBase::Cible).translated(cible->pos());
        const int gauche = int(std::ceil(mPiece.right())) + 1, droite = int(mCible.left()) - 1;
        QVERIFY2(droite - gauche >= 6, qPrintable(QString("%1 %2").arg(gauche).arg(droite)));
        std::vector<std::pair<QPointF, QPointF>> segments;
        for (const auto &[a, c] : liaisons) {
            const QPointF de = slot->pos() + PositionAtome(b, RoleBase::Piece, a);
            const QPointF vers = cible->pos() + PositionAtome(partenaire, RoleBase::Cible, c);
            QVERIFY2(de.x() > slot->x() && vers.x() > cible->x(), qPrintable(a + "-" + c));
            // Donor and acceptor face each other: the bond runs across, not up or down.
            QVERIFY(std::abs(vers.y() - de.y()) < std::abs(vers.x() - de.x()));
            segments.push_back({de, vers});
            // Red and dashed across the gap; nothing there before the piece was fixed.
            const Trace t = suivre(apres, de, vers, gauche, droite);
            QVERIFY(t.points > 10);
            QVERIFY2(t.rouges >= t.points / 3, qPrintable(QString("%1-%2: %3/%4").arg(a, c).arg(t.rouges).arg(t.points)));
            QVERIFY2(t.coupures >= 1, qPrintable(a + "-" + c));
            QCOMPARE(suivre(avant, de, vers, gauche, droite).rouges, 0);
        }
        // Between the two molecules, red appears only on those lines.
        const int haut = std::min(slot->y(), cible->y()), bas = std::max(slot->y() + slot->height(), cible->y() + cible->height());
        int horsLigne = 0;
        for (int y = haut; y < bas; ++y)
            for (int x = gauche; x <= droite; ++x)
                if (rouge(apres.pixel(x, y))) {
                    double d = 1e9;
                    for (const auto &[p, q] : segments)
                        d = std::min(d, distance(QPointF(x, y), p, q));
                    horsLigne += d > 2.5;
                }
        QCOMPARE(horsLigne, 0);
    }

    // "Recommencer" takes the bonds away with the pieces.
    void liaisonsEffaceesAuDepart()
    {
        QImage fin, recommence;
        testing::jouer([&] {
            for (int k = 1; k <= 3; ++k)
                placer();
            fin = FormCompl->client()->grab().toImage();
            FormCompl->Depart1Click();
            recommence = FormCompl->client()->grab().toImage();
        });
        const auto [de, vers] = std::pair{FormCompl->IB1->pos() + PositionAtome(Base::Thymine, RoleBase::Piece, "N3"),
                                          FormCompl->Image1->pos() + PositionAtome(Base::Adenine, RoleBase::Cible, "N1")};
        QVERIFY(suivre(fin, de, vers, 0, 1e9).rouges > 0);
        // The atoms' own colours aside: only the middle of the bond.
        const QPointF milieu = (de + vers) / 2;
        QCOMPARE(suivre(recommence, de, vers, milieu.x() - 3, milieu.x() + 3).rouges, 0);
    }

    // On a wrong drop the groups the explanation names are marked while it is shown, on the dropped
    // piece and on the target of the row; once the box is closed the marks are gone.
    void reperes_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("haut");
        QTest::addColumn<QString>("explication");
        QTest::newRow("thymine on guanine: the two oxygens") << 1 << 200 << Oxygenes;
        QTest::newRow("guanine on thymine: the two oxygens") << 4 << 100 << Oxygenes;
        QTest::newRow("thymine on cytosine: the rings") << 1 << 300 << Cycles;
        QTest::newRow("adenine on guanine: the rings") << 2 << 200 << Cycles;
        QTest::newRow("cytosine on thymine: the rings") << 3 << 110 << Cycles;
        QTest::newRow("guanine on adenine: the rings") << 4 << 10 << Cycles;
        QTest::newRow("thymine on thymine: the two bases") << 1 << 100 << Meme;
        QTest::newRow("adenine on cytosine: the two bases") << 2 << 300 << Defaut;
        QTest::newRow("thymine too low on adenine: the two bases") << 1 << 40 << Defaut;
        QTest::newRow("adenine below the column: the piece alone") << 2 << 390 << Defaut;
    }
    void reperes()
    {
        QFETCH(int, piece);
        QFETCH(int, haut);
        QFETCH(QString, explication);
        Explication vu;
        QImage apres, reprise;
        bool pret = false, marqueApres = false;
        testing::jouer([&] {
            for (int k = 1; k < piece; ++k)
                placer();
            pret = ucompl::baseCourante() == piece;
            FormCompl->IB->move(250, haut - 20);
            FormCompl->IBMouseDown(Qt::LeftButton, 10, 10);
            FormCompl->IBMouseMove(Qt::LeftButton, 10, 30);
            FormCompl->IBMouseUp(Qt::LeftButton, 10, 30);
            QVERIFY(repondreAuMessage(vu));
            QVERIFY(!FormCompl->jugementEnCours());
            apres = FormCompl->client()->grab().toImage();
            marqueApres = FormCompl->conflitMarque();
            // Taking the piece again takes the marks away.
            FormCompl->IBMouseDown(Qt::LeftButton, 10, 10);
            FormCompl->IBMouseUp(Qt::LeftButton, 10, 10);
            reprise = FormCompl->client()->grab().toImage();
        });
        QVERIFY(pret);
        QCOMPARE(vu.texte, explication);
        QVERIFY(vu.marque);
        QCOMPARE(vu.piece, QPoint(250, haut));
        const int rangee = ucompl::Rangee(haut);

        // The piece where it was dropped, and the target of the row when there is one.
        std::vector<ImageMarquee> images{{baseDePiece(piece), RoleBase::Piece, vu.piece}};
        if (rangee >= 1 && rangee <= 4)
            images.push_back({baseDeRangee(rangee), RoleBase::Cible, FormCompl->Cible(rangee)->pos()});
        for (const ImageMarquee &i : images) {
            verifierMarques(i, explication, vu.vue);
            if (QTest::currentTestFailed())
                return;
        }
        // Once the box is closed the marks stay while the pupil looks (the explanation hid the
        // window's middle), the piece's going with it back to the start box; taking the piece again
        // clears them.
        QVERIFY(marqueApres);
        QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
        int jaunesPiece = 0;
        const QRect piece8(8, 8, FormCompl->IB->width(), FormCompl->IB->height());
        for (int y = piece8.top(); y <= piece8.bottom(); ++y)
            for (int x = piece8.left(); x <= piece8.right(); ++x)
                jaunesPiece += jaune(apres.pixel(x, y));
        QVERIFY(jaunesPiece > 20);
        QVERIFY(!FormCompl->conflitMarque());
        QCOMPARE(jaunes(reprise), 0);
    }

    // The marks come first, alone, for a moment the pupil can see; meanwhile the piece stays where
    // it was dropped and takes no input (a press does not start a drag, an arrow does not move it).
    void reperesAvantExplication()
    {
        FormCompl->setPauseAvantExplication(700);
        QElapsedTimer horloge;
        qint64 boite = -1;
        bool seules = false, glisseePendant = true, repondu = false;
        int jaunesSeuls = 0;
        QPoint pendant, apres;
        QString texte;
        testing::jouer([&] {
            FormCompl->IB->move(250, 180);
            FormCompl->IBMouseDown(Qt::LeftButton, 10, 10);
            FormCompl->IBMouseMove(Qt::LeftButton, 10, 30);
            FormCompl->IBMouseUp(Qt::LeftButton, 10, 30);
            horloge.start();
            seules = FormCompl->conflitMarque() && FormCompl->jugementEnCours() && !FormMessage->isVisible();
            jaunesSeuls = jaunes(FormCompl->client()->grab().toImage());
            QTest::mousePress(FormCompl->IB, Qt::LeftButton, {}, QPoint(10, 10));
            glisseePendant = ucompl::glissement();
            QTest::mouseRelease(FormCompl->IB, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::keyClick(FormCompl->IB, Qt::Key_Down);
            QTest::keyClick(FormCompl->IB, Qt::Key_Return);
            pendant = FormCompl->IB->pos();
            repondu = testing::repondre([&] {
                boite = horloge.elapsed();
                texte = FormMessage->Label1->caption();
            });
            apres = FormCompl->IB->pos();
        });
        FormCompl->setPauseAvantExplication(0);
        QVERIFY(repondu);
        QCOMPARE(texte, Oxygenes);
        QVERIFY(seules);
        QVERIFY(jaunesSeuls > 20);
        QVERIFY(!glisseePendant);
        QCOMPARE(pendant, QPoint(250, 200));
        QVERIFY2(boite >= 700 - 100, qPrintable(QString::number(boite)));
        QCOMPARE(apres, QPoint(8, 8));
    }

    // No mark without a wrong drop: the marks belong to the explanation, the right drop shows none.
    void pasDeRepereSansErreur()
    {
        QImage vue;
        testing::jouer([&] {
            placer();
            vue = FormCompl->client()->grab().toImage();
        });
        QCOMPARE(jaunes(vue), 0);
        QVERIFY(!FormCompl->conflitMarque());
    }
};

QTEST_MAIN(TestLiaisons)
#include "tst_ucompl_liaisons.moc"
