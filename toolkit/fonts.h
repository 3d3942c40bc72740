#pragma once
// The program's fonts. Genolys draws its texts in Arial, which Liberation Sans stands in for with
// the same metrics, and in the forms' "MS Sans Serif", for which the desktop's sans-serif (DejaVu
// Sans) stands in. It names them to fontconfig in a configuration of its own rather than the
// system's: the system's has some fifty rule files and lists every installed font, and every font
// size a window uses goes through all of them twice (about 2 million instructions a size). Its own
// gives these two families with the desktop's usual rendering (slight hinting, grey antialiasing):
// the same pictures, on every computer whatever its font settings. A character neither family has
// shows as a box.
#include <thread>

namespace tk {

// Makes the program's configuration fontconfig's current one, if Liberation Sans is installed
// where it looks (otherwise the system's stays); whether it did. To be called before anything
// measures or draws a text.
bool useProgramFonts();

// Reads the configuration on another processor core while the application connects to the
// display: the first window measures its texts at once.
class EarlyFonts {
public:
    EarlyFonts();
    ~EarlyFonts();
    EarlyFonts(const EarlyFonts &) = delete;
    EarlyFonts &operator=(const EarlyFonts &) = delete;

    // Waits until the configuration is read: before the first text is measured.
    void wait();

private:
    std::thread m_thread;
};

} // namespace tk
