#include "toolkit/fonts.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace tk {

EarlyFonts::EarlyFonts()
{
#if defined(__linux__)
    // Qt reads the configuration through fontconfig, which it has already loaded with itself:
    // its entry is looked up there rather than built against. Reading it twice at once is safe.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        m_thread = std::thread(init);
#endif
}

EarlyFonts::~EarlyFonts()
{
    wait();
}

void EarlyFonts::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tk
