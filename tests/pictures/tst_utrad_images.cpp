// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The scene's pictures: sizes, black backgrounds, where the subunits and the nucleotides lie.
#include "pictures/translation.h"

#include <QtTest>

namespace {

int grey(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// Rows (first, last) holding a pixel brighter than `level` in the given columns.
QPair<int, int> litRows(const QImage &image, int level, int fromX = 0, int toX = -1)
{
    if (toX < 0)
        toX = image.width() - 1;
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x <= toX; ++x)
            if (grey(image, x, y) > level) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

class TstUtradImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QByteArray dir = qgetenv("GENOLYS_DUMP");
        if (!dir.isEmpty()) {
            auto save = [&](const QImage &image, const char *name) {
                image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
                image.scaled(image.size() * 4).save(QString::fromLocal8Bit(dir) + "/" + name + "_x4.png");
            };
            save(utrad::ImageRiboAssemble(), "ribo");
            save(utrad::ImageRiboDissociee(), "dissoc");
            save(utrad::ImageRiboLegende(), "legende");
            save(utrad::ImageNucleotides(), "aucg");
        }
    }

    void sizes()
    {
        QCOMPARE(utrad::ImageRiboAssemble().size(), QSize(120, 124));
        QCOMPARE(utrad::ImageRiboDissociee().size(), QSize(117, 226));
        QCOMPARE(utrad::ImageRiboLegende().size(), QSize(60, 62));
        QCOMPARE(utrad::ImageNucleotides().size(), QSize(64, 30));
    }

    void assembledRibosome()
    {
        const QImage r = utrad::ImageRiboAssemble();
        // Black corners and bottom rows.
        for (int x = 0; x < 120; ++x)
            for (int y = 121; y < 124; ++y)
                QCOMPARE(grey(r, x, y), 0);
        QCOMPARE(grey(r, 0, 0), 0);
        QCOMPARE(grey(r, 119, 0), 0);
        QCOMPARE(grey(r, 119, 123), 0);
        // The large subunit reaches the top (its bump) and spans the width.
        const auto rows = litRows(r, 8);
        QVERIFY(rows.first <= 2);
        QVERIFY(rows.second <= 120);
        int left = 120, right = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                if (grey(r, x, y) > 8)
                    left = std::min(left, x), right = std::max(right, x);
        QVERIFY2(left <= 4 && right >= 115, qPrintable(QString("%1..%2").arg(left).arg(right)));
        // The large subunit is dark to medium grey, the small one bright up to white.
        int largeLit = 0, largeInRange = 0;
        for (int y = 5; y < 40; ++y)
            for (int x = 10; x < 110; ++x)
                if (grey(r, x, y) > 10) {
                    ++largeLit;
                    largeInRange += grey(r, x, y) >= 28 && grey(r, x, y) <= 133;
                }
        QVERIFY(largeInRange > largeLit * 9 / 10);
        int brightest = 0;
        for (int y = 60; y < 115; ++y)
            for (int x = 20; x < 90; ++x)
                brightest = std::max(brightest, grey(r, x, y));
        QVERIFY(brightest >= 220);
        QVERIFY(grey(r, 52, 86) > 133); // the small subunit's body, in front
    }

    void dissociatedRibosome()
    {
        const QImage a = utrad::ImageRiboAssemble();
        const QImage d = utrad::ImageRiboDissociee();
        // The gap between the subunits is black.
        for (int y = 100; y < 145; ++y)
            for (int x = 0; x < 117; ++x)
                QVERIFY(grey(d, x, y) <= 4);
        QVERIFY(litRows(d, 8, 0, 116).first <= 2);
        // The small subunit is the assembled one's, 105 rows lower.
        for (const QPoint p : {QPoint(52, 86), QPoint(35, 95), QPoint(60, 100), QPoint(70, 80), QPoint(45, 70)})
            QVERIFY(std::abs(grey(d, p.x() - 2, p.y() + 105) - grey(a, p.x(), p.y())) <= 1);
        // Where the small subunit hid it, the large one shows its flat contact face.
        QCOMPARE(grey(d, 48, 80), 73);
        QCOMPARE(grey(d, 50, 86), 73);
    }

    void nucleotides()
    {
        const QImage n = utrad::ImageNucleotides();
        for (int g = 0; g < 4; ++g) {
            int green = 0, blue = 0, orange = 0, other = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 16 * g; x < 16 * g + 16; ++x) {
                    const QRgb c = n.pixel(x, y);
                    if (c == qRgb(0, 255, 0)) {
                        QVERIFY(y >= 24 && x - 16 * g < 10); // the letter, under the sugar, at the left
                        ++green;
                    } else if (qBlue(c) > 2 * qRed(c) + 30 && y <= 14) {
                        ++blue; // nitrogens of the base
                    } else if (qRed(c) > 100 && qGreen(c) > qRed(c) * 35 / 100 && qGreen(c) < qRed(c) * 8 / 10
                               && qBlue(c) < qGreen(c) / 2 && y >= 19 && x - 16 * g >= 9) {
                        ++orange; // the phosphorus, near the right side
                    } else if (c != qRgb(0, 0, 0)) {
                        ++other;
                    }
                }
            QVERIFY2(green >= 12 && blue >= 2 && orange >= 1 && other >= 30,
                     qPrintable(QString("column %1: %2 %3 %4 %5").arg(g).arg(green).arg(blue).arg(orange).arg(other)));
        }
        // The background is pure black, which the strip leaves transparent.
        QCOMPARE(n.pixel(15, 0), qRgb(0, 0, 0));
        QCOMPARE(n.pixel(0, 29), qRgb(0, 0, 0));
    }

    void legendCopy()
    {
        const QImage l = utrad::ImageRiboLegende();
        QCOMPARE(grey(l, 0, 61), 0); // black, drawn transparent by the legend
        QVERIFY(grey(l, 26, 43) > 133);
        QVERIFY(grey(l, 30, 10) >= 28 && grey(l, 30, 10) <= 133);
    }
};

QTEST_MAIN(TstUtradImages)
#include "tst_utrad_images.moc"
