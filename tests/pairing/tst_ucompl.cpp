// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The base-pairing exercise played as a pupil would: real drags of the piece, every kind of wrong
// drop and its explanation, the congratulation, the summary diagram, restarting and quitting.
#include "pairing/exercice.h"
#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"

#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Defaut = QString::fromUtf8(ucompl::MauvaiseReponse);
const QString Meme = QString::fromUtf8(ucompl::MemeBase);
const QString Cycles = QString::fromUtf8(ucompl::EncombrementSpatial);
const QString Oxygenes = QString::fromUtf8(ucompl::DeuxOxygenes);
const QString Bravo = QString::fromUtf8(ucompl::Bravo);

// The message boxes answered: each one's text and what the exercise looked like meanwhile.
struct Messages {
    struct Vu {
        QString texte;
        bool retry, schema, glissement;
        bool exerciceVisible;
    };
    std::vector<Vu> vus;
    // Answers the box that is coming up with OK, once noted.
    bool repondre()
    {
        return testing::repondre([this] {
            vus.push_back({FormMessage->Label1->caption(), FormCompl->ButRetry->isEnabled(),
                           FormCompl->ButSchema->isEnabled(), ucompl::glissement(), FormCompl->isVisible()});
        });
    }
    // After a drop: answers the box it brings, if any (a wrong drop's explanation after its pause,
    // the congratulation at once).
    bool repondreSiBesoin()
    {
        if (!FormCompl->jugementEnCours() && !FormMessage->isVisible())
            return true;
        return repondre();
    }
    QStringList textes() const
    {
        QStringList t;
        for (const Vu &v : vus)
            t << v.texte;
        return t;
    }
};

QPoint pos(const QWidget *w) { return w->pos(); }

// Mouse events as the platform delivers them: to the exercise's window, at a point of its client
// area; the toolkit routes them (a pressed widget keeps the moves and the release).
QPoint dansFenetre(QPoint client) { return FormCompl->client()->mapTo(FormCompl, client); }
void appuyer(QPoint client) { QTest::mousePress(FormCompl->windowHandle(), Qt::LeftButton, {}, dansFenetre(client)); }
void bouger(QPoint client) { QTest::mouseMove(FormCompl->windowHandle(), dansFenetre(client)); }
void relacher(QPoint client) { QTest::mouseRelease(FormCompl->windowHandle(), Qt::LeftButton, {}, dansFenetre(client)); }

// Drags the piece: press at `prise` on the piece, one move bringing its top-left corner to
// `coin` (client coordinates), release there.
void glisser(QPoint prise, QPoint coin)
{
    appuyer(FormCompl->IB->pos() + prise);
    bouger(coin + prise);
    relacher(coin + prise);
}

// The same drop through the handlers, as the toolkit calls them.
void glisserParLesHandlers(QPoint prise, QPoint coin)
{
    const QPoint depart = FormCompl->IB->pos();
    FormCompl->IBMouseDown(Qt::LeftButton, prise.x(), prise.y());
    const QPoint arrivee = prise + coin - depart;
    FormCompl->IBMouseMove(Qt::LeftButton, arrivee.x(), arrivee.y());
    FormCompl->IBMouseUp(Qt::LeftButton, prise.x(), prise.y());
}

// Fixes the piece in play by dropping it on its slot.
void placer()
{
    glisser(QPoint(30, 30), pos(FormCompl->Emplacement(ucompl::baseCourante())));
}

// A gesture that would take thymine and drop it again: on its slot for the mouse, the handlers and
// a direct call of the fixing; a few pixels up for the keyboard.
void reprendreLaPiece(const QString &geste)
{
    const QPoint slot = FormCompl->IB1->pos();
    if (geste == "mouse") {
        glisser(QPoint(12, 9), slot);
    } else if (geste == "handlers") {
        glisserParLesHandlers(QPoint(12, 9), slot);
    } else if (geste == "keyboard") {
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(FormCompl->IB, Qt::Key_Up);
        QTest::keyClick(FormCompl->IB, Qt::Key_Return);
    } else {
        const QPoint ou = FormCompl->IB->pos();
        FormCompl->IB->move(slot);
        FormCompl->Figer1Click();
        FormCompl->Verifier1Click();
        FormCompl->IB->move(ou);
    }
}

// What a whole game looks at: the piece in play, what is shown, the buttons.
struct Etat {
    int base;
    bool ib, places[4], retry, schema, visible;
};
Etat etat()
{
    TFormCompl *f = FormCompl;
    return Etat{ucompl::baseCourante(),
                f->IB->isVisible(),
                {f->IB1->isVisible(), f->IB2->isVisible(), f->IB3->isVisible(), f->IB4->isVisible()},
                f->ButRetry->isEnabled(),
                f->ButSchema->isEnabled(),
                f->isVisible()};
}

