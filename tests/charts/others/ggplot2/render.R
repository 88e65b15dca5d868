# Draws one ggplot to a PNG and describes it as a truth.json chart entry:
# the panel's drawn limits from ggplot_build, the panel's pixel corners from
# the gtable's panel viewport, and each series' colour as the layer drew it.
library(ggplot2)
library(grid)

hex_colour <- function(colour) {
  rgb <- grDevices::col2rgb(colour)
  sprintf("#%02x%02x%02x", rgb[1, ], rgb[2, ], rgb[3, ])
}

is_log10 <- function(scale) !is.null(scale$trans) && scale$trans$name == "log-10"

# The drawn range of one axis, back in data units.
drawn_range <- function(range, log) if (log) 10^range else range

# Pixel positions of the panel's edges, with a pixel's centre at whole numbers
# (the device puts pixel i between i and i + 1).
panel_area <- function(gt) {
  panel <- gt$layout[gt$layout$name == "panel", ]
  downViewport(sprintf("panel.%d-%d-%d-%d", panel$t, panel$l, panel$b, panel$r))
  corners <- deviceLoc(unit(c(0, 1), "npc"), unit(c(0, 1), "npc"), device = TRUE)
  upViewport(0)
  x <- as.numeric(corners$x) - 0.5
  y <- as.numeric(corners$y) - 0.5
  list(left = x[1], right = x[2], top = y[2], bottom = y[1])
}

# One entry per level of data$series, coloured as the first layer drew its group.
series_entries <- function(data, built, drawn) {
  drawn_colours <- unique(built$data[[1]][, c("group", "colour")])
  colours <- drawn_colours$colour[order(drawn_colours$group)]
  levels <- levels(data$series)
  lapply(seq_along(levels), function(i) {
    rows <- data[data$series == levels[i], ]
    list(name = levels[i], colour = hex_colour(colours[i]),
         drawn = drawn, x = I(rows$x), y = I(rows$y))
  })
}

# data: columns x, y and the factor series, in the order the plot draws them.
render_chart <- function(p, data, file, width, height, dpi, style, notes) {
  # Built with the PNG device open, so that text is measured as it is drawn.
  png(file, width = width, height = height, res = dpi, type = "cairo")
  built <- ggplot_build(p)
  gt <- ggplot_gtable(built)
  grid.newpage()
  grid.draw(gt)
  area <- panel_area(gt)
  dev.off()

  params <- built$layout$panel_params[[1]]
  log_x <- is_log10(built$layout$panel_scales_x[[1]])
  log_y <- is_log10(built$layout$panel_scales_y[[1]])
  x_range <- drawn_range(params$x.range, log_x)
  y_range <- drawn_range(params$y.range, log_y)
  has_points <- any(vapply(p$layers, function(l) inherits(l$geom, "GeomPoint"), TRUE))
  list(file = file, style = style, width = width, height = height,
       log_x = log_x, log_y = log_y, category_x = FALSE,
       x_min = x_range[1], x_max = x_range[2], y_min = y_range[1], y_max = y_range[2],
       area = area, jpeg_of = NULL, notes = notes,
       series = series_entries(data, built, if (has_points) "line+markers" else "line"))
}

# A JPEG copy of a drawn chart, as its own entry.
jpeg_copy <- function(chart, quality) {
  file <- sub("\\.png$", sprintf("_q%d.jpg", quality), chart$file)
  status <- system2("convert", c("-quality", quality, chart$file, file))
  if (status != 0) stop("convert failed for ", chart$file)
  chart$jpeg_of <- chart$file
  chart$file <- file
  chart$notes <- paste0("JPEG quality ", quality, " of ", chart$jpeg_of, "; ", chart$notes)
  chart
}
