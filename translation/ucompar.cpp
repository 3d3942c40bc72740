// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/ucompar.h"

#include "assets/glyphs.h"
#include "biology/exemples.h"
#include "biology/genetic_code.h"
#include "biology/sequences.h"
#include "toolkit/accessible.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <algorithm>

TFormCompar *FormCompar = nullptr;

namespace {

// As large as the translation window, so that it fits wherever that one does (projector included).
constexpr int Largeur = 644, Hauteur = 440;
// The drawing: a caption column, then one column per codon from the AUG (16 for 48 letters).
constexpr int BandeHaut = 128, X0 = 66, Pas = 36, LargeurLettre = 11, HauteurCase = 21;
constexpr int YNumeroAUG = 132, YARNm1 = 148, YARNm2 = 172, YProteine1 = 201, YProteine2 = 225;
constexpr int YNumeroMature = 248, YLegende = 266, YBilan = 288;
// Letters an allele may hold: a coding strand's or an mRNA's.
constexpr std::string_view LettresAllele = "ACGTU";

int yARNm(int allele)
{
    return allele == 1 ? YARNm1 : YARNm2;
}

int yProteine(int allele)
{
    return allele == 1 ? YProteine1 : YProteine2;
}

int lettres(const QString &texte)
{
    return int(texte.size() - texte.count(QLatin1Char(' ')));
}

QString Acide(const std::string &acide)
{
    return acide == genolys::NonSens ? tk::fr("Stop") : tk::fromSingleByte(acide);
}

} // namespace

// ---- Entry boxes

EntreeAllele::EntreeAllele(QWidget *parent) : tk::Edit(parent)
{
    setUpperCase(true);
    // 48 letters and the spaces a teacher may put between codons.
    setMaxLength(64);
}

void EntreeAllele::coller(const QString &texte)
{
    // What the box can still take, in letters and in characters, the selection replaced.
    const QString avant = text();
    const int place = std::min(TFormCompar::LettresMax - lettres(avant) + lettres(selectedText()),
                               maxLength() - int(avant.size() - selectedText().size()));
    // Read only as far as that: a paste too long is known at the first letter that does not fit.
    const tk::Pasted t = tk::cleanPaste(texte, {.room = place, .everyLine = true, .dropSpaces = true});
    if (t.tooLong) {
        emit message(tk::fr("Texte collé trop long\u00a0: 48\u00a0nucléotides au plus par allèle. La saisie n'a pas changé."));
        return;
    }
    insert(t.kept);
    emit message(t.breaksDropped ? tk::fr("Les retours à la ligne du texte collé ont été retirés.") : QString());
}

// ---- The window

const QColor &TFormCompar::CouleurDifference()
{
    return tk::clYellow;
}

const QColor &TFormCompar::CouleurDecalage()
{
    return tk::clPurple;
}

const QColor &TFormCompar::CouleurStop()
{
    return tk::clRed;
}

QRect TFormCompar::caseCodon(int allele, int k)
{
    return QRect(X0 + Pas * (k - 1), yARNm(allele), 3 * LargeurLettre, HauteurCase);
}

QRect TFormCompar::caseNucleotide(int allele, int k, int lettre)
{
    return QRect(X0 + Pas * (k - 1) + LargeurLettre * lettre, yARNm(allele), LargeurLettre, HauteurCase);
}

QRect TFormCompar::caseAcide(int allele, int k)
{
    return QRect(X0 + Pas * (k - 1), yProteine(allele), 3 * LargeurLettre, HauteurCase);
}

TFormCompar::TFormCompar() : tk::Form(tk::fr("Comparaison de deux allèles"))
{
    FormCompar = this;
    setBorder(tk::Border::Single);
    setColor(tk::clBlack);
    setFont(tk::arial(13, true));
    setClientSize(Largeur, Hauteur);
    setCentred(true);
    creerSaisie();
    creerBoutons();

    LabelBilan = new tk::Label(client());
    LabelBilan->setFont(tk::arial(13, true));
    LabelBilan->setTextColor(tk::clYellow);
    LabelBilan->setWordWrap(true);
    LabelBilan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelBilan->setGeometry(8, YBilan, Largeur - 16, Hauteur - YBilan - 4);

    canvas().setFont(tk::arial(14, true));
    nommerPourLecteurs();
    buildMenu();
}

