// The repaint of a parent's area under a control: at once, with erasing,
// exactly the control's client rectangle in the parent's coordinates.
#include "skin/ControlSupport_win.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The window procedure is a plain callback with no access to the fixture, so it leaves what it saw
// in this one global record, which SetUp resets before each test body.
struct PaintRecord {
    int paints = 0;
    bool erased = false;
    RECT area{};
};
PaintRecord g_record;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_ERASEBKGND:
        g_record.erased = true;
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        ++g_record.paints;
        g_record.area = paint.rcPaint;
        // ParentProc answers WM_ERASEBKGND with 1, which leaves fErase false, so either sign of
        // erasing is enough here.
        g_record.erased = g_record.erased || paint.fErase;
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

class RedrawBehindControl : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "LauncherRedrawParent";
        // The class stays registered after the first test. When both tests run in one process, the
        // second registration fails and the window is created from the class already there.
        RegisterClassA(&windowClass);
        parent = CreateWindowExA(0, "LauncherRedrawParent", "", WS_POPUP | WS_VISIBLE, 40, 40, 300, 200,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
        // A bordered control: its client rectangle lies one pixel inside.
        control = CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE | WS_BORDER, 30, 40, 100, 50,
                                  parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(control, nullptr);
        UpdateWindow(parent);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        // Creating and showing the windows has already painted the parent. Clearing the leftover
        // update region and then the record makes whatever a test sees the result of its own call.
        ValidateRect(parent, nullptr);
        g_record = PaintRecord();
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, so parent may still be null.
        // Destroying the parent destroys the control with it.
        if (parent != nullptr)
            DestroyWindow(parent);
    }

    HWND parent = nullptr;
    HWND control = nullptr;
};

TEST_F(RedrawBehindControl, PaintsTheControlsAreaAtOnce) {
    RECT client;
    GetClientRect(control, &client);
    ASSERT_EQ(client.right, 98);
    skin::RepaintBehind(parent, control);
    // Painted before the call returned, without a message loop.
    EXPECT_EQ(g_record.paints, 1);
    EXPECT_TRUE(g_record.erased);
    EXPECT_EQ(g_record.area.left, 31);
    EXPECT_EQ(g_record.area.top, 41);
    EXPECT_EQ(g_record.area.right, 129);
    EXPECT_EQ(g_record.area.bottom, 89);
}

TEST_F(RedrawBehindControl, MissingWindowsPaintNothing) {
    skin::RepaintBehind(nullptr, control);
    skin::RepaintBehind(parent, nullptr);
    EXPECT_EQ(g_record.paints, 0);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(parent, &update, FALSE));
}

} // namespace
