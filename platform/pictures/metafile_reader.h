#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace trazel {

// Renders an enhanced metafile (EMF) or a Windows metafile (WMF) for display.
// Throws Failure "Metafile is not valid" when it cannot be rendered.
QImage render_metafile(std::span<const std::uint8_t> bytes);

}  // namespace trazel
