// The record that an unattended run leaves for a deployment tool's
// detection rule: one registry key per model, in HKEY_LOCAL_MACHINE and in
// the system's native view (on 64-bit Windows the 64-bit one, although the
// CD's launcher is a 32-bit program), so that a rule reads it at the same
// place on every computer and whichever user ran the launcher.
//
//   HKEY_LOCAL_MACHINE\SOFTWARE\Vantrel\Install\<model key>
//     Model, Kind, Version, Time (texts), ExitCode (number), Result (the
//     exit code in words), Installed (1 when every line of the run's
//     selection is installed now, else 0), Lines (a list of texts, one
//     per line of the run in its order: its AP.INI key, DEVICE for the
//     driver, "=" and what became of it: installed, installed, restart
//     needed, installed already, not selected, failed, not run, restart
//     started by the setup, another installation in progress)
//
// Each run replaces every value, so the record tells what the last run left.
#pragma once

#include <string>

constexpr const char* kResultRecordKey = "SOFTWARE\\Vantrel\\Install\\";

// Whether a line's outcome leaves the run's selection installed: installed,
// now or before, or not selected.
bool OutcomeLeavesInstalled(const char* outcome);

// Writes the model's record and logs where it went; false, logged, when the
// key cannot be written (a run without the rights). `lines` as
// RunOutcome::lines holds them; `linesInstalled`: whether every line's
// outcome leaves the selection installed.
bool WriteResultRecord(const std::string& model, const char* kind, const std::string& lines,
                       bool linesInstalled, int exitCode);
