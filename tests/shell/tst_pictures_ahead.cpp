// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Once the main menu is on screen, the molecular pictures are decoded ahead: a window's first
// showing finds them ready, the same pixels each time it asks, and nothing is decoded before.

#include "pictures/built_pictures.h"
#include "shell/Noir.h"
#include "shell/application.h"

#include <QtTest>

class TestPicturesAhead : public QObject {
    Q_OBJECT

private slots:
    void decodedOnceTheMenuIsPainted()
    {
        const Fenetres fenetres(QSize(1024, 768));
        const qreal ratio = FormNoir->devicePixelRatioF();
        // A page of the viewer, the chart and a base of the exercise.
        const auto ready = [ratio] {
            for (const char *name : {"helix", "chart", "piece_g"}) {
                const QString n = QLatin1String(name);
                if (genolys::pictures::load(n, ratio).constBits() != genolys::pictures::load(n, ratio).constBits())
                    return false;
            }
            return true;
        };
        QCoreApplication::processEvents();
        QVERIFY(!ready());
        FormNoir->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormNoir));
        QTRY_VERIFY(ready());
    }
};

QTEST_MAIN(TestPicturesAhead)
#include "tst_pictures_ahead.moc"
