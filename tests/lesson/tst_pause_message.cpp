// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The pause bar and the message box: what closes them, what does not, and what they show.
#include "shell/application.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "toolkit/form.h"
#include "transcription/Utrans.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QtTest>

namespace {

// Its showing has finished.
bool closing(tk::Form *form)
{
    return !form->isOpen();
}

// Rows of `image` holding at least one pixel darker than `threshold`, grouped into bands of
// consecutive rows: the text lines of a label.
struct Band {
    // All four edges are inclusive pixel positions, so a one-row band has top equal to bottom.
    int top, bottom, left, right;
};
// Scans from top to bottom and returns the bands in that order, so bands[0] is the highest text
// line. With dark pixels on rows 3 to 14 and 40 to 52, it returns two bands, with tops 3 and 40.
// An image without a dark pixel gives an empty vector.
std::vector<Band> textBands(const QImage &image, int threshold = 60)
{
    std::vector<Band> bands;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        // -1 means that no dark pixel has been found on this row yet; the first one sets both
        // ends, the later ones move only the right end.
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left >= 0) {
            if (!inside)
                bands.push_back({y, y, left, right});
            // On the first row of a band this is the entry just pushed, on the following rows the
            // one still growing. Its left and right widen to the extremes over all its rows.
            Band &b = bands.back();
            b.bottom = y;
            b.left = std::min(b.left, left);
            b.right = std::max(b.right, right);
        }
        // A row without dark pixels ends the band, so the next dark row starts a new one.
        inside = left >= 0;
    }
    return bands;
}

// QWidget::grab() renders the widget and its children without needing them on screen, so closed
// forms can be checked too. It returns device pixels, so the size comparisons made on the result
// hold at a device pixel ratio of 1.
QImage grabbed(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the pupil does on the message box, to the control that has the keyboard.
void act(const QString &action)
{
    // With no focused widget, the keys go to the box itself. An action name that matches no branch
    // sends nothing, so the strings in the _data tables must match these exactly.
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : FormMessage;
    if (action == "enter")
        QTest::keyClick(keys, Qt::Key_Return);
    else if (action == "keypad-enter")
        QTest::keyClick(keys, Qt::Key_Enter, Qt::KeypadModifier);
    else if (action == "space")
        QTest::keyClick(keys, Qt::Key_Space);
    else if (action == "esc")
        QTest::keyClick(keys, Qt::Key_Escape);
    else if (action == "letter")
        QTest::keyClick(keys, Qt::Key_O);
    else if (action == "click")
        QTest::mouseClick(FormMessage->BitBtn1, Qt::LeftButton);
    else if (action == "click-text")
        QTest::mouseClick(FormMessage->Label1, Qt::LeftButton);
}

} // namespace

// The tests share one set of global forms for the whole run, so a caption or bounds set by one
// test is still there in the next. Each test that opens a form must therefore leave it closed.
class TestPauseMessage : public QObject {
    Q_OBJECT
    std::unique_ptr<Fenetres> fenetres;

private slots:
    void initTestCase() { fenetres = std::make_unique<Fenetres>(QSize(1024, 768)); }
    // Released here, while the QApplication still exists, because widgets must not outlive it.
    void cleanupTestCase() { fenetres.reset(); }

    // Qt Test runs the private slots in the order of declaration. This one has to stay ahead of
    // the tests that call setBounds(), since it reads the position the bar starts with.
    void pauseBarStandsAtItsDesignedPlace();
    void pauseBarKeys_data();
    void pauseBarKeys();
    void pauseBarClosesOnAClickAnywhere_data();
    void pauseBarClosesOnAClickAnywhere();
    void pauseBarTextIsWhiteCentredAtTheTop_data();
    void pauseBarTextIsWhiteCentredAtTheTop();

    void messageBoxKeysAndClicks_data();
    void messageBoxKeysAndClicks();
    void messageBoxLeavesTheNextMessageShown_data();
    void messageBoxLeavesTheNextMessageShown();
    void messageBoxCentresEachLineAndKeepsEmptyLines();
    void messageBoxWrapsLongLinesAtWords();
    void messageBoxOkButtonCarriesTheGreenTick();

    void pauseBarFollowsItsWindowAcrossScreens_data();
    void pauseBarFollowsItsWindowAcrossScreens();
};

