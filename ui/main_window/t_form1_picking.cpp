#include "ui/main_window/t_form1.h"

namespace trazel {

void TForm1::cmd_rectClick() {}

void TForm1::img_gotClick() {}

void TForm1::Image1MouseDown(int, int) {}

void TForm1::Image1MouseMove(int, int) {}

void TForm1::ShapeMouseUp() {}

}  // namespace trazel