// The information bar, then the two entries and the help under them.
void TFormCompar::creerSaisie()
{
    PanelInfo = new tk::Panel(client());
    PanelInfo->setGeometry(0, 0, Largeur, 25);
    PanelInfo->setFont(tk::arial(15, true));
    PanelInfo->setCaptionColor(tk::clMaroon);

    PanelSaisie = new tk::Panel(client());
    PanelSaisie->setGeometry(0, 25, Largeur, 101);
    PanelSaisie->setFont(tk::arial(13));

    auto entree = [this](const char *legende, int y, tk::Label *&label) {
        label = new tk::Label(PanelSaisie, tk::fr(legende));
        label->setFont(tk::arial(13, true));
        label->setTextColor(tk::clMaroon);
        label->setGeometry(8, y + 5, 74, 18);
        auto *edit = new EntreeAllele(PanelSaisie);
        edit->setFont(tk::arial(14, true));
        edit->setGeometry(84, y, 552, 27);
        label->setBuddy(edit);
        connect(edit, &EntreeAllele::message, this, [this](const QString &m) {
            if (!m.isEmpty())
                PanelInfo->setCaption(m);
        });
        return edit;
    };
    EditAllele1 = entree("Allèle &1 :", 6, LabelAllele1);
    EditAllele2 = entree("Allèle &2 :", 38, LabelAllele2);

    // Where reading starts and how everything is numbered, said once: the translation window reads
    // from the first letter, this one from the first AUG.
    LabelAide = new tk::Label(PanelSaisie, tk::fr("Brin codant (ADN) ou ARNm, 48 nucléotides au plus.\n"
                                                   "Lu depuis le 1er AUG ; numéros comptés depuis celui de l'allèle 1."));
    LabelAide->setFont(tk::arial(11));
    LabelAide->setTextColor(tk::clMaroon);
    LabelAide->setGeometry(84, 69, 330, 30);
}

void TFormCompar::creerBoutons()
{
    ButComparer = new tk::BitButton(PanelSaisie, tk::BitKind::Custom, tk::fr("&Comparer"));
    ButComparer->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Coche));
    ButComparer->setGeometry(420, 69, 106, 27);
    connect(ButComparer, &QPushButton::clicked, this, [this] { Comparer(); });
    ButFermer = new tk::BitButton(PanelSaisie, tk::BitKind::Cancel, tk::fr("Fermer"));
    ButFermer->setGlyph(genolys::ImageGlyphe(genolys::Glyphe::Porte));
    ButFermer->setGeometry(530, 69, 106, 27);
    setDefaultButton(ButComparer);
    setCancelButton(ButFermer);
    setTabOrder(EditAllele1, EditAllele2);
    setTabOrder(EditAllele2, ButComparer);
    setTabOrder(ButComparer, ButFermer);
}

// What a screen reader says of the entries, the sentences and the drawing.
void TFormCompar::nommerPourLecteurs()
{
    const QString allele = tk::fr("Brin codant (ADN) ou ARNm, 48 nucléotides au plus");
    EditAllele1->setAccessibleName(tk::fr("Allèle 1"));
    EditAllele1->setAccessibleDescription(allele);
    EditAllele2->setAccessibleName(tk::fr("Allèle 2"));
    EditAllele2->setAccessibleDescription(allele);
    LabelBilan->setAccessibleName(tk::fr("Différences et conséquence pour la protéine"));
    PanelInfo->setAccessibleDescription(tk::fr("Messages de la comparaison"));
    surface()->setAccessibleName(tk::fr("Les deux allèles alignés codon par codon"));
}

TFormCompar::~TFormCompar()
{
    if (FormCompar == this)
        FormCompar = nullptr;
}

