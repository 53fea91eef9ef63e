#pragma once

#include "mailsim/MailSession.h"

namespace mailsim {

class FrmMain;

// The mail client's start-up, as main runs it: the sample mails of order
// `order` (0 to 9) with received times from the session's clock and their
// attachment files in the program folder, then the main window with the
// first mail selected, centred on the screen and shown. The window deletes
// itself when closed.
FrmMain *startMailClient(MailSession &session, int order);

} // namespace mailsim
