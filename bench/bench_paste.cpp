// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A large paste into every entry box: 4 MB of four-letter lines, as a sequence file or a spreadsheet
// column gives them, pasted with Ctrl+V into an empty box. For each box, the time from the key press
// to the box painted again is printed, the median of RUNS pastes (default 5):
//   NAME MILLISECONDS
// A pupil should feel no wait: one 60 Hz frame is 17 ms.
#include "shell/application.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucompar.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double pasteInto(QLineEdit *box)
{
    box->window()->show();
    box->window()->activateWindow();
    box->clear();
    box->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    box->repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Fenetres fenetres(QSize(1024, 768));
    TFormCompar compar;
    QGuiApplication::clipboard()->setText(QStringLiteral("ACGU\n").repeated(4 * 1024 * 1024 / 5));

    const std::vector<std::pair<const char *, QLineEdit *>> boxes = {
        {"transcription", FormTrans->EditSeq}, {"translation", FormTrad->EditSeq},
        {"quiz", FormQuestion->Edit1},         {"allele-1", compar.EditAllele1},
        {"allele-2", compar.EditAllele2},
    };
    for (const auto &[name, box] : boxes) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(pasteInto(box));
        std::sort(times.begin(), times.end());
        std::printf("%s %.2f\n", name, times[times.size() / 2]);
        std::fflush(stdout);
        box->window()->hide();
    }
    return 0;
}
