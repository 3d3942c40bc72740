// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures made when the program is built: each one in the resources is the drawing itself, at
// ratios 1 and 2, transparency included; other ratios are scaled.
// The marks written beside them are the drawings' own.

#include "pictures/built_pictures.h"
#include "pictures/bases.h"
#include "pictures/structure.h"
#include "pictures/code_chart.h"

#include <QtTest>

#include <functional>

using Drawing = std::function<QImage(qreal)>;
Q_DECLARE_METATYPE(Drawing)

class TestBuiltPictures : public QObject {
    Q_OBJECT

private slots:
    void eachPictureIsItsDrawing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<int>("ratio");
        using namespace genolys::structure;
        const Drawing frame = [](qreal r) { return animationFrame(3, r); };
        const Drawing piece = [](qreal r) {
            return genolys::ImageBase(genolys::Base::Guanine, genolys::RoleBase::Piece, r);
        };
        for (const int ratio : {1, 2}) {
            const QByteArray at = "@" + QByteArray::number(ratio);
            QTest::newRow("nucleotide" + at) << "nucleotide" << Drawing(nucleotidePicture) << ratio;
            QTest::newRow("frame03, transparent" + at) << "frame03" << frame << ratio;
            QTest::newRow("piece_g" + at) << "piece_g" << piece << ratio;
            QTest::newRow("chart" + at) << "chart" << Drawing(genolys::tableau::DessinerCodeGenetique) << ratio;
        }
    }
    void eachPictureIsItsDrawing()
    {
        QFETCH(QString, name);
        QFETCH(Drawing, draw);
        QFETCH(int, ratio);
        const QImage loaded = genolys::pictures::load(name, ratio);
        const QImage drawn = draw(ratio);
        QCOMPARE(loaded.devicePixelRatio(), qreal(ratio));
        QCOMPARE(loaded.size(), drawn.size());
        QCOMPARE(loaded.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(loaded.hasAlphaChannel(), name.startsWith(QLatin1String("frame")));
        QCOMPARE(genolys::pictures::size(name), drawn.size() / ratio);
    }

    void otherRatiosAreScaledFromTheNearestDrawing_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("3") << 3.0;
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("not a number") << qQNaN();
    }
    void otherRatiosAreScaledFromTheNearestDrawing()
    {
        QFETCH(qreal, ratio);
        const QImage image = genolys::pictures::load(QStringLiteral("names"), ratio);
        const QSize logical = genolys::pictures::size(QStringLiteral("names"));
        const qreal shown = ratio > 0 ? ratio : 1;
        QCOMPARE(image.devicePixelRatio(), shown);
        QCOMPARE(image.size(), QSize(qRound(logical.width() * shown), qRound(logical.height() * shown)));
        // The bottom-left pixel, which names a copy's transparent colour, keeps its drawn colour.
        QCOMPARE(image.pixel(0, image.height() - 1),
                 genolys::pictures::load(QStringLiteral("names"), 1).pixel(0, logical.height() - 1));
    }

    // The marks windows place controls by, taken from the drawings when the program was built.
    void theHelixFrameIsWhereTheDrawingPutIt()
    {
        const QRect frame = genolys::pictures::mark(QStringLiteral("helix_frame"));
        QVERIFY(!frame.isEmpty());
        QCOMPARE(frame, genolys::structure::helixLayout().nucleotideFrame);
        QVERIFY(genolys::pictures::mark(QStringLiteral("nucleotide")).isNull());
    }

    // Decoded ahead once, each picture is then handed out as it is, the same pixels to every window,
    // without decoding again; at another ratio it is decoded as before.
    void decodedAheadPicturesAreNotDecodedAgain_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void decodedAheadPicturesAreNotDecodedAgain()
    {
        QFETCH(qreal, ratio);
        const auto samePixels = [](const QString &name, qreal r) {
            return genolys::pictures::load(name, r).constBits() == genolys::pictures::load(name, r).constBits();
        };
        QVERIFY(!samePixels(QStringLiteral("chart"), ratio));
        genolys::pictures::decodeAhead(ratio);
        QTRY_VERIFY(samePixels(QStringLiteral("chart"), ratio) && samePixels(QStringLiteral("nucleotide"), ratio));
        QCOMPARE(genolys::pictures::load(QStringLiteral("chart"), ratio).devicePixelRatio(), ratio);
        QVERIFY(!samePixels(QStringLiteral("chart"), 2));
        QVERIFY(genolys::pictures::load(QStringLiteral("nothing"), ratio).isNull());
    }

    void anUnknownNameGivesNoPicture()
    {
        QVERIFY(genolys::pictures::load(QStringLiteral("ribosome@1"), 1).isNull());
        QVERIFY(genolys::pictures::load(QString(), 2).isNull());
        QVERIFY(genolys::pictures::size(QStringLiteral("nothing")).isEmpty());
    }
};

QTEST_MAIN(TestBuiltPictures)
#include "tst_built_pictures.moc"