// Nothing pending after a drop: no judgement, no box.
bool calme() { return !FormCompl->jugementEnCours() && !FormMessage->isVisible(); }

using testing::jouer;

} // namespace

class TestCompl : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormCompl->setPauseAvantExplication(0);
    }
    void cleanupTestCase() { fenetres.reset(); }

    void fenetre()
    {
        TFormCompl *f = FormCompl;
        QCOMPARE(f->windowTitle(), QString::fromUtf8("Complémentarité des bases"));
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f->clientSize(), QSize(640, 460));
        QCOMPARE(f->color(), tk::clBlack);

        // Stacking order on the client area, bottom to top.
        const std::vector<QWidget *> ordre{f->Bevel1, f->Image1, f->Image2, f->Image3, f->Image4, f->IB2,
                                           f->IB1,    f->IB4,    f->IB3,    f->IB,     f->Panel1};
        int avant = -1;
        for (QWidget *w : ordre) {
            const int i = int(f->client()->children().indexOf(w));
            QVERIFY2(i > avant, qPrintable(w->objectName()));
            avant = i;
        }
        QCOMPARE(f->Bevel1->geometry(), QRect(2, 2, 223, 119));
        QCOMPARE(f->Image1->geometry(), QRect(424, 8, 201, 80));
        QCOMPARE(f->Image2->geometry(), QRect(456, 104, 173, 104));
        QCOMPARE(f->Image3->geometry(), QRect(424, 224, 206, 98));
        QCOMPARE(f->Image4->geometry(), QRect(456, 336, 180, 97));
        QCOMPARE(f->IB1->geometry(), QRect(232, 2, 177, 105));
        QCOMPARE(f->IB2->geometry(), QRect(240, 122, 204, 80));
        QCOMPARE(f->IB3->geometry(), QRect(232, 226, 180, 97));
        QCOMPARE(f->IB4->geometry(), QRect(232, 336, 210, 98));
        QCOMPARE(f->IB->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(f->Panel1->geometry(), QRect(16, 248, 185, 185));
        QCOMPARE(f->Label1->geometry(), QRect(8, 8, 169, 52));
        QCOMPARE(f->Label1->caption(),
                 QString::fromUtf8("Consigne : faire glisser la base en face de celle qui lui est complémentaire."));
        QVERIFY(f->Label1->wordWrap());
        QCOMPARE(f->Label1->font().pixelSize(), 13);

        struct B {
            tk::SpeedButton *b;
            QRect r;
            const char *caption, *hint;
        } boutons[] = {{f->ButSchema, {16, 80, 153, 22}, "Schéma de synthèse", "Etudier le schéma de synthèse"},
                       {f->ButRetry, {16, 112, 153, 22}, "Recommencer", "Recommencer l'exercice"},
                       {f->ButQuit, {16, 152, 153, 22}, "Quitter", "Revenir au menu principal"}};
        for (const B &b : boutons) {
            QCOMPARE(b.b->parentWidget(), f->Panel1);
            QCOMPARE(b.b->geometry(), b.r);
            QCOMPARE(b.b->text(), QString::fromUtf8(b.caption));
            QCOMPARE(b.b->toolTip(), QString::fromUtf8(b.hint));
            QCOMPARE(b.b->cursor().shape(), Qt::UpArrowCursor);
        }
    }

    // Menu: "&Quitter" on Esc, and the hidden "Ranger" submenu without shortcuts.
    void menu()
    {
        TFormCompl *f = FormCompl;
        QCOMPARE(f->Quitter1->text(), QStringLiteral("&Quitter"));
        QCOMPARE(tk::shortcutOf(f->Quitter1), QKeySequence(Qt::Key_Escape));
        QVERIFY(f->Quitter1->isVisible());
        QCOMPARE(f->Ranger1->title(), QStringLiteral("Ranger"));
        QVERIFY(!f->menuBar()->actions().contains(f->Ranger1->menuAction()));
        const QStringList noms{"Depart", "Fin", "Suivant", "Verifier", "Figer"};
        QCOMPARE(int(f->Ranger1->actions().size()), noms.size());
        for (int i = 0; i < noms.size(); ++i) {
            const QAction *item = f->Ranger1->actions()[i];
            QCOMPARE(item->text(), noms[i]);
            QVERIFY(tk::shortcutOf(item).isEmpty());
        }
        int visibles = 0;
        for (QAction *a : f->menuBar()->actions())
            visibles += a->isVisible();
        QCOMPARE(visibles, 1);
    }

    // Pieces and slots let what lies under them show through their black background; targets are opaque.
    void transparence()
    {
        bool sansMessage = false;
        QRgb sousPiece = 0, cibleSeule = 0, ciblePeinte = 0, fond = 0;
        QPoint p;
        jouer([&] {
            TFormCompl *f = FormCompl;
            // A point of the adenine target's molecule lying on the black background of the piece.
            const QImage cible = f->Image1->picture();
            const QImage piece = f->IB->picture();
            for (int y = 10; y < 70 && p.isNull(); ++y)
                for (int x = 10; x < 60 && p.isNull(); ++x)
                    if (qGray(cible.pixel(x, y)) > 120 && piece.pixel(x, y) == qRgb(0, 0, 0))
                        p = QPoint(x, y);
            f->IB->move(f->Image1->pos());
            sousPiece = f->client()->grab().toImage().pixel(f->Image1->pos() + p);
            cibleSeule = cible.pixel(p);
            f->IB->move(8, 8);
            // Paint the window's surface white under the target: its black background still shows.
            f->canvas().setBrushColor(tk::clWhite);
            f->canvas().FillRect(420, 4, 640, 100);
            const QImage vue = f->client()->grab().toImage();
            ciblePeinte = vue.pixel(f->Image1->pos() + QPoint(1, 78));
            fond = vue.pixel(421, 5);
            f->canvas().setBrushColor(tk::clBlack);
            f->canvas().FillRect(0, 0, 640, 460);
            sansMessage = calme();
        });
        QVERIFY(!p.isNull());
        QCOMPARE(sousPiece, cibleSeule);
        QCOMPARE(ciblePeinte, qRgb(0, 0, 0));
        QCOMPARE(fond, qRgb(255, 255, 255));
        QVERIFY(sansMessage);
    }

    // Every drop of a piece, by its top-left corner after the drag: fixed, explained, or ignored.
    void lacher_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("haut");
        QTest::addColumn<QString>("explication"); // empty: fixed, unless `reste`
        QTest::addColumn<bool>("reste");           // left edge at 200 or less: nothing happens

        QTest::addRow("thymine top 31 fixed") << 1 << 201 << 31 << QString() << false;
        QTest::addRow("thymine top 32 refused") << 1 << 201 << 32 << Defaut << false;
        QTest::addRow("thymine top -27 fixed") << 1 << 201 << -27 << QString() << false;
        QTest::addRow("thymine top -28 refused") << 1 << 201 << -28 << Defaut << false;
        QTest::addRow("thymine left 200 stays") << 1 << 200 << 2 << QString() << true;
        QTest::addRow("thymine left 120 stays") << 1 << 120 << 300 << QString() << true;
        QTest::addRow("thymine on thymine") << 1 << 201 << 100 << Meme << false;
        QTest::addRow("thymine on guanine") << 1 << 201 << 200 << Oxygenes << false;
        QTest::addRow("thymine on cytosine") << 1 << 236 << 300 << Cycles << false;
        QTest::addRow("adenine on adenine") << 2 << 201 << 20 << Meme << false;
        QTest::addRow("adenine on thymine, too high") << 2 << 201 << 91 << Defaut << false;
        QTest::addRow("adenine on thymine, top 93 fixed") << 2 << 240 << 93 << QString() << false;
        QTest::addRow("adenine on guanine") << 2 << 201 << 200 << Cycles << false;
        QTest::addRow("adenine on cytosine") << 2 << 201 << 300 << Defaut << false;
        QTest::addRow("adenine row 5") << 2 << 201 << 400 << Defaut << false;
        QTest::addRow("cytosine on adenine") << 3 << 201 << 20 << Defaut << false;
        QTest::addRow("cytosine on thymine") << 3 << 201 << 100 << Cycles << false;
        QTest::addRow("cytosine top 255 fixed") << 3 << 201 << 255 << QString() << false;
        QTest::addRow("cytosine top 256 refused") << 3 << 201 << 256 << Defaut << false;
        QTest::addRow("cytosine on cytosine, top 381") << 3 << 201 << 381 << Meme << false;
        QTest::addRow("cytosine row 5, top 382") << 3 << 201 << 382 << Defaut << false;
        QTest::addRow("guanine on adenine, top -157") << 4 << 201 << -157 << Cycles << false;
        QTest::addRow("guanine row 0, top -158") << 4 << 201 << -158 << Defaut << false;
        QTest::addRow("guanine on thymine") << 4 << 201 << 100 << Oxygenes << false;
        QTest::addRow("guanine on guanine") << 4 << 201 << 200 << Meme << false;
        QTest::addRow("guanine top 365 fixed") << 4 << 201 << 365 << Bravo << false;
        QTest::addRow("guanine top 366 refused") << 4 << 201 << 366 << Defaut << false;
    }
    void lacher()
    {
        QFETCH(int, piece);
        QFETCH(int, gauche);
        QFETCH(int, haut);
        QFETCH(QString, explication);
        QFETCH(bool, reste);
        const bool fixe = !reste && (explication.isEmpty() || explication == Bravo);

        for (bool parLesHandlers : {false, true}) {
            Messages messages;
            bool pret = false;
            int baseApres = 0;
            QPoint ibApres;
            bool ibVisible = false, emplacementVisible = false;
            QImage imageApres;
            jouer([&] {
                for (int k = 1; k < piece; ++k)
                    placer();
                pret = ucompl::baseCourante() == piece && calme();
                if (!pret)
                    return;
                if (parLesHandlers)
                    glisserParLesHandlers(QPoint(12, 9), QPoint(gauche, haut));
                else
                    glisser(QPoint(12, 9), QPoint(gauche, haut));
                QVERIFY(messages.repondreSiBesoin());
                QVERIFY(calme());
                baseApres = ucompl::baseCourante();
                ibApres = FormCompl->IB->pos();
                ibVisible = FormCompl->IB->isVisible();
                emplacementVisible = FormCompl->Emplacement(piece)->isVisible();
                imageApres = FormCompl->IB->picture();
            });
            QVERIFY(pret);
            const QString comment = parLesHandlers ? "handlers" : "mouse events";
            if (reste) {
                QVERIFY2(messages.vus.empty(), qPrintable(comment));
                QCOMPARE(ibApres, QPoint(gauche, haut));
                QCOMPARE(baseApres, piece);
                QVERIFY(ibVisible && !emplacementVisible);
            } else if (fixe) {
                QCOMPARE(messages.textes(), explication.isEmpty() ? QStringList() : QStringList{explication});
                QVERIFY(emplacementVisible);
                QCOMPARE(FormCompl->Emplacement(piece)->pos(), FormCompl->Emplacement(piece)->geometry().topLeft());
                if (piece < 4) {
                    // The next base, at (4, 4).
                    QCOMPARE(baseApres, piece + 1);
                    QCOMPARE(ibApres, QPoint(4, 4));
                    QVERIFY(ibVisible);
                    QCOMPARE(imageApres, FormCompl->Emplacement(piece + 1)->picture());
                } else {
                    QVERIFY(!ibVisible);
                }
            } else {
                QCOMPARE(messages.textes(), QStringList{explication});
                QVERIFY(!messages.vus.front().glissement);
                QCOMPARE(baseApres, piece);
                QCOMPARE(ibApres, QPoint(8, 8));
                QVERIFY(ibVisible && !emplacementVisible);
                QCOMPARE(imageApres, FormCompl->Emplacement(piece)->picture());
            }
        }
    }

    // The explanation table, row formula included, for every piece and row.
    void explications()
    {
        const QString attendu[4][4] = {{Defaut, Meme, Oxygenes, Cycles},
                                       {Meme, Defaut, Cycles, Defaut},
                                       {Defaut, Cycles, Defaut, Meme},
                                       {Cycles, Oxygenes, Meme, Defaut}};
        for (int piece = 1; piece <= 4; ++piece) {
            for (int rangee = -1; rangee <= 6; ++rangee) {
                const QString t = ucompl::Explication(piece, rangee);
                QCOMPARE(t, rangee >= 1 && rangee <= 4 ? attendu[piece - 1][rangee - 1] : Defaut);
            }
        }
        // Bands of 108 pixels: row 1 from -157 to 57, 2 from 58 to 165, 3 to 273, 4 to 381.
        const std::pair<int, int> bornes[] = {{-158, 0}, {-157, 1}, {57, 1}, {58, 2},   {165, 2},
                                              {166, 3},  {273, 3},  {274, 4}, {381, 4}, {382, 5}};
        for (auto [haut, rangee] : bornes)
            QCOMPARE(ucompl::Rangee(haut), rangee);
        // The texts as the pupil reads them.
        QCOMPARE(Cycles, QString::fromUtf8("Mauvaise réponse !\n\nPour des raisons d'encombrement spatial,\nune "
                                           "base purique (à 2 cycles) ne peut s'apparier\nqu'avec une base "
                                           "pyrimidique (à 1 cycle)."));
        QCOMPARE(Oxygenes, QString::fromUtf8("Mauvaise réponse !\n\n2 atomes d'oxygène (en rouge) ne peuvent "
                                             "pas\nétablir de liaison hydrogène."));
        QCOMPARE(Meme, QString::fromUtf8("Mauvaise réponse !\n\nUne base ne peut pas être complémentaire à elle-même !"));
        QCOMPARE(Defaut, QString::fromUtf8("Mauvaise réponse !\n\nAucune liaison hydrogène ne peut s'établir\nentre "
                                           "ces 2 bases."));
    }

    // The grab point stays under the pointer; adenine stops on the right once its left edge is
    // beyond 252 (its right edge past the thymine target), while other moves stay free.
    void glissementEtButee()
    {
        bool sansMessage = false;
        std::vector<QPoint> vus;
        QPoint sansGlissement;
        int largeur = 0, baseApres = 0;
        jouer([&] {
            tk::Image *ib = FormCompl->IB;
            // A move without a press changes nothing.
            FormCompl->IBMouseMove(Qt::NoButton, 60, 70);
            sansGlissement = ib->pos();
            placer(); // thymine: adenine is now in play
            largeur = ib->width();
            const QPoint prise(20, 30);
            appuyer(ib->pos() + prise);
            // Pointer so that the grab point would bring the piece's corner to (x, y).
            for (QPoint p : {QPoint(100, 150), QPoint(252, 150), QPoint(253, 150), QPoint(260, 150),
                             QPoint(300, 170), QPoint(290, 120), QPoint(240, 120), QPoint(251, 140)}) {
                bouger(p + prise);
                vus.push_back(ib->pos());
            }
            relacher(QPoint(251, 140) + prise);
            baseApres = ucompl::baseCourante();
            sansMessage = calme();
        });
        QCOMPARE(sansGlissement, QPoint(8, 8));
        QCOMPARE(largeur, 204);
        const std::vector<QPoint> attendus{
            {100, 150}, // free
            {252, 150}, // left edge at the line: still free
            {253, 150}, // the move that crosses the line is carried out in full
            {253, 150}, // beyond it: no further right
            {253, 170}, // right and down: only down
            {253, 120}, // right and up: only up
            {240, 120}, // the pointer back left of the grab point: the piece follows to the left
            {251, 140}, // back before the line: free again
        };
        QCOMPARE(vus, attendus);
        // Released with its left edge at 251 and its top at 140, 18 pixels from its slot: fixed.
        QVERIFY(sansMessage);
        QCOMPARE(baseApres, 3);
    }

    // The four bases placed in turn, the congratulation, the summary diagram, then a new round.
    void partieComplete()
    {
        Messages messages;
        std::vector<QPoint> departs;
        Etat fini{}, apresSchema{}, apresRetry{};
        bool exerciceCacheSousLeSchema = true;
        int pageDuSchema = -1;
        QPoint ibApresRetry;
        QImage imageApresRetry;
        jouer([&] {
            for (int k = 1; k <= 4; ++k) {
                departs.push_back(FormCompl->IB->pos());
                placer();
            }
            QVERIFY(messages.repondre());
            fini = etat();
            QTest::mouseClick(FormCompl->ButSchema, Qt::LeftButton);
            QVERIFY(FormStruct->isVisible());
            exerciceCacheSousLeSchema = FormCompl->isVisible();
            pageDuSchema = FormStruct->Tab->pageIndex();
            QTest::keyClick(FormStruct, Qt::Key_Escape);
            QVERIFY(!FormStruct->isVisible());
            apresSchema = etat();
            QTest::mouseClick(FormCompl->ButRetry, Qt::LeftButton);
            apresRetry = etat();
            ibApresRetry = FormCompl->IB->pos();
            imageApresRetry = FormCompl->IB->picture();
        });
        // Thymine at (8, 8), then each next base at (4, 4).
        QCOMPARE(departs, (std::vector<QPoint>{{8, 8}, {4, 4}, {4, 4}, {4, 4}}));
        // The congratulation, shown while both buttons are still disabled.
        QCOMPARE(messages.textes(), QStringList{Bravo});
        QVERIFY(!messages.vus[0].retry && !messages.vus[0].schema);
        // Finished: all four slots, no piece, both buttons enabled.
        QCOMPARE(fini.base, 4);
        QVERIFY(!fini.ib);
        QVERIFY(fini.places[0] && fini.places[1] && fini.places[2] && fini.places[3]);
        QVERIFY(fini.retry && fini.schema);
        // The viewer on its base-pairing page, this window hidden meanwhile, then back unchanged.
        QCOMPARE(pageDuSchema, 2);
        QVERIFY(!exerciceCacheSousLeSchema);
        QVERIFY(apresSchema.visible);
        QCOMPARE(apresSchema.base, 4);
        QVERIFY(!apresSchema.ib);
        QVERIFY(apresSchema.places[0] && apresSchema.places[1] && apresSchema.places[2] && apresSchema.places[3]);
        QVERIFY(apresSchema.retry && apresSchema.schema);
        // "Recommencer": thymine at (8, 8), no slot, both buttons disabled.
        QCOMPARE(apresRetry.base, 1);
        QVERIFY(apresRetry.ib);
        QVERIFY(!apresRetry.places[0] && !apresRetry.places[1] && !apresRetry.places[2] && !apresRetry.places[3]);
        QVERIFY(!apresRetry.retry && !apresRetry.schema);
        QCOMPARE(ibApresRetry, QPoint(8, 8));
        QCOMPARE(imageApresRetry, FormCompl->IB1->picture());
    }

    // Quitting in the middle and reopening from the main menu starts afresh; closing the message
    // box does not.
    void quitterEtRouvrir()
    {
        Messages messages;
        int baseApresMessage = 0;
        QPoint ibApresMessage;
        bool slot1ApresMessage = false;
        jouer([&] {
            placer();                                       // thymine fixed
            glisser(QPoint(10, 10), QPoint(230, 20));       // adenine on adenine: explained
            QVERIFY(messages.repondre());
            QVERIFY(calme());
            baseApresMessage = ucompl::baseCourante();
            ibApresMessage = FormCompl->IB->pos();
            slot1ApresMessage = FormCompl->IB1->isVisible();
            FormCompl->IB->move(150, 200); // left where the pupil let it go, then the window is closed
        });
        QCOMPARE(messages.textes(), QStringList{Meme});
        QCOMPARE(baseApresMessage, 2);
        QCOMPARE(ibApresMessage, QPoint(8, 8));
        QVERIFY(slot1ApresMessage);
        QVERIFY(!FormCompl->isVisible());

        int base = 0;
        QPoint ib;
        bool places = true;
        QImage image;
        jouer([&] {
            base = ucompl::baseCourante();
            ib = FormCompl->IB->pos();
            image = FormCompl->IB->picture();
            places = FormCompl->IB1->isVisible() || FormCompl->IB2->isVisible() || FormCompl->IB3->isVisible() ||
                    FormCompl->IB4->isVisible();
        });
        QCOMPARE(base, 1);
        QCOMPARE(ib, QPoint(8, 8));
        QCOMPARE(image, FormCompl->IB1->picture());
        QVERIFY(!places);
    }

    // While a wrong piece is judged the screen shows it and the base it was dropped against: a
    // fixed piece under it steps aside with its bonds, and the explanation stands clear of both.
    void pieceJugee_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("haut");
        QTest::addColumn<QString>("explication");
        QTest::addRow("adenine on the fixed thymine's row") << 2 << 20 << Meme;
        QTest::addRow("cytosine on the fixed adenine's row") << 3 << 110 << Cycles;
        QTest::addRow("guanine on the fixed thymine's row") << 4 << 10 << Cycles;
        QTest::addRow("guanine on the fixed adenine's row") << 4 << 100 << Oxygenes;
        QTest::addRow("guanine on the fixed cytosine's row") << 4 << 220 << Meme;
        QTest::addRow("thymine on the empty row 2") << 1 << 100 << Meme;
        QTest::addRow("thymine on the empty row 3") << 1 << 200 << Oxygenes;
        QTest::addRow("thymine on the empty row 4") << 1 << 300 << Cycles;
        QTest::addRow("adenine below the column") << 2 << 400 << Defaut;
    }
    void pieceJugee()
    {
        QFETCH(int, piece);
        QFETCH(int, haut);
        QFETCH(QString, explication);
        const int rangee = ucompl::Rangee(haut);
        struct Vu {
            QString texte;
            QRect boite, piece, cible;
            bool pieceSeule = false;
        } vu;
        bool pret = false;
        QPoint apres;
        std::vector<bool> fixesApres;
        jouer([&] {
            for (int k = 1; k < piece; ++k)
                placer();
            pret = ucompl::baseCourante() == piece;
            glisser(QPoint(12, 9), QPoint(240, haut));
            const bool repondu = testing::repondre([&] {
                TFormCompl *f = FormCompl;
                vu.texte = FormMessage->Label1->caption();
                vu.boite = FormMessage->frameGeometry();
                vu.piece = QRect(f->IB->mapToGlobal(QPoint(0, 0)), f->IB->size());
                if (rangee >= 1 && rangee <= 4)
                    vu.cible = QRect(f->Cible(rangee)->mapToGlobal(QPoint(0, 0)), f->Cible(rangee)->size());
                // No fixed piece shown in the row or under the dropped one.
                vu.pieceSeule = f->IB->isVisible();
                for (int k = 1; k <= 4; ++k)
                    if (f->Emplacement(k)->isVisible() &&
                        (k == rangee || f->Emplacement(k)->geometry().intersects(f->IB->geometry())))
                        vu.pieceSeule = false;
            });
            QVERIFY(repondu);
            QVERIFY(calme());
            apres = FormCompl->IB->pos();
            for (int k = 1; k <= 4; ++k)
                fixesApres.push_back(FormCompl->Emplacement(k)->isVisible());
        });
        QVERIFY(pret);
        QCOMPARE(vu.texte, explication);
        QVERIFY(vu.pieceSeule);
        // The piece and its target stay in view beside the explanation, which stays on the screen.
        QVERIFY2(!vu.boite.intersects(vu.piece & FormCompl->geometry()), qPrintable(QString("%1 %2").arg(vu.boite.y()).arg(vu.piece.y())));
        QVERIFY(!vu.boite.intersects(vu.cible));
        QVERIFY(FormMessage->screen()->availableGeometry().contains(vu.boite));
        // Once it is closed, the fixed pieces are back and the wrong one in the start box.
        QCOMPARE(apres, QPoint(8, 8));
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(bool(fixesApres[size_t(k - 1)]), k < piece);
    }

    // Minimised in the pause before an explanation, the exercise comes back with the box: the box
    // is never alone on the desktop.
    void reduitePendantLaPause()
    {
        bool enPause = false, chaineAvecLaBoite = false, minimisee = false, repondu = false;
        QString texte;
        jouer([&] {
            glisserParLesHandlers(QPoint(12, 9), QPoint(240, 100)); // thymine on thymine
            enPause = FormCompl->jugementEnCours() && !FormMessage->isVisible();
            // Minimised as the desktop does it: the program's window with those it keeps together.
            FormNoir->showMinimized();
            FormCompl->showMinimized();
            minimisee = FormCompl->isMinimized();
            repondu = testing::repondre([&] {
                texte = FormMessage->Label1->caption();
                chaineAvecLaBoite = !FormCompl->isMinimized() && !FormNoir->isMinimized();
            });
        });
        QVERIFY(enPause);
        QVERIFY(minimisee);
        QVERIFY(repondu);
        QCOMPARE(texte, Meme);
        QVERIFY(chaineAvecLaBoite);
        QVERIFY(!FormNoir->isMinimized());
        FormNoir->hide();
    }

    // Closed in the pause before an explanation: no explanation comes over the main menu, and the
    // next opening starts afresh.
    void fermeeDansLaPause()
    {
        bool enPause = false;
        jouer([&] {
            placer();
            glisserParLesHandlers(QPoint(12, 9), QPoint(240, 20)); // adenine on the fixed thymine's row
            enPause = FormCompl->jugementEnCours() && !FormCompl->IB1->isVisible();
            QTest::keyClick(FormCompl, Qt::Key_Escape);
        });
        QVERIFY(enPause);
        QVERIFY(!FormCompl->isVisible());
        QVERIFY(!FormCompl->jugementEnCours());
        QVERIFY(testing::laisserPasser(0)); // the pause the test gives, run out
        QVERIFY(!FormMessage->isVisible());
        int base = 0;
        bool slot = true;
        jouer([&] {
            base = ucompl::baseCourante();
            slot = FormCompl->IB1->isVisible();
        });
        QCOMPARE(base, 1);
        QVERIFY(!slot);
        QVERIFY(!FormMessage->isVisible());
    }

    // While a wrong drop is judged, in the pause or while its explanation is read, no gesture takes
    // the piece, moves it or judges another drop, even one onto its slot; the explanation, once
    // closed, sends it back to the start box.
    void rienPendantLeJugement_data()
    {
        QTest::addColumn<bool>("explicationMontree");
        QTest::addColumn<QString>("geste");
        for (bool explication : {false, true}) {
            const char *phase = explication ? "explanation" : "pause";
            for (const char *geste : {"mouse", "handlers", "keyboard", "fix"})
                QTest::addRow("%s, %s", phase, geste) << explication << QString::fromLatin1(geste);
        }
    }
    void rienPendantLeJugement()
    {
        QFETCH(bool, explicationMontree);
        QFETCH(QString, geste);
        struct Vu {
            ucompl::Etape etape;
            int base;
            QPoint piece;
            bool emplacement, glissement, boite;
            QString texte;
        };
        auto voir = [] {
            return Vu{FormCompl->etape(), ucompl::baseCourante(), FormCompl->IB->pos(), FormCompl->IB1->isVisible(),
                      ucompl::glissement(), FormMessage->isVisible(), FormMessage->Label1->caption()};
        };
        Messages messages;
        Vu avant{}, apres{};
        QPoint finale;
        bool calmeEnsuite = false;
        // In the pause: one long enough for the gestures, ended by closing the window.
        FormCompl->setPauseAvantExplication(explicationMontree ? 0 : 60000);
        jouer([&] {
            glisser(QPoint(12, 9), QPoint(240, 100)); // thymine on thymine
            if (explicationMontree)
                QVERIFY(QTest::qWaitFor([] { return FormMessage->isVisible(); }));
            avant = voir();
            reprendreLaPiece(geste);
            apres = voir();
            if (explicationMontree) {
                QVERIFY(messages.repondre());
                finale = FormCompl->IB->pos();
                QVERIFY(testing::laisserPasser(0));
                calmeEnsuite = calme();
            } else {
                QTest::keyClick(FormCompl, Qt::Key_Escape);
                calmeEnsuite = calme();
            }
        });
        FormCompl->setPauseAvantExplication(0);
        QCOMPARE(avant.etape, explicationMontree ? ucompl::Etape::Explication : ucompl::Etape::ReperesSeuls);
        QCOMPARE(apres.etape, avant.etape);
        QCOMPARE(apres.base, 1);
        QCOMPARE(apres.piece, QPoint(240, 100));
        QVERIFY(!apres.emplacement && !apres.glissement);
        QCOMPARE(apres.boite, explicationMontree);
        QCOMPARE(apres.texte, avant.texte);
        QVERIFY(calmeEnsuite);
        if (explicationMontree) {
            QCOMPARE(messages.textes(), QStringList{Meme});
            QCOMPARE(finale, QPoint(8, 8));
        } else {
            QVERIFY(messages.vus.empty());
        }
    }

    // The congratulation stands at the box's usual place even after an explanation moved it, and once
    // it is closed with Enter, a second Enter goes on with the exercise (the summary) instead of
    // leaving it.
    void apresBravo()
    {
        QPoint placeBravo;
        QWidget *focusApres = nullptr;
        bool schemaOuvert = false, encoreOuvert = false, explique = false, felicite = false;
        jouer([&] {
            glisser(QPoint(12, 9), QPoint(240, 200)); // thymine on guanine: explained
            explique = testing::repondre();
            for (int k = 1; k <= 4; ++k)
                placer();
            felicite = testing::repondre([&] { placeBravo = FormMessage->pos(); }, true);
            QTRY_VERIFY(QApplication::activeWindow() == FormCompl);
            focusApres = QApplication::focusWidget();
            QTest::keyClick(focusApres ? focusApres : FormCompl, Qt::Key_Return);
            schemaOuvert = FormStruct->isVisible();
            QTest::keyClick(FormStruct, Qt::Key_Escape);
            encoreOuvert = FormCompl->isVisible() && FormCompl->isOpen();
        });
        QVERIFY(explique && felicite);
        const QRect ecran = FormMessage->screen()->geometry();
        QCOMPARE(placeBravo, QPoint((ecran.width() - FormMessage->width()) / 2, (ecran.height() - FormMessage->height()) / 2));
        QCOMPARE(focusApres, static_cast<QWidget *>(FormCompl->ButSchema));
        QVERIFY(schemaOuvert);
        QVERIFY(encoreOuvert);
    }

    // Every way out closes the exercise at once: it finishes with Cancel.
    void fermer_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Alt+Q") << "alt+q";
        QTest::newRow("Quitter button") << "bouton";
        QTest::newRow("Quitter menu item") << "menu";
    }
    void fermer()
    {
        QFETCH(QString, geste);
        QSignalSpy fini(FormCompl, &QDialog::finished);
        FormCompl->open();
        const bool ouvert = FormCompl->isVisible();
        QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : FormCompl;
        if (geste == "esc")
            QTest::keyClick(cible, Qt::Key_Escape);
        else if (geste == "alt+q")
            QTest::keyClick(cible, Qt::Key_Q, Qt::AltModifier);
        else if (geste == "bouton")
            QTest::mouseClick(FormCompl->ButQuit, Qt::LeftButton);
        else
            FormCompl->menuBar()->actions().value(0)->trigger();
        const bool ferme = !FormCompl->isVisible();
        if (!ferme)
            FormCompl->close(); // so that the next case starts closed
        QVERIFY(ouvert);
        QVERIFY(ferme);
        QCOMPARE(fini.count(), 1);
        QCOMPARE(fini.first().first().toInt(), int(tk::mrCancel));
    }
};

QTEST_MAIN(TestCompl)
#include "tst_ucompl.moc"
