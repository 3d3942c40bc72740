// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The comparison of two alleles driven as a teacher drives it: opened from the translation window,
// the ready-made pairs, the refusals, the keyboard alone, and the marks on the drawing.
#include "common/menus.h"
#include "biology/alleles.h"
#include "biology/exemples.h"
#include "shell/application.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"
#include "translation/Utrad.h"
#include "translation/ucompar.h"

#include <QClipboard>
#include <QMenu>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

QString arnm(std::string_view brinCodant)
{
    return tk::fromSingleByte(genolys::ARNmDe(brinCodant));
}

QColor fond(const QRect &cellule)
{
    // A corner of the cell: its background, never a letter's ink.
    return FormCompar->canvas().pixel(cellule.left() + 1, cellule.top() + 1);
}

// The comparison window is up and has the keyboard.
bool keyboardOnIt()
{
    return FormCompar && FormCompar->isVisible() && QApplication::activeModalWidget() == FormCompar
           && QApplication::focusWidget() && QApplication::focusWidget()->window() == FormCompar;
}

} // namespace

class TstUcompar : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;
    std::unique_ptr<TFormCompar> seule; // for the tests that need no translation window

    // The comparison window on its own, shown and active.
    TFormCompar *fenetre()
    {
        seule = std::make_unique<TFormCompar>();
        seule->show();
        QApplication::setActiveWindow(seule.get());
        if (!QTest::qWaitForWindowActive(seule.get()))
            return nullptr;
        return seule.get();
    }

