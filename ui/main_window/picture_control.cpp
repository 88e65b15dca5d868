#include "ui/main_window/picture_control.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QToolTip>

namespace trazel {
namespace {

constexpr int kHintPauseMs = 500;
constexpr int kHintShownMs = 2500;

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
  update();
}

void PictureControl::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  // Markers of a trace come as many small parts far apart, not as their bounding box.
  for (const QRect& part : event->region()) {
    painter.drawImage(part.topLeft(), picture_, part);
  }
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
  // After a press the next tooltip shows the hint as the press left it.
  QToolTip::hideText();
  click_armed_ = event->button() == Qt::LeftButton;
  const QPoint at = event->position().toPoint();
  emit pressed(at.x(), at.y());
}

void PictureControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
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
  const QPoint at = event->position().toPoint();
  emit pressed(at.x(), at.y());
}

}  // namespace trazel