void TFormCompar::buildMenu()
{
    Fichier1 = menuBar()->addMenu(tk::fr("&Fichier"));
    Exemples1 = Fichier1->addMenu(tk::fr("&Exemples"));
    for (std::size_t i = 0; i < genolys::PairesAlleles.size(); ++i)
        connect(Exemples1->addAction(tk::fr(genolys::PairesAlleles[i].nom)), &QAction::triggered, this,
                [this, i] { ChargerPaire(i); });
    Comparer1 = Fichier1->addAction(tk::fr("&Comparer"));
    connect(Comparer1, &QAction::triggered, this, &TFormCompar::Comparer);
    // The comparison's record, saved as a PDF or printed; the information bar says where it went.
    const auto commandes = CompteRendu::ajouterCommandes(
        Fichier1, this, tk::fr("Comparaison"), [this] { return compteRendu(); },
        [this](const CompteRendu::Donnees &, const QString &ligne) {
            PanelInfo->setCaption(CompteRendu::ligneTenantDans(ligne, PanelInfo));
        });
    CompteRendu1 = commandes.enregistrer;
    Imprimer1 = commandes.imprimer;
    Fichier1->addSeparator();
    Fermer1 = Fichier1->addAction(tk::fr("&Fermer"));
    connect(Fermer1, &QAction::triggered, this, &TFormCompar::close);
    tk::setShortcut(Fermer1, QKeySequence(Qt::Key_Escape));
}

void TFormCompar::Preparer(const QString &arnmTraduction)
{
    PanelInfo->setCaption(QString());
    QString arnm = arnmTraduction;
    arnm.remove(QLatin1Char(' '));
    if (EditAllele1->text().isEmpty() && !arnm.isEmpty()) {
        EditAllele1->setText(arnm.left(EditAllele1->maxLength()));
        PanelInfo->setCaption(tk::fr("L'allèle 1 reprend l'ARNm de la traduction."));
    }
    m_aFocaliser = EditAllele1->text().isEmpty() || !EditAllele2->text().isEmpty() ? EditAllele1 : EditAllele2;
}

void TFormCompar::FormActivate()
{
    if (m_aFocaliser)
        m_aFocaliser->setFocus();
}

void TFormCompar::ChargerPaire(std::size_t i)
{
    if (i >= genolys::PairesAlleles.size())
        return;
    const genolys::PaireAlleles &paire = genolys::PairesAlleles[i];
    // Whatever was being typed is left for a pair chosen whole: its refusals are not this pair's.
    m_refusEnCours.clear();
    EditAllele1->setText(tk::fromSingleByte(genolys::ARNmDe(paire.allele1)));
    EditAllele2->setText(tk::fromSingleByte(genolys::ARNmDe(paire.allele2)));
    PanelInfo->setCaption(tk::fr(paire.nom));
    Comparer();
    PanelInfo->setCaption(tk::fr(paire.nom));
}

void TFormCompar::refuser(EntreeAllele *edit, const QString &message, std::size_t lettre)
{
    effacer();
    PanelInfo->setCaption(message);
    m_refusEnCours.push_back({edit == EditAllele1 ? tk::fr("Allèle 1") : tk::fr("Allèle 2"), edit->text(),
                              lettre, message});
    if (lettre != genolys::NullePart)
        tk::selectCharacter(edit, lettre);
    else
        edit->setFocus();
}

bool TFormCompar::Comparer()
{
    PanelInfo->setCaption(QString());
    std::string arnm[2];
    if (!lireAlleles(arnm))
        return false;
    retenirPaire(arnm);
    m_comparaison = genolys::ComparerAlleles(arnm[0], arnm[1], m_retraitMature);
    afficherBilan();
    dessiner();
    return true;
}

