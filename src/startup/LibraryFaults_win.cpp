// What the C++ library throws when a container or string is misused or
// memory runs out. The library's own functions throw its standard exception
// classes, whose messages are reference-counted strings of a second string
// implementation: together some 45 KB of the program for errors that only
// ever reach a catch-all (a dialog's message handler, a control's window
// procedure). These take their place: running out of memory still throws
// std::bad_alloc, every other fault throws one small class that carries the
// library's message as it is. The link picks these definitions before the
// library's, so the library's member with its own is never pulled in.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryFault : public std::exception {
public:
    explicit LibraryFault(const char* what) noexcept : what_(what != nullptr ? what : "library fault") {}
    const char* what() const noexcept override { return what_; }

private:
    const char* what_;
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw LibraryFault("bad exception");
}
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_alloc();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}
void __throw_logic_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_domain_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_invalid_argument(const char* what) {
    throw LibraryFault(what);
}
void __throw_length_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_out_of_range(const char* what) {
    throw LibraryFault(what);
}
// The message is the format itself: its figures are not filled in.
void __throw_out_of_range_fmt(const char* format, ...) {
    throw LibraryFault(format);
}
void __throw_runtime_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_range_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_overflow_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_underflow_error(const char* what) {
    throw LibraryFault(what);
}
void __throw_bad_function_call() {
    throw LibraryFault("bad function call");
}

} // namespace std
