// A HAL told to refuse: the requests it is told to refuse (every one, or
// some control codes) fail; the others reach the HAL, as with a refusing
// driver.
#pragma once
#include <set>

#include "kernel/hal.h"

namespace terminal {

class RefusingHal : public ce::Hal {
public:
    // `codes` empty: every request.
    explicit RefusingHal(ce::Hal& inner, std::set<DWORD> codes = {}) : inner_(inner), codes_(std::move(codes)) {}

    BOOL IoControl(DWORD code, const BYTE* in, DWORD inSize, BYTE* out, DWORD outSize, DWORD* bytesReturned) override {
        if (!codes_.empty() && !codes_.count(code)) return inner_.IoControl(code, in, inSize, out, outSize, bytesReturned);
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }

private:
    ce::Hal& inner_;
    std::set<DWORD> codes_;
};

}  // namespace terminal