void TestPauseMessage::pauseBarStandsAtItsDesignedPlace()
{
    QCOMPARE(FormEspace->pos(), QPoint(134, 425));
    QCOMPARE(FormEspace->clientSize(), QSize(600, 43));
    QCOMPARE(FormEspace->size(), QSize(600, 43)); // no menu bar shows
    // The label covers the whole client area, which is why a click at any point of the bar lands
    // on it.
    QCOMPARE(FormEspace->Label1->geometry(), QRect(0, 0, 600, 43));
    QCOMPARE(FormEspace->Label1->text(), tk::fr("APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER"));
    QVERIFY(FormEspace->findChildren<QMenuBar *>().isEmpty()); // the space bar's item is in no menu
}

void TestPauseMessage::pauseBarKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    // The same key with a modifier must leave the bar open: the bare space bar is what closes it.
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

void TestPauseMessage::pauseBarKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    // The spy is created before the bar opens, so it counts the signals of this showing alone.
    QSignalSpy finished(FormEspace, &QDialog::finished);
    FormEspace->open();
    QVERIFY(FormEspace->isOpen());
    QTest::keyClick(FormEspace, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(closing(FormEspace), closes);
    // After a refused key the bar must still answer to Space, which also leaves it closed for the
    // next row. In the Enter row, Enter closes nothing, then Space brings the count of finished
    // signals to 1.
    if (!closes)
        QTest::keyClick(FormEspace, Qt::Key_Space);
    QVERIFY(!FormEspace->isVisible());
    QCOMPARE(finished.count(), 1); // one showing, finished once
}

void TestPauseMessage::pauseBarClosesOnAClickAnywhere_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("at");
    const QRect designed(134, 425, 600, 43);
    const QRect overEntryPanel(196, 517, 632, 102);
    QTest::newRow("designed, top left") << designed << QPoint(0, 0);
    // Points count from 0, so (599, 42) is the last pixel of a 600 by 43 bar. The other edge
    // points are derived alike: 631 and 101 for 632 by 102, 119 for a width of 120.
    QTest::newRow("designed, bottom right") << designed << QPoint(599, 42);
    // Half of 632 by 102. These larger bounds check that the label grows with the bar; at the
    // designed size alone, a label of fixed size would pass.
    QTest::newRow("entry panel, centre") << overEntryPanel << QPoint(316, 51);
    QTest::newRow("entry panel, bottom left") << overEntryPanel << QPoint(0, 101);
    QTest::newRow("entry panel, bottom right") << overEntryPanel << QPoint(631, 101);
    QTest::newRow("small, right edge") << QRect(10, 10, 120, 20) << QPoint(119, 10);
}

void TestPauseMessage::pauseBarClosesOnAClickAnywhere()
{
    QFETCH(QRect, bounds);
    QFETCH(QPoint, at);
    FormEspace->setBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    QCOMPARE(FormEspace->geometry(), bounds);
    FormEspace->open();
    // childAt() returns null where no child lies, hence the test before clicking. The point is in
    // client coordinates and is mapped to the label's own for the click.
    QWidget *target = FormEspace->client()->childAt(at);
    const bool hitLabel = target == FormEspace->Label1;
    if (target)
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(FormEspace->client(), at));
    // The outcome is stored and the bar closed before any check, because a failing QVERIFY returns
    // at once and would leave the bar open for the next row.
    const bool closedByClick = closing(FormEspace);
    FormEspace->close();
    QVERIFY(hitLabel);
    QVERIFY(closedByClick);
    // The bar keeps the bounds it was given last.
    QCOMPARE(FormEspace->geometry(), bounds);
}

void TestPauseMessage::pauseBarTextIsWhiteCentredAtTheTop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed") << QSize(600, 43);
    QTest::newRow("over the entry panel") << QSize(632, 102);
}

void TestPauseMessage::pauseBarTextIsWhiteCentredAtTheTop()
{
    QFETCH(QSize, size);
    FormEspace->setBounds(0, 0, size.width(), size.height());
    const QImage shot = grabbed(FormEspace);
    QCOMPARE(shot.size(), size);
    // The extremes start inverted, so the first white pixel sets all four. If no white pixel
    // exists, right stays at -1 and the check that right exceeds left fails.
    int left = size.width(), right = -1, top = size.height(), bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == tk::clWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (c != tk::clTeal) {
                // anti-aliased edges: between teal and white
                QVERIFY2(c.red() >= 0 && c.green() >= 128 && c.blue() >= 128, "a pixel neither teal nor white-ish");
            }
        }
    QVERIFY(right > left);
    // Compares the two side margins. In a 600-pixel bar, text from column 80 to 519 leaves 80 on
    // the left and 600 - 1 - 519 = 80 on the right.
    QVERIFY2(std::abs(left - (size.width() - 1 - right)) <= 2, "text not centred horizontally");
    QVERIFY(top < 8);                 // one line at the top of the bar
    QVERIFY(bottom - top < 16);       // 16-pixel font, one line
    QVERIFY(right - left > 400);      // the whole sentence in bold capitals
    // The far corner must be teal, so the background fills the bar at the larger size as well.
    QCOMPARE(shot.pixelColor(size.width() - 1, size.height() - 1), tk::clTeal);
}

