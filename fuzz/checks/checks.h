#pragma once

#include "fuzz/checks/property.h"

namespace trazel::fuzz {

// Each check runs one input through the code under test and throws PropertyBroken when a
// property fails. Layouts of the structured inputs are described beside each check.
void check_bmp(FuzzInput input);
void check_jpeg(FuzzInput input);
void check_gif(FuzzInput input);
void check_tiff(FuzzInput input);
void check_webp(FuzzInput input);
void check_pictures(FuzzInput input);  // needs Qt Gui
void check_read_number(FuzzInput input);
void check_format_value(FuzzInput input);
void check_tracer(FuzzInput input);
void check_extended(FuzzInput input);  // needs an x86 processor

}  // namespace trazel::fuzz
