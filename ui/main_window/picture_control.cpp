#include "ui/main_window/picture_control.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace trazel {
namespace {

constexpr int kHintPauseMs = 500;
constexpr int kHintShownMs = 2500;
// Pixels scrolled by an arrow of a scroll bar, and by each of the wheel's lines.
constexpr int kScrollStep = 20;
// The wheel's angle for one notch.
constexpr int kWheelNotch = 120;

// The pause before a hint comes up is asked of the widget's own style.
class HintPauseStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
  // Pointer moves matter with no button held too (the live colour preview).
  setMouseTracking(true);
  auto* hint_style = new HintPauseStyle;
  hint_style->setParent(this);
  setStyle(hint_style);

  across_ = new QScrollBar(Qt::Horizontal, this);
  down_ = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {across_, down_}) {
    bar->setObjectName(bar == across_ ? QStringLiteral("across") : QStringLiteral("down"));
    bar->setSingleStep(kScrollStep);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
  }
}

bool PictureControl::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  // The hint current when the pause ends; an empty hint gives no tooltip.
  if (toolTip().isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), this, QRect(),
                       kHintShownMs);
  }
  return true;
}

void PictureControl::show_bitmap(QImage pixels) {
  if (pixels.format() != QImage::Format_RGB32) {
    pixels.convertTo(QImage::Format_RGB32);
  }
  take_picture(std::move(pixels), true);
}

void PictureControl::show_display_only(QImage picture) { take_picture(std::move(picture), false); }

void PictureControl::take_picture(QImage picture, bool is_bitmap) {
  picture_ = std::move(picture);
  has_picture_ = true;
  is_bitmap_ = is_bitmap;
  ++picture_count_;
  if (auto_size_ && !picture_.isNull()) {
    resize(picture_.size());
  }
  // A new picture is shown from its top left.
  across_->setValue(0);
  down_->setValue(0);
  fit_scroll_bars();
  update();
}

void PictureControl::bitmap_changed(const QRect& area) {
  update(area.translated(-scroll_position()));
}

void PictureControl::bitmap_changed(const QRegion& area) {
  update(area.translated(-scroll_position()));
}

void PictureControl::show_changes_now(const QRegion& area) {
  repaint(area.translated(-scroll_position()));
}

QPoint PictureControl::scroll_position() const { return {across_->value(), down_->value()}; }

void PictureControl::scroll_to(QPoint picture_pixel) {
  across_->setValue(picture_pixel.x());
  down_->setValue(picture_pixel.y());
}

QRect PictureControl::view_rect() const {
  return QRect(0, 0, across_->isHidden() ? width() : across_->width(),
               down_->isHidden() ? height() : down_->height());
}

int PictureControl::scroll_bar_extent() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void PictureControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit_scroll_bars();
}

// A bar for each direction in which the picture is larger than the room left
// by the other bar.
void PictureControl::fit_scroll_bars() {
  const QSize picture = picture_.size();
  const int extent = scroll_bar_extent();
  bool scroll_across = picture.width() > width();
  bool scroll_down = picture.height() > height();
  scroll_down = scroll_down || (scroll_across && picture.height() > height() - extent);
  scroll_across = scroll_across || (scroll_down && picture.width() > width() - extent);
  const QSize view(width() - (scroll_down ? extent : 0), height() - (scroll_across ? extent : 0));

  across_->setGeometry(0, view.height(), view.width(), extent);
  across_->setRange(0, scroll_across ? picture.width() - view.width() : 0);
  across_->setPageStep(view.width());
  across_->setVisible(scroll_across);
  down_->setGeometry(view.width(), 0, extent, view.height());
  down_->setRange(0, scroll_down ? picture.height() - view.height() : 0);
  down_->setPageStep(view.height());
  down_->setVisible(scroll_down);
}

void PictureControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  // Markers of a trace come as many small parts far apart, not as their bounding box.
  for (const QRect& part : event->region()) {
    const QRect shown = part & view_rect();
    painter.drawImage(shown.topLeft(), picture_, shown.translated(scroll_position()));
  }
}

QPoint PictureControl::picture_pixel_at(const QMouseEvent* event) const {
  return event->position().toPoint() + scroll_position();
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
  // After a press the next tooltip shows the hint as the press left it.
  QToolTip::hideText();
  click_armed_ = event->button() == Qt::LeftButton;
  const QPoint at = picture_pixel_at(event);
  emit pressed(at.x(), at.y());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = picture_pixel_at(event);
  emit moved(at.x(), at.y());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = click_armed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  click_armed_ = false;
  if (click) {
    emit clicked();
  }
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click ends no click of its own.
  click_armed_ = false;
  emit double_clicked();
  const QPoint at = picture_pixel_at(event);
  emit pressed(at.x(), at.y());
}

void PictureControl::wheelEvent(QWheelEvent* event) {
  QPoint turn = event->angleDelta();
  // Shift turns the wheel's scrolling across, unless the system has done so already.
  if (event->modifiers().testFlag(Qt::ShiftModifier) && turn.x() == 0) {
    turn = QPoint(turn.y(), 0);
  }
  const int pixels_per_notch = QApplication::wheelScrollLines() * kScrollStep;
  const QPoint before = scroll_position();
  across_->setValue(before.x() - turn.x() * pixels_per_notch / kWheelNotch);
  down_->setValue(before.y() - turn.y() * pixels_per_notch / kWheelNotch);
  // A wheel turn that scrolls nothing goes on to the window.
  event->setAccepted(scroll_position() != before);
}

}  // namespace trazel
