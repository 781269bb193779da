// Terminal code that reaches for the platform's inside: it must not compile.
#include "stdafx.h"
#include "kernel/kernel.h"

void Probe()
{
    ce::Kernel::Get().lastError = 0;
}
