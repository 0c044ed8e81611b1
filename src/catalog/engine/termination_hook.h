// Closes the open fileblocks when the program ends while the engine is
// initialised: at exit, and on a request to end it (SIGTERM, SIGINT, SIGHUP,
// SIGQUIT, SIGPIPE). A fault of the program itself writes nothing, so its
// fileblocks stay marked in use. Private to the engine.
#pragma once

namespace vorn::engine {

// Registers the exit handler (once) and the termination-signal handlers.
void InstallTerminationHook();
// Puts the previous signal handlers back.
void RemoveTerminationHook();

}  // namespace vorn::engine
