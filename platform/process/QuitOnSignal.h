#pragma once

namespace platform::process {

// A session ending, `kill` or Ctrl+C (SIGTERM, SIGHUP, SIGINT) quits the
// application's event loops as its own logic would, so that what it stops
// at quitting (our office among them) does not outlive it. Needs a
// QCoreApplication; installs once, later calls do nothing.
void quitOnTerminationSignals();

} // namespace platform::process