// Both entries checked and read as mRNA into arnm; false (with the message) when one is refused.
bool TFormCompar::lireAlleles(std::string arnm[2])
{
    EntreeAllele *edits[2] = {EditAllele1, EditAllele2};
    for (EntreeAllele *edit : edits) {
        QString t = edit->text();
        t.remove(QLatin1Char(' '));
        if (t != edit->text())
            edit->setText(t);
    }
    if (EditAllele1->text().isEmpty() && EditAllele2->text().isEmpty()) {
        refuser(EditAllele1, tk::fr("Saisir les deux allèles à comparer."));
        return false;
    }
    for (int n = 0; n < 2; ++n) {
        EntreeAllele *edit = edits[n];
        const QString allele = tk::fr("Allèle %1").arg(n + 1);
        if (edit->text().isEmpty()) {
            refuser(edit, tk::fr("Saisir aussi l'allèle %1\u00a0: il faut deux allèles à comparer.").arg(n + 1));
            return false;
        }
        const std::string texte = tk::toSingleByte(edit->text());
        const std::size_t refusee = genolys::PremiereLettreRefusee(texte, LettresAllele);
        if (refusee != genolys::NullePart) {
            refuser(edit, allele + tk::fr("\u00a0: seuls les nucléotides A, U (ou T), C et G sont acceptés"), refusee);
            return false;
        }
        if (texte.size() > std::size_t(LettresMax)) {
            refuser(edit, allele + tk::fr("\u00a0: 48\u00a0nucléotides au plus\u00a0!"), std::size_t(LettresMax));
            return false;
        }
        arnm[n] = genolys::ARNmDe(texte);
    }
    // A coding strand is shown as the mRNA it gives.
    for (int n = 0; n < 2; ++n)
        if (edits[n]->text() != tk::fromSingleByte(arnm[n]))
            edits[n]->setText(tk::fromSingleByte(arnm[n]));
    return true;
}

// The pair about to be compared: its textbooks' numbering when it is a ready-made one, and the
// refusals that led to it.
void TFormCompar::retenirPaire(const std::string arnm[2])
{
    // A ready-made pair is numbered as textbooks number it.
    m_retraitMature = 0;
    m_paire.clear();
    for (const genolys::PaireAlleles &paire : genolys::PairesAlleles)
        if (genolys::ARNmDe(paire.allele1) == arnm[0] && genolys::ARNmDe(paire.allele2) == arnm[1]) {
            m_retraitMature = paire.retraitMature;
            m_paire = tk::fr(paire.nom);
        }
    // The refusals typed on the way belong to this pair; comparing the same pair again adds to them.
    const bool memePaire = m_allelesCompares == std::make_pair(arnm[0], arnm[1]);
    if (!memePaire)
        m_refusDeLaPaire.clear();
    m_refusDeLaPaire.insert(m_refusDeLaPaire.end(), m_refusEnCours.begin(), m_refusEnCours.end());
    m_refusEnCours.clear();
    m_allelesCompares = {arnm[0], arnm[1]};
}

void TFormCompar::afficherBilan()
{
    // As many sentences on the differences as the place under the drawing holds.
    const QFontMetrics mesure(LabelBilan->font());
    QString texte;
    for (std::size_t n = m_comparaison->differences.size(); n >= 1; --n) {
        texte = bilan(n);
        if (n == 1 || mesure.boundingRect(QRect(0, 0, LabelBilan->width(), 100000), Qt::TextWordWrap, texte).height() <=
                          LabelBilan->height())
            break;
    }
    LabelBilan->setCaption(m_comparaison->differences.empty() ? bilan() : texte);
}

QString TFormCompar::bilan(std::size_t differencesMax) const
{
    if (!m_comparaison)
        return {};
    const genolys::Comparaison &c = *m_comparaison;
    std::string texte;
    if (c.differences.size() <= differencesMax) {
        texte = c.bilan;
    } else {
        // Sequences far apart: the first differences, then how many more, rather than a cut text.
        for (std::size_t i = 0; i + 1 < differencesMax; ++i)
            texte += c.differences[i].texte + "\n";
        texte += "… et " + std::to_string(c.differences.size() + 1 - differencesMax) +
                 "\u00a0autres différences (toutes dans le compte rendu).";
    }
    texte += "\n" + c.consequence;
    for (const std::string &remarque : c.remarques)
        texte += "\n" + remarque;
    return tk::fr(texte);
}

void TFormCompar::effacer()
{
    m_comparaison.reset();
    LabelBilan->setCaption(QString());
    tk::Canvas &c = canvas();
    c.setBrushColor(tk::clBlack);
    c.FillRect(0, BandeHaut, Largeur, YBilan);
    surface()->setAccessibleDescription(QString());
}

