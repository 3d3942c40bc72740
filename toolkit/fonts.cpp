#include "toolkit/fonts.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace tk {

namespace {

#if defined(__linux__)
const char LiberationSans[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Arial is Liberation Sans; any other family, DejaVu Sans after it. The rendering is the one the
// desktop's configuration gives these fonts.
const char Configuration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <test name="family"><string>Arial</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="pattern">
    <edit name="family" mode="append"><string>DejaVu Sans</string></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";

// fontconfig's entries, looked up in the library Qt has loaded with itself rather than built
// against.
template <class Function> Function entry(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
#endif

} // namespace

bool useProgramFonts()
{
#if defined(__linux__)
    if (access(LiberationSans, R_OK) != 0)
        return false;
    const auto create = entry<void *(*)()>("FcConfigCreate");
    const auto parse = entry<int (*)(void *, const unsigned char *, int)>("FcConfigParseAndLoadFromMemory");
    const auto build = entry<int (*)(void *)>("FcConfigBuildFonts");
    const auto makeCurrent = entry<int (*)(void *)>("FcConfigSetCurrent");
    const auto release = entry<void (*)(void *)>("FcConfigDestroy");
    if (!create || !parse || !build || !makeCurrent || !release)
        return false;
    void *config = create();
    if (!config)
        return false;
    if (parse(config, reinterpret_cast<const unsigned char *>(Configuration), 1) && build(config)
        && makeCurrent(config))
        return true; // kept for the program's lifetime, as the system's would be
    release(config);
    return false;
#else
    return false;
#endif
}

EarlyFonts::EarlyFonts() : m_thread([] { useProgramFonts(); })
{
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
