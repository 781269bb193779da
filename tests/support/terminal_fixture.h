// A fresh simulated terminal per test, its transcript recorded, with each
// device of the terminal's table plugged in as absent, refusing or
// accepting, nothing stored behind it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "devices/plugged_device.h"
#include "devices/terminal_devices.h"
#include "drivers/backlight_driver.h"
#include "drivers/identity_driver.h"
#include "drivers/power_switch_driver.h"
#include "drivers/refusing_driver.h"
#include "hal/terminal_hal.h"
#include "process/process.h"
#include "support/sequence.h"

namespace test {

enum class Driver { Absent, Refusing, Accepting };

inline const char* Name(Driver d) {
    return d == Driver::Absent ? "absent" : d == Driver::Refusing ? "refusing" : "accepting";
}

inline terminal::Presence PresenceOf(Driver d) {
    terminal::Presence p;
    p.absent = d == Driver::Absent;
    if (d == Driver::Refusing) p.refused.emplace();  // every request
    return p;
}

class TerminalFixture : public ::testing::Test {
public:
    // The first handle a fresh terminal gives out; handles count up by 4.
    static constexpr int64_t kFirstHandle = 0x40;

protected:
    // A fresh terminal before anything of the test is made, so that what a
    // derived fixture makes (an application object) lives in this one.
    TerminalFixture() : sys(&ce::Process::Reset().kernel), recorder(std::make_shared<Recorder>()) {
        sys->transcript.Attach(recorder);
    }
    void TearDown() override { ce::Process::Reset(); }

    // Plugs the device `name` of the terminal's table as if its state file
    // held `content` (none: a new terminal's), nothing stored behind it.
    terminal::Device& PlugDevice(const std::string& name, Driver behaviour,
                                 std::optional<std::string> content = std::nullopt,
                                 const terminal::DeviceTable& table = terminal::TerminalDevices()) {
        const terminal::DeviceSpec* spec = terminal::FindDevice(table, name);
        if (!spec) throw std::invalid_argument("no device " + name);
        devices.push_back(std::make_unique<terminal::PluggedDevice>(*spec, spec->kind->Detached(*spec, content),
                                                                     PresenceOf(behaviour)));
        devices.back()->PlugInto(*sys);
        return devices.back()->device();
    }

    // Registers any `driver` under its name ("GPR1:") as it is, behind a
    // refusing wrapper, or not at all.
    void Plug(const std::string& name, ce::StreamDriver& driver, Driver behaviour) {
        ce::StreamDriver* plugged = &driver;
        if (behaviour == Driver::Absent) return;
        if (behaviour == Driver::Refusing) {
            refusing.push_back(std::make_unique<terminal::RefusingDriver>(driver));
            plugged = refusing.back().get();
        }
        sys->devices.Register(name.substr(0, 3), name[3] - '0', plugged);
    }

    terminal::IdentityDriver& PlugIdentity(Driver behaviour, const std::vector<uint8_t>& id = Bytes64("SIM00001")) {
        terminal::Device& device = PlugDevice("FIO1:", behaviour, std::string(id.begin(), id.begin() + 64));
        identity = &dynamic_cast<terminal::IdentityDriver&>(*device.driver());
        return *identity;
    }

    // The GPRS modem, the backlight and the WLAN module, all alike.
    void PlugRadios(Driver behaviour) {
        gprs = &dynamic_cast<terminal::PowerSwitchDriver&>(*PlugDevice("GPR1:", behaviour).driver());
        backlight = &dynamic_cast<terminal::BacklightDriver&>(*PlugDevice("BKL1:", behaviour).driver());
        wlan = &dynamic_cast<terminal::PowerSwitchDriver&>(*PlugDevice("SDH1:", behaviour).driver());
    }

    void PlugHal(bool refuse) {
        hal = &dynamic_cast<terminal::TerminalHal&>(*PlugDevice("HAL", refuse ? Driver::Refusing : Driver::Accepting).hal());
    }

    std::vector<uint8_t> StoredId() const { return {identity->id().begin(), identity->id().end()}; }

    // The kernel calls of the run, in order.
    std::vector<Event> KernelCalls() const {
        return Only(recorder->events, {ev::CreateFileW, ev::DeviceIoControl, ev::CloseHandle, ev::KernelIoControl});
    }

    ce::Kernel* sys;
    std::shared_ptr<Recorder> recorder;
    std::vector<std::unique_ptr<terminal::PluggedDevice>> devices;
    std::vector<std::unique_ptr<terminal::RefusingDriver>> refusing;
    terminal::IdentityDriver* identity = nullptr;
    terminal::PowerSwitchDriver* gprs = nullptr;
    terminal::BacklightDriver* backlight = nullptr;
    terminal::PowerSwitchDriver* wlan = nullptr;
    terminal::TerminalHal* hal = nullptr;
};

// The expected kernel calls of the identity driver.
inline Expect OpenFio(int64_t handle) {
    return Expect("CreateFileW")
        .Text("name", u"FIO1:")
        .Num("access", 0x80000000)
        .Num("share", 1)
        .Num("disposition", 4)
        .Num("attributes", 0x80)
        .Num("handle", handle);
}

inline Expect GetRequest(int64_t handle, const std::vector<uint8_t>& out, int result) {
    return Expect("DeviceIoControl")
        .Num("handle", handle)
        .Text("device", u"FIO1:")
        .Num("code", 0xF0072120)
        .Null("in")
        .Num("inSize", 0)
        .Num("outSize", 64)
        .Hex("out", out)
        .Bool("bytesReturned", true)
        .Num("result", result);
}

inline Expect PutRequest(int64_t handle, const std::vector<uint8_t>& in, int result) {
    return Expect("DeviceIoControl")
        .Num("handle", handle)
        .Text("device", u"FIO1:")
        .Num("code", 0xF0072124)
        .Hex("in", in)
        .Num("inSize", 64)
        .Num("outSize", 0)
        .Null("out")
        .Bool("bytesReturned", true)
        .Num("result", result);
}

inline Expect Close(int64_t handle) { return Expect("CloseHandle").Num("handle", handle).Num("result", 1); }

}  // namespace test
