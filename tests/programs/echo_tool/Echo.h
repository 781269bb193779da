// Echo's application object.
#ifndef ECHO_H
#define ECHO_H

#include "stdafx.h"
#include "resource.h"

class CEchoApp : public CWinApp
{
public:
    CEchoApp();

    // Its definition returns after the dialog closes and never enters the framework's message
    // loop.
    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};

#endif