private slots:
    void init()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormTrad->show();
        QApplication::setActiveWindow(FormTrad);
        FormTrad->EditSeq->setFocus();
    }
    void cleanup()
    {
        seule.reset();
        fenetres.reset();
        QVERIFY(!FormCompar);
    }

    // From the translation window's "Fichier" menu and from its shortcut, with the mRNA it holds
    // (accepted, or only typed) in the first entry and the keyboard on the second.
    void opensFromTranslation_data()
    {
        QTest::addColumn<bool>("raccourci");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("menu, mRNA accepted") << false << true;
        QTest::newRow("Ctrl+K, mRNA accepted") << true << true;
        QTest::newRow("Ctrl+K, mRNA typed") << true << false;
    }
    void opensFromTranslation()
    {
        QFETCH(bool, raccourci);
        QFETCH(bool, accepte);
        const QString hbb = arnm(genolys::PairesAlleles[0].allele1).left(33);
        FormTrad->EditSeq->setText(hbb);
        if (accepte)
            QTest::keyClick(FormTrad->EditSeq, Qt::Key_Return);
        QCOMPARE(FormTrad->EditSeq->isEnabled(), !accepte);

        if (raccourci)
            QTest::keyClick(accepte ? static_cast<QWidget *>(FormTrad) : FormTrad->EditSeq, Qt::Key_K,
                            Qt::ControlModifier);
        else
            testing::choose(FormTrad->Comparer1);
        QTRY_VERIFY(keyboardOnIt());
        QCOMPARE(FormCompar->windowTitle(), tk::fr("Comparaison de deux allèles"));
        QCOMPARE(FormCompar->EditAllele1->text(), hbb);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FormCompar->EditAllele2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!FormCompar->isVisible());
        QCOMPARE(tk::shortcutOf(FormTrad->Comparer1), QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    // Shown over the translation window, as the program shows it (modally, from the main menu): the
    // comparison is owned by it on the desktop, and the translation window has the keyboard back after.
    void ownedByTranslation()
    {
        FormTrad->hide();
        FormTrad->open();
        QTRY_VERIFY(FormTrad->isActiveWindow());
        QTest::keyClick(FormTrad, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(FormCompar && FormCompar->isVisible());
        QCOMPARE(FormCompar->owner(), static_cast<tk::Form *>(FormTrad));
        QCOMPARE(FormCompar->windowHandle()->transientParent(), FormTrad->windowHandle());
        FormCompar->close();
        QTRY_VERIFY(FormTrad->isActiveWindow());
        FormTrad->close();
        QTRY_VERIFY(!FormTrad->isVisible());
    }

    // Each ready-made pair, chosen from the "Exemples" submenu, fills both entries with its mRNAs and
    // gives its sentences: the mutation named, then what becomes of the protein.
    void readyMadePairs_data()
    {
        QTest::addColumn<int>("paire");
        QTest::addColumn<QStringList>("phrases");
        QTest::newRow("HbS") << 0
                             << QStringList{tk::fr("Substitution faux-sens au codon 7"), tk::fr("GAG → GUG (Glu → Val)"),
                                            tk::fr("Glu devient Val en position 7."),
                                            tk::fr("la position 7 d'ici y est la 6e.")};
        QTest::newRow("HbC") << 1 << QStringList{tk::fr("GAG → AAG (Glu → Lys)"), tk::fr("Glu devient Lys")};
        QTest::newRow("codons 8/9 +G")
            << 2 << QStringList{tk::fr("Insertion de 1\u00a0nucléotide (G)"), tk::fr("décalage du cadre de lecture"),
                                tk::fr("à partir de la position 10, les acides aminés sont différents")};
        QTest::newRow("codon 15 non-sens")
            << 3 << QStringList{tk::fr("Substitution non-sens au codon 16"), tk::fr("UGG → UAG (Trp → stop)"),
                                tk::fr("Protéine raccourcie")};
        QTest::newRow("codon 2 silencieuse")
            << 4 << QStringList{tk::fr("Substitution silencieuse au codon 3"), tk::fr("CAU → CAC (His → His)"),
                                tk::fr("La protéine est inchangée")};
    }
    void readyMadePairs()
    {
        QFETCH(int, paire);
        QFETCH(QStringList, phrases);
        for (QString &phrase : phrases)
            phrase.replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
        TFormCompar *f = fenetre();
        QVERIFY(f);
        testing::choose(f->Exemples1->actions().at(paire));
        const genolys::PaireAlleles &p = genolys::PairesAlleles[std::size_t(paire)];
        QCOMPARE(f->EditAllele1->text(), arnm(p.allele1));
        QCOMPARE(f->EditAllele2->text(), arnm(p.allele2));
        QCOMPARE(f->PanelInfo->caption(), tk::fr(p.nom));
        for (const QString &phrase : phrases)
            QVERIFY2(f->LabelBilan->caption().contains(phrase), qPrintable(f->LabelBilan->caption()));
    }

    // Refused entries: the message, the keyboard on the entry at fault (the wrong letter selected),
    // the text left as typed and nothing drawn.
    void refusals_data()
    {
        QTest::addColumn<QString>("allele1");
        QTest::addColumn<QString>("allele2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("entree");    // the entry that takes the keyboard
        QTest::addColumn<int>("selection"); // the selected letter, -1 for none
        const QString lettres = tk::fr("\u00a0: seuls les nucléotides A, U (ou T), C et G sont acceptés");
        QTest::newRow("both empty") << "" << "" << tk::fr("Saisir les deux allèles à comparer.") << 1 << -1;
        QTest::newRow("first only") << "AUGGUGCAU" << ""
                                    << tk::fr("Saisir aussi l'allèle 2\u00a0: il faut deux allèles à comparer.") << 2 << -1;
        QTest::newRow("second only") << "" << "ATGGTG"
                                     << tk::fr("Saisir aussi l'allèle 1\u00a0: il faut deux allèles à comparer.") << 1 << -1;
        QTest::newRow("bad letter") << "AUGGUGCAU" << "AUG GXG CAU" << tk::fr("Allèle 2") + lettres << 2 << 4;
        QTest::newRow("digit in first") << "AUG1" << "AUGGUG" << tk::fr("Allèle 1") + lettres << 1 << 3;
        QTest::newRow("49 letters") << QString("A").repeated(49) << "AUG" << tk::fr("Allèle 1\u00a0: 48\u00a0nucléotides au plus\u00a0!")
                                    << 1 << 48;
    }
    void refusals()
    {
        QFETCH(QString, allele1);
        QFETCH(QString, allele2);
        QFETCH(QString, message);
        QFETCH(int, entree);
        QFETCH(int, selection);
        TFormCompar *f = fenetre();
        QVERIFY(f);
        f->ChargerPaire(0); // something drawn before, that a refusal must not leave standing
        f->EditAllele1->setText(allele1);
        f->EditAllele2->setText(allele2);
        QTest::keyClick(f->EditAllele1, Qt::Key_Return);
        QCOMPARE(f->PanelInfo->caption(), message);
        EntreeAllele *edit = entree == 1 ? f->EditAllele1 : f->EditAllele2;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        if (selection >= 0) {
            QCOMPARE(edit->selectionStart(), selection);
            QCOMPARE(edit->selectedText().size(), 1);
        }
        QCOMPARE(f->EditAllele1->text(), QString(allele1).remove(u' '));
        QCOMPARE(f->EditAllele2->text(), QString(allele2).remove(u' '));
        QVERIFY(!f->comparaison());
        QVERIFY(f->LabelBilan->caption().isEmpty());
        QCOMPARE(fond(TFormCompar::caseNucleotide(2, 7, 1)), tk::clBlack);
    }

    // A paste keeps every line (line breaks dropped, and said so); one that would not fit is
    // refused whole.
    void paste_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("colle");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QString>("message");
        const QString sauts = tk::fr("Les retours à la ligne du texte collé ont été retirés.");
        QTest::newRow("lines") << "" << "ATGGTGCAT\nCTGACTCCT\r\nGAG\n" << "ATGGTGCATCTGACTCCTGAG" << sauts;
        QTest::newRow("after typed") << "AUG" << "GUG\u2029CAU" << "AUGGUGCAU" << sauts;
        QTest::newRow("spaces") << "" << "ATG GTG CAT" << "ATGGTGCAT" << "";
        const QString tropLong = tk::fr("Texte collé trop long\u00a0: 48\u00a0nucléotides au plus par allèle. "
                                        "La saisie n'a pas changé.");
        QTest::newRow("too long") << "AUG" << QString("ACGT\n").repeated(12) << "AUG" << tropLong;
        // Refused at the first letter that does not fit, however long the rest.
        QTest::newRow("4 MB of short lines") << "" << QString("ACGU\n").repeated(4 * 1024 * 1024 / 5) << ""
                                             << tropLong;
        QTest::newRow("spaces and tabs, 48 letters") << "" << QString("AUG \tCGU\n").repeated(8)
                                                     << QString("AUGCGU").repeated(8) << sauts;
        // Invisible characters are dropped: neither shown backwards nor counted.
        QTest::newRow("direction marks")
            << "" << tk::fr("\u202EAUG\u200BCGU\u200DAAC\uFEFF\u202C") << "AUGCGUAAC" << "";
        QTest::newRow("48 letters among invisible ones")
            << "" << QString(tk::fr("\u200BACGU\u2066")).repeated(12) << QString("ACGU").repeated(12) << "";
    }
    void paste()
    {
        QFETCH(QString, avant);
        QFETCH(QString, colle);
        QFETCH(QString, apres);
        QFETCH(QString, message);
        TFormCompar *f = fenetre();
        QVERIFY(f);
        f->EditAllele1->setText(avant);
        f->EditAllele1->setFocus();
        f->EditAllele1->end(false);
        QGuiApplication::clipboard()->setText(colle);
        QTest::keyClick(f->EditAllele1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->EditAllele1->text(), apres);
        QCOMPARE(f->PanelInfo->caption(), message);
    }

    // The entry's own menu pastes as the keyboard does.
    void pasteFromContextMenu()
    {
        TFormCompar *f = fenetre();
        QVERIFY(f);
        QGuiApplication::clipboard()->setText("AUGGUG\nCAU");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f->EditAllele1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f->EditAllele1, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QString touche = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *coller = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().endsWith(u'\t' + touche))
                coller = a;
        QVERIFY(coller);
        coller->trigger();
        QCOMPARE(f->EditAllele1->text(), QString("AUGGUGCAU"));
        QCOMPARE(f->PanelInfo->caption(), tk::fr("Les retours à la ligne du texte collé ont été retirés."));
        menu->close();
    }

    // The keyboard alone: open, type both alleles (DNA, lower case), compare with Enter, load a
    // pair through the menu's access keys, close with Esc, back in the translation window.
    void keyboardOnly()
    {
        auto touche = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget *w = QApplication::focusWidget();
            QTest::keyClick(w ? w : FormCompar, Qt::Key(k), m);
        };
        QTest::keyClick(FormTrad->EditSeq, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(keyboardOnIt());
        int fin = -1;
        connect(FormCompar, &QDialog::finished, FormCompar, [&fin](int resultat) { fin = resultat; });
        QWidget *premier = QApplication::focusWidget();
        QTest::keyClicks(premier ? premier : FormCompar, "atg gtg cat ctg act cct gag");
        touche(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "ATGGTGCATCTGACTCCTGTG");
        touche(Qt::Key_Return);
        const QString bilan = FormCompar->LabelBilan->caption();
        const QString allele1 = FormCompar->EditAllele1->text();
        const QString allele2 = FormCompar->EditAllele2->text();
        // Alt+1 brings the keyboard back to the first entry.
        touche(Qt::Key_1, Qt::AltModifier);
        QWidget *retour = QApplication::focusWidget();
        touche(Qt::Key_Escape);
        QTRY_VERIFY(!FormCompar->isVisible());
        const bool fermeParEchap = fin == tk::mrCancel;
        QCOMPARE(premier, static_cast<QWidget *>(FormCompar->EditAllele1));
        QCOMPARE(allele1, QString("AUGGUGCAUCUGACUCCUGAG"));
        QCOMPARE(allele2, QString("AUGGUGCAUCUGACUCCUGUG"));
        QVERIFY2(bilan.startsWith(tk::fr("Substitution faux-sens au codon 7 (nucléotide 20\u00a0: A → U)\u00a0: GAG → "
                                         "GUG (Glu → Val).")),
                 qPrintable(bilan));
        QCOMPARE(retour, static_cast<QWidget *>(FormCompar->EditAllele1));
        QVERIFY(fermeParEchap);
        QVERIFY(FormTrad->isVisible());
    }

    // The marks stand where the differences are: a changed letter and amino acid on yellow, the
    // shifted codons on purple from the insertion on, the stop codon's amino acid on red; equal
    // codons stay on black, equal amino acids on navy. Sequences that do not line up letter for
    // letter get only what changed marked, and a reading that starts further on is drawn under the
    // codon of allele 1 it starts at.
    void marks_data()
    {
        QTest::addColumn<QString>("allele1");
        QTest::addColumn<QString>("allele2");
        QTest::addColumn<int>("allele");
        QTest::addColumn<int>("codon");
        QTest::addColumn<int>("lettre"); // -1: the amino acid
        QTest::addColumn<QColor>("couleur");
        const QColor jaune = TFormCompar::CouleurDifference(), violet = TFormCompar::CouleurDecalage();
        auto a1 = [](int i) { return arnm(genolys::PairesAlleles[std::size_t(i)].allele1); };
        auto a2 = [](int i) { return arnm(genolys::PairesAlleles[std::size_t(i)].allele2); };
        QTest::newRow("HbS: A to U") << a1(0) << a2(0) << 1 << 7 << 1 << jaune;
        QTest::newRow("HbS: U, allele 2") << a1(0) << a2(0) << 2 << 7 << 1 << jaune;
        QTest::newRow("HbS: G kept") << a1(0) << a2(0) << 2 << 7 << 0 << tk::clBlack;
        QTest::newRow("HbS: codon 6 same") << a1(0) << a2(0) << 2 << 6 << 1 << tk::clBlack;
        QTest::newRow("HbS: Val") << a1(0) << a2(0) << 2 << 7 << -1 << jaune;
        QTest::newRow("HbS: Glu, allele 1") << a1(0) << a2(0) << 1 << 7 << -1 << jaune;
        QTest::newRow("HbS: Pro same") << a1(0) << a2(0) << 2 << 6 << -1 << tk::clNavy;
        QTest::newRow("+G: inserted G") << a1(2) << a2(2) << 2 << 10 << 0 << jaune;
        QTest::newRow("+G: shifted after") << a1(2) << a2(2) << 2 << 11 << 0 << violet;
        QTest::newRow("+G: shifted last") << a1(2) << a2(2) << 2 << 15 << 2 << violet;
        QTest::newRow("+G: before the shift") << a1(2) << a2(2) << 2 << 9 << 2 << tk::clBlack;
        QTest::newRow("+G: allele 1 in frame") << a1(2) << a2(2) << 1 << 11 << 0 << tk::clBlack;
        QTest::newRow("non-sens: stop") << a1(3) << a2(3) << 2 << 16 << -1 << TFormCompar::CouleurStop();
        QTest::newRow("non-sens: Trp") << a1(3) << a2(3) << 1 << 16 << -1 << jaune;
        QTest::newRow("silent: letter") << a1(4) << a2(4) << 2 << 3 << 2 << jaune;
        QTest::newRow("silent: His same") << a1(4) << a2(4) << 2 << 3 << -1 << tk::clNavy;
        // CFTR's F508del around an AUG: Met Ile Ile Phe Gly Val, then Met Ile Ile Gly Val.
        const QString cftr = "AUGAUCAUCUUUGGUGUU", f508del = "AUGAUCAUUGGUGUU";
        QTest::newRow("F508del: Phe lost") << cftr << f508del << 1 << 4 << -1 << jaune;
        QTest::newRow("F508del: Gly kept") << cftr << f508del << 1 << 5 << -1 << tk::clNavy;
        QTest::newRow("F508del: Ile kept") << cftr << f508del << 2 << 3 << -1 << tk::clNavy;
        QTest::newRow("F508del: Gly kept, allele 2") << cftr << f508del << 2 << 4 << -1 << tk::clNavy;
        QTest::newRow("F508del: not shifted") << cftr << f508del << 2 << 4 << 0 << tk::clBlack;
        // Preproinsulin with its start codon changed: read from its fifth codon, drawn there.
        const QString ins = "AUGGCCCUGUGGAUGCGCCUCCUGCCCCUGCUGGCGCUGCUGGCCCUC";
        QTest::newRow("start lost: the changed letter") << ins << "ACG" + ins.mid(3) << 2 << 1 << 1 << jaune;
        QTest::newRow("start lost: untranslated") << ins << "ACG" + ins.mid(3) << 2 << 2 << 0 << tk::clBlack;
        QTest::newRow("start lost: Met of codon 5") << ins << "ACG" + ins.mid(3) << 2 << 5 << -1 << tk::clNavy;
        QTest::newRow("start lost: Met lost, allele 1") << ins << "ACG" + ins.mid(3) << 1 << 1 << -1 << jaune;
        // No AUG left at all: the letters are drawn all the same, the changed one marked.
        const QString hbb = "AUGGUGCAUCUGACUCCUGAG";
        QTest::newRow("no AUG: the changed letter") << hbb << "ACG" + hbb.mid(3) << 2 << 1 << 1 << jaune;
    }
    void marks()
    {
        QFETCH(QString, allele1);
        QFETCH(QString, allele2);
        QFETCH(int, allele);
        QFETCH(int, codon);
        QFETCH(int, lettre);
        QFETCH(QColor, couleur);
        TFormCompar *f = fenetre();
        QVERIFY(f);
        f->EditAllele1->setText(allele1);
        f->EditAllele2->setText(allele2);
        QVERIFY(f->Comparer());
        const QRect cellule = lettre < 0 ? TFormCompar::caseAcide(allele, codon)
                                         : TFormCompar::caseNucleotide(allele, codon, lettre);
        QCOMPARE(fond(cellule), couleur);
    }

    // Each refusal goes on the record of the pair it was typed for: not under a pair chosen later,
    // nor under another pair compared afterwards.
    void refusalsBelongToTheirPair()
    {
        TFormCompar *f = fenetre();
        QVERIFY(f);
        auto refuser = [f] {
            f->EditAllele1->setText(QStringLiteral("AUGXCC"));
            f->EditAllele2->setText(QStringLiteral("AUGUCC"));
            QVERIFY(!f->Comparer());
        };
        refuser();
        f->ChargerPaire(0);
        QVERIFY(f->compteRendu().refus.empty());

        refuser();
        f->EditAllele1->setText(QStringLiteral("AUGGCC"));
        QVERIFY(f->Comparer());
        QCOMPARE(f->compteRendu().refus.size(), std::size_t(1));
        QVERIFY(f->Comparer()); // the same pair again keeps its refusal
        QCOMPARE(f->compteRendu().refus.size(), std::size_t(1));

        f->EditAllele2->setText(QStringLiteral("AUGGCA"));
        QVERIFY(f->Comparer());
        QVERIFY(f->compteRendu().refus.empty());
    }

    // The chain of the nonsense allele ends at its stop codon: nothing drawn after it.
    void chainEndsAtStop()
    {
        TFormCompar *f = fenetre();
        QVERIFY(f);
        f->EditAllele1->setText("AUGUGGUUUGGC");
        f->EditAllele2->setText("AUGUAGUUUGGC");
        QVERIFY(f->Comparer());
        QCOMPARE(fond(TFormCompar::caseAcide(2, 2)), TFormCompar::CouleurStop());
        QCOMPARE(fond(TFormCompar::caseAcide(2, 3)), tk::clBlack);
        QCOMPARE(fond(TFormCompar::caseAcide(1, 3)), tk::clNavy); // allele 1 goes on
    }
};

QTEST_MAIN(TstUcompar)
#include "tst_ucompar.moc"
