// Unattended runs of the sample CD on the host: a copy of the CD as drive D:,
// the launcher's start-up with the switches of a test, and setups played as
// the tests' setup stand-in plays them, from their own parameters
// (/key=ROOT\SUBKEY and /installed=N written to the registry, /exitcode=N,
// /broadcast for the end message of launch mode 0, /hang for one that
// never ends).
#pragma once

#include "SharedState.h"
#include "install/Unattended.h"
#include "startup/StartupViews.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class StandInSetups : public UnattendedHost {
public:
    explicit StandInSetups(platform::HostPlatform& host) : host_(host) {}

    std::vector<std::string> started;  // the programs started, in order
    std::vector<unsigned long> limits; // the time limit each was given
    std::function<void()> onStart;     // called as each setup starts
    std::function<void()> onProgress;  // called as each setup is announced, before it starts
    std::function<bool()> cancelled;   // Cancel of the passive window
    std::vector<std::string> progress; // "caption (n of m)", in passive mode

    void Progress(const std::string& caption, int number, int count) override;
    bool Cancelled() override { return cancelled && cancelled(); }
    void SetTimeLimit(unsigned long milliseconds) override { limit_ = milliseconds; }
    intptr_t StartSetup(const std::string& program, const std::string& parameters) override;
    void WaitForEndMessage() override;
    bool RunSetupAndWait(const std::string& program, const std::string& parameters) override;
    std::optional<unsigned long> SetupExitCode() const override { return exitCode_; }
    WaitEnd LastWaitEnd() const override { return end_; }

private:
    // Plays one setup: what it writes, how it ends.
    void Play(const std::string& program, const std::string& parameters, bool notifies);

    platform::HostPlatform& host_;
    unsigned long limit_ = 0;
    bool signals_ = false;
    std::optional<unsigned long> exitCode_;
    WaitEnd end_ = WaitEnd::Usual;
};

class UnattendedViews : public IStartupViews {
public:
    explicit UnattendedViews(StandInSetups& setups) : setups_(setups) {}
    int RunModelDialog(int) override;
    void RunMainMenu() override;
    RunOutcome RunUnattended(const Switches& switches) override;

private:
    StandInSetups& setups_;
};

// The sample CD copied to a fresh folder mapped as D:, with empty files for
// its setups (a setup on disc 2 is reachable when its file is there), on a
// computer with plenty of free space on C:.
class SampleCdRun {
public:
    // `folder`: where on D: the CD lies ("" for the root).
    explicit SampleCdRun(const std::string& folder = std::string());
    ~SampleCdRun();
    SampleCdRun(const SampleCdRun&) = delete;
    SampleCdRun& operator=(const SampleCdRun&) = delete;

    // Sets a value of an INI file of the copy (relative path with "\"),
    // adding the key or the section when missing.
    void SetIni(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);
    // A field (1 to 6) of an install entry of SP2400's AP.INI.
    void SetEntryField(const std::string& section, const std::string& name, size_t field,
                       const std::string& value);
    // The device key of SP2400, as when its scanner is connected.
    void ConnectScanner();

    // The launcher's whole run with this command line; its exit code.
    int Run(const std::string& commandLine);
    // The log the run wrote (of the file it says), and its lines without the time stamps.
    std::string Log() const;
    std::vector<std::string> LogLines() const;

    AppStateTest test;
    platform::HostPlatform& host;
    StandInSetups setups;
    UnattendedViews views;
    std::string cd; // the CD's folder as the launcher sees it, with a backslash at the end

private:
    std::string hostDir_;
};

// The sample CD's registry keys.
constexpr const char* kDeviceKey = "Software\\Vantrel\\ScanPro 2400\\Device";
constexpr const char* kResultKey = "SOFTWARE\\Vantrel\\Install\\SP2400";
