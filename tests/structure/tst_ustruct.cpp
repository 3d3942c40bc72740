// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The structure viewer: pages chosen by its callers, hot spots, the animation and its pictures.
#include "pictures/structure.h"
#include "structure/ustruct.h"

#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace genolys::structure;

namespace {

QImage onWhite(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, image);
    return out;
}

bool isWhite(QRgb c) { return (c & 0xffffff) == 0xffffff; }
bool isReddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }

int countIn(const QImage &image, const QRect &r, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// Rows of a frame holding visible pixels: first and last.
std::pair<int, int> opaqueRows(const QImage &frame)
{
    int first = -1, last = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, y)) > 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

double opaqueRowCentre(const QImage &frame)
{
    double sum = 0, n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qAlpha(frame.pixel(x, y)) > 128) {
                sum += y;
                ++n;
            }
    return sum / n;
}

// Opens the viewer on `page` as its callers do, runs `inside` while it is up, then closes it with
// Esc: the caller's next step runs once.
void showAndRun(int page, const std::function<void()> &inside)
{
    int closings = 0;
    QObject context;
    FormStruct->openAtPage(page, &context, [&closings] { ++closings; });
    const bool shown = FormStruct->isVisible() && QApplication::activeModalWidget() == FormStruct &&
                       QTest::qWaitForWindowActive(FormStruct); // its keys work once it is active
    inside(); // a failed check inside returns here, and the viewer still closes
    QTest::keyClick(FormStruct, Qt::Key_Escape);
    QVERIFY(shown);
    QCOMPARE(closings, 1);
    QVERIFY(!FormStruct->isVisible());
}

} // namespace

