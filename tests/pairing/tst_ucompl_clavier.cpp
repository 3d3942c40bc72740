// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The base-pairing exercise played without a mouse: the piece has the keyboard focus, the arrows
// drag it by 4 pixels (1 with Shift) under the same right-hand stop as the mouse, and Enter or
// Space releases it under the mouse's release rules.
#include "pairing/exercice.h"
#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/umessa.h"
#include "toolkit/text.h"

#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The message boxes answered with Enter, by their texts.
struct Messages {
    QStringList textes;
    bool repondre()
    {
        return testing::repondre([this] { textes << FormMessage->Label1->caption(); }, true);
    }
};

// The control that has the keyboard in the exercise.
QWidget *clavier()
{
    return FormCompl->focusWidget();
}

void touche(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget *w = clavier();
    QVERIFY(w);
    QTest::keyClick(w, key, mod);
}

// Brings the piece's top-left corner to `coin` with the arrows: steps of 4, then of 1.
void amener(QPoint coin)
{
    for (int axe = 0; axe < 2; ++axe) {
        const int ecart = axe == 0 ? coin.x() - FormCompl->IB->x() : coin.y() - FormCompl->IB->y();
        const Qt::Key sens = axe == 0 ? (ecart > 0 ? Qt::Key_Right : Qt::Key_Left)
                                      : (ecart > 0 ? Qt::Key_Down : Qt::Key_Up);
        for (int i = 0; i < std::abs(ecart) / 4; ++i)
            touche(sens);
        for (int i = 0; i < std::abs(ecart) % 4; ++i)
            touche(sens, Qt::ShiftModifier);
    }
}

using testing::jouer;

} // namespace

class TestComplClavier : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormCompl->setPauseAvantExplication(0);
    }
    void cleanupTestCase() { fenetres.reset(); }

    void fleches_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("deplacement");
        QTest::newRow("droite") << int(Qt::Key_Right) << false << QPoint(4, 0);
        QTest::newRow("bas") << int(Qt::Key_Down) << false << QPoint(0, 4);
        QTest::newRow("gauche") << int(Qt::Key_Left) << false << QPoint(-4, 0);
        QTest::newRow("haut") << int(Qt::Key_Up) << false << QPoint(0, -4);
        QTest::newRow("Maj+droite") << int(Qt::Key_Right) << true << QPoint(1, 0);
        QTest::newRow("Maj+bas") << int(Qt::Key_Down) << true << QPoint(0, 1);
    }
    void fleches()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, deplacement);
        QWidget *focus = nullptr;
        QPoint avant, apres;
        jouer([&] {
            focus = clavier();
            avant = FormCompl->IB->pos();
            touche(Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
            apres = FormCompl->IB->pos();
        });
        QCOMPARE(focus, static_cast<QWidget *>(FormCompl->IB)); // the piece has the keyboard at once
        QCOMPARE(avant, QPoint(8, 8));
        QCOMPARE(apres - avant, deplacement);
    }

    void buteeADroiteCommeALaSouris()
    {
        int limite = 0, xArret = 0, xApres = 0, yApres = 0, yAvant = 0;
        jouer([&] {
            limite = FormCompl->Image2->x() - FormCompl->IB->width();
            for (int i = 0; i < 200; ++i)
                touche(Qt::Key_Right);
            xArret = FormCompl->IB->x();
            touche(Qt::Key_Right, Qt::ShiftModifier);
            yAvant = FormCompl->IB->y();
            touche(Qt::Key_Down);
            xApres = FormCompl->IB->x();
            yApres = FormCompl->IB->y();
        });
        // The mouse's rule: no further right once the left edge has passed the limit.
        QVERIFY(xArret > limite);
        QVERIFY(xArret - 4 <= limite);
        QCOMPARE(xApres, xArret);
        QCOMPARE(yApres, yAvant + 4); // other directions still move
    }

    void lacher_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Entrée") << int(Qt::Key_Return);
        QTest::newRow("Espace") << int(Qt::Key_Space);
    }
    void lacher()
    {
        QFETCH(int, key);
        Messages messages;
        QPoint sansBouger, apresFaute;
        int baseApresFaute = 0;
        jouer([&] {
            // Released where it stands, left of the checked area: nothing happens.
            touche(Qt::Key(key));
            sansBouger = FormCompl->IB->pos();
            QVERIFY(!FormCompl->jugementEnCours() && !FormMessage->isVisible());
            // Thymine dropped opposite the thymine target: explained, and back to the start.
            amener(QPoint(240, FormCompl->Image2->y()));
            touche(Qt::Key(key));
            QVERIFY(messages.repondre());
            QVERIFY(!FormCompl->jugementEnCours());
            apresFaute = FormCompl->IB->pos();
            baseApresFaute = ucompl::baseCourante();
        });
        QCOMPARE(sansBouger, QPoint(8, 8));
        QCOMPARE(messages.textes, QStringList{ucompl::Explication(1, ucompl::Rangee(FormCompl->Image2->y()))});
        QCOMPARE(messages.textes.first(), tk::fr(ucompl::MemeBase));
        QCOMPARE(apresFaute, QPoint(8, 8));
        QCOMPARE(baseApresFaute, 1);
    }

    void partieAuClavier()
    {
        Messages messages;
        bool places[4]{};
        bool retry = false, focusSurLaPiece[4]{};
        jouer([&] {
            for (int k = 1; k <= 4; ++k) {
                focusSurLaPiece[k - 1] = clavier() == FormCompl->IB;
                amener(FormCompl->Emplacement(k)->pos());
                touche(k % 2 ? Qt::Key_Return : Qt::Key_Space);
            }
            QVERIFY(messages.repondre());
            for (int k = 1; k <= 4; ++k)
                places[k - 1] = FormCompl->Emplacement(k)->isVisible();
            retry = FormCompl->ButRetry->isEnabled();
            // Tab reaches the enabled buttons; Space presses "Recommencer".
            FormCompl->ButRetry->setFocus();
            touche(Qt::Key_Space);
        });
        for (bool f : focusSurLaPiece)
            QVERIFY(f);
        for (bool p : places)
            QVERIFY(p);
        QVERIFY(retry);
        QCOMPARE(messages.textes, QStringList{tk::fr(ucompl::Bravo)});
        QCOMPARE(ucompl::baseCourante(), 1); // started again
        QCOMPARE(FormCompl->IB->pos(), QPoint(8, 8));
    }

    void laConsigneDitCommentFaire()
    {
        const QString aide = FormCompl->Panel1->toolTip();
        QVERIFY(aide.contains(tk::fr("flèches")));
        QVERIFY(aide.contains(QStringLiteral("4 pixels")));
        QVERIFY(aide.contains(QStringLiteral("Maj")));
        QVERIFY(aide.contains(tk::fr("Entrée")) && aide.contains(QStringLiteral("Espace")));
    }
};

QTEST_MAIN(TestComplClavier)
#include "tst_ucompl_clavier.moc"
