// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/compterendu.h"

#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/text.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace CompteRendu {

namespace {

const QString Titre = QStringLiteral("Compte rendu");

// Lays the page out top to bottom in the device's pixels; a list stops, saying how many of its
// lines are left out, rather than run past the page.
class Mise {
public:
    Mise(QPainter &p, const QRectF &zone, qreal dpi) : m_p(p), m_zone(zone), m_dpi(dpi), m_y(zone.top()) {}

    qreal mm(qreal v) const { return v * m_dpi / 25.4; }
    qreal reste() const { return m_zone.bottom() - m_y; }
    qreal y() const { return m_y; }
    void avancer(qreal dy) { m_y += dy; }

    static QFont police(qreal points, bool gras = false, bool fixe = false)
    {
        QFont f(fixe ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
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
        const qreal w = largeur > 0 ? largeur : m_zone.width() - x;
        const QRectF cadre(m_zone.left() + x, m_y, w, m_zone.bottom() - m_y);
        const QRectF pris = m_p.boundingRect(cadre, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        m_p.drawText(cadre, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
        return pris.height();
    }

    void ligne(const QString &t, const QFont &f, qreal x = 0, const QColor &couleur = Qt::black)
    {
        m_y += texte(t, f, x, couleur);
    }

    void section(const QString &t)
    {
        m_y += mm(3);
        const QFont f = police(11, true);
        m_y += texte(t, f, 0, QColor(128, 0, 0));
        m_p.setPen(QPen(QColor(128, 0, 0), mm(0.3)));
        m_p.drawLine(QPointF(m_zone.left(), m_y + mm(0.5)), QPointF(m_zone.right(), m_y + mm(0.5)));
        m_y += mm(1.5);
    }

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
    QString s = QStringLiteral("%1\u00a0: «\u00a0%2\u00a0»").arg(r.etape, r.saisie);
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
        if (m.reste() - garde < (derniere ? 1 : 2) * h * 2) {
            m.ligne(QStringLiteral("… et %1\u00a0autre(s), non reproduite(s) faute de place.").arg(lignes.size() - i), f);
            return;
        }
        m.ligne(lignes[i].first, f, m.mm(2), lignes[i].second);
    }
}

} // namespace

namespace {
// The record's heading: the lesson, the date, a line for the pupil's name.
void entete(Mise &m, const Donnees &d)
{
    m.ligne(QStringLiteral("%1 — %2").arg(Titre, d.lecon), Mise::police(15, true));
    const QLocale fr(QLocale::French);
    m.ligne(QStringLiteral("Genolys, le %1 à %2")
                .arg(fr.toString(d.moment.date(), QStringLiteral("dddd d MMMM yyyy")),
                     fr.toString(d.moment.time(), QStringLiteral("HH'\u00a0h\u00a0'mm"))),
            Mise::police(10));
    m.avancer(m.mm(4));
    m.ligne(QStringLiteral("Nom\u00a0: ") + QString(30, QChar(0x2026)), Mise::police(12));
}

// The accepted sequences in one column, right of the widest title, then the summary if any.
void sequences(Mise &m, const Donnees &d, QPaintDevice &device)
{
    m.section(QStringLiteral("Séquences"));
    if (d.sequences.empty())
        m.ligne(QStringLiteral("Aucune séquence n'a encore été acceptée."), Mise::police(10));
    const QFont titreF = Mise::police(10, true), fixe = Mise::police(10, false, true);
    qreal colonne = 0;
    for (const Ligne &l : d.sequences)
        colonne = std::max(colonne, QFontMetricsF(titreF, &device).horizontalAdvance(l.titre));
    colonne += m.mm(5);
    for (const Ligne &l : d.sequences) {
        const qreal h = m.texte(l.titre, titreF, m.mm(2));
        const qreal h2 = m.texte(l.texte, l.sequence ? fixe : Mise::police(10), colonne);
        m.avancer(std::max(h, h2) + m.mm(0.8));
    }

    if (!d.bilan.texte.isEmpty()) {
        m.section(d.bilan.titre);
        m.ligne(d.bilan.texte, Mise::police(10), m.mm(2));
    }
}

// The refused entries, then the quiz's answers, leaving `garde` free at the bottom for the scene.
void essaisEtReponses(Mise &m, const Donnees &d, qreal garde)
{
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
}

// The scene as it stood on screen, at most `hauteur` high, centred, with its narration beneath.
void scene(QPainter &p, Mise &m, const Donnees &d, qreal hauteur)
{
    m.section(QStringLiteral("La scène à l'écran"));
    const qreal h = std::min(hauteur, m.reste() - m.mm(12));
    const qreal w = h * d.scene.width() / std::max(1, d.scene.height());
    const QRectF cadre(m.zone().left() + (m.zone().width() - w) / 2, m.y(), w, h);
    p.drawImage(cadre, d.scene);
    m.avancer(h + m.mm(1.5));
    if (!d.recit.isEmpty())
        m.ligne(QString(d.recit).replace(QLatin1Char('\n'), QLatin1Char(' ')), Mise::police(9, false), 0,
                QColor(90, 90, 0));
}
} // namespace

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

