// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/compterendu.h"

#include "toolkit/form.h"
#include "toolkit/menu.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

namespace CompteRendu {

namespace {

// Lays out a report of a pupil's work on a single page, for a PDF file or a printer.
// ajouterCommandes adds both commands to a window's menu; each first asks for a path or a printer,
// and only then calls `donnees` to gather the content. Both paths meet in dessiner, which takes
// any paged device and places each part through Mise, whose vertical cursor carries the position
// from one section to the next. A failure comes back as false with a French reason in `erreur`,
// which enregistrer or imprimer shows. sceneFine works apart from the page: it redraws a window's
// canvas at a higher resolution and cuts a strip from it.
const QString Titre = QStringLiteral("Compte rendu");

// Lays the page out top to bottom in the device's pixels; a list stops, saying how many of its
// lines are left out, rather than run past the page.
class Mise {
public:
    // The painter is kept by reference: it must outlive this object and already be active, since
    // hauteur measures fonts on its device.
    Mise(QPainter &p, const QRectF &zone, qreal dpi) : m_p(p), m_zone(zone), m_dpi(dpi), m_y(zone.top()) {}

    // Millimetres to device pixels, 25.4 mm to the inch: at 300 dpi, mm(3) is about 35.4 pixels.
    qreal mm(qreal v) const { return v * m_dpi / 25.4; }
    qreal reste() const { return m_zone.bottom() - m_y; }
    qreal y() const { return m_y; }
    void avancer(qreal dy) { m_y += dy; }

