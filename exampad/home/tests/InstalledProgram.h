#pragma once

#include "exampad/shared/GlobalState.h"
#include "testing/ProgramFixture.h"
#include "testing/TestText.h"

// An installed edition 12 in the program folder of the fixture, with its
// state folder "ksdata".
class InstalledProgram : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        exampad::EditionNo = 12;
        m_program.makeDir(u("ksdata"));
        writeData("288899.rar", {u("12")});
    }
};