void TestPauseMessage::messageBoxKeysAndClicks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("keypad Enter") << "keypad-enter" << true;
    // This row depends on the OK button having the focus, since act() sends its keys to the
    // focused widget.
    QTest::newRow("Space on the focused OK") << "space" << true;
    QTest::newRow("click on OK") << "click" << true;
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("a letter") << "letter" << false;
    QTest::newRow("click on the text") << "click-text" << false;
}

void TestPauseMessage::messageBoxKeysAndClicks()
{
    QFETCH(QString, action);
    QFETCH(bool, closes);
    FormMessage->Label1->setCaption(tk::fr("Bravo !"));
    FormMessage->open();
    // The offscreen platform activates a window only at its first showing; a desktop does it each time.
    QApplication::setActiveWindow(FormMessage);
    // Keeps processing events until OK has the focus; a key sent earlier could reach another
    // widget.
    QTRY_VERIFY(FormMessage->BitBtn1->hasFocus());
    act(action);
    // Stored before the fallback click, which closes the box for the rows where the action must
    // not. Comparing first would leave the box open whenever the comparison fails.
    const bool closedByAction = closing(FormMessage);
    if (!closedByAction)
        FormMessage->BitBtn1->click();
    QCOMPARE(closedByAction, closes);
    QVERIFY(!FormMessage->isVisible());
}

// The step after a message may show another one: the key or click that closed the first leaves the
// second on screen.
void TestPauseMessage::messageBoxLeavesTheNextMessageShown_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("click on OK") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "esc";
}

void TestPauseMessage::messageBoxLeavesTheNextMessageShown()
{
    QFETCH(QString, action);
    int steps = 0;
    // The callback runs when the message is closed and shows the second message from there, while
    // the closing key or click is still being handled. Both callbacks hold steps by reference, so
    // both must have run before this function returns.
    FormMessage->montrer(tk::fr("Premier"), {}, this, [&steps] {
        ++steps;
        FormMessage->montrer(tk::fr("Second"), {}, FormMessage, [&steps] { ++steps; });
    });
    QApplication::setActiveWindow(FormMessage);
    QTRY_VERIFY(FormMessage->BitBtn1->hasFocus());
    act(action);
    // Exactly 1: the first callback has run by the time act() returns, and the second has not. A
    // value of 2 would mean that the same key or click had closed the second message too.
    QCOMPARE(steps, 1);
    QVERIFY(FormMessage->isOpen());
    QVERIFY(FormMessage->isVisible());
    QCOMPARE(FormMessage->Label1->text(), tk::fr("Second"));
    // Closes the second message, whose callback brings steps to 2.
    FormMessage->BitBtn1->click();
    QCOMPARE(steps, 2);
    QVERIFY(!FormMessage->isVisible());
}

void TestPauseMessage::messageBoxCentresEachLineAndKeepsEmptyLines()
{
    FormMessage->Label1->setCaption(tk::fr("Erreur !\n\nL'adénine s'apparie avec la thymine."));
    const QImage shot = grabbed(FormMessage->Label1);
    QCOMPARE(shot.size(), QSize(457, 121));
    const auto bands = textBands(shot);
    // The empty line has no dark pixels and so makes no band. A count of 2 also shows that the
    // longer sentence fits on one line without wrapping.
    QCOMPARE(int(bands.size()), 2);
    // With a line spacing of 16, the third line starts about 32 rows below the first and the check
    // asks for at least 31. Without the empty line the distance would be about 16.
    const int lineHeight = QFontMetrics(FormMessage->Label1->font()).lineSpacing();
    // The empty line stays between them: the gap is more than a line.
    QVERIFY2(bands[1].top - bands[0].top >= 2 * lineHeight - 1, "the empty line was dropped");
    // Each line is checked by itself. In the 457-pixel label, a band from column 100 to 356 has
    // margins of 100 and 457 - 1 - 356 = 100.
    for (const Band &b : bands)
        QVERIFY2(std::abs(b.left - (shot.width() - 1 - b.right)) <= 3, "a line is not centred");
    // The widths confirm the order: the short exclamation above, the long sentence below.
    QVERIFY(bands[1].right - bands[1].left > 2 * (bands[0].right - bands[0].left));
}

