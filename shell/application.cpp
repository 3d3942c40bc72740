// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/application.h"

#include "assets/built_pictures.h"
#include "pairing/ucompl.h"
#include "shell/accessibilite.h"
#include "shell/Noir.h"
#include "shell/uespace.h"
#include "shell/umessa.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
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

genolys::agrandissement::Reprise ReleverReprise()
{
    genolys::agrandissement::Reprise r;
    if (FormTrad) {
        r.verrouille = !FormTrad->ButVer->isEnabled(); // nothing else disables it
        r.exercice = FormTrad->exerciceChecked();
        r.boutonsEnfonces = (FormTrad->ButVer->isChecked() ? 1 : 0) | (FormTrad->ButXX->isChecked() ? 2 : 0)
                            | (FormTrad->ButX->isChecked() ? 4 : 0);
        r.saisieTraduction = FormTrad->EditSeq->text().toStdString();
    }
    if (FormTrans)
        r.saisieTranscription = FormTrans->EditSeq->text().toStdString();
    return r;
}

void AppliquerReprise(const genolys::agrandissement::Reprise &r)
{
    if (FormTrad) {
        if (r.exercice != FormTrad->exerciceChecked())
            FormTrad->Exercice1Click();
        if (r.verrouille)
            FormTrad->VERROUILLER1Click();
        FormTrad->ButVer->setChecked(r.boutonsEnfonces & 1);
        FormTrad->ButXX->setChecked(r.boutonsEnfonces & 2);
        FormTrad->ButX->setChecked(r.boutonsEnfonces & 4);
        const QString saisie = QString::fromStdString(r.saisieTraduction);
        if (saisie.size() <= FormTrad->EditSeq->maxLength())
            FormTrad->EditSeq->setText(saisie);
    }
    if (FormTrans) {
        const QString saisie = QString::fromStdString(r.saisieTranscription);
        if (!saisie.isEmpty() && saisie.size() <= FormTrans->EditSeq->maxLength()) {
            FormTrans->EditSeq->setText(saisie);
            FormTrans->EditSeqKeyUp(0); // its confirmation button follows the entry
        }
    }
}

QString CeQuiSeraitPerdu()
{
    QStringList perdu;
    if (!Utrans::BrinTranscrit.vide())
        perdu << QString::fromUtf8("la transcription en cours (elle reprendra à la saisie du brin transcrit)");
    if (!utrad::ARNmTrad.vide())
        perdu << QString::fromUtf8("la traduction en cours (elle reprendra à la saisie de l'ARNm)");
    return perdu.join(QString::fromUtf8(" et "));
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
