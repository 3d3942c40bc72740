#include "common/modal.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {
class CountingForm : public tk::Form {
public:
    int activations = 0;
    std::function<void()> onActivate;

protected:
    void FormActivate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
};
} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void showModalReturnsTheResultAndActivatesOnce()
    {
        CountingForm form;
        form.setClientSize(200, 100);
        testing::whenModal([&](QWidget *w) {
            QCOMPARE(w, &form);
            QVERIFY(form.isShownModally());
            form.setModalResult(tk::mrOk);
        });
        QCOMPARE(form.showModal(), int(tk::mrOk));
        QCOMPARE(form.activations, 1);
        QVERIFY(!form.isVisible());
        testing::whenModal([&](QWidget *) { form.Close(); });
        QCOMPARE(form.showModal(), int(tk::mrCancel)); // closing gives Cancel
        QCOMPARE(form.activations, 2);
    }

    void closingANestedChildDoesNotActivateTheParentAgain()
    {
        CountingForm parent, child;
        parent.setClientSize(200, 100);
        child.setClientSize(100, 50);
        int childResult = -1;
        parent.onActivate = [&] {
            testing::whenModals({[&](QWidget *w) {
                                     QCOMPARE(w, &child);
                                     child.Close();
                                 },
                                 [&](QWidget *w) {
                                     QCOMPARE(w, &parent);
                                     // the keyboard is back with the window below
                                     QTRY_COMPARE(QApplication::activeWindow(), &parent);
                                     parent.setModalResult(tk::mrOk);
                                 }});
            childResult = child.showModal();
        };
        QCOMPARE(parent.showModal(), int(tk::mrOk));
        QCOMPARE(childResult, int(tk::mrCancel));
        QCOMPARE(parent.activations, 1);
        QCOMPARE(child.activations, 1);
    }

    void theWindowCloseButtonEndsTheDisplayWithCancel()
    {
        CountingForm form;
        form.setClientSize(100, 100);
        testing::whenModal([&](QWidget *w) { w->close(); });
        QCOMPARE(form.showModal(), int(tk::mrCancel));
    }

    void aCentredWindowKeepsItsPlaceAfterTheFirstShowing()
    {
        CountingForm form;
        form.setCentred(true);
        form.setClientSize(200, 100);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        testing::whenModal([&](QWidget *) {
            QCOMPARE(form.pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
            form.move(10, 20); // the pupil moves it
            form.setModalResult(tk::mrOk);
        });
        form.showModal();
        testing::whenModal([&](QWidget *) {
            QCOMPARE(form.pos(), QPoint(10, 20));
            form.setModalResult(tk::mrOk);
        });
        form.showModal();
    }

    void menuShortcutsWorkWhileTheItemAndItsParentsAreEnabled_data()
    {
        QTest::addColumn<bool>("itemShown");
        QTest::addColumn<bool>("itemEnabled");
        QTest::addColumn<bool>("parentEnabled");
        QTest::addColumn<bool>("fires");
        QTest::newRow("shown and enabled") << true << true << true << true;
        QTest::newRow("hidden item still fires") << false << true << true << true;
        QTest::newRow("disabled item") << true << false << true << false;
        QTest::newRow("disabled parent") << true << true << false << false;
        QTest::newRow("hidden and disabled parent") << false << true << false << false;
    }
    void menuShortcutsWorkWhileTheItemAndItsParentsAreEnabled()
    {
        QFETCH(bool, itemShown);
        QFETCH(bool, itemEnabled);
        QFETCH(bool, parentEnabled);
        QFETCH(bool, fires);
        tk::Form form;
        int clicks = 0;
        tk::MenuItem *parent = form.menu().add(QStringLiteral("&Ecran"));
        tk::MenuItem *item = parent->add(QStringLiteral("&Rafraîchir"), QKeySequence(Qt::Key_F5), [&] { ++clicks; });
        form.buildMenuBar();
        item->setVisible(itemShown);
        item->setEnabled(itemEnabled);
        parent->setEnabled(parentEnabled);
        form.show();
        QTest::keyClick(&form, Qt::Key_F5);
        QCOMPARE(clicks, fires ? 1 : 0);
        QTest::keyClick(&form, Qt::Key_F5, Qt::ShiftModifier); // another key entirely
        QCOMPARE(clicks, fires ? 1 : 0);
    }

    void shortcutsAreTakenBeforeTheFocusedEditBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("plain letter") << int(Qt::Key_I) << int(Qt::NoModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void shortcutsAreTakenBeforeTheFocusedEditBox()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        tk::Form form;
        int clicks = 0;
        auto *hidden = form.menu().add(QStringLiteral("Cachés"));
        const int shortcutKey = key == Qt::Key_Enter ? Qt::Key_Return : key;
        hidden->add(QStringLiteral("x"), QKeySequence(shortcutKey), [&] { ++clicks; });
        hidden->setVisible(false);
        form.buildMenuBar();
        auto *edit = new tk::Edit(form.client());
        form.show();
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks, 1);
        QCOMPARE(edit->text(), QString()); // the edit box never saw the key
        QTest::keyClick(edit, Qt::Key(key), Qt::ShiftModifier); // with Shift it is another key
        QCOMPARE(clicks, 1);
    }

    void enterPressesTheDefaultButtonAndEscTheCancelButton()
    {
        tk::Form form;
        form.setClientSize(300, 100);
        auto *ok = new tk::BitButton(form.client(), tk::BitKind::OK, QStringLiteral("OK"));
        auto *cancel = new tk::BitButton(form.client(), tk::BitKind::Cancel, QStringLiteral("Annuler"));
        auto *edit = new tk::Edit(form.client());
        form.setDefaultButton(ok);
        form.setCancelButton(cancel);
        testing::whenModal([&](QWidget *) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(form.showModal(), int(tk::mrOk));
        testing::whenModal([&](QWidget *) { QTest::keyClick(edit, Qt::Key_Escape); });
        QCOMPARE(form.showModal(), int(tk::mrCancel));
    }

    void panelsStandInFrontOfTheWindowCanvas()
    {
        tk::Form form;
        form.setClientSize(100, 100);
        auto *panel = new tk::Panel(form.client());
        panel->setColor(tk::clTeal);
        panel->setBevelOuter(tk::Bevel::None);
        tk::place(panel, 10, 10, 50, 50);
        form.canvas().setBrushColor(tk::clRed);
        form.canvas().FillRect(0, 0, 100, 100); // drawn after the panel was made
        form.show();
        const QImage shot = form.client()->grab().toImage();
        QCOMPARE(shot.pixelColor(30, 30), tk::clTeal);
        QCOMPARE(shot.pixelColor(80, 80), tk::clRed);
    }

    // The bar takes its place when the window is first shown, as high as it asks to be, with or
    // without a glyph, in the window's font or another.
    void aMenuBarStandsAsHighAsItAsks_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<bool>("msSansSerif");
        for (const int size : {11, 13, 19})
            for (const bool glyph : {false, true}) {
                QTest::addRow("Arial %d%s", size, glyph ? ", glyph" : "") << size << glyph << false;
                QTest::addRow("MS Sans Serif %d%s", size, glyph ? ", glyph" : "") << size << glyph << true;
            }
    }

    void aMenuBarStandsAsHighAsItAsks()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, glyph);
        QFETCH(bool, msSansSerif);
        tk::Form form;
        form.setClientSize(400, 50);
        form.setFont(msSansSerif ? tk::msSansSerif(pixelSize) : tk::arial(pixelSize));
        tk::MenuItem *file = form.menu().add(QStringLiteral("&Fichier"));
        file->add(QStringLiteral("&Nouvelle séquence"));
        tk::MenuItem *quit = form.menu().add(QStringLiteral("&Quitter (retour au menu principal)"));
        if (glyph) {
            QImage door(16, 16, QImage::Format_RGB32);
            door.fill(tk::clOlive);
            quit->setGlyph(door);
        }
        form.buildMenuBar();
        QMenuBar *bar = form.menuBar();
        // Measured at once: the window has its whole size before it is shown, and keeps it.
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(form.height(), 50 + bar->height());
        QVERIFY(bar->height() > pixelSize);
        form.show();
        QCOMPARE(bar->height(), bar->sizeHint().height());
        QCOMPARE(form.height(), 50 + bar->height());
        QCOMPARE(form.client()->y(), bar->height());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(bar->geometry(), QRect(0, 0, 400, bar->sizeHint().height()));
        // Built while shown, it takes its place at once.
        tk::Form shown;
        shown.setClientSize(400, 50);
        shown.show();
        shown.menu().add(QStringLiteral("&Fichier"));
        shown.buildMenuBar();
        QCOMPARE(shown.height(), 50 + shown.menuBar()->sizeHint().height());
    }

    void aMenuBarItemShowsItsGlyphAndItsCaption()
    {
        tk::Form form;
        form.setClientSize(300, 50);
        QImage door(16, 16, QImage::Format_RGB32);
        door.fill(tk::clOlive);
        for (int y = 2; y < 14; ++y)
            door.setPixelColor(6, y, tk::clMaroon);
        tk::MenuItem *quit = form.menu().add(QStringLiteral("&Quitter (retour au menu principal)"));
        quit->setGlyph(door);
        form.buildMenuBar();
        form.show();
        QMenuBar *bar = form.menuBar();
        const QRect item = bar->actionGeometry(bar->actions().first());
        const int captionWidth = bar->fontMetrics().horizontalAdvance(QStringLiteral("Quitter (retour au menu principal)"));
        QVERIFY2(item.width() >= 16 + captionWidth, qPrintable(QString::number(item.width())));
        const QImage shot = bar->grab(item).toImage();
        int maroon = 0, dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                maroon += c == tk::clMaroon;
                dark += x > 20 && c.lightness() < 80 && c != tk::clMaroon;
            }
        QCOMPARE(maroon, 12); // the glyph, its background transparent
        QVERIFY(dark > 20);   // and the caption's letters beside it
    }

    void menuItemsCarryCheckMarksAndSeparators()
    {
        tk::Form form;
        tk::MenuItem *mode = form.menu().add(QStringLiteral("M&ode"));
        tk::MenuItem *exercise = mode->add(QStringLiteral("E&xercice"));
        mode->add(QStringLiteral("-"));
        mode->add(QStringLiteral("&VERROUILLER"));
        exercise->setChecked(true);
        form.buildMenuBar();
        const QList<QAction *> shown = form.menuBar()->actions().first()->menu()->actions();
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown[0]->isCheckable() && shown[0]->isChecked());
        QVERIFY(shown[1]->isSeparator());
        QVERIFY(shown[1]->text().isEmpty()); // a bare line: a separator with a text shows the text
        exercise->setChecked(false);
        QVERIFY(!shown[0]->isChecked());
        QVERIFY(!exercise->isChecked());
    }

    void shortcutsAreNamedInFrench_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter") << QKeySequence(Qt::Key_Return) << QString::fromUtf8("Entrée");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape) << QString::fromUtf8("Échap");
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "Ctrl+N";
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5) << "F5";
        QTest::newRow("letter") << QKeySequence(Qt::Key_I) << "I";
    }
    void shortcutsAreNamedInFrench()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, shown);
        QCOMPARE(tk::shortcutText(key), shown);
    }

    void theSceneSurvivesBeingCovered()
    {
        tk::Form form;
        form.setClientSize(50, 50);
        form.canvas().setBrushColor(tk::clNavy);
        form.canvas().FillRect(0, 0, 50, 50);
        form.show();
        form.hide();
        form.show(); // hidden and shown again: the picture is still there
        QCOMPARE(form.client()->grab().toImage().pixelColor(25, 25), tk::clNavy);
    }

    void theScenePictureIsMadeWhenFirstUsed_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("a fill") << "fill";
        QTest::newRow("a line") << "line";
        QTest::newRow("a letter") << "text";
        QTest::newRow("a session") << "session";
        QTest::newRow("a pixel read") << "read";
        QTest::newRow("the picture asked for") << "image";
    }

    void theScenePictureIsMadeWhenFirstUsed()
    {
        QFETCH(QString, use);
        tk::Form form;
        form.setColor(tk::clMaroon);
        form.setClientSize(40, 30);
        tk::Canvas &canvas = form.canvas();
        // Created with the window, the picture is not made yet, and the window shows its colour.
        QVERIFY(canvas.target()->isNull());
        form.setClientSize(60, 50); // resized while not made: made at the last size
        form.show();
        QCOMPARE(form.client()->grab().toImage().pixelColor(55, 45), tk::clMaroon);
        QVERIFY(canvas.target()->isNull());

        canvas.setBrushColor(tk::clNavy);
        canvas.setPenColor(tk::clYellow);
        if (use == "fill") {
            canvas.FillRect(0, 0, 10, 10);
        } else if (use == "line") {
            canvas.MoveTo(0, 5);
            canvas.LineTo(10, 5);
        } else if (use == "text") {
            canvas.TextOut(0, 0, QStringLiteral("A"));
        } else if (use == "session") {
            const tk::Canvas::Session session(canvas);
            canvas.FillRect(0, 0, 10, 10);
        } else if (use == "read") {
            QCOMPARE(canvas.pixel(20, 20), tk::clMaroon);
        } else {
            QCOMPARE(form.surface()->image().pixelColor(20, 20), tk::clMaroon);
        }
        const QImage &picture = *canvas.target();
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(60, 50));
        QCOMPARE(picture.pixelColor(59, 49), tk::clMaroon); // the background where nothing was drawn
        if (use != "read" && use != "image")
            QVERIFY(picture.pixelColor(0, 0) != tk::clMaroon || picture.pixelColor(5, 5) != tk::clMaroon);
        form.setClientSize(70, 50); // made: resized keeping what was drawn
        QCOMPARE(canvas.target()->deviceIndependentSize().toSize(), QSize(70, 50));
        QCOMPARE(canvas.target()->pixelColor(65, 45), tk::clMaroon);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