    entete(m, d);
    sequences(m, d, device);
    // The scene keeps its place at the bottom of what the lists leave.
    const qreal largeurScene = m.zone().width();
    const qreal hauteurScene = d.scene.isNull()
                                   ? 0
                                   : largeurScene * d.scene.height() / std::max(1, d.scene.width());
    essaisEtReponses(m, d, hauteurScene + m.mm(20));
    if (!d.scene.isNull())
        scene(p, m, d, hauteurScene);
    p.end();
    return true;
}

namespace {

// A character no file name should hold: NUL cuts the name where the system reads it, the others
// (line breaks, tabs, escapes) come from a paste and cannot be seen in the dialog.
bool controle(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool nomAvecControle(const QString &nom)
{
    return std::any_of(nom.begin(), nom.end(), controle);
}

QString avecSuffixe(const QString &chemin)
{
    return chemin.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? chemin : chemin + QLatin1String(".pdf");
}

// A message box of the record's commands, window-modal over `parent`, deleted once closed.
QMessageBox *boite(QWidget *parent, QMessageBox::Icon icone, const QString &titre, const QString &texte)
{
    auto *b = new QMessageBox(icone, titre, texte, QMessageBox::NoButton, parent);
    b->setAttribute(Qt::WA_DeleteOnClose);
    b->setTextFormat(Qt::PlainText);
    b->setWindowModality(Qt::WindowModal);
    return b;
}

// Qt's file dialog, which checks the name the pupil confirms before it is taken: the ".pdf" Genolys
// adds is part of the name asked about when a file would be replaced (Qt would ask about the name
// as typed, and "tp lucas" does not exist where "tp lucas.pdf" does), and a control character is
// refused rather than passed on.
class DialogueEnregistrement : public QFileDialog {
public:
    DialogueEnregistrement(QWidget *parent, std::function<void(const QString &)> choisi)
        : QFileDialog(parent), m_choisi(std::move(choisi))
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite); // asked here, of the name with its ".pdf"
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }

    void accept() override
    {
        // The name as typed, before Qt's file checks see it: they stop at a NUL.
        const auto *nom = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nom && nomAvecControle(nom->text())) {
            refuserLeNom();
            return;
        }
        const QStringList choix = selectedFiles();
        if (choix.isEmpty() || QFileInfo(choix.first()).isDir()) {
            QFileDialog::accept(); // Qt's own: nothing typed, or a folder to open
            return;
        }
        const QString chemin = avecSuffixe(choix.first());
        if (nomAvecControle(QFileInfo(chemin).fileName())) {
            refuserLeNom();
            return;
        }
        if (!QFileInfo::exists(chemin)) {
            choisir(chemin);
            return;
        }
        QMessageBox *question = boite(
            this, QMessageBox::Warning, windowTitle(),
            tk::fr("Le fichier «\u00a0%1\u00a0» existe déjà dans ce dossier.\n\nLe remplacer\u00a0? Ce qu'il "
                   "contient sera perdu.")
                .arg(QFileInfo(chemin).fileName()));
        QPushButton *remplacer = question->addButton(tk::fr("Remplacer"), QMessageBox::AcceptRole);
        question->setDefaultButton(question->addButton(tk::fr("Ne pas remplacer"), QMessageBox::RejectRole));
        QObject::connect(remplacer, &QPushButton::clicked, this, [this, chemin] { choisir(chemin); });
        question->open();
    }

private:
    void refuserLeNom()
    {
        boite(this, QMessageBox::Warning, windowTitle(),
              tk::fr("Ce nom de fichier contient un caractère invisible (un caractère de contrôle, venu sans "
                     "doute d'un copier-coller)\u00a0: il n'est pas accepté.\n\nEffacez le nom et tapez-le à "
                     "nouveau."))
            ->open();
    }

    void choisir(const QString &chemin)
    {
        QDialog::accept(); // the dialog's checks are done above
        if (m_choisi)
            m_choisi(chemin);
    }

    std::function<void(const QString &)> m_choisi;
};

} // namespace

QString empreinte(const Donnees &d)
{
    const QChar sep(0x1f);
    QStringList e{d.questionnaire ? QStringLiteral("q") : QString(), d.bilan.titre, d.bilan.texte};
    for (const Ligne &l : d.sequences)
        e << l.titre << l.texte;
    for (const Refus &r : d.refus)
        e << r.etape << r.saisie << QString::number(qulonglong(r.position)) << r.message;
    for (const Reponse &r : d.reponses)
        e << QString::number(r.numero) << r.codon << r.donnee << QString::number(int(r.juste) + 2 * int(r.abandon));
    return e.join(sep);
}

