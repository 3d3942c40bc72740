// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/application.h"

#include "pictures/built_pictures.h"
#include "pairing/ucompl.h"
#include "shell/accessibilite.h"
#include "shell/Noir.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"
#include "translation/ucompar.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTimer>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {
template <class Form> void create(std::unique_ptr<Form> &owner, Form *&global)
{
    owner = std::make_unique<Form>();
    global = owner.get();
}

// Once the main menu has first been painted, the molecular pictures are decoded while the pupil
// reads it, so that no window's first showing waits for them.
class DecodeAheadAfterMenu : public QObject {
public:
    explicit DecodeAheadAfterMenu(QWidget *menu) : QObject(menu), m_menu(menu) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_menu) {
            qApp->removeEventFilter(this);
            // After the whole paint pass, not inside it.
            QTimer::singleShot(0, m_menu, [menu = m_menu] { genolys::pictures::decodeAhead(menu->devicePixelRatioF()); });
        }
        return false;
    }

private:
    QWidget *m_menu;
};

template <class Form> void release(std::unique_ptr<Form> &owner, Form *&global)
{
    owner.reset();
    global = nullptr;
}
} // namespace

Fenetres::Fenetres(QSize screen)
{
    m_noir = std::make_unique<TFormNoir>(screen);
    FormNoir = m_noir.get();
    new DecodeAheadAfterMenu(FormNoir);
    create(m_trad, FormTrad);
    create(m_trans, FormTrans);
    create(m_question, FormQuestion);
    create(m_struct, FormStruct);
    create(m_compl, FormCompl);
    create(m_message, FormMessage);
    create(m_espace, FormEspace);
    create(m_code, FormCode);
    NommerLesFenetres();
}

Fenetres::~Fenetres()
{
    // Released in the reverse order of creation; no window outlives its global reference.
    release(m_code, FormCode);
    release(m_espace, FormEspace);
    release(m_message, FormMessage);
    release(m_compl, FormCompl);
    release(m_struct, FormStruct);
    release(m_question, FormQuestion);
    release(m_trans, FormTrans);
    release(m_trad, FormTrad);
    release(m_noir, FormNoir);
}

namespace {
// A window manager's title bar and borders, in logical pixels at the factor 1: the frame is drawn
// by the window manager, so it is counted generously.
constexpr QSize Cadre(8, 28);
} // namespace

QSize TailleConception()
{
    QSize taille = FormNoir ? FormNoir->Panel1->size() : QSize();
    const std::initializer_list<QWidget *> fenetres = {FormTrad, FormTrans,   FormQuestion, FormStruct,
                                                       FormCompl, FormMessage, FormEspace,   FormCode};
    for (QWidget *f : fenetres)
        if (f)
            taille = taille.expandedTo(f->size() + Cadre);
    return taille;
}

namespace {
namespace ag = genolys::agrandissement;

std::string utf8(const QString &texte)
{
    return texte.toStdString();
}

// Whole, a leading byte-order mark included (which QString::fromUtf8 would drop).
QString texte(const std::string &utf8)
{
    QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decodeur.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}
} // namespace

ag::Reprise ReleverReprise()
{
    ag::Reprise r;
    if (FormTrad) {
        const TFormTrad::Reprise t = FormTrad->reprise();
        r.verrouille = t.verrouille;
        r.exercice = t.exercice;
        r.boutonsEnfonces = t.boutonsEnfonces;
        r.saisieTraduction = utf8(t.saisie);
        for (const CompteRendu::Refus &refus : t.refus)
            r.refusTraduction.push_back({utf8(refus.etape), utf8(refus.saisie), refus.position, utf8(refus.message)});
        for (const CompteRendu::Reponse &reponse : t.reponses)
            r.reponsesTraduction.push_back(
                {reponse.numero, utf8(reponse.codon), utf8(reponse.donnee), reponse.juste, reponse.abandon});
    }
    if (FormTrans)
        r.saisieTranscription = utf8(FormTrans->reprise().saisie);
    r.mesure = ag::LaMesure();
    return r;
}

void AppliquerReprise(const ag::Reprise &r)
{
    if (FormTrad) {
        TFormTrad::Reprise t;
        t.verrouille = r.verrouille;
        t.exercice = r.exercice;
        t.boutonsEnfonces = r.boutonsEnfonces;
        t.saisie = texte(r.saisieTraduction);
        for (const ag::RefusGarde &refus : r.refusTraduction)
            t.refus.push_back({texte(refus.etape), texte(refus.saisie), refus.position, texte(refus.message)});
        for (const ag::ReponseGardee &reponse : r.reponsesTraduction)
            t.reponses.push_back(
                {reponse.numero, texte(reponse.codon), texte(reponse.donnee), reponse.juste, reponse.abandon});
        FormTrad->reprendre(t);
    }
    if (FormTrans)
        FormTrans->reprendre({texte(r.saisieTranscription)});
}

