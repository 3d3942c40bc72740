// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson's record: a transcription and a translation played through as a pupil plays them,
// their record written as a PDF, then read back with poppler's tools (its text, its pictures, the
// page rendered); a save that fails says why in French and leaves the lesson as it was.
#include "common/message_box.h"
#include "shell/application.h"
#include "lesson/compterendu.h"
#include "lesson/uespace.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucompar.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

namespace {

// Types and confirms an entry, then goes on through the pauses it brings, Space on each.
void saisirTrans(const QString &texte)
{
    FormTrans->EditSeq->clear();
    FormTrans->EditSeq->insert(texte);
    FormTrans->EditSeqKeyUp(0);
    FormTrans->Saisietermine1Click();
    for (int k = 0; k < 5 && FormEspace->isOpen(); ++k)
        QTest::keyClick(FormEspace, Qt::Key_Space);
    QVERIFY(!FormEspace->isOpen());
}

// Runs `body` in the transcription window, opened as the main menu opens it.
void dansLaTranscription(const std::function<void()> &body)
{
    FormTrans->open();
    QTRY_VERIFY(FormTrans->isVisible());
    body();
    if (FormTrans->isOpen())
        FormTrans->close();
}

// The template strand of the beginning of a gene, its complementary strand with one wrong letter
// (the 7th: T where A pairs with T), then right, and the mRNA.
const QString Transcrit = QStringLiteral("TACGCATTG");
const QString ComplementaireFaux = QStringLiteral("ATGCGTTAC");
const QString Complementaire = QStringLiteral("ATGCGTAAC");
const QString Messager = QStringLiteral("AUGCGUAAC");

void jouerTranscription()
{
    saisirTrans(Transcrit);
    saisirTrans(ComplementaireFaux);
    saisirTrans(Complementaire);
    saisirTrans(Messager);
}

// An mRNA refused once for a wrong letter, then accepted and translated to the end: AUG UUU GGC UAA
// is Met-Phe-Gly, then a stop codon (standard genetic code). The quiz: one wrong answer, then right
// ones, each typed as the quiz comes up. False if the quiz did not come up as expected.
bool jouerTraduction()
{
    FormTrad->show();
    QApplication::setActiveWindow(FormTrad);
    auto confirmer = [](const QString &t) {
        FormTrad->EditSeq->clear();
        FormTrad->EditSeq->insert(t);
        FormTrad->Saisietermine1Click();
    };
    confirmer(QStringLiteral("AUGXUUGGCUAA"));
    confirmer(QStringLiteral("AUGUUUGGCUAA"));
    auto repondre = [](const char *reponse) {
        if (!QTest::qWaitFor([] { return FormQuestion->isVisible(); }))
            return false;
        FormQuestion->Edit1->setText(QString::fromLatin1(reponse));
        FormQuestion->OKBtn->click();
        return true;
    };
    FormTrad->Init1Click();
    bool joue = repondre("LYS") && repondre("MET");
    for (const char *reponse : {"PHE", "GLY", "NS"}) {
        FormTrad->Elongation1Click();
        joue = joue && repondre(reponse);
    }
    FormTrad->Terminaison1Click();
    return joue && FormTrad->etat().etape == utrad::Etape::Terminee;
}

// The comparison window on its own, shown and active.
std::unique_ptr<TFormCompar> ouvrirComparaison()
{
    auto compar = std::make_unique<TFormCompar>();
    compar->show();
    QApplication::setActiveWindow(compar.get());
    if (!QTest::qWaitForWindowActive(compar.get()))
        return {};
    return compar;
}

// The sickle-cell pair typed, allele 1 first refused for a letter that is no nucleotide (the 4th).
void jouerComparaison(TFormCompar &compar)
{
    const genolys::PaireAlleles &hbs = genolys::PairesAlleles[0];
    compar.EditAllele1->setText(QStringLiteral("AUGXCC"));
    compar.EditAllele2->setText(QString::fromLatin1(hbs.allele2.data(), qsizetype(hbs.allele2.size())));
    compar.Comparer();
    compar.EditAllele1->setText(QString::fromLatin1(hbs.allele1.data(), qsizetype(hbs.allele1.size())));
    compar.Comparer();
}

// The save dialog open on top, once it is.
QFileDialog *dialogueOuvert()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
}

// The message box on top, if any.
QMessageBox *boiteOuverte()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

