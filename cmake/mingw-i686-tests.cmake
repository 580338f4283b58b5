# The i686 build of the test programs: the CD's toolchain, but the posix threads flavour of the compiler.
# GoogleTest needs std::mutex, which the win32 flavour of Debian 12's MinGW-w64 (GCC 12) does not have.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
