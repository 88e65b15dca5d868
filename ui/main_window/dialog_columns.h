#pragma once

class QFileDialog;

namespace trazel {

// A file dialog's details view opens with columns of fixed widths, which cut a file's size,
// type and date short ("351...KiB", "pla...ent"). From this call on, the size, type and date
// columns take the width their texts need, and the name column the rest.
void fit_file_columns(QFileDialog& dialog);

}  // namespace trazel