    static QFont police(qreal points, bool gras = false, bool fixe = false)
    {
        QFont f(fixe ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
        // Where DejaVu Sans Mono is not installed, the hint steers Qt to another fixed-width font,
        // so that the letters of sequences keep equal widths.
        if (fixe)
            f.setStyleHint(QFont::Monospace);
        f.setPointSizeF(points);
        f.setBold(gras);
        return f;
    }

    // A paragraph, wrapped to `largeur` from `x`; returns its height.
    qreal texte(const QString &t, const QFont &f, qreal x = 0, const QColor &couleur = Qt::black, qreal largeur = -1)
    {
        m_p.setFont(f);
        m_p.setPen(couleur);
        // A `largeur` of zero or less means all the width from `x` to the right edge.
        const qreal w = largeur > 0 ? largeur : m_zone.width() - x;
        const QRectF cadre(m_zone.left() + x, m_y, w, m_zone.bottom() - m_y);
        const QRectF pris = m_p.boundingRect(cadre, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        m_p.drawText(cadre, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        return pris.height();
    }

    // Same drawing as texte, but the cursor then moves below the paragraph, ready for the next
    // one.
    void ligne(const QString &t, const QFont &f, qreal x = 0, const QColor &couleur = Qt::black)
    {
        m_y += texte(t, f, x, couleur);
    }

    void section(const QString &t)
    {
        m_y += mm(3);
        const QFont f = police(11, true);
        m_y += texte(t, f, 0, QColor(128, 0, 0));
        // The pen's width is given in millimetres too, so the rule is equally thick at any device
        // resolution.
        m_p.setPen(QPen(QColor(128, 0, 0), mm(0.3)));
        m_p.drawLine(QPointF(m_zone.left(), m_y + mm(0.5)), QPointF(m_zone.right(), m_y + mm(0.5)));
        m_y += mm(1.5);
    }

    // Measured on the painter's own device: metrics taken for the screen would be far too small at
    // a printer's resolution.
    qreal hauteur(const QFont &f) const { return QFontMetricsF(f, m_p.device()).lineSpacing(); }
    const QRectF &zone() const { return m_zone; }

private:
    QPainter &m_p;
    QRectF m_zone;
    qreal m_dpi;
    qreal m_y;
};

// French typography on the page: a no-break space (U+00A0) before a colon, inside guillemets,
// after "n°" and between a number and what it counts, so that a line never breaks there.
QString decrireRefus(const Refus &r)
{
    // Both values go in with one arg call, so a "%1" or "%2" typed in the entry is not taken for a
    // place to fill.
    QString s = QStringLiteral("%1\u00a0: «\u00a0%2\u00a0»").arg(r.etape, r.saisie);
    // `position` counts from 0 and the page from 1: position 2 in "AUGC" prints n° 3, « G ». A
    // position at or past the end of the entry means there is no wrong letter to point at, and
    // this part is left out.
    if (r.position < std::size_t(r.saisie.size()))
        s += QStringLiteral(" — première lettre fausse\u00a0: n°\u00a0%1, «\u00a0%2\u00a0»")
                 .arg(r.position + 1)
                 .arg(r.saisie[qsizetype(r.position)]);
    s += QStringLiteral(" — «\u00a0%1\u00a0»").arg(r.message);
    return s;
}

QString decrireReponse(const Reponse &r)
{
    const QString donnee =
        r.donnee.isEmpty() ? QStringLiteral("(rien)") : QStringLiteral("«\u00a0%1\u00a0»").arg(r.donnee);
    // Tested before the verdict: an abandoned question shows neither an answer nor "juste" or
    // "faux".
    if (r.abandon)
        return QStringLiteral("Codon\u00a0%1 (%2)\u00a0: question abandonnée").arg(r.numero).arg(r.codon);
    return QStringLiteral("Codon\u00a0%1 (%2)\u00a0: %3 — %4")
        .arg(r.numero)
        .arg(r.codon, donnee, r.juste ? QStringLiteral("juste") : QStringLiteral("faux"));
}

// A list of lines, each in its colour, as many as the space left allows while keeping `garde` free below.
void liste(Mise &m, const std::vector<std::pair<QString, QColor>> &lignes, const QFont &f, qreal garde)
{
    const qreal h = m.hauteur(f);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const bool derniere = i + 1 == lignes.size();
        // Each entry is reckoned at two rows, as it may wrap. Any but the last also needs two rows
        // kept for the notice that would replace what follows. With h = 50 and ten entries, the
        // fourth needs 200 pixels above `garde`; if 180 are left, the notice says 7 others are
        // left out.
        if (m.reste() - garde < (derniere ? 1 : 2) * h * 2) {
            m.ligne(QStringLiteral("… et %1\u00a0autre(s), non reproduite(s) faute de place.").arg(lignes.size() - i), f);
            return;
        }
        m.ligne(lignes[i].first, f, m.mm(2), lignes[i].second);
    }
}

} // namespace

// Draws everything on the device's current page and never starts another, hence the lists that cut
// themselves short. Resolution and size are read from the device, so the caller must set its
// layout beforehand.
bool dessiner(QPagedPaintDevice &device, const Donnees &d, QString *erreur)
{
    QPainter p;
    if (!p.begin(&device)) {
        if (erreur)
            *erreur = QStringLiteral("le document n'a pas pu être commencé.");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpi = device.logicalDpiX();
    // The painter's origin is the printable area's corner, and the device is as large as that area.
    Mise m(p, QRectF(0, 0, device.width(), device.height()), dpi);

    m.ligne(QStringLiteral("%1 — %2").arg(Titre, d.lecon), Mise::police(15, true));
    const QLocale fr(QLocale::French);
    m.ligne(QStringLiteral("Genolys, le %1 à %2")
                .arg(fr.toString(d.moment.date(), QStringLiteral("dddd d MMMM yyyy")),
                     fr.toString(d.moment.time(), QStringLiteral("HH'\u00a0h\u00a0'mm"))),
            Mise::police(10));
    m.avancer(m.mm(4));
    m.ligne(QStringLiteral("Nom\u00a0: ") + QString(30, QChar(0x2026)), Mise::police(12));

    m.section(QStringLiteral("Séquences"));
    if (d.sequences.empty())
        m.ligne(QStringLiteral("Aucune séquence n'a encore été acceptée."), Mise::police(10));
    const QFont titreF = Mise::police(10, true), fixe = Mise::police(10, false, true);
    // The sequences in one column, right of the widest title.
    qreal colonne = 0;
    // Titles are measured from 0 but drawn 2 mm in, and 5 mm are added to the widest: a 40 mm
    // title ends at 42 mm and the column starts at 45, leaving a 3 mm gap.
    for (const Ligne &l : d.sequences)
        colonne = std::max(colonne, QFontMetricsF(titreF, &device).horizontalAdvance(l.titre));
    colonne += m.mm(5);
    for (const Ligne &l : d.sequences) {
        const qreal h = m.texte(l.titre, titreF, m.mm(2));
        const qreal h2 = m.texte(l.texte, l.sequence ? fixe : Mise::police(10), colonne);
        // Title and text started at the same height; the taller sets the row, so a sequence
        // wrapped over several lines pushes the next row down.
        m.avancer(std::max(h, h2) + m.mm(0.8));
    }

    if (!d.bilan.texte.isEmpty()) {
        m.section(d.bilan.titre);
        m.ligne(d.bilan.texte, Mise::police(10), m.mm(2));
    }

    // The scene keeps its place at the bottom of what the lists leave.
    const qreal largeurScene = m.zone().width();
    // The scene's height if it filled the page's width: on 180 mm, an image twice as wide as it is
    // high takes 90 mm. The max guards the division against a zero width.
    const qreal hauteurScene = d.scene.isNull()
                                   ? 0
                                   : largeurScene * d.scene.height() / std::max(1, d.scene.width());
    // The 20 mm on top of the scene are for its heading and caption. Both lists must stop above
    // this reserve, or the scene would shrink.
    const qreal garde = hauteurScene + m.mm(20);

    m.section(QStringLiteral("Essais refusés"));
    const QColor rouge(160, 0, 0);
    std::vector<std::pair<QString, QColor>> refus;
    for (const Refus &r : d.refus)
        refus.emplace_back(decrireRefus(r), rouge);
    if (refus.empty())
        m.ligne(QStringLiteral("Aucun essai refusé."), Mise::police(10));
    liste(m, refus, Mise::police(9), garde);

    if (d.questionnaire) {
        m.section(QStringLiteral("Réponses au questionnaire (mode exercice)"));
        std::vector<std::pair<QString, QColor>> reponses;
        for (const Reponse &r : d.reponses)
            reponses.emplace_back(decrireReponse(r), r.juste ? QColor(Qt::black) : rouge);
        if (reponses.empty())
            m.ligne(QStringLiteral("Aucune réponse donnée."), Mise::police(10));
        liste(m, reponses, Mise::police(9), garde);
    }

    if (!d.scene.isNull()) {
        m.section(QStringLiteral("La scène à l'écran"));
        // The scene gives way if less height is left than planned, keeping 12 mm for the caption.
        // The width is then worked out again from the height to keep the proportions, and the
        // image is centred.
        const qreal h = std::min(hauteurScene, m.reste() - m.mm(12));
        const qreal w = h * d.scene.width() / std::max(1, d.scene.height());
        const QRectF cadre(m.zone().left() + (m.zone().width() - w) / 2, m.y(), w, h);
        p.drawImage(cadre, d.scene);
        m.avancer(h + m.mm(1.5));
        if (!d.recit.isEmpty())
            m.ligne(QString(d.recit).replace(QLatin1Char('\n'), QLatin1Char(' ')), Mise::police(9, false), 0,
                    QColor(90, 90, 0));
    }
    p.end();
    return true;
}

// QSaveFile writes to a temporary file and puts it in place only at commit, so a failure leaves an
// earlier report of the same name untouched.
bool ecrirePdf(const Donnees &d, const QString &chemin, QString *erreur)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        if (erreur)
            *erreur = QStringLiteral("impossible d'écrire dans ce dossier (protégé en écriture ou introuvable).\n"
                                     "Détail : %1")
                          .arg(fichier.errorString());
        return false;
    }
    {
        // The writer lives in its own block so that it is finished with the file before commit
        // closes it.
        QPdfWriter pdf(&fichier);
        pdf.setTitle(QStringLiteral("%1 — %2").arg(Titre, d.lecon));
        pdf.setCreator(QStringLiteral("Genolys"));
        // Resolution and margins come before dessiner, which reads them: A4 less 15 mm on each
        // side gives 180 by 267 mm, about 2126 by 3153 pixels at 300 dpi.
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        if (!dessiner(pdf, d, erreur)) {
            fichier.cancelWriting();
            return false;
        }
    }
    // An error in an earlier write, such as a full disk, also shows up here, as QSaveFile then
    // refuses to commit.
    if (!fichier.commit()) {
        if (erreur)
            *erreur = QStringLiteral("l'écriture du fichier a échoué (disque plein ?).\nDétail : %1")
                          .arg(fichier.errorString());
        return false;
    }
    return true;
}

// The reasons set by ecrirePdf and dessiner begin in lower case because they complete this
// message's sentence after the colon.
bool enregistrer(QWidget *parent, const Donnees &d, const QString &chemin)
{
    QString erreur;
    if (ecrirePdf(d, chemin, &erreur))
        return true;
    QMessageBox::warning(parent, Titre,
                         QStringLiteral("Le compte rendu n'a pas été enregistré dans « %1 » : %2")
                             .arg(QDir::toNativeSeparators(chemin), erreur));
    return false;
}

// The time is written with an "h", as in 09h05, since some file systems refuse a colon in a name.
QString nomDeFichier(const QString &nomCourt, const QDateTime &moment)
{
    return QStringLiteral("%1 %2.pdf").arg(nomCourt, moment.toString(QStringLiteral("yyyy-MM-dd HH'h'mm")));
}

// Returns an empty path when the pupil cancels. Otherwise the path ends in .pdf, in either case of
// letters: "essai" becomes "essai.pdf", and "essai.PDF" stays as it is.
QString demanderChemin(QWidget *parent, const QString &nomCourt)
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(dossier).isDir())
        dossier = QDir::homePath();
    const QString depart = QDir(dossier).filePath(nomDeFichier(nomCourt, QDateTime::currentDateTime()));
    QString chemin = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer le compte rendu"), depart,
                                                  QStringLiteral("Documents PDF (*.pdf)"), nullptr,
                                                  QFileDialog::DontUseNativeDialog);
    if (!chemin.isEmpty() && !chemin.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        chemin += QLatin1String(".pdf");
    return chemin;
}