std::string TexteDeReprise(const std::vector<ag::ToucheGardee> &touches, std::size_t *journalOmis)
{
    ag::Reprise r = ReleverReprise();
    r.touches = touches;
    return ag::EcrireReprise(r, journalOmis);
}

std::optional<ag::Reprise> Reprendre(std::string_view texteDeReprise)
{
    std::optional<ag::Reprise> r = ag::LireReprise(texteDeReprise);
    if (r) {
        AppliquerReprise(*r);
        if (r->mesure.borne >= 1)
            ag::DefinirMesure(r->mesure);
    }
    return r;
}

namespace {
// The translation keeps its entry and its record, but not its progress.
std::optional<QString> progresDeLaTraduction()
{
    using Etape = TFormTrad::Avancement::Etape;
    const TFormTrad::Avancement a = FormTrad->avancement();
    switch (a.etape) {
    case Etape::AucunARNm:
        return std::nullopt;
    case Etape::Terminee:
        return QString::fromUtf8("la traduction terminée, qui ne sera plus à l'écran (il faudra valider "
                                 "l'ARNm de nouveau)");
    case Etape::EnCours:
        return QString::fromUtf8("la traduction en cours, arrivée au codon %1 (il faudra valider l'ARNm de "
                                 "nouveau et reprendre au premier codon)")
            .arg(a.codon);
    case Etape::ARNmValide:
        break;
    }
    return QString::fromUtf8("la validation de l'ARNm de la traduction (il faudra le valider de nouveau)");
}

// The comparison window is not carried across: what it holds is lost, but for an allele it took
// from the translation, which it takes again.
std::optional<QString> contenuDeLaComparaison()
{
    QString traduction = FormTrad ? FormTrad->reprise().saisie : QString();
    traduction.remove(QLatin1Char(' '));
    const TFormCompar::Contenu c = FormCompar->contenu();
    if (c.compare)
        return QString::fromUtf8("la comparaison de deux allèles (ses allèles, son résultat et son compte rendu)");
    if (c.refus)
        return QString::fromUtf8("les essais refusés de la comparaison de deux allèles");
    if (!c.allele2.isEmpty() || (!c.allele1.isEmpty() && c.allele1 != traduction))
        return QString::fromUtf8("les allèles saisis dans la comparaison");
    return std::nullopt;
}
} // namespace

QString CeQuiSeraitPerdu()
{
    // The transcription starts afresh at each opening and its mRNA goes across: nothing of it is lost.
    QStringList perdu;
    if (FormTrad)
        if (const auto p = progresDeLaTraduction())
            perdu << *p;
    if (FormCompar)
        if (const auto p = contenuDeLaComparaison())
            perdu << *p;
    std::size_t omis = 0;
    TexteDeReprise({}, &omis);
    if (omis > 0)
        perdu << QString::fromUtf8("les %1 dernières lignes du compte rendu de la traduction, trop nombreuses pour "
                                   "être gardées")
                     .arg(omis);
    return perdu.join(QString::fromUtf8("\u00a0; "));
}

namespace {
QtMessageHandler messagesDeQt = nullptr;
QLoggingCategory::CategoryFilter filtreDeQt = nullptr;
bool ecranInjoignable = false;
bool avertissementsXcbVoulus = true;
std::string ecranDemande;
constexpr char CategorieXcb[] = "qt.qpa.xcb";

// The X11 platform's warnings are what tells an unreachable display: heard even where logging rules
// (QT_LOGGING_RULES="qt.qpa.*=false") silence them, and shown only if those rules let them through.
void filtreDeLaConnexion(QLoggingCategory *categorie)
{
    filtreDeQt(categorie);
    if (qstrcmp(categorie->categoryName(), CategorieXcb) == 0) {
        avertissementsXcbVoulus = categorie->isWarningEnabled();
        categorie->setEnabled(QtWarningMsg, true);
    }
}

void pendantLaConnexion(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The platform says first that it could not connect, then that it could not start, then gives up.
    if (message.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive))
        ecranInjoignable = true;
    if (!ecranInjoignable) {
        if (avertissementsXcbVoulus || qstrcmp(context.category, CategorieXcb) != 0)
            messagesDeQt(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "genolys : impossible de joindre l'écran %s ; vérifiez "
                             "que l'affichage est lancé et que cette session y a accès.\n",
                     ecranDemande.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}
} // namespace

ConnexionEcran::ConnexionEcran(std::string ecran)
{
    ecranDemande = std::move(ecran);
    messagesDeQt = qInstallMessageHandler(pendantLaConnexion);
    filtreDeQt = QLoggingCategory::installFilter(filtreDeLaConnexion);
}

ConnexionEcran::~ConnexionEcran()
{
    QLoggingCategory::installFilter(filtreDeQt);
    qInstallMessageHandler(messagesDeQt);
}
