#include "ui/main_window/t_form1.h"

namespace trazel {

void TForm1::cmd_imgClick() {}

void TForm1::load_picture_file(const QString&) {}

}  // namespace trazel
