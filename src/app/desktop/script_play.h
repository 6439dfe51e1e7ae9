#pragma once
// A script run in the window: the runner's script steps, every frame drawn, screenshots at the frames
// asked for, then (optionally) frames timed part by part.
#include <ostream>

#include "app/desktop/desktop_options.h"
#include "app/desktop/window_frame.h"
#include "app/sim/script.h"
#include "app/sim/trace_writer.h"

namespace desktop {

/// Runs the script, the extra frames and the timed frames; writes the state dump. Returns the exit code
/// (see app/sim/exit_codes.h); messages go to `err`, the timing table to `out`.
int PlayScript(WindowFrame& frame, const DesktopOptions& options, const sim::Script& script,
               sim::TraceWriter& trace, std::ostream& out, std::ostream& err);

}  // namespace desktop
