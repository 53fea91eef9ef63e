#pragma once

namespace platform::process {

// A session ending, `kill` or Ctrl+C (SIGTERM, SIGHUP, SIGINT) ends every
// event loop of the application and it quits, so that what it stops at
// quitting (our office among them) does not outlive it. No window is asked
// to close first: nobody may be there to answer it. Needs a
// QCoreApplication; installs once, later calls do nothing.
void quitOnTerminationSignals();

} // namespace platform::process