void imprimer(QWidget *parent, const QString &nomCourt, const std::function<Donnees()> &donnees)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    printer.setDocName(QFileInfo(nomDeFichier(nomCourt, QDateTime::currentDateTime())).completeBaseName());
    QPrintDialog dialogue(&printer, parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
    // The report is drawn on one page, so there is no page range to choose.
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    QString erreur;
    // `donnees` is called only once the dialog is accepted. The printer's state is checked after
    // drawing because dessiner can succeed while the printer reports an error; `erreur` is then
    // still empty and gets a general reason below.
    if (!dessiner(printer, donnees(), &erreur) || printer.printerState() == QPrinter::Error) {
        if (erreur.isEmpty())
            erreur = QStringLiteral("l'imprimante a signalé une erreur.");
        QMessageBox::warning(parent, Titre,
                             QStringLiteral("Le compte rendu n'a pas été imprimé : %1\n"
                                            "Vérifiez que l'imprimante est allumée et reliée, puis recommencez.")
                                 .arg(erreur));
    }
}

Commandes ajouterCommandes(QMenu *fichier, QWidget *fenetre, const QString &nomCourt,
                           const std::function<Donnees()> &donnees)
{
    Commandes c{fichier->addAction(QStringLiteral("En&registrer le compte rendu (PDF)…")),
                fichier->addAction(QStringLiteral("&Imprimer le compte rendu…"))};
    tk::setShortcut(c.enregistrer, QKeySequence(Qt::CTRL | Qt::Key_S));
    tk::setShortcut(c.imprimer, QKeySequence(Qt::CTRL | Qt::Key_P));
    // The window is the connection's context, so the connection ends with it. `donnees` is copied
    // into the lambda and called at each use: whatever it refers to must last as long as the
    // window.
    QObject::connect(c.enregistrer, &QAction::triggered, fenetre, [fenetre, nomCourt, donnees] {
        const QString chemin = demanderChemin(fenetre, nomCourt);
        if (!chemin.isEmpty())
            enregistrer(fenetre, donnees(), chemin);
    });
    QObject::connect(c.imprimer, &QAction::triggered, fenetre,
                     [fenetre, nomCourt, donnees] { imprimer(fenetre, nomCourt, donnees); });
    return c;
}

