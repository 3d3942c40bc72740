// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pairing/ucompl.h"
#include "shell/application.h"

#include <QtTest>

// The exercise's unit state belongs to the window: windows made anew start with the first piece.
class TestComplCreation : public QObject {
    Q_OBJECT

private slots:
    void newWindowsStartWithTheFirstPiece()
    {
        {
            const Fenetres first(QSize(1024, 768));
            FormCompl->Depart1Click();
            FormCompl->Suivant1Click();
            FormCompl->Suivant1Click();
            QCOMPARE(ucompl::baseCourante(), 3);
        }
        const Fenetres second(QSize(1024, 768));
        QCOMPARE(ucompl::baseCourante(), 1);
        QVERIFY(!ucompl::glissement());
    }
};

QTEST_MAIN(TestComplCreation)
#include "tst_ucompl_creation.moc"
