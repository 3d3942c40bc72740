#pragma once
// The system's font configuration (every rule file parsed, every font listed) is read the first
// time a text is measured, and the program's first window measures texts at once. Read on another
// processor core while the application connects to the display, it is ready by then.
#include <thread>

namespace tk {

class EarlyFonts {
public:
    EarlyFonts(); // starts the reading
    ~EarlyFonts();
    EarlyFonts(const EarlyFonts &) = delete;
    EarlyFonts &operator=(const EarlyFonts &) = delete;

    // Waits until the configuration is read: call it before the first text is measured, or the
    // first text reads it a second time.
    void wait();

private:
    std::thread m_thread;
};

} // namespace tk