// ---- Drawing

void TFormCompar::dessiner()
{
    if (!m_comparaison)
        return;
    const genolys::Comparaison &cmp = *m_comparaison;
    tk::Canvas &c = canvas();
    const tk::Canvas::Session session(c);
    c.setBrushColor(tk::clBlack);
    c.FillRect(0, BandeHaut, Largeur, YBilan);

    // Captions of the rows.
    c.setFont(tk::arial(11, true));
    c.setBrushColor(tk::clBlack);
    c.setFontColor(tk::clWhite);
    const char *legendes[] = {"ARNm 1", "ARNm 2", "Protéine 1", "Protéine 2"};
    const int ys[] = {YARNm1, YARNm2, YProteine1, YProteine2};
    for (int i = 0; i < 4; ++i)
        c.TextOut(4, ys[i] + 4, tk::fr(legendes[i]));

    const std::size_t depuis1 = premiereLettre(1), depuis2 = premiereLettre(2);
    dessinerNumeros(depuis1, depuis2);
    dessinerLigneARNm(1, cmp.allele1, depuis1);
    dessinerLigneARNm(2, cmp.allele2, depuis2);
    dessinerLigneProteine(1, cmp.allele1, depuis1);
    dessinerLigneProteine(2, cmp.allele2, depuis2);
    dessinerLegende();
    decrireDessin();
}

// Both numberings: from the AUG, and in the mature chain when it loses its first methionine.
void TFormCompar::dessinerNumeros(std::size_t depuis1, std::size_t depuis2)
{
    const genolys::Comparaison &cmp = *m_comparaison;
    tk::Canvas &c = canvas();
    auto largeur = [](const genolys::LectureAllele &l, std::size_t depuis) {
        return std::min(l.arnm.size() - std::min(depuis, l.arnm.size()), std::size_t(LettresMax)) / 3;
    };
    const std::size_t colonnes = std::max(largeur(cmp.allele1, depuis1), largeur(cmp.allele2, depuis2));
    c.setFont(tk::arial(11));
    c.setFontColor(tk::clSilver);
    c.TextOut(4, YNumeroAUG, tk::fr("codon n°"));
    if (m_retraitMature > 0)
        c.TextOut(4, YNumeroMature, tk::fr("n° manuels"));
    for (std::size_t k = 1; k <= colonnes; ++k) {
        const QRect r = caseCodon(1, int(k));
        const QString n = QString::number(k);
        c.TextOut(r.center().x() - c.TextWidth(n) / 2, YNumeroAUG, n);
        const int mature = int(k) - m_retraitMature;
        if (m_retraitMature > 0 && mature >= 1) {
            const QString m = QString::number(mature);
            c.TextOut(r.center().x() - c.TextWidth(m) / 2, YNumeroMature, m);
        }
    }
}

// The legend of the marks.
void TFormCompar::dessinerLegende()
{
    tk::Canvas &c = canvas();
    c.setFont(tk::arial(11));
    int x = 4;
    auto marque = [&](const QColor &couleur, const char *texte) {
        c.setBrushColor(couleur);
        c.FillRect(x, YLegende + 2, x + 12, YLegende + 14);
        c.setBrushColor(tk::clBlack);
        c.setFontColor(tk::clWhite);
        const QString t = tk::fr(texte);
        c.TextOut(x + 16, YLegende + 1, t);
        x += 16 + c.TextWidth(t) + 18;
    };
    marque(CouleurDifference(), "différence");
    marque(CouleurDecalage(), "cadre de lecture décalé");
    marque(CouleurStop(), "codon stop\u00a0: fin de la chaîne");
    c.setBrushColor(tk::clBlack);
    c.setFontColor(tk::clGray);
    c.TextOut(x, YLegende + 1, tk::fr("gris\u00a0: non traduit"));
}

