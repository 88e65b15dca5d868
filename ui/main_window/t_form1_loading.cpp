#include "ui/main_window/t_form1.h"

namespace trazel {

void TForm1::cmd_imgClick() {}

}  // namespace trazel
