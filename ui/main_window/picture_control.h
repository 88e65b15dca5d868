#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>

class QScrollBar;

namespace trazel {

// A picture shown one picture pixel per screen pixel at the control's top left,
// either a bitmap that can be worked on (RGB32 pixels) or a picture that can
// only be shown. With auto-size the control takes the size of a non-empty
// picture. Its hint text is the widget's tooltip, shown after a 500 ms pause for
// 2500 ms and hidden by a press; its cursor is the widget's own.
//
// A control smaller than its picture shows a part of it, with scroll bars at its
// right and bottom edges; the mouse wheel scrolls down, with shift across. Every
// position it reports is a picture pixel, wherever the picture is scrolled to.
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
  // The areas are in picture pixels.
  void bitmap_changed(const QRect& area);
  void bitmap_changed(const QRegion& area);
  // Paints the area before returning, as a trace's last markers need.
  void show_changes_now(const QRegion& area);

  // The picture pixel shown at the control's top left.
  QPoint scroll_position() const;
  void scroll_to(QPoint picture_pixel);
  // The part of the control that shows the picture: all of it but the scroll bars.
  QRect view_rect() const;
  QScrollBar* horizontal_scroll_bar() const { return across_; }
  QScrollBar* vertical_scroll_bar() const { return down_; }
  // The width of a vertical scroll bar, the height of a horizontal one.
  int scroll_bar_extent() const;

 signals:
  // Any mouse button, at a picture pixel. While a button is held after a press here, moves keep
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
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void take_picture(QImage picture, bool is_bitmap);
  void fit_scroll_bars();
  QPoint picture_pixel_at(const QMouseEvent* event) const;

  QImage picture_;
  bool has_picture_ = false;
  bool is_bitmap_ = false;
  std::uint64_t picture_count_ = 0;
  bool auto_size_ = false;
  bool click_armed_ = false;
  QScrollBar* across_;
  QScrollBar* down_;
};

}  // namespace trazel
