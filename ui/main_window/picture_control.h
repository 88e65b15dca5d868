#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace trazel {

// A picture shown one picture pixel per screen pixel at the control's top left,
// either a bitmap that can be worked on (RGB32 pixels) or a picture that can
// only be shown. With auto-size the control takes the size of a non-empty
// picture. Its hint text is the widget's tooltip, shown after a 500 ms pause for
// 2500 ms and hidden by a press; its cursor is the widget's own.
class PictureControl : public QWidget {
  Q_OBJECT

 public:
  explicit PictureControl(QWidget* parent = nullptr);

  void set_auto_size(bool on) { auto_size_ = on; }

  void show_bitmap(QImage pixels);
  void show_display_only(QImage picture);

  // A picture of 0 x 0 pixels counts: it has no pixels to show or read.
  bool holds_picture() const { return has_picture_; }
  bool holds_bitmap() const { return holds_picture() && is_bitmap_; }

  // Grows with every picture taken, so that a canvas can tell a new picture from
  // the one it drew on.
  std::uint64_t picture_count() const { return picture_count_; }

  // The shown pixels; the bitmap's can be changed in place, followed by
  // bitmap_changed() for the rectangle that changed.
  QImage& picture() { return picture_; }
  const QImage& picture() const { return picture_; }
  void bitmap_changed(const QRect& area) { update(area); }

 signals:
  // Any mouse button. While a button is held after a press here, moves keep
  // arriving wherever the pointer goes, with positions outside the control.
  void pressed(int x, int y);
  void moved(int x, int y);
  // A double-click arrives as: the first press, double_clicked, the second press.
  void double_clicked();
  // A left-button press and release over the control.
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void take_picture(QImage picture, bool is_bitmap);

  QImage picture_;
  bool has_picture_ = false;
  bool is_bitmap_ = false;
  std::uint64_t picture_count_ = 0;
  bool auto_size_ = false;
  bool click_armed_ = false;
};

}  // namespace trazel
