// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The structure viewer without a mouse: Tab reaches the hot spot of the page shown, Space or Enter
// presses it, and the pages link to each other as they do under the mouse.
#include "shell/application.h"
#include "structure/ustruct.h"

#include <QApplication>
#include <QTabBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Opens the viewer on `page` as its callers do, runs `scenario` on it, then closes it.
void voir(int page, const std::function<void()> &scenario)
{
    FormStruct->openAtPage(page);
    const bool active = QTest::qWaitForWindowActive(FormStruct); // its keys work once it is active
    if (active)
        scenario();
    FormStruct->close();
    QVERIFY(active);
}

QWidget *clavier() { return FormStruct->focusWidget(); }

// A key as the desktop delivers it: to the control with the keyboard focus, else to the active window.
void appuyer(Qt::Key key)
{
    QWidget *cible = QApplication::focusWidget();
    QTest::keyClick(cible ? cible : FormStruct, key);
}

enum class Arrivee { Appelant, Onglet };
} // namespace

Q_DECLARE_METATYPE(Arrivee)

class TestStructClavier : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    void cleanupTestCase() { fenetres.reset(); }

    void tabPuisTouche_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Espace") << int(Qt::Key_Space);
        QTest::newRow("Entrée") << int(Qt::Key_Return);
    }
    void tabPuisTouche()
    {
        QFETCH(int, key);
        QWidget *premier = nullptr, *second = nullptr;
        int pageApresPremier = -1, pageApresSecond = -1;
        voir(0, [&] {
            QTest::keyClick(FormStruct, Qt::Key_Tab);
            premier = clavier();
            if (premier)
                QTest::keyClick(premier, Qt::Key(key));
            pageApresPremier = FormStruct->Tab->pageIndex();
            QTest::keyClick(FormStruct, Qt::Key_Tab);
            second = clavier();
            if (second)
                QTest::keyClick(second, Qt::Key(key));
            pageApresSecond = FormStruct->Tab->pageIndex();
        });
        QCOMPARE(premier, static_cast<QWidget *>(FormStruct->Shape2));
        QCOMPARE(pageApresPremier, 1); // the double helix
        QCOMPARE(second, static_cast<QWidget *>(FormStruct->Shape1));
        QCOMPARE(pageApresSecond, 0); // back to the nucleotide
    }

    // The first page's hot spot was given the keyboard focus; the third page is then shown, by a
    // caller at the next opening or by a click on its tab. Nothing of a hidden page holds the focus,
    // and on the third page, where nothing takes the focus, Enter and Space do nothing.
    void troisiemePageSansFocus_data()
    {
        QTest::addColumn<Arrivee>("arrivee");
        QTest::addColumn<int>("key");
        QTest::newRow("rouverte sur la page 3, Entrée") << Arrivee::Appelant << int(Qt::Key_Return);
        QTest::newRow("rouverte sur la page 3, Espace") << Arrivee::Appelant << int(Qt::Key_Space);
        QTest::newRow("onglet cliqué, Entrée") << Arrivee::Onglet << int(Qt::Key_Return);
        QTest::newRow("onglet cliqué, Espace") << Arrivee::Onglet << int(Qt::Key_Space);
        QTest::newRow("onglet cliqué, Entrée du pavé") << Arrivee::Onglet << int(Qt::Key_Enter);
    }
    void troisiemePageSansFocus()
    {
        QFETCH(Arrivee, arrivee);
        QFETCH(int, key);
        QWidget *focusAvant = nullptr, *focusSurLaPage = nullptr;
        int page = -1;
        bool ouverte = false;
        voir(0, [&] {
            QTest::keyClick(FormStruct, Qt::Key_Tab);
            focusAvant = clavier();
            if (arrivee == Arrivee::Onglet) {
                QTabBar *onglets = FormStruct->Tab->tabBar();
                QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
                focusSurLaPage = clavier();
                appuyer(Qt::Key(key));
                page = FormStruct->Tab->pageIndex();
                ouverte = FormStruct->isVisible();
            }
        });
        QCOMPARE(focusAvant, static_cast<QWidget *>(FormStruct->Shape2));
        if (arrivee == Arrivee::Appelant) {
            voir(2, [&] {
                focusSurLaPage = clavier();
                appuyer(Qt::Key(key));
                page = FormStruct->Tab->pageIndex();
                ouverte = FormStruct->isVisible();
            });
        }
        QVERIFY2(!focusSurLaPage || focusSurLaPage->isVisible(),
                 qPrintable(focusSurLaPage ? focusSurLaPage->objectName() + " " + focusSurLaPage->metaObject()->className() : QString()));
        QCOMPARE(page, 2);
        QVERIFY(ouverte);
        // Nothing of a hidden page holds the focus after the viewer closes either.
        QVERIFY(!FormStruct->focusWidget() || FormStruct->focusWidget()->isVisibleTo(FormStruct));
    }

    // The desktop's keys for tabs turn the pages, wrapping round, whether a hot spot holds the
    // focus or nothing does; a hot spot that held it hands it to the hot spot of the page shown.
    void touchesDesOnglets_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("depart");
        QTest::addColumn<bool>("focusSurLePoint");
        QTest::addColumn<int>("arrivee");
        const int ctrl = int(Qt::ControlModifier), ctrlMaj = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Tab 0→1") << int(Qt::Key_Tab) << ctrl << 0 << false << 1;
        QTest::newRow("Ctrl+Tab 2→0") << int(Qt::Key_Tab) << ctrl << 2 << false << 0;
        QTest::newRow("Ctrl+Tab depuis le point chaud") << int(Qt::Key_Tab) << ctrl << 0 << true << 1;
        QTest::newRow("Ctrl+Pg.Suiv 1→2") << int(Qt::Key_PageDown) << ctrl << 1 << false << 2;
        QTest::newRow("Ctrl+Maj+Tab 0→2") << int(Qt::Key_Backtab) << ctrlMaj << 0 << false << 2;
        QTest::newRow("Ctrl+Maj+Tab depuis le point chaud") << int(Qt::Key_Backtab) << ctrlMaj << 1 << true << 0;
        QTest::newRow("Ctrl+Pg.Préc 1→0") << int(Qt::Key_PageUp) << ctrl << 1 << false << 0;
        QTest::newRow("Ctrl+Pg.Préc 0→2") << int(Qt::Key_PageUp) << ctrl << 0 << false << 2;
    }
    void touchesDesOnglets()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, depart);
        QFETCH(bool, focusSurLePoint);
        QFETCH(int, arrivee);
        QWidget *focusAvant = nullptr, *focusApres = nullptr;
        int page = -1;
        voir(depart, [&] {
            if (focusSurLePoint)
                QTest::keyClick(FormStruct, Qt::Key_Tab);
            focusAvant = clavier();
            QTest::keyClick(focusAvant ? focusAvant : FormStruct, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            page = FormStruct->Tab->pageIndex();
            focusApres = clavier();
        });
        QCOMPARE(page, arrivee);
        QWidget *pointDeLaPage[] = {FormStruct->Shape2, FormStruct->Shape1, nullptr};
        if (focusSurLePoint) {
            QCOMPARE(focusAvant, pointDeLaPage[depart]);
            QCOMPARE(focusApres, pointDeLaPage[arrivee]);
        } else {
            QVERIFY(!focusApres || focusApres == pointDeLaPage[arrivee]);
        }
    }

    // Space or Enter on a hot spot turns the page and hands the focus to the other page's hot spot,
    // so the pupil goes back and forth without Tab.
    void lePointChaudDonneLeFocus()
    {
        QWidget *apresPremier = nullptr, *apresSecond = nullptr;
        int pageApresSecond = -1;
        voir(0, [&] {
            QTest::keyClick(FormStruct, Qt::Key_Tab);
            QTest::keyClick(clavier(), Qt::Key_Space);
            apresPremier = clavier();
            QTest::keyClick(clavier(), Qt::Key_Return);
            apresSecond = clavier();
            pageApresSecond = FormStruct->Tab->pageIndex();
        });
        QCOMPARE(apresPremier, static_cast<QWidget *>(FormStruct->Shape1));
        QCOMPARE(pageApresSecond, 0);
        QCOMPARE(apresSecond, static_cast<QWidget *>(FormStruct->Shape2));
    }

    void laSourisNeChangePas()
    {
        // A click still works the same way, and gives the hot spot no focus.
        int page = -1;
        bool focus = true;
        voir(0, [&] {
            QTest::mouseClick(FormStruct->Shape2, Qt::LeftButton);
            page = FormStruct->Tab->pageIndex();
            focus = FormStruct->Shape2->hasFocus();
        });
        QCOMPARE(page, 1);
        QVERIFY(!focus);
    }
};

QTEST_MAIN(TestStructClavier)
#include "tst_ustruct_clavier.moc"
