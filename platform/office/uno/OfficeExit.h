#pragma once

// The program's end as our office work meets it. Inside the bridge only.
//
// The office's runtime (UNO) tears itself down among the program's exit
// handlers, which it registers one by one as the connection to an office is
// made and used, after any of ours. Our worker may be inside a call into
// the office then, and the office's bridge has threads of its own: killed,
// the office gives the call up, and both would run into a runtime already
// torn down. So the office work ends before the first exit handler runs,
// while the runtime and Qt are whole.
namespace platform::office {

// Kills every office of the program and waits (bounded) until it is gone,
// until every worker has finished its task in hand (the killed office gives
// its call up at once) and until the bridges to the offices have been
// disposed. From here on no office starts, no task runs, and what is left
// is never released (exitInProgress()). Once only; later calls return.
void endOfficeWorkForExit();

// Makes the program's end on its main thread (returning from main or
// calling exit() there) call endOfficeWorkForExit() before every exit
// handler. Cheap, and nothing on another thread: call it from every entry
// point.
void endOfficeWorkWithTheProgram();

// Makes an end on another thread call it among the exit handlers: called
// once the runtime is up, so that it comes before those the runtime
// registered so far.
void endOfficeWorkAtExit();

} // namespace platform::office
