// The library's faults as the program throws them: a misused string still
// throws, with the library's message, into a catch-all; running out of
// memory still throws std::bad_alloc. The library's own exception classes
// are not in the program at all.
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What a catch-all of the program sees, and whether it was the library's own class.
struct Caught {
    bool any = false;
    bool standard = false;
    bool libraryClass = false;
    std::string what;
};

template <typename Action> Caught Catch(Action action) {
    Caught caught;
    try {
        action();
    } catch (const std::logic_error& error) {
        caught = {true, true, true, error.what()};
    } catch (const std::exception& error) {
        caught = {true, true, false, error.what()};
    } catch (...) {
        caught.any = true;
    }
    return caught;
}

TEST(LibraryFaults, AMisusedContainerThrowsTheLibrarysMessage) {
    const std::string text = "abc";
    const Caught pastTheEnd = Catch([&] { (void)text.at(7); });
    EXPECT_TRUE(pastTheEnd.standard);
    EXPECT_FALSE(pastTheEnd.libraryClass) << "the library's own exception classes were linked in";
    EXPECT_NE(pastTheEnd.what.find("basic_string"), std::string::npos) << pastTheEnd.what;

    const Caught substring = Catch([&] { (void)text.substr(9); });
    EXPECT_TRUE(substring.standard);
    EXPECT_FALSE(substring.libraryClass);

    std::vector<int> numbers;
    const Caught tooLong = Catch([&] { numbers.reserve(numbers.max_size() + 1); });
    EXPECT_TRUE(tooLong.standard);
    EXPECT_FALSE(tooLong.libraryClass);
}

TEST(LibraryFaults, RunningOutOfMemoryIsStillBadAlloc) {
    bool badAlloc = false;
    try {
        std::string huge;
        // As much as a string can ever hold: more than any process can have, in 32 bits as in 64.
        huge.reserve(huge.max_size());
    } catch (const std::bad_alloc&) {
        badAlloc = true;
    } catch (...) {
    }
    EXPECT_TRUE(badAlloc);
}

} // namespace
