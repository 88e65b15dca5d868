#pragma once

#include <string>

namespace trazel::bench {

// The name of the window's trace benchmark on the platform that QT_QPA_PLATFORM names:
// "Trace/window/continuous" on the offscreen one, "Trace/window_<platform>/continuous" on
// another.
std::string window_trace_name();
// The window's event loop run once per point of the same chart, and nothing else:
// "Trace/window_events/continuous", or "Trace/window_events_<platform>/continuous".
std::string window_events_name();

}  // namespace trazel::bench