// `bande` is in logical pixels, `facteur` multiplies them: with a factor of 3, a 640 by 200 strip
// at (0, 100) is cut as 1920 by 600 pixels from (0, 300). Without a screen image or with an empty
// strip, the result is a null image. The `dessiner` called here is the parameter, which must draw
// on the form's canvas, not the page function above.
QImage sceneFine(tk::Form &form, const QRect &bande, const std::function<void()> &dessiner, int facteur)
{
    tk::Canvas &c = form.canvas();
    QImage *ecran = c.target();
    if (!ecran || ecran->isNull() || bande.isEmpty())
        return {};
    const QSize taille = ecran->deviceIndependentSize().toSize();
    QImage fine(taille * facteur, QImage::Format_RGB32);
    fine.setDevicePixelRatio(facteur);
    {
        // What the drawing does not cover stays as on screen.
        QPainter p(&fine);
        p.drawImage(QRect(QPoint(0, 0), taille), *ecran);
    }
    // The canvas points at a local image only during this call; the screen's target must be put
    // back before returning, or later drawing would go to a destroyed image.
    c.setTarget(&fine);
    dessiner();
    c.setTarget(ecran);
    QImage partie = fine.copy(QRect(bande.topLeft() * facteur, bande.size() * facteur));
    partie.setDevicePixelRatio(facteur);
    return partie;
}

} // namespace CompteRendu
