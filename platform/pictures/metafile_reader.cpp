/*
 * Draws a metafile in two steps: the bytes are translated to an SVG document, which Qt then
 * renders at its default size. Whatever lacks an EMF header goes to the WMF translator.
 */
#include "platform/pictures/metafile_reader.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "engine/failure.h"
#include "platform/picture_limits.h"
#include "platform/pictures/metafile_svg.h"

namespace trazel {

namespace {

// Metafiles have no background of their own: they are drawn on white paper.
QImage render_svg(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  const QSize size = renderer.defaultSize();
  if (!renderer.isValid() || size.isEmpty()) throw Failure(FailureCode::MetafileNotValid);
  check_picture_size(size.width(), size.height());
  QImage image(size, QImage::Format_RGB32);
  // An image whose memory could not be allocated is null.
  if (image.isNull()) throw Failure(FailureCode::MetafileNotValid);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  return image;
}

}  // namespace

QImage render_metafile(std::span<const std::uint8_t> bytes) {
  return render_svg(is_emf(bytes) ? emf_to_svg(bytes) : wmf_to_svg(bytes));
}

}  // namespace trazel
