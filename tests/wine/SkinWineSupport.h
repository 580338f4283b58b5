// Helpers for the wine-tier tests of the skinned controls: a data folder of
// their own with AP.INI's language entries in theSetup, bitmap files written
// into it, the left mouse button as the tests say it is, message pumping and
// reading back what a window shows.
#pragma once

#include "BmpBuilder.h"
#include "WineSupport.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A fresh folder under the temporary folder that becomes theSetup's data
// folder, with English (1033, folder ENG) current and German (1031, folder
// GER) the default language. Removed, and theSetup emptied, at the end.
class SkinData {
public:
    SkinData();
    ~SkinData();
    SkinData(const SkinData&) = delete;
    SkinData& operator=(const SkinData&) = delete;

    // Makes this folder theSetup's data folder again, with AP.INI holding
    // only the language entries.
    void Activate() const;

    // `relative` below the data folder, with "\" between folders.
    std::string Path(const std::string& relative) const { return folder_.Path() + relative; }
    void Write(const std::string& relative, const std::string& bytes) const {
        folder_.Write(relative, bytes);
    }
    void Picture(const std::string& relative, int width, int height, testbmp::Rgb colour) const {
        Write(relative, testbmp::SolidBmp(width, height, colour));
    }

private:
    ScratchFolder folder_;
};

// While one of these lives, the controls read the left mouse button from
// `down` instead of from the system.
class InjectedLeftButton {
public:
    InjectedLeftButton();
    ~InjectedLeftButton();
    static bool down;
};

// Dispatches every message waiting for this thread.
void Pump();
// Dispatches messages until done() holds and no input or posted message is
// left waiting, or the limit has passed; returns whether it got there. For
// waits on real input, which reaches the queue on its own time.
bool PumpUntilSettled(const std::function<bool()>& done, DWORD limitMs = 5000);

// What a window shows, read from its DC: top-down rows of 0x00RRGGBB.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Capture CaptureClient(HWND window);

// 0x00RRGGBB of a colour, and whether two are within `tolerance` per channel.
inline uint32_t Packed(const testbmp::Rgb& c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}
bool Near(uint32_t a, uint32_t b, int tolerance = 8);
std::string Hex(uint32_t colour);
