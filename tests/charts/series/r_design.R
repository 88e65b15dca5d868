# The figures' designs as R reads them (design.py tables), and the frames file that
# design.py turns into truth.json. Shared by r_base, r_lattice and ggplot2.

read_designs <- function(tables) {
  read <- function(name) read.delim(file.path(tables, name), stringsAsFactors = FALSE,
                                    na.strings = "NA", quote = "")
  figures <- read("figures.tsv")
  series <- read("series.tsv")
  points <- read("points.tsv")
  lapply(seq_len(nrow(figures)), function(i) {
    fig <- as.list(figures[i, ])
    rows <- series[series$figure == fig$figure, ]
    fig$series <- lapply(seq_len(nrow(rows)), function(j) {
      s <- as.list(rows[j, ])
      p <- points[points$figure == fig$figure & points$series == s$series, ]
      s$x <- p$x
      s$y <- p$y
      s
    })
    fig
  })
}

# A design's colour is an index into the producer's palette or a colour of its own.
series_colour <- function(s, palette) {
  if (startsWith(s$colour, "#")) s$colour else palette[as.integer(s$colour) + 1]
}

hex <- function(col) tolower(rgb(t(col2rgb(col)), maxColorValue = 255))

# R's symbol numbers, filled and hollow; plus and cross are line symbols.
symbol <- function(s) {
  if (is.na(s$marker)) return(NA)
  filled <- c(circle = 16, square = 15, triangle = 17, diamond = 18)
  hollow <- c(circle = 1, square = 0, triangle = 2, diamond = 5, plus = 3, cross = 4)
  if (isTRUE(s$filled)) filled[[s$marker]] else hollow[[s$marker]]
}

line_type <- function(s) c(solid = 1, dashed = 2, dotted = 3)[[s$dash]]

# Cairo's device puts a pixel's centre at .5; the corpus puts it at whole numbers.
device_to_pixel <- function(d) d - 0.5

frame_json <- function(name, style, limits, area, palette) {
  sprintf(paste0('"%s": {"style": "%s", "x_min": %.15g, "x_max": %.15g, "y_min": %.15g, ',
                 '"y_max": %.15g, "area": {"left": %.3f, "right": %.3f, "top": %.3f, ',
                 '"bottom": %.3f}, "palette": [%s]}'),
          name, style, limits[1], limits[2], limits[3], limits[4],
          area$left, area$right, area$top, area$bottom,
          paste0('"', sapply(palette, hex), '"', collapse = ", "))
}

write_frames <- function(file, frames, palette) {
  writeLines(c(sprintf('{"palette": [%s], "frames": {',
                       paste0('"', sapply(palette, hex), '"', collapse = ", ")),
               paste(frames, collapse = ",\n"), "}}"), file)
}