// Types `nom` into the save dialog's name box, as pasted, and confirms it with Enter.
void confirmerNom(QFileDialog *dialogue, const QString &nom)
{
    auto *boite = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(boite);
    boite->setText(nom);
    QTest::keyClick(boite, Qt::Key_Return);
}

QString outil(const QString &nom)
{
    return QStandardPaths::findExecutable(nom);
}

// The PDF's text, every run of spaces and line breaks made one space.
QString texteDuPdf(const QString &pdf)
{
    QProcess p;
    p.start(outil(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

class TstCompteRendu : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;
    QTemporaryDir dossier;

private slots:
    void initTestCase()
    {
        if (outil(QStringLiteral("pdftotext")).isEmpty() || outil(QStringLiteral("pdftoppm")).isEmpty()
            || outil(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfimages) is not installed: scripts/setup.sh installs it");
        QVERIFY(dossier.isValid());
        // A print server that cannot be reached: the computer knows no printer.
        qputenv("CUPS_SERVER", QFile::encodeName(dossier.filePath(QStringLiteral("pas-de-serveur-cups"))));
    }
    void init()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
    }
    void cleanup()
    {
        fenetres.reset();
    }

    // Each sequence as accepted, each refusal with its first wrong letter and its message, each quiz
    // answer, right or wrong, are on the page, and so is the scene, finer than 300 dots an inch.
    void recordReadsBack_data()
    {
        QTest::addColumn<QString>("lecon");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("transcription")
            << "transcription"
            << QStringList{tk::fr("Transcription de l'ADN en ARNm"), tk::fr("Nom :"),
                           tk::fr("Brin transcrit de l'ADN : TACGCATTG"), tk::fr("Brin complémentaire : ATGCGTAAC"),
                           tk::fr("ARN messager : AUGCGUAAC"),
                           tk::fr("Étape 2 (brin complémentaire) : « ATGCGTTAC » — première lettre fausse : n° 7, "
                                  "« T » — « Les 2 brins doivent être complémentaires »"),
                           tk::fr("La transcription est terminée")};
        QTest::newRow("traduction")
            << "traduction"
            << QStringList{tk::fr("Traduction de l'ARNm"), tk::fr("Mode : exercice"),
                           tk::fr("ARN messager : AUGUUUGGCUAA"), tk::fr("Codons : AUG UUU GGC UAA"),
                           tk::fr("Polypeptide : Met-Phe-Gly (libéré au codon stop)"),
                           tk::fr("ARN messager : « AUGXUUGGCUAA » — première lettre fausse : n° 4, « X » — "
                                  "« Seuls les nucléotides A, U, C et G sont acceptés »"),
                           tk::fr("Codon 1 (AUG) : « LYS » — faux"), tk::fr("Codon 1 (AUG) : « MET » — juste"),
                           tk::fr("Codon 2 (UUU) : « PHE » — juste"), tk::fr("Codon 4 (UAA) : « NS » — juste"),
                           tk::fr("Le polypeptide synthétisé est libéré.")};
        // HBB from its AUG (NM_000518.5), and the sickle-cell allele: GAG -> GUG in the mRNA at codon 7 from AUG,
        // Glu -> Val, textbooks' Glu6Val.
        QTest::newRow("comparaison")
            << "comparaison"
            << QStringList{tk::fr("Comparaison de deux allèles"), tk::fr("Nom :"),
                           tk::fr("Exemple : HbA / HbS (drépanocytose)"),
                           tk::fr("ARNm 1 : AUGGUGCAUCUGACUCCUGAGGAGAAGUCUGCCGUUACUGCCCUGUGG"),
                           tk::fr("ARNm 2 : AUGGUGCAUCUGACUCCUGUGGAGAAGUCUGCCGUUACUGCCCUGUGG"),
                           tk::fr("Codons 2 : AUG GUG CAU CUG ACU CCU GUG GAG AAG UCU GCC GUU ACU GCC CUG UGG"),
                           tk::fr("Polypeptide 1 : Met-Val-His-Leu-Thr-Pro-Glu-Glu-Lys-Ser-Ala-Val-Thr-Ala-Leu-Trp"),
                           tk::fr("Polypeptide 2 : Met-Val-His-Leu-Thr-Pro-Val-Glu-Lys-Ser-Ala-Val-Thr-Ala-Leu-Trp"),
                           tk::fr("Substitution faux-sens au codon 7 (nucléotide 20 : A → U) : GAG → GUG (Glu → Val)."),
                           tk::fr("Un acide aminé est remplacé : Glu devient Val en position 7."),
                           tk::fr("Allèle 1 : « AUGXCC » — première lettre fausse : n° 4, « X » — « Allèle 1 : "
                                  "seuls les nucléotides A, U (ou T), C et G sont acceptés »")};
    }
    void recordReadsBack()
    {
        QFETCH(QString, lecon);
        QFETCH(QStringList, attendus);
        const QString pdf = dossier.filePath(lecon + QStringLiteral(".pdf"));
        bool ecrit = false;
        std::unique_ptr<TFormCompar> compar;
        if (lecon == QLatin1String("comparaison")) {
            compar = ouvrirComparaison();
            QVERIFY(compar);
            jouerComparaison(*compar);
            QVERIFY(compar->comparaison());
            const QImage ecran = compar->surface()->image().copy();
            ecrit = compar->enregistrerCompteRendu(pdf);
            QCOMPARE(compar->surface()->image(), ecran);
        } else if (lecon == QLatin1String("transcription")) {
            dansLaTranscription([&] {
                jouerTranscription();
                const QImage ecran = FormTrans->surface()->image().copy();
                ecrit = FormTrans->enregistrerCompteRendu(pdf);
                QCOMPARE(FormTrans->surface()->image(), ecran);
            });
        } else {
            QVERIFY(jouerTraduction());
            // The record draws the scene again: what the drawing leaves behind must be as it was.
            const QImage ecran = FormTrad->surface()->image().copy();
            const bool stop = FormTrad->etat().CodonStop;
            const double angle = FormTrad->etat().AngleChaine;
            ecrit = FormTrad->enregistrerCompteRendu(pdf);
            QCOMPARE(FormTrad->surface()->image(), ecran);
            QCOMPARE(FormTrad->etat().CodonStop, stop);
            QCOMPARE(FormTrad->etat().AngleChaine, angle);
        }
        QVERIFY(ecrit);

        const QString texte = texteDuPdf(pdf);
        for (const QString &a : attendus)
            QVERIFY2(texte.contains(a), qPrintable(QStringLiteral("« %1 » missing from:\n%2").arg(a, texte)));

        // The scene's picture, as the PDF holds it: at least 300 dots an inch on the page.
        QProcess images;
        images.start(outil(QStringLiteral("pdfimages")), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished(30000));
        const QStringList lignes = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY(lignes.size() >= 3);
        const QStringList champs = lignes[2].simplified().split(QLatin1Char(' '));
        QVERIFY2(champs.size() >= 14 && champs[12].toInt() >= 300, qPrintable(lignes[2]));

        // The page rendered: the scene is a black band with its letters in it, not left blank.
        QProcess rendu;
        const QString racine = dossier.filePath(lecon);
        rendu.start(outil(QStringLiteral("pdftoppm")),
                    {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                     racine});
        QVERIFY(rendu.waitForFinished(30000) && rendu.exitCode() == 0);
        const QImage page(racine + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        int lignesNoires = 0, encre = 0;
        for (int y = 0; y < page.height(); ++y) {
            int noirs = 0, clairs = 0;
            for (int x = 0; x < page.width(); ++x) {
                const int g = qGray(page.pixel(x, y));
                noirs += g < 40;
                clairs += g > 100;
            }
            if (noirs > page.width() / 2) {
                ++lignesNoires;
                encre += clairs;
            }
        }
        QVERIFY2(lignesNoires > 50, qPrintable(QString::number(lignesNoires)));
        QVERIFY2(encre > 100, qPrintable(QString::number(encre)));
    }

    // Drawing the record again at print resolution leaves the screen and the scene's marks as they were.
    void recordLeavesTheScreenAlone()
    {
        dansLaTranscription([&] {
            saisirTrans(Transcrit);
            saisirTrans(ComplementaireFaux);
            const QImage avant = FormTrans->surface()->image().copy();
            const QPoint caseJaune(10 * 7 + 16 + 2, FormTrans->YMilieu + 10 + 4);
            const QString bulle = FormTrans->bulle(caseJaune);
            QVERIFY(bulle.startsWith(tk::fr("Case jaune")));
            const CompteRendu::Donnees d = FormTrans->compteRendu();
            QVERIFY(!d.scene.isNull());
            QCOMPARE(FormTrans->surface()->image(), avant);
            QCOMPARE(FormTrans->bulle(caseJaune), bulle);
            // The finer scene is the screen's, the marked letter included: its yellow cell is there.
            const QImage fine = d.scene.scaled(d.scene.deviceIndependentSize().toSize(), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
            const int haut = FormTrans->LabelComment->y() + FormTrans->LabelComment->height();
            int jaunes = 0;
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 8; ++x) {
                    const QColor c = fine.pixelColor(86 + x, FormTrans->YMilieu + 10 - haut + y);
                    jaunes += c.red() > 200 && c.green() > 200 && c.blue() < 80;
                }
            QVERIFY2(jaunes > 20, qPrintable(QString::number(jaunes)));
        });
    }

    // Before any comparison, and after a refusal, the record says there is no sequence yet: no empty
    // lines, no empty drawing; the refusal is there all the same.
    void comparisonRecordBeforeComparing()
    {
        const auto compar = ouvrirComparaison();
        QVERIFY(compar);
        QVERIFY(!compar->Comparer());
        const QString pdf = dossier.filePath(QStringLiteral("avant.pdf"));
        QVERIFY(compar->enregistrerCompteRendu(pdf));
        const QString texte = texteDuPdf(pdf);
        QVERIFY2(texte.contains(tk::fr("Séquences Aucune séquence n'a encore été acceptée. Essais refusés Allèle 1 : « » "
                                       "— « Saisir les deux allèles à comparer. »")),
                 qPrintable(texte));
        QVERIFY2(!texte.contains(tk::fr("La scène à l'écran")) && !texte.contains(tk::fr("conséquence pour la protéine")),
                 qPrintable(texte));
    }

    // The comparison's two commands are in its Fichier menu with their keys, before the separator
    // above Fermer, and the keys reach them: each opens its dialog.
    void comparisonCommandsByKey_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("dialogue");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << tk::fr("Enregistrer le compte rendu");
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << tk::fr("Imprimer le compte rendu");
    }
    void comparisonCommandsByKey()
    {
        QFETCH(int, touche);
        QFETCH(QString, dialogue);
        const auto compar = ouvrirComparaison();
        QVERIFY(compar);
        const QList<QAction *> items = compar->Fichier1->actions();
        const qsizetype fermer = items.indexOf(compar->Fermer1);
        QVERIFY(fermer >= 3);
        QVERIFY(items[fermer - 1]->isSeparator());
        QCOMPARE(items[fermer - 3], compar->CompteRendu1);
        QCOMPARE(items[fermer - 2], compar->Imprimer1);
        QAction *item = touche == Qt::Key_S ? compar->CompteRendu1 : compar->Imprimer1;
        QCOMPARE(tk::shortcutOf(item), QKeySequence(Qt::CTRL | touche));

        // The save goes through, and the information bar says where the record went; the print is
        // left at its dialog.
        QTemporaryDir ici;
        QTest::keyClick(compar.get(), Qt::Key(touche), Qt::ControlModifier);
        QDialog *ouvert = nullptr;
        QTRY_VERIFY((ouvert = qobject_cast<QDialog *>(QApplication::activeModalWidget())));
        QCOMPARE(ouvert->windowTitle(), dialogue);
        if (auto *fichier = qobject_cast<QFileDialog *>(ouvert)) {
            fichier->setDirectory(ici.path());
            confirmerNom(fichier, QStringLiteral("comparaison"));
        } else {
            ouvert->reject();
        }
        if (touche == Qt::Key_S) {
            QTRY_VERIFY(QFile::exists(ici.filePath(QStringLiteral("comparaison.pdf"))));
            QVERIFY2(compar->PanelInfo->caption().startsWith(tk::fr("Compte rendu enregistré\u00a0: ")),
                     qPrintable(compar->PanelInfo->caption()));
        }
    }

    // A save that cannot be made: a French message naming the place, no file, the lesson unchanged.
    void refusedSaveLeavesLesson_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("dossier absent") << "absent";
        QTest::newRow("dossier qui est un fichier") << "fichier";
        QTest::newRow("dossier protégé en écriture") << "protege";
        // /proc refuses new files to every user, root included: the read-only case wherever the
        // tests run as root.
        QTest::newRow("dossier du système") << "systeme";
    }
    void refusedSaveLeavesLesson()
    {
        QFETCH(QString, cas);
        QTemporaryDir ici;
        QString chemin;
        if (cas == QLatin1String("absent")) {
            chemin = ici.filePath(QStringLiteral("absent/cr.pdf"));
        } else if (cas == QLatin1String("fichier")) {
            QFile f(ici.filePath(QStringLiteral("f")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            chemin = ici.filePath(QStringLiteral("f/cr.pdf"));
        } else if (cas == QLatin1String("systeme")) {
            chemin = QStringLiteral("/proc/compte rendu.pdf");
        } else {
            QVERIFY(QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::ExeOwner));
            QFile essai(ici.filePath(QStringLiteral("essai")));
            if (essai.open(QIODevice::WriteOnly)) {
                essai.remove();
                QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
            chemin = ici.filePath(QStringLiteral("cr.pdf"));
        }
        const QStringList avantFichiers = QDir(ici.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

        QString message;
        dansLaTranscription([&] {
            saisirTrans(Transcrit);
            saisirTrans(ComplementaireFaux);
            const QString etape = FormTrans->LabelTermine->caption(), info = FormTrans->PanelInfo->caption(),
                          saisie = FormTrans->EditSeq->text();
            const QImage scene = FormTrans->surface()->image().copy();
            QVERIFY(!FormTrans->enregistrerCompteRendu(chemin));
            QMessageBox *box = nullptr;
            QTRY_VERIFY((box = FormTrans->findChild<QMessageBox *>()) && box->isVisible());
            message = box->text();
            box->buttons().first()->click();
            QCOMPARE(FormTrans->LabelTermine->caption(), etape);
            QCOMPARE(FormTrans->PanelInfo->caption(), info);
            QCOMPARE(FormTrans->EditSeq->text(), saisie);
            QCOMPARE(tk::fromSingleByte(FormTrans->BrinTranscrit.texte()), Transcrit);
            QVERIFY(FormTrans->BrinCodant.vide());
            QCOMPARE(FormTrans->surface()->image(), scene);
        });
        QFile::setPermissions(ici.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(message.startsWith(tk::fr("Le compte rendu n'a pas été enregistré dans «\u00a0")), qPrintable(message));
        QVERIFY(message.contains(QDir::toNativeSeparators(chemin)));
        QVERIFY(!QFile::exists(chemin));
        QCOMPARE(QDir(ici.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), avantFichiers);
    }

    // A printer that cannot start the document says so, in French, instead of printing nothing silently.
    void failingPrinterIsReported()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dossier.filePath(QStringLiteral("absent/cr.pdf")));
        QString erreur;
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!CompteRendu::dessiner(printer, CompteRendu::Donnees{}, &erreur));
        QCOMPARE(erreur, tk::fr("le document n'a pas pu être commencé."));
        QVERIFY(!QFile::exists(dossier.filePath(QStringLiteral("absent/cr.pdf"))));
    }

    // The name confirmed in the save dialog gets ".pdf", and a file of that name is replaced only
    // after the question, whatever was typed; a name with no file behind it is taken at once.
    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("existant"); // the file already there, if any
        QTest::addColumn<QString>("fichier");  // the file the record goes to
        QTest::newRow("sans suffixe, le PDF existe") << "tp lucas" << "tp lucas.pdf" << "tp lucas.pdf";
        QTest::newRow("avec suffixe") << "tp lucas.pdf" << "tp lucas.pdf" << "tp lucas.pdf";
        QTest::newRow("suffixe en capitales") << "TP.PDF" << "TP.PDF" << "TP.PDF";
        QTest::newRow("un point dans le nom") << "tp.lucas" << "tp.lucas.pdf" << "tp.lucas.pdf";
        QTest::newRow("le nom tapé existe, sans suffixe") << "tp lucas" << "tp lucas" << "tp lucas.pdf";
        QTest::newRow("rien à remplacer") << "tp lucas" << "" << "tp lucas.pdf";
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, tape);
        QFETCH(QString, existant);
        QFETCH(QString, fichier);
        QTemporaryDir ici;
        const QByteArray ancien("le compte rendu de la semaine dernière");
        if (!existant.isEmpty()) {
            QFile f(ici.filePath(existant));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ancien) == ancien.size());
        }
        const bool question = existant == fichier;
        QWidget fenetre;
        fenetre.show();
        QStringList choisis;
        QPointer<QFileDialog> dialogue = CompteRendu::demanderChemin(
            &fenetre, QStringLiteral("Traduction"), [&choisis](const QString &c) { choisis << c; });
        QVERIFY(dialogue && dialogue->isVisible());
        dialogue->setDirectory(ici.path());
        confirmerNom(dialogue, tape);
        if (question) {
            QMessageBox *box = boiteOuverte();
            QVERIFY2(box && box->text().contains(tk::fr("«\u00a0%1\u00a0» existe déjà").arg(fichier)),
                     box ? qPrintable(box->text()) : "no question");
            QVERIFY(testing::clickButton(box, tk::fr("Ne pas remplacer")));
            QVERIFY(choisis.isEmpty());
            QVERIFY(dialogue && dialogue->isVisible()); // the pupil may type another name
            confirmerNom(dialogue, tape);
            box = boiteOuverte();
            QVERIFY(box);
            QVERIFY(testing::clickButton(box, tk::fr("Remplacer")));
        }
        QCOMPARE(choisis, QStringList{ici.filePath(fichier)});
        QTRY_VERIFY(!dialogue);
        QVERIFY(!boiteOuverte());
    }

    // A name holding a control character (a NUL pasted into the box, a tab, a line break) is
    // refused in the dialog, which stays open; and the record is never written under a cut name.
    void controlCharactersInTheNameAreRefused_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("NUL") << QStringLiteral("AUG") + QChar(0) + QStringLiteral("GCC");
        QTest::newRow("tabulation") << QStringLiteral("tp\tlucas");
        QTest::newRow("saut de ligne") << QStringLiteral("tp\nlucas");
        QTest::newRow("échappement") << QStringLiteral("tp\x1b[31mlucas");
        QTest::newRow("DEL") << QStringLiteral("tp\x7flucas");
    }
    void controlCharactersInTheNameAreRefused()
    {
        QFETCH(QString, nom);
        QTemporaryDir ici;
        QWidget fenetre;
        fenetre.show();
        QStringList choisis;
        QPointer<QFileDialog> dialogue = CompteRendu::demanderChemin(
            &fenetre, QStringLiteral("Traduction"), [&choisis](const QString &c) { choisis << c; });
        dialogue->setDirectory(ici.path());
        confirmerNom(dialogue, nom);
        QMessageBox *box = boiteOuverte();
        QVERIFY2(box && box->text().contains(tk::fr("caractère de contrôle")), box ? qPrintable(box->text()) : "");
        box->buttons().first()->click();
        QVERIFY(choisis.isEmpty());
        QVERIFY(dialogue && dialogue->isVisible());
        dialogue->reject();

        // Written directly, the name is refused all the same, and nothing lands in the folder.
        QString erreur;
        QVERIFY(!CompteRendu::ecrirePdf(CompteRendu::Donnees{}, ici.filePath(nom + QStringLiteral(".pdf")), &erreur));
        QVERIFY2(erreur.contains(tk::fr("caractère de contrôle")), qPrintable(erreur));
        QVERIFY(QDir(ici.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // The save dialog opens where a pupil may write: Documents, else the home folder; without a home
    // folder, the folder Genolys was started from, never the root folder.
    void saveDialogOpensWhereThePupilMayWrite_data()
    {
        QTest::addColumn<QString>("maison"); // "-": HOME unset
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("attendu"); // "courant", "maison" or "documents"
        QTest::newRow("HOME absent") << "-" << false << "courant";
        QTest::newRow("HOME vide") << "" << false << "courant";
        QTest::newRow("HOME à la racine") << "/" << false << "courant";
        QTest::newRow("HOME sans Documents") << "tmp" << false << "maison";
        QTest::newRow("HOME avec Documents") << "tmp" << true << "documents";
    }
    void saveDialogOpensWhereThePupilMayWrite()
    {
        QFETCH(QString, maison);
        QFETCH(bool, documents);
        QFETCH(QString, attendu);
        QTemporaryDir chez, courant;
        if (documents)
            QVERIFY(QDir(chez.path()).mkdir(QStringLiteral("Documents")));
        const QByteArray ancienHome = qgetenv("HOME");
        const QString ancienCourant = QDir::currentPath();
        const auto remettre = qScopeGuard([&] {
            qputenv("HOME", ancienHome);
            QDir::setCurrent(ancienCourant);
        });
        QDir::setCurrent(courant.path());
        if (maison == QLatin1String("-"))
            qunsetenv("HOME");
        else
            qputenv("HOME", QFile::encodeName(maison == QLatin1String("tmp") ? chez.path() : maison));
        const QString documentsDeChez = QDir(chez.path()).filePath(QStringLiteral("Documents"));
        const QString voulu = attendu == QLatin1String("courant")  ? courant.path()
                              : attendu == QLatin1String("maison") ? chez.path()
                                                                   : documentsDeChez;
        QCOMPARE(QFileInfo(CompteRendu::dossierPropose()).canonicalFilePath(), QFileInfo(voulu).canonicalFilePath());
        QWidget fenetre;
        fenetre.show();
        QPointer<QFileDialog> dialogue = CompteRendu::demanderChemin(&fenetre, QStringLiteral("Traduction"), {});
        QCOMPARE(QFileInfo(dialogue->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(voulu).canonicalFilePath());
        dialogue->reject();
    }

    // On a computer with no printer, Ctrl+P says so and offers the PDF instead; the record saved
    // that way is where the information bar says, and the lesson counts as kept.
    void noPrinterOffersThePdf()
    {
        QVERIFY(!CompteRendu::imprimanteInstallee());
        FormTrad->show();
        QApplication::setActiveWindow(FormTrad);
        FormTrad->EditSeq->setText(QStringLiteral("AUGUUUGGCUAA"));
        FormTrad->Saisietermine1Click();
        QVERIFY(FormTrad->travailNonEnregistre());
        QTemporaryDir ici;
        QTest::keyClick(FormTrad, Qt::Key_P, Qt::ControlModifier);
        QMessageBox *box = boiteOuverte();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), tk::fr("Imprimer le compte rendu"));
        QVERIFY2(box->text().startsWith(tk::fr("Aucune imprimante n'est installée sur cet ordinateur")),
                 qPrintable(box->text()));
        QVERIFY(testing::clickButton(box, tk::fr("Enregistrer en PDF…")));
        QTRY_VERIFY(dialogueOuvert());
        QFileDialog *dialogue = dialogueOuvert();
        QVERIFY(dialogue->fileMode() == QFileDialog::AnyFile && dialogue->acceptMode() == QFileDialog::AcceptSave);
        dialogue->setDirectory(ici.path());
        confirmerNom(dialogue, QStringLiteral("cr"));
        const QString pdf = ici.filePath(QStringLiteral("cr.pdf"));
        QVERIFY(QFile::exists(pdf));
        QVERIFY(texteDuPdf(pdf).contains(tk::fr("ARN messager : AUGUUUGGCUAA")));
        QCOMPARE(FormTrad->PanelInfo->caption(), CompteRendu::ligneEnregistre(pdf));
        QVERIFY(FormTrad->PanelInfo->caption().endsWith(QStringLiteral("cr.pdf")));
        QVERIFY(!FormTrad->travailNonEnregistre());
        // "Annuler" prints nothing and asks nothing more.
        QTest::keyClick(FormTrad, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(testing::clickButton(boiteOuverte(), tk::fr("Annuler")));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Where the record went, as the information bar says it: from the home folder when it is there.
    void savedLineSaysWhere_data()
    {
        QTest::addColumn<QString>("chemin"); // "~" stands for the home folder
        QTest::addColumn<QString>("ligne");
        QTest::newRow("Documents") << "~/Documents/Traduction.pdf"
                                   << tk::fr("Compte rendu enregistré\u00a0: Documents/Traduction.pdf");
        QTest::newRow("hors du dossier personnel") << "/media/cle/tp.pdf"
                                                   << tk::fr("Compte rendu enregistré\u00a0: /media/cle/tp.pdf");
    }
    void savedLineSaysWhere()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, ligne);
        QTemporaryDir chez;
        const QByteArray ancienHome = qgetenv("HOME");
        const auto remettre = qScopeGuard([&] { qputenv("HOME", ancienHome); });
        qputenv("HOME", QFile::encodeName(chez.path()));
        QCOMPARE(CompteRendu::ligneEnregistre(chemin.replace(QLatin1Char('~'), chez.path())), ligne);
    }

    // Qt's print dialog and its page set-up ("Propriétés") speak in the desktop's font, in points, and
    // the page preview, which scales the default font by its point size, draws its sample without a
    // complaint: with pixel-sized fonts it asked for a negative size and drew far too large.
    void printDialogsUseTheDesktopFont()
    {
        FormTrad->show();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        std::unique_ptr<QPrintDialog> dialogue(CompteRendu::dialogueImpression(&printer, FormTrad));
        dialogue->ensurePolished(); // where Qt gives a window its class's font
        QVERIFY(dialogue->font().pointSizeF() > 0);
        static QStringList avertissements;
        avertissements.clear();
        const QtMessageHandler avant =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { avertissements << m; });
        const auto remettre = qScopeGuard([avant] { qInstallMessageHandler(avant); });
        dialogue->show();
        auto *proprietes = dialogue->findChild<QPushButton *>(QStringLiteral("properties"));
        QVERIFY(proprietes);
        QVERIFY(proprietes->isEnabled());
        bool vue = false;
        // Qt's own set-up dialog runs in a loop of its own: it is looked at from a timer once it is up.
        QTimer regard;
        regard.setInterval(5);
        connect(&regard, &QTimer::timeout, &regard, [&] {
            auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!w || w == dialogue.get() || !w->isVisible())
                return;
            regard.stop();
            vue = w->font().pointSizeF() > 0;
            w->grab(); // every page of the set-up painted, its preview included
            for (QWidget *page : w->findChildren<QWidget *>())
                page->grab();
            w->reject();
        });
        regard.start();
        proprietes->click();
        regard.stop();
        QVERIFY(vue);
        dialogue->reject();
        QVERIFY2(!avertissements.join(QLatin1Char('\n')).contains(QLatin1String("Point size <= 0")),
                 qPrintable(avertissements.join(QLatin1Char('\n'))));
    }

    // The file dialog's proposal: the lesson and the date, nothing a file system refuses.
    void fileNameFromLessonAndDate()
    {
        const QString nom = CompteRendu::nomDeFichier(QStringLiteral("Transcription"),
                                                      QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
        QCOMPARE(nom, QStringLiteral("Transcription 2026-12-16 14h05.pdf"));
        QVERIFY(!nom.contains(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]"))));
    }

    // French typography holds on the page: whatever the lengths of what was typed, no line breaks
    // between "n°" or "Codon" and the number, or inside guillemets.
    void recordLinesBreakAsFrenchDoes()
    {
        CompteRendu::Donnees d;
        d.lecon = tk::fr("Traduction de l'ARNm");
        d.nomCourt = QStringLiteral("Traduction");
        d.moment = QDateTime(QDate(2026, 12, 16), QTime(14, 5));
        d.questionnaire = true;
        // Typed texts of every length from 1 to 22 letters move each space of the line across the
        // place where it wraps.
        for (int n = 1; n <= 22; ++n) {
            const QString saisie = QStringLiteral("AUGC").repeated(6).left(n - 1) + QLatin1Char('X');
            d.refus.push_back({tk::fr("ARN messager (étape de la saisie)"), saisie, std::size_t(n - 1),
                               tk::fr("Seuls les nucléotides A, U, C et G sont acceptés")});
        }
        for (int k = 1; k <= 12; ++k)
            d.reponses.push_back({k, QStringLiteral("GCC"), QStringLiteral("A").repeated(k * 7), false, false});
        const QString pdf = dossier.filePath(QStringLiteral("typographie.pdf"));
        QString erreur;
        QVERIFY2(CompteRendu::ecrirePdf(d, pdf, &erreur), qPrintable(erreur));
        QProcess p;
        p.start(outil(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        QStringList lignes;
        for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                lignes << l.trimmed();
        int coupees = 0; // refusal lines that wrapped: the check must meet real breaks
        for (const QString &l : lignes) {
            coupees += l.startsWith(QStringLiteral("ARN messager")) && !l.endsWith(tk::fr("»"));
            for (const QString &fin : {tk::fr("n°"), tk::fr("«"), QStringLiteral("Codon")})
                QVERIFY2(!l.endsWith(fin), qPrintable(l));
            QVERIFY2(!l.startsWith(tk::fr("»")) && !l.startsWith(QLatin1Char(':')), qPrintable(l));
        }
        QVERIFY2(coupees >= 10, qPrintable(lignes.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstCompteRendu)
#include "tst_compterendu.moc"
