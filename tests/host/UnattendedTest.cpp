// The run's log: where it goes, what a line looks like, and that a log that
// cannot be written is dropped without changing anything else.
#include "TestSupport.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>

namespace {

class RunLogTest : public testing::Test {
protected:
    // The log's state outlives a single test, so it is reset on both sides. Members are built
    // before this body and destroyed after the destructor's, so the host platform is installed
    // during both calls.
    RunLogTest() { runlog::Reset(); }
    ~RunLogTest() override { runlog::Reset(); }

    HostTest test;
    // This must stay below test, because members are initialised in the order of their
    // declaration.
    platform::HostPlatform& host = test.host;
};

TEST_F(RunLogTest, DefaultFileInTheTempFolderNamedAfterTheLauncherAndTime) {
    host.moduleFileName = "D:\\Install.exe";
    host.tempDirectory = "C:\\Users\\Ann\\Temp\\";
    runlog::Line("launcher starts");
    EXPECT_TRUE(host.writtenFiles.empty()) << "nothing is written before the first flush";
    runlog::Flush();
    const std::string path = "C:\\Users\\Ann\\Temp\\Install_2026-01-02_030405.log";
    EXPECT_EQ(runlog::Path(), path);
    ASSERT_EQ(host.writtenFiles.count(path), 1u);
    EXPECT_EQ(host.writtenFiles[path], "2026-01-02 03:04:05.006  launcher starts\r\n");
}

TEST_F(RunLogTest, GivenPathIsUsedAndEachFlushAppends) {
    runlog::SetPath("E:\\logs\\scan.log");
    runlog::Line("one");
    runlog::Flush();
    runlog::Line("two");
    runlog::Flush();
    // Nothing is pending here, so this flush must not repeat or add a line.
    runlog::Flush();
    EXPECT_EQ(host.writtenFiles["E:\\logs\\scan.log"],
              "2026-01-02 03:04:05.006  one\r\n2026-01-02 03:04:05.006  two\r\n");
}

TEST_F(RunLogTest, UnwritableLogIsDropped) {
    host.writesFail = true;
    runlog::Line("lost");
    // The failed flush discards its line instead of holding it for the next one, so only "kept"
    // reaches the file.
    runlog::Flush();
    host.writesFail = false;
    runlog::Line("kept");
    runlog::Flush();
    EXPECT_EQ(host.writtenFiles[runlog::Path()], "2026-01-02 03:04:05.006  kept\r\n");
}

} // namespace
