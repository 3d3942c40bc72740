// The structure viewer without a mouse: Tab reaches the hot spot of the page shown, Space or Enter
// presses it, and the pages link to each other as they do under the mouse.
#include "shell/application.h"
#include "structure/ustruct.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
void voir(int page, const std::function<void()> &scenario)
{
    FormStruct->Tab->setPageIndex(page);
    QTimer::singleShot(0, [scenario] {
        scenario();
        FormStruct->Close();
    });
    FormStruct->showModal();
}

QWidget *clavier() { return FormStruct->focusWidget(); }
} // namespace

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
