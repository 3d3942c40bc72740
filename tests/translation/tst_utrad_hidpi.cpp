// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The translation scene on a screen of pixel ratio 2: its pictures hold two stored pixels per
// logical pixel each way, and the scene shows them without stretching them.
#include "shell/application.h"
#include "toolkit/form.h"
#include "translation/Utrad.h"
#include "pictures/translation.h"

#include <QApplication>
#include <QtTest>
#include <memory>

namespace {

void key(int k)
{
    QTest::keyClick(FormTrad, Qt::Key(k));
}

// Share of the lit stored pixels inside `area` that differ from both their left and right
// neighbours: in a picture stretched to twice its size every pixel has a twin beside it, so none.
double detail(const QImage &image, const QRect &area)
{
    int lit = 0, single = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x) {
            const QRgb a = image.pixel(x, y);
            if (qGray(a) < 20)
                continue; // the black background
            ++lit;
            if (image.pixel(x - 1, y) != a && image.pixel(x + 1, y) != a)
                ++single;
        }
    return lit ? double(single) / lit : 0;
}

} // namespace

class TstUtradHiDpi : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase()
    {
        fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        FormTrad->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTrad));
        QCOMPARE(FormTrad->devicePixelRatioF(), 2.0);
    }

    void cleanupTestCase() { fenetres.reset(); }

    void picturesAtTheScreensRatio()
    {
        FormTrad->preparePictures();
        const QImage ribo = FormTrad->ImageR->picture();
        QCOMPARE(ribo.size(), QSize(240, 248));
        QCOMPARE(ribo.deviceIndependentSize().toSize(), QSize(120, 124));
        QCOMPARE(FormTrad->ImageRiboDissoc->picture().size(), QSize(234, 452));
        QCOMPARE(FormTrad->Image1->picture().size(), QSize(120, 124));
        QCOMPARE(FormTrad->ImageAUCG->picture().size(), QSize(128, 60));
        // The layout keeps its logical sizes.
        QCOMPARE(FormTrad->ImageR->size(), QSize(120, 124));
    }

    // AUGUUUGGCUAA in automatic mode, two steps of elongation: the ribosome stands at (102, 158),
    // 120 x 124, in logical pixels.
    void theSceneShowsThePicturesOwnPixels()
    {
        if (FormTrad->exerciceChecked())
            QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
        FormTrad->EditSeq->clear();
        FormTrad->EditSeq->insert("AUGUUUGGCUAA");
        key(Qt::Key_Return);
        key(Qt::Key_I);
        key(Qt::Key_E);
        key(Qt::Key_E);
        QCOMPARE(FormTrad->etat().NumCodon, 3);
        const QImage scene = FormTrad->surface()->image();
        QCOMPARE(scene.devicePixelRatio(), 2.0);
        const QImage ribo = FormTrad->ImageR->picture();
        // Whole picture (less its last row and column) onto 240 x 248 stored pixels at (204, 316).
        const QRect dest(204, 316, 240, 248);
        for (const QPoint d : {QPoint(120, 20), QPoint(104, 120), QPoint(200, 80), QPoint(61, 145)}) {
            const QPoint s(int((d.x() + 0.5) * (ribo.width() - 2) / dest.width()),
                           int((d.y() + 0.5) * (ribo.height() - 2) / dest.height()));
            QVERIFY(qGray(ribo.pixel(s)) > 20);
            QVERIFY2(std::abs(qGray(scene.pixel(dest.topLeft() + d)) - qGray(ribo.pixel(s))) <= 1,
                     qPrintable(QString("ribosome point %1,%2").arg(d.x()).arg(d.y())));
        }
        // Sharp: the shading changes from one stored pixel to the next, as in the picture itself.
        const QRect body(dest.x() + 20, dest.y() + 10, 200, 120);
        QVERIFY2(detail(scene, body) > 0.3, qPrintable(QString::number(detail(scene, body))));
        QVERIFY(detail(ribo, body.translated(-dest.topLeft())) > 0.3);
        // The picture of ratio 1 stretched would have none: the measure tells them apart.
        const QImage doubled = utrad::ImageRiboAssemble(1).scaled(240, 248);
        QCOMPARE(detail(doubled, body.translated(-dest.topLeft())), 0.0);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TstUtradHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_utrad_hidpi.moc"