// What the drawing shows, for a screen reader.
void TFormCompar::decrireDessin()
{
    const genolys::Comparaison &cmp = *m_comparaison;
    auto ligne = [](const genolys::LectureAllele &l) {
        QStringList codons, acides;
        for (const std::string &codon : l.codons)
            codons << tk::fromSingleByte(codon);
        for (const std::string &acide : l.polypeptide())
            acides << tk::fromSingleByte(acide);
        return codons.join(u' ') + tk::fr("\u00a0; protéine\u00a0: ") + (acides.isEmpty() ? tk::fr("aucune") : acides.join(u'-'));
    };
    surface()->setAccessibleDescription(tk::fr("Allèle 1\u00a0: ") + ligne(cmp.allele1) + tk::fr(". Allèle 2\u00a0: ") +
                                        ligne(cmp.allele2) + QLatin1Char('.'));
}

std::size_t TFormCompar::premiereLettre(int allele) const
{
    const genolys::Comparaison &cmp = *m_comparaison;
    const genolys::LectureAllele &l1 = cmp.allele1, &l2 = cmp.allele2;
    if (allele == 1)
        return l1.lue() ? l1.debut : 0;
    // The letter of allele 2 facing allele 1's AUG.
    std::size_t enFace = genolys::NullePart;
    if (l1.lue())
        for (const auto &[i1, i2] : cmp.alignement)
            if (i1 == l1.debut)
                enFace = i2;
    if (!l2.lue())
        return enFace == genolys::NullePart ? 0 : enFace;
    // A reading that starts further on, in allele 1's frame, is drawn under the codon it starts at.
    if (enFace != genolys::NullePart && l2.debut > enFace && (l2.debut - enFace) % 3 == 0)
        return enFace;
    return l2.debut;
}

void TFormCompar::dessinerLigneARNm(int allele, const genolys::LectureAllele &l, std::size_t depuis)
{
    tk::Canvas &c = canvas();
    c.setFont(tk::arial(13, true));
    // Letters before those drawn are not read: a grey ellipsis says they are there.
    if (depuis > 0) {
        c.setBrushColor(tk::clBlack);
        c.setFontColor(tk::clGray);
        c.TextOut(X0 - 12, yARNm(allele) + 3, tk::fr("…"));
    }
    const std::size_t fin = std::min<std::size_t>(l.arnm.size(), depuis + std::size_t(LettresMax));
    for (std::size_t i = depuis; i < fin; ++i) {
        const int k = int((i - depuis) / 3) + 1, j = int((i - depuis) % 3);
        // The codon of the reading this letter belongs to, if any.
        const std::size_t codon = l.lue() && i >= l.debut ? (i - l.debut) / 3 : genolys::NullePart;
        const bool complet = codon < l.codons.size();
        const bool traduit = complet && (l.codonStop == 0 || int(codon) < l.codonStop);
        const QRect cellule = caseNucleotide(allele, k, j);
        QColor fond = tk::clBlack, encre = traduit ? tk::clLime : tk::clGray;
        if (complet && l.codonDecale[codon] && allele == 2)
            fond = CouleurDecalage();
        if (l.nucleotideDifferent[i]) {
            fond = CouleurDifference();
            encre = tk::clBlack;
        }
        c.setBrushColor(fond);
        c.FillRect(cellule.left(), cellule.top(), cellule.right() + 1, cellule.bottom() + 1);
        const QString lettre(QChar::fromLatin1(l.arnm[i]));
        c.setFontColor(encre);
        c.TextOut(cellule.left() + (LargeurLettre - c.TextWidth(lettre) + 1) / 2, cellule.top() + 2, lettre);
    }
    // The stop codon framed in red, as the translation window frames it.
    const int colonneStop = l.lue() ? int((l.debut - depuis) / 3) + l.codonStop : 0;
    if (l.lue() && l.codonStop > 0 && colonneStop <= LettresMax / 3) {
        const QRect r = caseCodon(allele, colonneStop).adjusted(-2, -2, 2, 2);
        c.setBrushColor(CouleurStop());
        c.FillRect(r.left(), r.top(), r.right() + 1, r.top() + 2);
        c.FillRect(r.left(), r.bottom() - 1, r.right() + 1, r.bottom() + 1);
        c.FillRect(r.left(), r.top(), r.left() + 2, r.bottom() + 1);
        c.FillRect(r.right() - 1, r.top(), r.right() + 1, r.bottom() + 1);
    }
}

