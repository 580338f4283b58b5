// The launcher's UTF-8 texts as the UTF-16 of the wide Windows calls, and
// back. A plain buffer rather than the C++ library's wide strings, which
// would add some 35 KB to the CD's program.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class WideText {
public:
    // A null text gives a null pointer, for the calls where null means "none".
    explicit WideText(const char* utf8);
    explicit WideText(const std::string& utf8) : WideText(utf8.c_str()) {}
    WideText(WideText&&) = default;
    WideText& operator=(WideText&&) = default;

    const wchar_t* get() const { return text_.get(); }
    wchar_t* data() { return text_.get(); }
    // Code units before the terminating NUL.
    size_t size() const { return size_; }

private:
    friend WideText FileSystemPath(const char* utf8);
    WideText() = default;

    std::unique_ptr<wchar_t[]> text_;
    size_t size_ = 0;
};

// UTF-16 text (`length` units, or up to its NUL when negative) in UTF-8.
std::string Utf8Of(const wchar_t* wide, int length = -1);

// A path for the file system's wide calls. A full path of MAX_PATH
// characters or more gets the "\\?\" form ("\\?\UNC\" for a network path),
// which these calls take up to about 32,767 characters; a shorter one stays
// as it is.
WideText FileSystemPath(const char* utf8);

// A path for the calls that stay limited to MAX_PATH characters (the shell,
// libraries, icons, cursors, sounds): a longer path that exists is given in
// its short 8.3 form where the volume keeps those names and it then fits;
// otherwise the path as it is, which such a call then refuses.
WideText ShortEnoughPath(const char* utf8);

} // namespace platform
