// What ends the program when an exception is never caught. The C++ runtime's
// own handler prints the exception's type, demangled, to the standard error
// stream before it aborts; a windowed program has no such stream, and the
// demangler alone would add some 45 KB to the program. Aborting is all of
// it that shows, so this takes its place.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
