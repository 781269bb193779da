// One reset gives a fresh terminal: nothing of the process before it is left
// in the kernel, the window manager, the framework or the module.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "mfc/afx_platform.h"
#include "process/process.h"
#include <windows.h>

namespace {

// Accepts every open, control call and close, giving 1 as the open's result, so whether FIO1:
// opens rests only on whether an FIO driver is registered.
class NullDriver : public ce::StreamDriver {
public:
    DWORD Open(DWORD, DWORD) override { return 1; }
    BOOL IOControl(DWORD, DWORD, const BYTE*, DWORD, BYTE*, DWORD, DWORD*) override { return TRUE; }
    BOOL Close(DWORD) override { return TRUE; }
};

// Goes through the emulated CreateFileW, so it yields INVALID_HANDLE_VALUE while no FIO driver is
// registered in the current process's kernel.
HANDLE OpenFio() { return CreateFileW(u"FIO1:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr); }

TEST(ProcessReset, LeavesNothingOfTheProcessBefore) {
    NullDriver driver;
    // Each step from here to the second reset leaves something in one layer: an open handle, a
    // clock moved on, a CreateFileW failure scheduled, an attached window, a temporary CWnd and a
    // registered application.
    ce::Process& before = ce::Process::Reset();
    before.kernel.devices.Register("FIO", 1, &driver);
    HANDLE first = OpenFio();
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    Sleep(250);
    before.kernel.faults.FailCall("CreateFileW", 2);
    HWND someWindow = reinterpret_cast<HWND>(0x1000);
    CWnd attached;
    attached.Attach(someWindow);
    CWnd::FromHandle(reinterpret_cast<HWND>(0x1004));  // a stand-in object
    CWinApp app;
    ASSERT_EQ(AfxGetApp(), &app);

    ce::Process& fresh = ce::Process::Reset();
    EXPECT_EQ(fresh.kernel.handles.OpenCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u) << "the clock starts again";
    EXPECT_EQ(OpenFio(), INVALID_HANDLE_VALUE) << "no driver is registered";
    // Registering again lets the next open compare handle numbering and the scheduled failure
    // rather than fail for want of a driver.
    fresh.kernel.devices.Register("FIO", 1, &driver);
    EXPECT_EQ(OpenFio(), first) << "handles count from the start again, and no call is told to fail";
    EXPECT_EQ(CWnd::FromHandlePermanent(someWindow), nullptr);
    EXPECT_TRUE(ce::afx::State().temporary.empty());
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(fresh.windows.WindowCount(), 0u);
    EXPECT_EQ(fresh.frontEnd(), nullptr);
}

}  // namespace
