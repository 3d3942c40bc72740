// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The genetic-code chart window: every way of closing it, and the chart picture drawn from the codon table.
#include "shell/application.h"
#include "toolkit/controls.h"
#include "translation/ucode.h"
#include "pictures/code_chart.h"

#include <QHelpEvent>
#include <QMenuBar>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <map>
#include <set>
#include <memory>

using namespace genolys::tableau;

namespace {

int gris(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

bool blanc(QRgb c)
{
    return c == qRgb(255, 255, 255);
}

// The ink of a cell (pixels clearly darker than the background), cut to its bounding box.
QImage encre(const QImage &image, const QRect &r)
{
    QRect boite;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (gris(image.pixel(x, y)) < 160)
                boite |= QRect(x, y, 1, 1);
    return boite.isNull() ? QImage() : image.copy(boite);
}

} // namespace

class TestCode : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;
    QImage chart;

private slots:
    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        // The chart is drawn at the window's first showing, not with the other windows at start-up.
        QVERIFY(FormCode->Image1->picture().isNull());
        FormCode->open();
        chart = FormCode->Image1->picture();
        FormCode->close();
        QVERIFY(!FormCode->isVisible());
        QVERIFY(!chart.isNull());
        QCOMPARE(FormCode->Image1->geometry(), QRect(0, 0, 400, 315));
    }
    void cleanupTestCase() { fenetres.reset(); }

    void fermeture_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Alt+Q") << "alt+q";
        QTest::newRow("Alt+F") << "alt+f";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("space") << "space";
        QTest::newRow("click on the button") << "clic";
        QTest::newRow("menu item") << "menu";
        QTest::newRow("caption-bar close") << "close";
    }
    void fermeture()
    {
        QFETCH(QString, geste);
        int fin = -1;
        FormCode->open(FormCode, [&fin](int resultat) { fin = resultat; });
        QVERIFY(FormCode->isVisible());
        // The offscreen platform does not activate a window shown again: do what a desktop does.
        QApplication::setActiveWindow(FormCode);
        QVERIFY(QApplication::focusWidget() == FormCode->Button1);
        QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : FormCode;
        if (geste == "esc")
            QTest::keyClick(cible, Qt::Key_Escape);
        else if (geste == "alt+q")
            QTest::keyClick(cible, Qt::Key_Q, Qt::AltModifier);
        else if (geste == "alt+f")
            QTest::keyClick(cible, Qt::Key_F, Qt::AltModifier);
        else if (geste == "enter")
            QTest::keyClick(cible, Qt::Key_Return);
        else if (geste == "space")
            QTest::keyClick(cible, Qt::Key_Space);
        else if (geste == "clic")
            QTest::mouseClick(FormCode->Button1, Qt::LeftButton);
        else if (geste == "menu")
            FormCode->menuBar()->actions().value(0)->trigger();
        else
            FormCode->close();
        // Closed by the gesture itself; whatever happened, the window does not stay open past the test.
        const bool ferme = QTest::qWaitFor([&fin] { return fin >= 0; }, 2000);
        if (!ferme)
            FormCode->close();
        QVERIFY(ferme);
        QCOMPARE(fin, int(tk::mrCancel));
        QVERIFY(!FormCode->isVisible());
    }

    void fenetre()
    {
        QCOMPARE(FormCode->clientSize(), QSize(400, 349));
        QCOMPARE(FormCode->Image1->geometry(), QRect(0, 0, 400, 315));
        QCOMPARE(FormCode->Button1->geometry(), QRect(125, 320, 151, 25));
        QCOMPARE(FormCode->Button1->text(), QString::fromUtf8("&Fermer cette fenêtre"));
        QCOMPARE(FormCode->Button1->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(FormCode->Quitter1->text(), QStringLiteral("&Quitter"));
        QCOMPARE(tk::shortcutOf(FormCode->Quitter1), QKeySequence(Qt::Key_Escape));
        QVERIFY(!(FormCode->windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void regles()
    {
        QCOMPARE(chart.size(), QSize(Largeur, Hauteur));
        // Frame and column rules, on a row of the first block and under the heading.
        for (int x : Colonnes) {
            QVERIFY2(gris(chart.pixel(x, 60)) < 170, qPrintable(QString("rule at x = %1").arg(x)));
            QVERIFY2(gris(chart.pixel(x, 300)) < 170, qPrintable(QString("rule at x = %1").arg(x)));
        }
        // The rule before the third letter is lighter than the others, but still a rule.
        QVERIFY(gris(chart.pixel(317, 60)) > gris(chart.pixel(254, 60)) + 30);
        QVERIFY(gris(chart.pixel(317, 60)) < 230);
        // Pixels beside the rules are white.
        QVERIFY(blanc(chart.pixel(66, 63)));
        QVERIFY(blanc(chart.pixel(68, 63)));
        // Top and bottom of the frame.
        QVERIFY(gris(chart.pixel(200, 0)) < 170);
        QVERIFY(gris(chart.pixel(200, 308)) < 170);
        // The rule under "2ème position" spans the four middle columns only.
        QVERIFY(gris(chart.pixel(70, 26)) < 170);
        QVERIFY(gris(chart.pixel(314, 26)) < 170);
        QVERIFY(blanc(chart.pixel(5, 26)));
        QVERIFY(blanc(chart.pixel(390, 26)));
        // Between the second letters the rules start under "2ème position".
        QVERIFY(gris(chart.pixel(127, 30)) < 170);
        QVERIFY(blanc(chart.pixel(127, 3)));
        QVERIFY(gris(chart.pixel(67, 3)) < 170);
        QVERIFY(gris(chart.pixel(317, 3)) < 230);
        // Row rules in the middle and last columns, none between the rows of the first column.
        for (int haut : HautBlocs) {
            for (int i = 1; i < 4; ++i) {
                const int y = haut + Lignes[std::size_t(i)];
                QVERIFY(gris(chart.pixel(100, y)) < 170);
                QVERIFY(gris(chart.pixel(360, y)) < 230);
                QVERIFY2(blanc(chart.pixel(3, y)), qPrintable(QString("first column at y = %1").arg(y)));
                QVERIFY(blanc(chart.pixel(100, y + 1)));
            }
        }
    }

    void bandes()
    {
        for (int haut : HautBlocs) {
            // The band fills the whole table width between its two rules: light grey, faintly hatched.
            int fond = 0, hachure = 0, total = 0;
            for (int y = haut + 1; y < haut + Lignes[0]; ++y)
                for (int x = 1; x < CadreDroite; ++x) {
                    const QRgb c = chart.pixel(x, y);
                    ++total;
                    if (c == qRgb(GrisBande, GrisBande, GrisBande))
                        ++fond;
                    else if (gris(c) < GrisBande && gris(c) > GrisBande - 30)
                        ++hachure;
                }
            QVERIFY2(fond > total * 3 / 4, qPrintable(QString("band at %1").arg(haut)));
            QVERIFY(hachure > total / 20);
            QCOMPARE(fond + hachure, total);
            QVERIFY(gris(chart.pixel(200, haut)) < 170);
            QVERIFY(gris(chart.pixel(200, haut + Lignes[0])) < 170);
            QVERIFY(gris(chart.pixel(30, haut + Lignes[0])) < 170);
        }
    }

    void ombre()
    {
        // About three pixels of dark grey along the right and bottom edges, lighter outwards.
        for (int y : {10, 150, 305}) {
            const int a = gris(chart.pixel(394, y)), b = gris(chart.pixel(395, y)), c = gris(chart.pixel(396, y));
            QVERIFY(a < b && b < c && c < 230);
            QVERIFY(a < 140);
            QVERIFY(blanc(chart.pixel(397, y)));
        }
        for (int x : {10, 200, 390}) {
            QVERIFY(gris(chart.pixel(x, 309)) < gris(chart.pixel(x, 311)));
            QVERIFY(gris(chart.pixel(x, 311)) < 230);
            QVERIFY(blanc(chart.pixel(x, 312)));
        }
        // The shadow is offset: the corners by the frame's top right and bottom left stay white.
        QVERIFY(blanc(chart.pixel(395, 0)));
        QVERIFY(blanc(chart.pixel(0, 310)));
        for (int y = 313; y < Hauteur; ++y)
            for (int x = 0; x < Largeur; ++x)
                QVERIFY(blanc(chart.pixel(x, y)));
    }

    void contenu()
    {
        // The chart's cells, as a pupil reads them.
        const char *attendu[4][4][4] = {
            // third letter U, C, A, G; in each, second letter U, C, A, G
            {{"PHE", "SER", "TYR", "CYS"}, {"PHE", "SER", "TYR", "CYS"}, {"LEU", "SER", "STOP", "STOP"}, {"LEU", "SER", "STOP", "TRP"}},
            {{"LEU", "PRO", "HIS", "ARG"}, {"LEU", "PRO", "HIS", "ARG"}, {"LEU", "PRO", "GLN", "ARG"}, {"LEU", "PRO", "GLN", "ARG"}},
            {{"ILE", "THR", "ASN", "SER"}, {"ILE", "THR", "ASN", "SER"}, {"ILE", "THR", "LYS", "ARG"}, {"MET", "THR", "LYS", "ARG"}},
            {{"VAL", "ALA", "ASP", "GLY"}, {"VAL", "ALA", "ASP", "GLY"}, {"VAL", "ALA", "GLU", "GLY"}, {"VAL", "ALA", "GLU", "GLY"}},
        };
        // Every cell carries ink; cells that name the same amino acid look the same and cells naming
        // different ones look different, so the picture shows the 64 entries of the table.
        std::map<QString, QImage> vus;
        for (int p = 0; p < 4; ++p)
            for (int z = 0; z < 4; ++z)
                for (int d = 0; d < 4; ++d) {
                    const QString texte = QString::fromLatin1(attendu[p][z][d]);
                    QCOMPARE(TexteCase(p, d, z), texte);
                    const QRect r = RectCase(p, d, z);
                    QVERIFY(r.width() >= 59 && r.height() >= 12);
                    const QImage i = encre(chart, r);
                    QVERIFY2(!i.isNull(), qPrintable(texte));
                    // Capitals about 7 pixels high (the Q of GLN may hang lower).
                    QVERIFY2(i.height() >= 7 && i.height() <= 9, qPrintable(QString("%1: %2").arg(texte).arg(i.height())));
                    // Centred in the cell.
                    QRect boite;
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x)
                            if (gris(chart.pixel(x, y)) < 160)
                                boite |= QRect(x, y, 1, 1);
                    QVERIFY(qAbs((boite.left() - r.left()) - (r.right() - boite.right())) <= 2);
                    auto it = vus.find(texte);
                    if (it == vus.end())
                        vus.emplace(texte, i);
                    else
                        QVERIFY2(it->second == i, qPrintable(texte));
                }
        QCOMPARE(vus.size(), std::size_t(21));
        for (auto a = vus.begin(); a != vus.end(); ++a)
            for (auto b = std::next(a); b != vus.end(); ++b)
                QVERIFY2(a->second != b->second, qPrintable(a->first + " / " + b->first));
    }

    void exposants()
    {
        // "ère" and "ème" are read, not guessed: letters at least 5 pixels high ("r", "m"), 7 with
        // the accent, raised above the digit's foot, inside their heading.
        for (int i = 0; i < 3; ++i) {
            const QRect titre = RectTitre(i);
            const QRect r = RectExposant(i).adjusted(-1, -1, 1, 1);
            QVERIFY(titre.contains(r));
            const QImage ex = encre(chart, r);
            QVERIFY(!ex.isNull());
            QVERIFY2(ex.height() >= 7, qPrintable(QString::number(ex.height())));
            QVERIFY(ex.width() >= 12);
            // The middle letter alone ("r" or "m").
            const QImage milieu = encre(chart, QRect(r.left() + r.width() / 3 + 1, r.top(), r.width() / 3 - 1, r.height()));
            QVERIFY2(!milieu.isNull() && milieu.height() >= 5, qPrintable(QString::number(milieu.height())));
            // Raised: the digit at its left goes at least 3 pixels lower.
            int basExposant = -1, basChiffre = -1;
            for (int y = r.top(); y <= titre.bottom(); ++y)
                for (int x = titre.left(); x <= r.right(); ++x)
                    if (gris(chart.pixel(x, y)) < 160 && y < r.bottom() + 8) {
                        if (x >= r.left() + 1)
                            basExposant = r.contains(x, y) ? std::max(basExposant, y) : basExposant;
                        else if (x >= r.left() - 8)
                            basChiffre = std::max(basChiffre, y);
                    }
            QVERIFY2(basChiffre - basExposant >= 3, qPrintable(QString("%1 %2").arg(basChiffre).arg(basExposant)));
        }
    }

    void lettres()
    {
        // The second letters under the heading, the block letters and the repeated third letters
        // are all bold letters: the same letter looks the same in the heading and the last column.
        auto lettreEntete = [this](int j) {
            return encre(chart, QRect(Colonnes[std::size_t(j) + 1] + 1, RegleEntete + 1,
                                      Colonnes[std::size_t(j) + 2] - Colonnes[std::size_t(j) + 1] - 1, 13));
        };
        for (int z = 0; z < 4; ++z) {
            const QImage entete = lettreEntete(z);
            QVERIFY(!entete.isNull());
            for (int haut : HautBlocs) {
                const QRect r(Colonnes[5] + 1, haut + Lignes[std::size_t(z)] + 1, Colonnes[6] - Colonnes[5] - 1,
                              Lignes[std::size_t(z) + 1] - Lignes[std::size_t(z)] - 1);
                QCOMPARE(encre(chart, r), entete);
            }
        }
        for (int b = 0; b < 4; ++b) {
            const int haut = HautBlocs[std::size_t(b)];
            const QRect colonne(1, haut + Lignes[0] + 1, Colonnes[1] - 1, HauteurBloc - Lignes[0] - 1);
            const QImage i = encre(chart, colonne);
            QVERIFY(!i.isNull());
            QVERIFY(i.height() > 9); // larger than the cell letters
            // Centred across the four rows.
            const int centre = colonne.center().y();
            int haut_encre = -1, bas_encre = -1;
            for (int y = colonne.top(); y <= colonne.bottom(); ++y)
                for (int x = colonne.left(); x <= colonne.right(); ++x)
                    if (gris(chart.pixel(x, y)) < 160) {
                        if (haut_encre < 0)
                            haut_encre = y;
                        bas_encre = y;
                    }
            QVERIFY(qAbs((haut_encre + bas_encre) / 2 - centre) <= 2);
        }
        // The three headings carry ink in their areas.
        QVERIFY(!encre(chart, QRect(1, 1, 66, 39)).isNull());
        QVERIFY(!encre(chart, QRect(68, 1, 249, 25)).isNull());
        QVERIFY(!encre(chart, QRect(318, 1, 75, 39)).isNull());
    }
    // The tool tip the chart shows with the pointer at `point`: a tip of another text is up before,
    // so that what is read is what this point showed.
    static QString bulle(QPoint point)
    {
        QToolTip::showText(FormCode->mapToGlobal(QPoint(0, 0)), QStringLiteral("?"), FormCode);
        QHelpEvent aide(QEvent::ToolTip, point, FormCode->Image1->mapToGlobal(point));
        QCoreApplication::sendEvent(FormCode->Image1, &aide);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void infobulles_data()
    {
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("nom");
        QTest::newRow("UUU") << "UUU" << QString::fromUtf8("Phénylalanine");
        QTest::newRow("UUC") << "UUC" << QString::fromUtf8("Phénylalanine");
        QTest::newRow("UUA") << "UUA" << QString::fromUtf8("Leucine");
        QTest::newRow("AUA") << "AUA" << QString::fromUtf8("Isoleucine");
        QTest::newRow("AUG") << "AUG" << QString::fromUtf8("Méthionine (AUG est aussi le codon d'initiation)");
        QTest::newRow("UGG") << "UGG" << QString::fromUtf8("Tryptophane");
        QTest::newRow("UGU") << "UGU" << QString::fromUtf8("Cystéine");
        QTest::newRow("GAU") << "GAU" << QString::fromUtf8("Acide aspartique");
        QTest::newRow("GAG") << "GAG" << QString::fromUtf8("Acide glutamique");
        QTest::newRow("CAA") << "CAA" << QString::fromUtf8("Glutamine");
        QTest::newRow("AAC") << "AAC" << QString::fromUtf8("Asparagine");
        QTest::newRow("AGA") << "AGA" << QString::fromUtf8("Arginine");
        QTest::newRow("AGU") << "AGU" << QString::fromUtf8("Sérine");
        QTest::newRow("ACG") << "ACG" << QString::fromUtf8("Thréonine");
        QTest::newRow("GGC") << "GGC" << QString::fromUtf8("Glycine");
        QTest::newRow("UAU") << "UAU" << QString::fromUtf8("Tyrosine");
        const QString stop = QString::fromUtf8("Codon STOP : aucun acide aminé ne lui correspond, la traduction s'arrête");
        QTest::newRow("UAA") << "UAA" << stop;
        QTest::newRow("UAG") << "UAG" << stop;
        QTest::newRow("UGA") << "UGA" << stop;
    }
    void infobulles()
    {
        QFETCH(QString, codon);
        QFETCH(QString, nom);
        const QString ucag = QStringLiteral("UCAG");
        const int p = int(ucag.indexOf(codon[0])), d = int(ucag.indexOf(codon[1])), t = int(ucag.indexOf(codon[2]));
        const QRect r = RectCase(p, d, t);
        FormCode->show();
        // Anywhere on the cell: its middle, its corners.
        for (const QPoint point : {r.center(), r.topLeft(), r.bottomRight()})
            QCOMPARE(bulle(point), nom);
        FormCode->hide();
    }

    void infobulles_partout()
    {
        // Each of the 64 cells shows the name of its own entry: cells of one abbreviation share one
        // name, different abbreviations have different names (21 in all, the stop included); the
        // headings, the letter columns, the bands and the margins show none.
        FormCode->show();
        std::map<QString, QString> noms;
        int stops = 0;
        for (int p = 0; p < 4; ++p)
            for (int d = 0; d < 4; ++d)
                for (int t = 0; t < 4; ++t) {
                    const QString texte = TexteCase(p, d, t);
                    const QString nom = bulle(RectCase(p, d, t).center());
                    QVERIFY2(!nom.isEmpty(), qPrintable(texte));
                    stops += texte == QLatin1String("STOP");
                    const auto [it, nouveau] = noms.emplace(texte, nom);
                    QVERIFY2(nouveau || it->second == nom, qPrintable(texte + ": " + nom));
                }
        QCOMPARE(noms.size(), std::size_t(21));
        std::set<QString> differents;
        for (const auto &[texte, nom] : noms)
            differents.insert(nom);
        QCOMPARE(differents.size(), std::size_t(21));
        QCOMPARE(stops, 3);
        // Elsewhere no cell is found, and no name is shown.
        for (const QPoint ailleurs : {QPoint(30, 20), QPoint(150, 10), QPoint(30, 80), QPoint(350, 80),
                                      QPoint(200, HautBlocs[1] + 5), QPoint(396, 100), QPoint(200, 312)}) {
            int p = -1, d = -1, t = -1;
            QVERIFY2(!CaseSous(ailleurs, p, d, t), qPrintable(QString("%1,%2").arg(ailleurs.x()).arg(ailleurs.y())));
            const QString vue = bulle(ailleurs);
            QVERIFY2(vue.isEmpty() || vue == QStringLiteral("?"), qPrintable(vue));
        }
        FormCode->hide();
    }

    // The chart asks for Times New Roman: the desktop's fonts give a serif face for it, the one with
    // its metrics, not the sans-serif face of the windows' Arial.
    void policeAEmpattements()
    {
        for (const int taille : {9, 13, 20}) {
            const QFontInfo info(Police(taille, true));
            QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
            QVERIFY(info.bold());
            QVERIFY(info.family() != QFontInfo(tk::arial(taille, true)).family());
        }
    }
};

QTEST_MAIN(TestCode)
#include "tst_ucode.moc"
