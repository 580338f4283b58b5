// The Windows version code for every row of the table, the processor
// fall-through and the systems it does not know.
#include "TestSupport.h"
#include "config/InstallApp.h"
#include "startup/NotFound.h"

#include <gtest/gtest.h>

namespace {

// The processor constants reuse the platform's own values where these exist, so the rows follow
// them if they change.
constexpr int kX86 = platform::kProcessorX86;
constexpr int kX64 = platform::kProcessorAmd64;
constexpr int kIa64 = 6;
constexpr uint8_t kWs = 1;     // workstation
constexpr uint8_t kServer = 3; // server
constexpr uint8_t kDc = 2;     // domain controller, a server too

// Which version queries answer. With PlainOnly the extended call fails and the plain one works;
// with Fails neither does, and the code must be 0.
enum class Call { Extended, PlainOnly, Fails };

// One simulated system and the code expected for it. The members are filled by position in the
// table, so their order must not change without the rows.
struct OsCase {
    const char* name;
    uint32_t platformId;
    uint32_t major;
    uint32_t minor;
    uint8_t productType;
    uint16_t suiteMask;
    int processor;
    int serverR2;
    Call call;
    // 0 means that no code fits, as for 5.3 or for Windows 7 on Itanium. The other codes start at
    // 10000, and at 20000 for 64-bit systems.
    int code;
};

// Several rows fix the order of the checks for 5.2. With R2 set, an x64 workstation gives 20003
// and not 20000, so R2 comes before the product type. The Home Server mask has to equal 0x2000:
// 0x2010 on an x64 workstation still gives 20000.
TEST(OsCode, Table) {
    const OsCase cases[] = {
        {"Win7 x86", 2, 6, 1, kWs, 0x100, kX86, 0, Call::Extended, 10012},
        {"Win7 x64", 2, 6, 1, kWs, 0x100, kX64, 0, Call::Extended, 20006},
        {"Server 2008 R2 x86", 2, 6, 1, kServer, 0, kX86, 0, Call::Extended, 10011},
        {"Server 2008 R2 x64", 2, 6, 1, kServer, 0, kX64, 0, Call::Extended, 20005},
        {"Domain controller counts as server", 2, 6, 1, kDc, 0, kX64, 0, Call::Extended, 20005},
        {"Win7 Itanium", 2, 6, 1, kWs, 0, kIa64, 0, Call::Extended, 0},
        {"Vista x86", 2, 6, 0, kWs, 0, kX86, 0, Call::Extended, 10009},
        {"Vista x64", 2, 6, 0, kWs, 0, kX64, 0, Call::Extended, 20001},
        {"Vista any other processor", 2, 6, 0, kWs, 0, kIa64, 0, Call::Extended, 20001},
        {"Server 2008 x86", 2, 6, 0, kServer, 0, kX86, 0, Call::Extended, 10010},
        {"Server 2008 x64", 2, 6, 0, kServer, 0, kX64, 0, Call::Extended, 20004},
        {"Server 2008 Itanium", 2, 6, 0, kServer, 0, kIa64, 0, Call::Extended, 0},
        {"Server 2003 R2 x86", 2, 5, 2, kServer, 0, kX86, 1, Call::Extended, 10007},
        {"Server 2003 R2 x64", 2, 5, 2, kServer, 0, kX64, 1, Call::Extended, 20003},
        {"R2 before workstation x64", 2, 5, 2, kWs, 0, kX64, 1, Call::Extended, 20003},
        {"R2 Itanium falls through to 0", 2, 5, 2, kServer, 0x2000, kIa64, 1, Call::Extended, 0},
        {"Home Server x86", 2, 5, 2, kServer, 0x2000, kX86, 0, Call::Extended, 10006},
        {"Home Server x64", 2, 5, 2, kServer, 0x2000, kX64, 0, Call::Extended, 20002},
        {"Home Server mask must be exact", 2, 5, 2, kWs, 0x2010, kX64, 0, Call::Extended, 20000},
        {"XP x64", 2, 5, 2, kWs, 0, kX64, 0, Call::Extended, 20000},
        {"Server 2003 x86", 2, 5, 2, kServer, 0, kX86, 0, Call::Extended, 10006},
        {"5.2 workstation x86", 2, 5, 2, kWs, 0, kX86, 0, Call::Extended, 10006},
        {"Server 2003 x64", 2, 5, 2, kServer, 0, kX64, 0, Call::Extended, 20002},
        {"Server 2003 Itanium", 2, 5, 2, kServer, 0, kIa64, 0, Call::Extended, 0},
        {"XP any processor", 2, 5, 1, kWs, 0, kIa64, 0, Call::Extended, 10005},
        {"2000", 2, 5, 0, kServer, 0, kX86, 0, Call::Extended, 10004},
        {"NT 4", 2, 4, 0, kWs, 0, kX86, 0, Call::Extended, 10000},
        {"NT 3.51", 2, 3, 51, kWs, 0, kX86, 0, Call::Extended, 10000},
        {"Unknown 5.3", 2, 5, 3, kWs, 0, kX86, 0, Call::Extended, 0},
        {"Win8 and later report 6.2", 2, 6, 2, kWs, 0, kX64, 0, Call::Extended, 0},
        {"Win10", 2, 10, 0, kWs, 0, kX64, 0, Call::Extended, 0},
        {"95", 1, 4, 0, 0, 0, kX86, 0, Call::Extended, 10001},
        {"98", 1, 4, 10, 0, 0, kX86, 0, Call::Extended, 10002},
        {"Me", 1, 4, 90, 0, 0, kX86, 0, Call::Extended, 10003},
        {"Unknown 9x", 1, 4, 3, 0, 0, kX86, 0, Call::Extended, 0},
        {"Win32s", 0, 3, 10, 0, 0, kX86, 0, Call::Extended, 0},
        // The plain structure has no product type: every NT counts as server.
        {"Plain structure only", 2, 6, 1, kWs, 0x100, kX64, 0, Call::PlainOnly, 20005},
        {"Plain structure 9x", 1, 4, 10, 0, 0, kX86, 0, Call::PlainOnly, 10002},
        {"Version unknown", 2, 6, 1, kWs, 0, kX64, 0, Call::Fails, 0},
    };
    for (const OsCase& c : cases) {
        // Adds the row's name to a failure, which would otherwise show only the two codes.
        SCOPED_TRACE(c.name);
        // A new host for every row, so that a failing call or the R2 flag of one row cannot affect
        // the next.
        HostTest test;
        // The suite mask comes before the product type here, the other way round than in OsCase.
        // Both are integers, so a swap could go unnoticed by the compiler.
        test.host.version = {c.platformId, c.major, c.minor, c.suiteMask, c.productType, true};
        test.host.processor = c.processor;
        test.host.serverR2 = c.serverR2;
        // True for PlainOnly and for Fails. With PlainOnly the row's workstation type is lost,
        // which is why Windows 7 x64 is expected as 20005 there and not as 20006.
        test.host.extendedVersionCallFails = c.call != Call::Extended;
        test.host.versionCallFails = c.call == Call::Fails;
        EXPECT_EQ(GetOsCode(), c.code);
    }
}

// Both functions work on the code alone and ask nothing of the system, so this test needs no host.
TEST(OsCode, WidthAndWindows7AreReadFromTheCode) {
    // The rows sit on both sides of each limit. Windows 7 begins at 10012 among the 32-bit codes
    // and again at 20006 among the 64-bit ones. 20000 and 20005 are greater than 10012 and still
    // must not count, so a single lower limit would not do.
    const struct {
        const char* name;
        int code;
        bool is64Bit;
        bool isWindows7;
    } rows[] = {
        {"Unknown", 0, false, false},
        {"Vista x86", 10009, false, false},
        {"Server 2008 R2 x86", 10011, false, false},
        {"Win7 x86", 10012, false, true},
        {"Above Win7 x86", 10013, false, true},
        {"XP x64", 20000, true, false},
        {"Server 2008 R2 x64", 20005, true, false},
        {"Win7 x64", 20006, true, true},
        {"Above Win7 x64", 20007, true, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Is64Bit(row.code), row.is64Bit) << row.name;
        EXPECT_EQ(IsWindows7(row.code), row.isWindows7) << row.name;
    }
}

} // namespace
