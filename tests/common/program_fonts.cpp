// The tests draw with the program's own font configuration, made current before anything
// measures a text, as the program makes it before its first window.
#include "toolkit/fonts.h"

namespace {
[[maybe_unused]] const bool programFonts = tk::useProgramFonts();
}
