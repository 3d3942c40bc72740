// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The structure viewer: an illustrated lesson on nucleic acids in three notebook pages, with two
// hot spots linking the first two pages and a base pair turning on the third.
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <QImage>
#include <functional>
#include <vector>

class QTimer;

class TFormStruct : public tk::Form {
    Q_OBJECT
public:
    TFormStruct();

    // Opens the viewer on `page` (0, 1 or 2); `next` runs once, when the pupil closes it.
    void openAtPage(int page, const QObject *context = nullptr, std::function<void()> next = {});
    // Opens the viewer on `page` in the place of `module`, which is hidden meanwhile and comes back,
    // in front with the keyboard, when the viewer is closed; `next` then runs.
    void openInPlaceOf(tk::Form *module, int page, std::function<void()> next = {});

    tk::Notebook *Tab;
    QAction *Quitter1;
    QAction *Espace1;  // empty caption, does nothing
    QAction *Auteurs1; // author credit, does nothing
    tk::Image *Image1, *Image2, *Image3, *Image4, *Image5, *ImageT;
    tk::HotSpot *Shape1, *Shape2;
    QTimer *Timer1;
    // The twelve animation frames on a transparent background, each loaded by the first tick that
    // shows it once the viewer has been shown.
    std::vector<QImage> ImageList1;

    // The animation frame shown last, 0 to 11.
    int numImage() const { return NumImage; }

    void Quitter1Click();
    void Shape1MouseDown(Qt::MouseButton button, int x, int y);
    void Shape2MouseDown(Qt::MouseButton button, int x, int y);
    void Timer1Timer();

protected:
    void FormActivate() override;
    void FormShow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();
    void createPages();
    void createPictures();
    void prepareFrame(int k);
    // Loads the pictures of `page` if it has none yet.
    void preparePage(const QWidget *page);
    // The frames as the image list gives them: drawn through their mask on white.
    std::vector<QImage> m_framesOnWhite;
    // The animation frame shown last: 0 at start-up and at each activation, advanced by each tick.
    int NumImage = 0;
};

extern TFormStruct *FormStruct;

namespace ustruct {
// The animation frame shown last by FormStruct, 0 to 11.
int numImage();
} // namespace ustruct