bool ecrirePdf(const Donnees &d, const QString &chemin, QString *erreur)
{
    if (nomAvecControle(QFileInfo(chemin).fileName()) || chemin.contains(QChar(0))) {
        if (erreur)
            *erreur = tk::fr("le nom du fichier contient un caractère de contrôle invisible\u00a0; choisissez un "
                             "autre nom.");
        return false;
    }
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        if (erreur)
            *erreur = QStringLiteral("impossible d'écrire dans ce dossier (protégé en écriture ou introuvable).\n"
                                     "Détail\u00a0: %1")
                          .arg(fichier.errorString());
        return false;
    }
    {
        QPdfWriter pdf(&fichier);
        pdf.setTitle(QStringLiteral("%1 — %2").arg(Titre, d.lecon));
        pdf.setCreator(QStringLiteral("Genolys"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        if (!dessiner(pdf, d, erreur)) {
            fichier.cancelWriting();
            return false;
        }
    }
    if (!fichier.commit()) {
        if (erreur)
            *erreur = QStringLiteral("l'écriture du fichier a échoué (disque plein\u00a0?).\nDétail\u00a0: %1")
                          .arg(fichier.errorString());
        return false;
    }
    return true;
}

bool enregistrer(QWidget *parent, const Donnees &d, const QString &chemin)
{
    QString erreur;
    if (ecrirePdf(d, chemin, &erreur))
        return true;
    boite(parent, QMessageBox::Warning, Titre,
          QStringLiteral("Le compte rendu n'a pas été enregistré dans «\u00a0%1\u00a0»\u00a0: %2")
              .arg(QDir::toNativeSeparators(chemin), erreur))
        ->open();
    return false;
}

QString nomDeFichier(const QString &nomCourt, const QDateTime &moment)
{
    return QStringLiteral("%1 %2.pdf").arg(nomCourt, moment.toString(QStringLiteral("yyyy-MM-dd HH'h'mm")));
}

QString dossierPropose()
{
    // Without HOME, Qt takes the root folder for the home folder: no pupil may write there.
    const QString maison = qEnvironmentVariable("HOME");
    if (maison.isEmpty() || QDir(maison).isRoot() || !QFileInfo(maison).isDir())
        return QDir::currentPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QFileDialog *demanderChemin(QWidget *parent, const QString &nomCourt,
                            const std::function<void(const QString &)> &choisi)
{
    auto *dialogue = new DialogueEnregistrement(parent, choisi);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowTitle(QStringLiteral("Enregistrer le compte rendu"));
    dialogue->setNameFilter(QStringLiteral("Documents PDF (*.pdf)"));
    dialogue->setDirectory(dossierPropose());
    dialogue->selectFile(nomDeFichier(nomCourt, QDateTime::currentDateTime()));
    dialogue->setWindowModality(Qt::WindowModal);
    dialogue->open();
    return dialogue;
}

QString ligneEnregistre(const QString &chemin)
{
    const QString maison = qEnvironmentVariable("HOME");
    QString ou = QFileInfo(chemin).absoluteFilePath();
    if (!maison.isEmpty() && !QDir(maison).isRoot() && ou.startsWith(QDir(maison).absolutePath() + QLatin1Char('/')))
        ou = QDir(maison).relativeFilePath(ou);
    return tk::fr("Compte rendu enregistré\u00a0: %1").arg(QDir::toNativeSeparators(ou));
}

QString ligneTenantDans(const QString &ligne, const QWidget *barre)
{
    return QFontMetrics(barre->font()).elidedText(ligne, Qt::ElideMiddle, barre->width() - 8);
}

void enregistrerSous(QWidget *parent, const QString &nomCourt, const std::function<Donnees()> &donnees,
                     const Fait &fait)
{
    QPointer<QWidget> fenetre(parent);
    demanderChemin(parent, nomCourt, [fenetre, donnees, fait](const QString &chemin) {
        if (!fenetre)
            return;
        const Donnees d = donnees();
        if (enregistrer(fenetre, d, chemin) && fait)
            fait(d, ligneEnregistre(chemin));
    });
}

bool imprimanteInstallee()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrintDialog *dialogueImpression(QPrinter *printer, QWidget *parent)
{
    auto *dialogue = new QPrintDialog(printer, parent);
    dialogue->setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
    dialogue->setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialogue;
}

void imprimer(QWidget *parent, const QString &nomCourt, const std::function<Donnees()> &donnees, const Fait &fait)
{
    if (!imprimanteInstallee()) {
        // Qt would offer only to print into a PDF file, named by itself and placed in the home
        // folder: a pupil would believe the page printed.
        QMessageBox *b =
            boite(parent, QMessageBox::Information, QStringLiteral("Imprimer le compte rendu"),
                  tk::fr("Aucune imprimante n'est installée sur cet ordinateur\u00a0: le compte rendu ne peut pas "
                         "être imprimé ici.\n\nVous pouvez l'enregistrer en PDF, puis l'imprimer depuis un autre "
                         "ordinateur ou le montrer à l'écran."));
        QPushButton *pdf = b->addButton(tk::fr("Enregistrer en PDF…"), QMessageBox::AcceptRole);
        b->setDefaultButton(pdf);
        b->addButton(tk::fr("Annuler"), QMessageBox::RejectRole);
        QPointer<QWidget> fenetre(parent);
        QObject::connect(pdf, &QPushButton::clicked, b, [fenetre, nomCourt, donnees, fait] {
            // Once the box is gone, so that the file dialog is the one over the window.
            QTimer::singleShot(0, fenetre, [fenetre, nomCourt, donnees, fait] {
                if (fenetre)
                    enregistrerSous(fenetre, nomCourt, donnees, fait);
            });
        });
        b->open();
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                       QPageLayout::Millimeter));
    printer->setDocName(QFileInfo(nomDeFichier(nomCourt, QDateTime::currentDateTime())).completeBaseName());
    QPrintDialog *dialogue = dialogueImpression(printer.get(), parent);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowModality(Qt::WindowModal);
    QPointer<QWidget> fenetre(parent);
    QObject::connect(dialogue, &QDialog::accepted, dialogue, [printer, fenetre, donnees, fait] {
        const Donnees d = donnees();
        QString erreur;
        if (!dessiner(*printer, d, &erreur) || printer->printerState() == QPrinter::Error) {
            if (erreur.isEmpty())
                erreur = QStringLiteral("l'imprimante a signalé une erreur.");
            boite(fenetre, QMessageBox::Warning, Titre,
                  QStringLiteral("Le compte rendu n'a pas été imprimé\u00a0: %1\n"
                                 "Vérifiez que l'imprimante est allumée et reliée, puis recommencez.")
                      .arg(erreur))
                ->open();
            return;
        }
        if (fait && fenetre) {
            const QString ligne = printer->outputFormat() == QPrinter::PdfFormat
                                      ? ligneEnregistre(printer->outputFileName())
                                      : tk::fr("Compte rendu envoyé à l'imprimante «\u00a0%1\u00a0».")
                                            .arg(printer->printerName());
            fait(d, ligne);
        }
    });
    dialogue->open();
}

Commandes ajouterCommandes(QMenu *fichier, QWidget *fenetre, const QString &nomCourt,
                           const std::function<Donnees()> &donnees, const Fait &fait)
{
    Commandes c{fichier->addAction(QStringLiteral("En&registrer le compte rendu (PDF)…")),
                fichier->addAction(QStringLiteral("&Imprimer le compte rendu…"))};
    tk::setShortcut(c.enregistrer, QKeySequence(Qt::CTRL | Qt::Key_S));
    tk::setShortcut(c.imprimer, QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(c.enregistrer, &QAction::triggered, fenetre,
                     [fenetre, nomCourt, donnees, fait] { enregistrerSous(fenetre, nomCourt, donnees, fait); });
    QObject::connect(c.imprimer, &QAction::triggered, fenetre,
                     [fenetre, nomCourt, donnees, fait] { imprimer(fenetre, nomCourt, donnees, fait); });
    return c;
}

QMessageBox *demanderAvantDEffacer(QWidget *fenetre, const QString &perdu, const std::function<void()> &effacer)
{
    QMessageBox *b = boite(
        fenetre, QMessageBox::Warning, tk::fr("Nouvelle séquence"),
        tk::fr("Le travail de cette leçon n'est dans aucun compte rendu enregistré ou imprimé. Une nouvelle "
               "séquence efface %1, et le compte rendu repart de zéro.\n\nPour le garder, choisissez «\u00a0Ne "
               "pas effacer\u00a0» puis Fichier › Enregistrer le compte rendu (Ctrl+S).\n\nEffacer et commencer "
               "une nouvelle séquence\u00a0?")
            .arg(perdu));
    QPushButton *oui = b->addButton(tk::fr("Effacer"), QMessageBox::AcceptRole);
    b->setDefaultButton(b->addButton(tk::fr("Ne pas effacer"), QMessageBox::RejectRole));
    QPointer<QWidget> f(fenetre);
    QObject::connect(oui, &QPushButton::clicked, b, [f, effacer] {
        if (f)
            effacer();
    });
    b->open();
    return b;
}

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
    c.setTarget(&fine);
    dessiner();
    c.setTarget(ecran);
    QImage partie = fine.copy(QRect(bande.topLeft() * facteur, bande.size() * facteur));
    partie.setDevicePixelRatio(facteur);
    return partie;
}

} // namespace CompteRendu