void TFormCompar::dessinerLigneProteine(int allele, const genolys::LectureAllele &l, std::size_t depuis)
{
    tk::Canvas &c = canvas();
    c.setFont(tk::arial(11, true));
    if (!l.lue()) {
        c.setBrushColor(tk::clBlack);
        c.setFontColor(tk::clGray);
        c.TextOut(X0, yProteine(allele) + 3, tk::fr("pas de codon AUG\u00a0: aucune protéine"));
        return;
    }
    const int decalage = int((l.debut - depuis) / 3);
    for (std::size_t k = 1; k <= l.codons.size() && decalage + int(k) <= LettresMax / 3; ++k) {
        if (l.codonStop > 0 && int(k) > l.codonStop)
            break; // the chain ends at its stop codon
        const QRect r = caseAcide(allele, decalage + int(k));
        const bool stop = int(k) == l.codonStop;
        QColor fond = tk::clNavy, encre = tk::clWhite;
        if (stop)
            fond = CouleurStop();
        else if (l.acideDifferent[k - 1]) {
            fond = CouleurDifference();
            encre = tk::clBlack;
        }
        c.setBrushColor(fond);
        c.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        const QString nom = Acide(l.acides[k - 1]);
        c.setFontColor(encre);
        c.TextOut(r.center().x() + 1 - c.TextWidth(nom) / 2, r.top() + 3, nom);
    }
}

// ---- The record

CompteRendu::Donnees TFormCompar::compteRendu()
{
    CompteRendu::Donnees d;
    d.lecon = windowTitle();
    d.nomCourt = tk::fr("Comparaison");
    d.moment = QDateTime::currentDateTime();
    // The attempts at the pair on screen: those that led to it, then those typed since.
    if (m_comparaison)
        d.refus = m_refusDeLaPaire;
    d.refus.insert(d.refus.end(), m_refusEnCours.begin(), m_refusEnCours.end());
    // Before a comparison, or after a refusal, nothing is on screen: the page says there is no
    // sequence rather than show an empty drawing.
    if (!m_comparaison)
        return d;
    const genolys::Comparaison &cmp = *m_comparaison;
    if (!m_paire.isEmpty())
        d.sequences.push_back({tk::fr("Exemple\u00a0:"), m_paire, false});
    const genolys::LectureAllele *lectures[2] = {&cmp.allele1, &cmp.allele2};
    for (int n = 0; n < 2; ++n)
        d.sequences.push_back({tk::fr("ARNm %1\u00a0:").arg(n + 1), tk::fromSingleByte(lectures[n]->arnm)});
    // Codons and amino acids take four characters each: the two alleles line up, one under the other.
    for (int n = 0; n < 2; ++n) {
        QStringList codons;
        for (const std::string &codon : lectures[n]->codons)
            codons << tk::fromSingleByte(codon);
        d.sequences.push_back({tk::fr("Codons %1\u00a0:").arg(n + 1),
                               lectures[n]->lue() ? codons.join(QLatin1Char(' '))
                                                  : tk::fr("pas de codon AUG\u00a0: rien n'est traduit"),
                               lectures[n]->lue()});
    }
    for (int n = 0; n < 2; ++n) {
        QStringList acides;
        for (const std::string &acide : lectures[n]->polypeptide())
            acides << tk::fromSingleByte(acide);
        d.sequences.push_back({tk::fr("Polypeptide %1\u00a0:").arg(n + 1),
                               acides.isEmpty() ? tk::fr("aucun") : acides.join(QLatin1Char('-')), !acides.isEmpty()});
    }
    d.bilan = {tk::fr("Différences et conséquence pour la protéine"), bilan(), false};
    d.scene = CompteRendu::sceneFine(*this, QRect(0, BandeHaut, Largeur, YBilan - BandeHaut), [this] { dessiner(); });
    return d;
}

bool TFormCompar::enregistrerCompteRendu(const QString &chemin)
{
    return CompteRendu::enregistrer(this, compteRendu(), chemin);
}
