#pragma once

#include "platform/prompt/Prompt.h"

#include <QString>

namespace exampad {

// Asks through the prompt seam and leaves the answer in MsgResult: 1 for
// "确定" or "是", 0 for anything else, the box's close and Escape included.
// Returns the same answer, for callers that need no global.
qint16 ShowMsg(const QString &Prompt, qint16 Style, const QString &Caption);

// Puts questions meant for the program's own box in FrmMsgBox and hands
// every other question to the system box.
class OwnPrompt : public platform::prompt::Prompt
{
public:
    // Ok or Yes (by style) for a "确定"/"是" button, Cancel or No for another
    // button, Closed when the box went away without one.
    platform::prompt::Answer ask(const platform::prompt::Question &q) override;

private:
    platform::prompt::SystemPrompt m_system;
};

} // namespace exampad