class TestStruct : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FormStruct = new TFormStruct;
        if (qEnvironmentVariableIsSet("GENOLYS_PICTURES_DIR")) {
            // Lets a developer look at the pictures.
            const QString dir = qEnvironmentVariable("GENOLYS_PICTURES_DIR");
            onWhite(nucleotidePicture(2)).save(dir + "/structure-nucleotide.png");
            onWhite(helixPicture(2)).save(dir + "/structure-helix.png");
            onWhite(pairingPicture(2)).save(dir + "/structure-pairing.png");
            onWhite(namesTable(2)).save(dir + "/structure-table.png");
            const auto frames = animationFrames(2);
            for (size_t i = 0; i < frames.size(); ++i)
                onWhite(frames[i]).save(dir + QString("/structure-frame-%1.png").arg(i));
        }
    }
    void cleanupTestCase()
    {
        delete FormStruct;
        FormStruct = nullptr;
    }

    void windowDesign()
    {
        QCOMPARE(FormStruct->windowTitle(), QString::fromUtf8("Structure des acides nucléiques"));
        QVERIFY(FormStruct->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(FormStruct->clientSize(), QSize(625, 465));
        QCOMPARE(FormStruct->Tab->geometry(), QRect(0, 0, 625, 465));
        QCOMPARE(FormStruct->Tab->pageCount(), 3);
        const QStringList captions{QString::fromUtf8("Structure d'un nucléotide"),
                                   QString::fromUtf8("La double hélice d'ADN"),
                                   QString::fromUtf8("Complémentarité des bases")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(FormStruct->Tab->tabBar()->tabText(i), captions[i]);
            QCOMPARE(FormStruct->Tab->page(i)->pos(), QPoint(4, 24));
        }
        QCOMPARE(FormStruct->Tab->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(FormStruct->Tab->tabBar()->font().pixelSize(), 11);
        QCOMPARE(FormStruct->Image5->cursor().shape(), Qt::CrossCursor);
        QVERIFY(FormStruct->ImageT->isHidden());
        // Pictures at their designed places and sizes.
        QCOMPARE(FormStruct->Image1->geometry(), QRect(0, 0, 532, 307));
        QCOMPARE(FormStruct->Image2->geometry(), QRect(8, 0, 479, 435));
        QCOMPARE(FormStruct->Image3->geometry(), QRect(0, 0, 388, 282));
        // The names table, 38 pixels wider than designed for the deoxynucleosides' names, still on its page.
        QCOMPARE(FormStruct->Image4->geometry(), QRect(392, 168, 215, 117));
        QVERIFY(FormStruct->Image4->parentWidget()->rect().contains(FormStruct->Image4->geometry()));
        QCOMPARE(FormStruct->Image5->geometry(), QRect(48, 288, 280, 135));
        QCOMPARE(FormStruct->Shape2->geometry(), QRect(0, 232, 41, 81));
        // The hot spot covers the nucleotide's frame (the picture stands 8 pixels to the right).
        QVERIFY(FormStruct->Shape1->geometry().contains(helixLayout().nucleotideFrame.translated(8, 0)));
        QVERIFY(FormStruct->Shape1->geometry().width() < 140);
    }

    void framesWaitForTheFirstShowing()
    {
        // Ticks before the viewer is first shown only count: no frame is made for nobody to see.
        FormStruct->Timer1->stop();
        for (int tick = 0; tick < 5; ++tick)
            FormStruct->Timer1Timer();
        for (const QImage &frame : FormStruct->ImageList1)
            QVERIFY(frame.isNull());
        QVERIFY(FormStruct->Image5->picture().isNull());
        const int current = ustruct::numImage();
        showAndRun(2, [&] {
            // The frame shown at once; each other one at the first tick that shows it.
            QVERIFY(!FormStruct->ImageList1[size_t(current)].isNull());
            QCOMPARE(FormStruct->Image5->picture(), onWhite(FormStruct->ImageList1[size_t(current)]));
            const int shown = ustruct::numImage();
            for (int tick = 1; tick <= 12; ++tick) {
                FormStruct->Timer1Timer();
                const QImage &frame = FormStruct->ImageList1[size_t((shown + tick) % 12)];
                QVERIFY(!frame.isNull());
                QCOMPARE(FormStruct->Image5->picture(), onWhite(frame));
            }
        });
        FormStruct->Timer1->start();
    }

    void callerChoosesThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addRow("main menu") << 0;
        QTest::addRow("transcription help") << 2;
        QTest::addRow("translation help") << 2;
        QTest::addRow("base-pairing exercise") << 2;
        QTest::addRow("after the exercise, main menu again") << 0;
    }
    void callerChoosesThePage()
    {
        QFETCH(int, page);
        // Leave another page selected from a previous visit.
        FormStruct->Tab->setPageIndex(1);
        showAndRun(page, [&] {
            QCOMPARE(FormStruct->Tab->pageIndex(), page);
            QCOMPARE(FormStruct->Tab->tabBar()->currentIndex(), page);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(FormStruct->Tab->page(i)->isVisible(), i == page);
        });
        // The page shown last stays selected.
        QCOMPARE(FormStruct->Tab->pageIndex(), page);
    }

    // Esc, Alt+Q and the "Quitter" item close the viewer: it finishes with Cancel, once, and its
    // caller's next step runs once; opening it again while it is up changes nothing.
    void quitCloses_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Alt+Q") << "alt+q";
        QTest::newRow("Quitter item") << "item";
    }
    void quitCloses()
    {
        QFETCH(QString, gesture);
        QCOMPARE(FormStruct->Quitter1->text(), QString::fromUtf8("&Quitter (retour au menu principal)"));
        QCOMPARE(tk::shortcutOf(FormStruct->Quitter1), QKeySequence(Qt::Key_Escape));
        QSignalSpy finished(FormStruct, &QDialog::finished);
        int closings = 0;
        FormStruct->openAtPage(0, FormStruct, [&closings] { ++closings; });
        FormStruct->openAtPage(2, FormStruct, [&closings] { ++closings; }); // already up: nothing
        const int page = FormStruct->Tab->pageIndex();
        const bool active = QTest::qWaitForWindowActive(FormStruct); // its keys work once it is active
        if (gesture == "esc")
            QTest::keyClick(FormStruct, Qt::Key_Escape);
        else if (gesture == "alt+q")
            QTest::keyClick(FormStruct, Qt::Key_Q, Qt::AltModifier);
        else
            FormStruct->Quitter1->trigger();
        const bool closed = !FormStruct->isVisible();
        if (!closed)
            FormStruct->close();
        QVERIFY(active);
        QVERIFY(closed);
        QCOMPARE(page, 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(tk::mrCancel));
        QCOMPARE(closings, 1);
    }

    void inertMenuItems()
    {
        const QList<QAction *> items = FormStruct->menuBar()->actions();
        QCOMPARE(int(items.size()), 3);
        QCOMPARE(items[0], FormStruct->Quitter1);
        QCOMPARE(items[1], FormStruct->Espace1);
        QCOMPARE(items[2], FormStruct->Auteurs1);
        QVERIFY(FormStruct->Espace1->text().trimmed().isEmpty());
        QVERIFY(!FormStruct->Auteurs1->text().isEmpty());
        showAndRun(1, [] {
            FormStruct->Espace1->trigger();
            FormStruct->Auteurs1->trigger();
            QCoreApplication::processEvents();
            QVERIFY(FormStruct->isVisible());
            QVERIFY(FormStruct->isOpen());
            QCOMPARE(FormStruct->Tab->pageIndex(), 1);
        });
    }

    void hotSpotsSwitchPages_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addRow("left") << Qt::LeftButton;
        QTest::addRow("right") << Qt::RightButton;
        QTest::addRow("middle") << Qt::MiddleButton;
    }
    void hotSpotsSwitchPages()
    {
        QFETCH(Qt::MouseButton, button);
        showAndRun(0, [&] {
            // Elsewhere on the pages nothing reacts.
            QTest::mousePress(FormStruct->Image1, button, {}, QPoint(300, 180));
            QTest::mousePress(FormStruct->Image1, button, {}, QPoint(60, 300)); // beside the thumbnail
            QTest::mousePress(FormStruct->Tab->page(0), button, {}, QPoint(580, 400));
            QCOMPARE(FormStruct->Tab->pageIndex(), 0);
            QTest::mousePress(FormStruct->Shape2, button, {}, QPoint(20, 40));
            QCOMPARE(FormStruct->Tab->pageIndex(), 1);
            QVERIFY(FormStruct->Tab->page(1)->isVisible());
            QTest::mousePress(FormStruct->Image2, button, {}, QPoint(250, 300));
            QCOMPARE(FormStruct->Tab->pageIndex(), 1);
            QTest::mousePress(FormStruct->Shape1, button, {}, QPoint(40, 16));
            QCOMPARE(FormStruct->Tab->pageIndex(), 0);
            QVERIFY(FormStruct->Tab->page(0)->isVisible());
            FormStruct->Tab->setPageIndex(2);
            QTest::mousePress(FormStruct->Image5, button, {}, QPoint(140, 60));
            QTest::mousePress(FormStruct->Image3, button, {}, QPoint(190, 120));
            QCOMPARE(FormStruct->Tab->pageIndex(), 2);
        });
    }

    void hotSpotsShowHandAndHint()
    {
        QCOMPARE(FormStruct->Shape1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(FormStruct->Shape2->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(FormStruct->Shape1->toolTip(), QString::fromUtf8("Cliquer pour étudier la structure d'un nucléotide"));
        QCOMPARE(FormStruct->Shape2->toolTip(), QString::fromUtf8("Cliquer pour étudier la structure en double hélice"));
        QCOMPARE(FormStruct->Image1->cursor().shape(), Qt::ArrowCursor);
    }

    void timerRunsWhileHidden()
    {
        QCOMPARE(FormStruct->Timer1->interval(), 80);
        QVERIFY(FormStruct->Timer1->isActive());
        QVERIFY(!FormStruct->isVisible());
        const int before = ustruct::numImage();
        QTRY_VERIFY_WITH_TIMEOUT(ustruct::numImage() != before, 2000);
        QVERIFY(!FormStruct->Image5->picture().isNull());
    }

    void frameSequenceAfterEachOpening()
    {
        FormStruct->Timer1->stop(); // the test gives the ticks itself
        for (int opening = 0; opening < 2; ++opening) {
            showAndRun(2, [&] {
                QCOMPARE(ustruct::numImage(), 0);
                for (int tick = 1; tick <= 14; ++tick) {
                    FormStruct->Timer1Timer();
                    const int expected = tick % 12;
                    QCOMPARE(ustruct::numImage(), expected);
                    QCOMPARE(FormStruct->Image5->picture(), onWhite(FormStruct->ImageList1[size_t(expected)]));
                    QVERIFY(FormStruct->ImageT->picture().isNull());
                }
                // Five more ticks before closing: the next opening must start again at 1.
                for (int tick = 0; tick < 5; ++tick)
                    FormStruct->Timer1Timer();
                QCOMPARE(ustruct::numImage(), 7);
            });
        }
        FormStruct->Timer1->start();
    }

    void nucleotidePictureMarks()
    {
        const QImage image = nucleotidePicture(1);
        QCOMPARE(image.size(), marks::nucleotideSize);
        const QRgb blue = qRgb(0, 51, 255), red = qRgb(255, 0, 0), orange = qRgb(255, 153, 0);
        const struct {
            QRect frame;
            QRgb colour;
        } frames[] = {{marks::baseFrame, blue}, {marks::sugarFrame, red}, {marks::phosphateFrame, orange}};
        for (const auto &f : frames) {
            const QRect r = f.frame;
            for (QPoint p : {r.topLeft(), r.bottomRight(), QPoint(r.center().x(), r.top()),
                             QPoint(r.left(), r.center().y() + 3), QPoint(r.right(), r.top() + 2)}) {
                if (f.colour == blue && marks::sugarFrame.contains(p))
                    continue;
                QCOMPARE(image.pixel(p) & 0xffffff, f.colour & 0xffffff);
            }
            // One pixel wide: the pixels just outside and inside a corner are not the frame's colour.
            QVERIFY(image.pixel(r.left() - 1, r.top() - 1) != f.colour);
            QVERIFY(image.pixel(r.left() + 1, r.top() + 1) != f.colour);
        }
        // The sugar's frame lies over the base's where they cross.
        QCOMPARE(image.pixel(marks::baseFrame.right(), marks::sugarFrame.top()), red);
        QCOMPARE(image.pixel(marks::sugarFrame.left(), marks::baseFrame.bottom()), red);
        // White background; a coloured molecule inside its place; a thumbnail helix.
        for (QPoint p : {QPoint(0, 0), QPoint(531, 306), QPoint(520, 200), QPoint(80, 110), QPoint(470, 280)})
            QVERIFY(isWhite(image.pixel(p)));
        const int model = countIn(image, marks::nucleotideModel, [](QRgb c) { return !isWhite(c); });
        QVERIFY2(model > marks::nucleotideModel.width() * marks::nucleotideModel.height() / 10, qPrintable(QString::number(model)));
        QVERIFY(countIn(image, marks::nucleotideModel, [](QRgb c) { return qBlue(c) > 180 && qRed(c) < 90; }) > 100); // nitrogen
        QVERIFY(countIn(image, marks::phosphateFrame, [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 60; }) > 20); // phosphorus
        QVERIFY(countIn(image, marks::helixThumbnail, [](QRgb c) { return !isWhite(c); }) > 200);
    }

    // The model keeps to its place: no atom reaches into a label's lines.
    void nucleotideModelClearOfItsLabels()
    {
        const QImage image = nucleotidePicture(1);
        auto grey = [](QRgb c) { return qGray(c) < 230 && std::abs(qRed(c) - qGreen(c)) < 15 && std::abs(qGreen(c) - qBlue(c)) < 15; };
        for (const QRect &label : {QRect(QPoint(246, 248), QPoint(391, 284)), QRect(QPoint(288, 75), QPoint(493, 90)),
                                   QRect(QPoint(17, 159), QPoint(142, 196))})
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    QVERIFY2(!grey(image.pixel(x, y)), qPrintable(QString("(%1, %2) %3").arg(x).arg(y).arg(image.pixel(x, y), 0, 16)));
    }

    void nucleotideSubtitleNamesTheDnaNucleotide()
    {
        // The sugar drawn and labelled is a deoxyribose: the subtitle names dAMP, not AMP (ribose).
        QCOMPARE(nucleotideExample(), QString::fromUtf8("exemple : la désoxyadénosine monophosphate (dAMP)"));
        // It stands in its line under the title, whole: ink in the band, none at the picture's edges.
        const QImage image = nucleotidePicture(1);
        const QRect band(QPoint(0, 33), QPoint(531, 58));
        QVERIFY(countIn(image, band, [](QRgb c) { return qGray(c) < 100; }) > 300);
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x : {0, 1, 2, 529, 530, 531})
                QVERIFY(isWhite(image.pixel(x, y)));
        for (int x = 0; x < 532; ++x)
            QVERIFY2(isWhite(image.pixel(x, 31)) && isWhite(image.pixel(x, 60)), qPrintable(QString::number(x)));
    }

    void helixPictureMarks()
    {
        const QImage image = helixPicture(1);
        QCOMPARE(image.size(), marks::helixSize);
        const HelixLayout l = helixLayout();
        const QRect f = l.nucleotideFrame;
        for (QPoint p : {f.topLeft(), f.bottomRight(), QPoint(f.left(), f.center().y()), QPoint(f.center().x(), f.bottom())})
            QCOMPARE(image.pixel(p), qRgb(0, 0, 0));
        for (QPoint p : {QPoint(0, 0), QPoint(478, 434), QPoint(60, 300), QPoint(440, 300)})
            QVERIFY(isWhite(image.pixel(p)));
        const int model = countIn(image, marks::helixModel, [](QRgb c) { return !isWhite(c); });
        QVERIFY2(model > marks::helixModel.width() * marks::helixModel.height() / 5, qPrintable(QString::number(model)));
        // A nucleotide in its frame.
        QVERIFY(countIn(image, f.adjusted(1, 1, -1, -1), [](QRgb c) { return !isWhite(c); }) > 200);
    }

    // The frame holds a whole nucleotide: its phosphate and every other atom.
    void helixFrameHoldsWholeNucleotide()
    {
        const HelixLayout l = helixLayout();
        int atoms = 0;
        bool phosphate = false;
        for (const ProjectedAtom &a : helixProjection()) {
            if (a.chain != l.framedChain || a.residue != l.framedResidue)
                continue;
            ++atoms;
            phosphate = phosphate || a.name == QStringLiteral("P");
            QVERIFY2(QRectF(l.nucleotideFrame).adjusted(1, 1, -1, -1).contains(a.at), qPrintable(a.name));
        }
        QVERIFY(phosphate);
        QVERIFY(atoms >= 19); // sugar (with O3'), phosphate and base
        // The frame stays a small box around one nucleotide.
        QVERIFY(l.nucleotideFrame.width() < 130 && l.nucleotideFrame.height() < 60);
    }

    void helixStrandColours_data()
    {
        QTest::addColumn<QChar>("chain");
        QTest::newRow("brin A, vert") << QChar('A');
        QTest::newRow("brin B, violet") << QChar('B');
    }

    // Each strand's backbone is drawn in its own colour, the bases in the atoms' colours.
    void helixStrandColours()
    {
        QFETCH(QChar, chain);
        const QImage image = helixPicture(1);
        auto green = [](QRgb c) { return qGreen(c) > qRed(c) + 20 && qGreen(c) > qBlue(c) + 10; };
        auto purple = [](QRgb c) { return qRed(c) > qGreen(c) + 20 && qBlue(c) > qGreen(c) + 20; };
        const auto own = chain == 'A' ? std::function<bool(QRgb)>(green) : std::function<bool(QRgb)>(purple);
        const auto other = chain == 'A' ? std::function<bool(QRgb)>(purple) : std::function<bool(QRgb)>(green);
        int backbone = 0, ownColour = 0, otherColour = 0, baseAtoms = 0, baseInOwnColour = 0;
        for (const ProjectedAtom &a : helixProjection()) {
            if (a.chain != chain)
                continue;
            const QRgb c = image.pixel(a.at.toPoint());
            if (a.backbone) {
                ++backbone;
                ownColour += own(c);
                otherColour += other(c);
            } else {
                ++baseAtoms;
                baseInOwnColour += own(c);
            }
        }
        // Atoms hidden behind the other strand or the bases, or in a highlight, show those instead.
        const QString counts = QString("%1 of %2 backbone atoms in colour, %3 in the other's, %4 of %5 base atoms")
                                   .arg(ownColour).arg(backbone).arg(otherColour).arg(baseInOwnColour).arg(baseAtoms);
        QVERIFY2(ownColour > backbone / 2, qPrintable(counts));
        QVERIFY2(otherColour < backbone / 10, qPrintable(counts));
        QVERIFY2(baseInOwnColour < baseAtoms / 10, qPrintable(counts));
    }

    // "Un brin d'ADN" points at strand A as a whole: its line, in the strand's colour, ends on a
    // backbone atom of that strand drawn in front.
    void helixStrandPointer()
    {
        const HelixLayout l = helixLayout();
        const QImage image = helixPicture(1);
        double nearest = 1e9;
        QChar chain;
        bool backbone = false;
        for (const ProjectedAtom &a : helixProjection()) {
            const double d = QLineF(a.at, l.strandPointer).length();
            if (d < nearest) {
                nearest = d;
                chain = a.chain;
                backbone = a.backbone;
            }
        }
        QVERIFY2(nearest < 0.5, qPrintable(QString::number(nearest)));
        QCOMPARE(chain, QChar('A'));
        QVERIFY(backbone);
        const QRgb tip = image.pixel(l.strandPointer.toPoint());
        QVERIFY2(qGreen(tip) > qRed(tip) + 30 && qGreen(tip) > qBlue(tip) + 15, qPrintable(QString::number(tip, 16)));
        // The label stands at the bottom right, in the strand's colour.
        QVERIFY(l.strandLabel.bottom() < marks::helixSize.height() && l.strandLabel.left() > marks::helixModel.right());
        QVERIFY(countIn(image, l.strandLabel, [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 110; }) > 40);
        QVERIFY(countIn(image, l.strandLabel, [](QRgb c) { return qGray(c) < 60; }) == 0);
    }

    void helixGrooveArrows_data()
    {
        QTest::addColumn<bool>("minor");
        QTest::newRow("petit sillon") << true;
        QTest::newRow("grand sillon") << false;
    }

    // Each arrow's tip lies in a groove: clear of every backbone atom, with backbone on both sides.
    void helixGrooveArrows()
    {
        QFETCH(bool, minor);
        const HelixLayout l = helixLayout();
        const QPointF tip = minor ? l.minorGroove : l.majorGroove;
        const double bond = 1.5 + 1; // stick radius and a pixel
        bool leftA = false, rightA = false, leftB = false, rightB = false;
        for (const ProjectedAtom &a : helixProjection()) {
            if (!a.backbone)
                continue;
            QVERIFY2(std::hypot(a.at.x() - tip.x(), a.at.y() - tip.y()) > bond, qPrintable(a.name));
            if (std::abs(a.at.y() - tip.y()) < 25) {
                (a.chain == 'A' ? (a.at.x() < tip.x() ? leftA : rightA) : (a.at.x() < tip.x() ? leftB : rightB)) = true;
            }
        }
        QVERIFY((leftA && rightB) || (leftB && rightA));
        // The minor groove arrow points higher up than the major one, near its label.
        QVERIFY(minor ? tip.y() < 200 : tip.y() > 170);
    }

    // 5' and 3' at each strand's terminal atoms (O5' of the first nucleotide, O3' of the last), clear
    // of each other and of the other labels.
    void helixStrandEnds_data()
    {
        QTest::addColumn<int>("end");
        QTest::newRow("5' du brin A") << 0;
        QTest::newRow("3' du brin A") << 1;
        QTest::newRow("5' du brin B") << 2;
        QTest::newRow("3' du brin B") << 3;
    }
    void helixStrandEnds()
    {
        QFETCH(int, end);
        const HelixLayout l = helixLayout();
        const QRect labels[] = {l.strandA5, l.strandA3, l.strandB5, l.strandB3};
        const QRect box = labels[end];
        const StrandEnd terminal = strandEnds[end];
        QVERIFY(QRect(QPoint(0, 0), marks::helixSize).contains(box));
        // The terminal atom is the atom of the whole molecule nearest the label, a few pixels from it.
        const QPointF centre = QRectF(box).center();
        double nearest = 1e9;
        QString nearestAtom;
        for (const ProjectedAtom &a : helixProjection()) {
            const double d = QLineF(a.at, centre).length();
            if (d < nearest) {
                nearest = d;
                nearestAtom = QString("%1%2 %3").arg(a.chain).arg(a.residue).arg(a.name);
            }
        }
        QCOMPARE(nearestAtom, QString("%1%2 %3").arg(terminal.chain).arg(terminal.residue).arg(terminal.atom));
        QVERIFY2(nearest < std::max(box.width(), box.height()) / 2.0 + 8, qPrintable(QString::number(nearest)));
        for (int other = 0; other < 4; ++other)
            QVERIFY(other == end || !labels[other].intersects(box));
        QVERIFY(!box.intersects(l.nucleotideFrame));
        // Not on the page's texts.
        for (const QRect &text : {QRect(QPoint(342, 111), QPoint(420, 133)), QRect(QPoint(343, 228), QPoint(434, 241)),
                                  l.strandLabel, QRect(QPoint(99, 0), QPoint(405, 23)),
                                  QRect(QPoint(l.nucleotideFrame.left() - 149, l.nucleotideFrame.center().y() - 9),
                                        QPoint(l.nucleotideFrame.left() - 3, l.nucleotideFrame.center().y() + 24))})
            QVERIFY(!box.intersects(text));
        // Written in the strand's colour.
        const QColor colour = terminal.chain == 'A' ? strandAColour : strandBColour;
        const QImage image = helixPicture(1);
        QVERIFY(countIn(image, box, [&](QRgb c) { return std::abs(qRed(c) - colour.red()) < 30 &&
                                                         std::abs(qGreen(c) - colour.green()) < 30 &&
                                                         std::abs(qBlue(c) - colour.blue()) < 30; }) > 5);
    }

    void pairingPictureMarks()
    {
        const QImage image = pairingPicture(1);
        QCOMPARE(image.size(), marks::pairingSize);
        for (QPoint p : {QPoint(0, 0), QPoint(387, 281), QPoint(380, 200), QPoint(5, 150)})
            QVERIFY(isWhite(image.pixel(p)));
        // Red dashes between the bases of each pair: dashed, so red and white alternate along them.
        const int atRed = countIn(image, QRect(QPoint(190, 90), QPoint(212, 150)), isReddish);
        const int cgRed = countIn(image, QRect(QPoint(160, 180), QPoint(188, 275)), isReddish);
        QVERIFY2(atRed > 20 && cgRed > 30, qPrintable(QString("%1 %2").arg(atRed).arg(cgRed)));
        QVERIFY(cgRed > atRed); // three bonds against two
        // Bold black letters in their places.
        for (QRect letter : {QRect(QPoint(161, 52), QPoint(176, 66)), QRect(QPoint(232, 52), QPoint(243, 66)),
                             QRect(QPoint(140, 164), QPoint(157, 179)), QRect(QPoint(209, 164), QPoint(222, 179))})
            QVERIFY(countIn(image, letter, [](QRgb c) { return qGray(c) < 60; }) > 25);
        // The dark red line under the title.
        QVERIFY(countIn(image, QRect(QPoint(0, 23), QPoint(387, 38)), [](QRgb c) {
                    return qRed(c) > 90 && qRed(c) < 170 && qGreen(c) < 60 && qBlue(c) < 60;
                }) > 150);
    }

    void namesTableRules()
    {
        const QImage image = namesTable(1);
        QCOMPARE(image.size(), marks::tableSize);
        const QRgb black = qRgb(0, 0, 0);
        const int *col = marks::tableColumns;
        // Columns ruled through header and body, except the letter column's left rule (body only).
        for (int y : {marks::tableHeaderTop, 15, marks::tableBodyTop, 70, marks::tableBottom}) {
            QCOMPARE(image.pixel(col[1], y), black);
            QCOMPARE(image.pixel(col[2], y), black);
            QCOMPARE(image.pixel(col[3], y), black);
        }
        QCOMPARE(image.pixel(col[0], 70), black);
        QVERIFY(isWhite(image.pixel(col[0], 15)));
        // The header is framed above the named columns only.
        QCOMPARE(image.pixel(60, marks::tableHeaderTop), black);
        QCOMPARE(image.pixel(140, marks::tableHeaderTop), black);
        QVERIFY(isWhite(image.pixel(15, marks::tableHeaderTop)));
        for (int x : {10, 60, 140}) {
            QCOMPARE(image.pixel(x, marks::tableBodyTop), black);
            QCOMPARE(image.pixel(x, marks::tableBottom), black);
        }
        // No rules between the body rows: no black line runs along any row boundary.
        for (int y = marks::tableBodyTop + 2; y < marks::tableBottom - 1; ++y) {
            int run = 0;
            for (int x = col[1] + 2; x < col[2] - 1; ++x)
                run = qGray(image.pixel(x, y)) < 80 ? run + 1 : 0;
            QVERIFY2(run < 30, qPrintable(QString::number(y)));
        }
        // Each name stands inside its cell: nothing dark beside the rules but the rules themselves.
        for (int c = 1; c <= 3; ++c)
            for (int x : {col[c] - 2, col[c] - 1, col[c] + 1, col[c] + 2})
                for (int y = marks::tableBodyTop + 2; y < marks::tableBottom - 1; ++y)
                    if (x != col[3] + 1 && x != col[3] + 2)
                        QVERIFY2(qGray(image.pixel(x, y)) > 150, qPrintable(QString("%1, %2").arg(x).arg(y)));
        QVERIFY(isWhite(image.pixel(marks::tableSize.width() - 1, 116)));
        QVERIFY(isWhite(image.pixel(1, 1)));
        QVERIFY(countIn(image, QRect(QPoint(col[1] + 1, marks::tableBodyTop + 1), QPoint(col[2] - 1, marks::tableBottom - 1)),
                        [](QRgb c) { return qGray(c) < 80; }) > 100); // the names
    }

    void animationFramesTurn()
    {
        const auto frames = animationFrames(1);
        QCOMPARE(int(frames.size()), 12);
        for (const QImage &f : frames) {
            QCOMPARE(f.size(), marks::frameSize);
            for (QPoint p : {QPoint(0, 0), QPoint(279, 0), QPoint(0, 134), QPoint(279, 134)})
                QCOMPARE(qAlpha(f.pixel(p)), 0);
        }
        for (size_t i = 0; i < frames.size(); ++i)
            for (size_t j = i + 1; j < frames.size(); ++j)
                QVERIFY2(frames[i] != frames[j], qPrintable(QString("%1 %2").arg(i).arg(j)));
        // Adenine on the left and thymine on the right in every frame, nothing in the gap's middle
        // row when face-on.
        QVERIFY(countIn(frames[0], QRect(0, 0, 130, 135), [](QRgb c) { return qAlpha(c) > 0; }) > 500);
        QVERIFY(countIn(frames[0], QRect(160, 0, 120, 135), [](QRgb c) { return qAlpha(c) > 0; }) > 500);
        // Edge-on at frames 3 and 9: much flatter than face-on.
        const auto face = opaqueRows(frames[0]);
        for (int edge : {3, 9}) {
            const auto rows = opaqueRows(frames[size_t(edge)]);
            QVERIFY2((rows.second - rows.first) * 3 < (face.second - face.first) * 2,
                     qPrintable(QString("%1: %2 against %3").arg(edge).arg(rows.second - rows.first).arg(face.second - face.first)));
        }
        // Upside down at frame 6: the picture's weight mirrored about the turning axis.
        const double c0 = opaqueRowCentre(frames[0]), c6 = opaqueRowCentre(frames[6]);
        QVERIFY(std::abs((c0 - 67.5) + (c6 - 67.5)) < 4);
        QVERIFY(std::abs(c0 - 67.5) > 3);
    }

    void picturesAtHighPixelRatio()
    {
        const QImage image = nucleotidePicture(2);
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), marks::nucleotideSize * 2);
        QCOMPARE(image.pixel(2 * marks::baseFrame.left(), 2 * marks::baseFrame.center().y()), qRgb(0, 51, 255));
        QCOMPARE(image.pixel(2 * marks::baseFrame.left() + 1, 2 * marks::baseFrame.center().y()), qRgb(0, 51, 255));
        QVERIFY(image.pixel(2 * marks::baseFrame.left() + 2, 2 * marks::baseFrame.center().y()) != qRgb(0, 51, 255));
        const auto frames = animationFrames(2);
        QCOMPARE(frames[0].size(), marks::frameSize * 2);
        QCOMPARE(frames[0].devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(TestStruct)
#include "tst_ustruct.moc"