void TestPauseMessage::messageBoxWrapsLongLinesAtWords()
{
    // The text holds no line break, so a second band can come only from wrapping.
    const QString sentence = tk::fr(
        "La cytosine ne peut pas s'apparier avec la thymine car ces deux bases pyrimidiques sont trop petites");
    FormMessage->Label1->setCaption(sentence);
    const QImage shot = grabbed(FormMessage->Label1);
    const auto bands = textBands(shot);
    QVERIFY(bands.size() >= 2);
    for (const Band &b : bands) {
        // Text cut off at the label's edge would put dark pixels in the first or last column, so
        // both must stay clear.
        QVERIFY(b.left > 0);
        QVERIFY(b.right < shot.width() - 1);
        QVERIFY2(std::abs(b.left - (shot.width() - 1 - b.right)) <= 3, "a wrapped line is not centred");
    }
}

void TestPauseMessage::messageBoxOkButtonCarriesTheGreenTick()
{
    QCOMPARE(FormMessage->BitBtn1->text(), QStringLiteral("OK"));
    QCOMPARE(FormMessage->BitBtn1->geometry(), QRect(200, 144, 75, 25));
    const QImage shot = grabbed(FormMessage->BitBtn1);
    // Counts pixels in columns 2 to 21 of the 75-pixel-wide button, which leaves out its left
    // border and most of its face.
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 2; x < 22; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The condition adds 1 or 0. The low limits on red and blue keep white and grey pixels
            // out, although their green may be high.
            green += c.green() >= 100 && c.red() < 80 && c.blue() < 80;
        }
    QVERIFY2(green >= 6, "no green tick at the left of the OK button");
}

// Provides the main() that creates the QApplication and runs the slots. The functions defined
// further down need only the class declaration above.
QTEST_MAIN(TestPauseMessage)
#include "tst_pause_message.moc"

// A projector plugged in: the screen shrinks and grows back while the transcription window holds its
// pause bar. The window comes back on screen and the bar stays laid over it, whole, at each step.
void TestPauseMessage::pauseBarFollowsItsWindowAcrossScreens_data()
{
    QTest::addColumn<QList<QSize>>("screens");
    QTest::newRow("1024x768, 800x600, 640x480, 1024x768")
        << QList<QSize>{{1024, 768}, {800, 600}, {640, 480}, {1024, 768}};
    // Jumps over the middle size, so the window must adapt to 640x480 in one change.
    QTest::newRow("1024x768 straight to 640x480 and back")
        << QList<QSize>{{640, 480}, {1024, 768}};
}

void TestPauseMessage::pauseBarFollowsItsWindowAcrossScreens()
{
    QFETCH(QList<QSize>, screens);
    struct Step {
        QRect area, window, bar;
    };
    // The geometries are collected first and checked after both forms are closed and the real
    // screen is restored, so a failed check cannot leave a small screen to later tests.
    std::vector<Step> steps;
    FormTrans->open();
    FormEspace->open();
    // Measured once both forms are open, because earlier tests left the bar at other bounds.
    const QPoint designed = FormEspace->pos() - FormTrans->pos(); // as the window lays it
    for (const QSize &size : screens) {
        const QRect area(QPoint(0, 0), size);
        tk::followScreens(area); // as the screen watch does at each change
        steps.push_back({area, FormTrans->frameGeometry(), FormEspace->frameGeometry()});
    }
    FormEspace->close();
    FormTrans->close();
    tk::followScreens(); // back to the screen the tests run on
    QCOMPARE(steps.size(), size_t(screens.size()));
    // The bar starts at the window's left edge, level with the entry panel. The panel's y counts
    // from the client area, so the height the window has outside that area is added: a panel at
    // 400 with 20 pixels above the client area gives 420.
    QCOMPARE(designed, QPoint(0, FormTrans->PanelSaisie->y() + FormTrans->height() - FormTrans->clientSize().height()));
    for (const Step &step : steps) {
        // Names the screen size in the failure message, such as 800x600, since one data row covers
        // several sizes.
        const QByteArray at = QByteArray::number(step.area.width()) + "x" + QByteArray::number(step.area.height());
        QVERIFY2(step.area.contains(step.window), at.constData());
        QVERIFY2(step.area.contains(step.bar), at.constData());
        // The offset must be the same at each size: the bar moves with the window and is never
        // shifted on its own to fit the screen.
        QCOMPARE(step.bar.topLeft() - step.window.topLeft(), designed);
    }
}
