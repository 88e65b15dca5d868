# Draws the designs with R's base graphics; writes the frames R drew.
# Usage: Rscript draw.R DIR TABLES FRAMES

args <- commandArgs(trailingOnly = TRUE)
dir <- args[1]
source(file.path(dir, "..", "r_design.R"))

palette <- palette.colors(7, "R4")[2:7]
corners <- c("upper left" = "topleft", "upper right" = "topright",
             "lower left" = "bottomleft", "lower right" = "bottomright")

draw <- function(fig) {
  png(file.path(dir, paste0(fig$figure, ".png")), fig$width, fig$height, type = "cairo")
  outside <- fig$legend == "outside right"
  if (outside) par(mar = c(5.1, 4.1, 4.1, 8.1))
  xs <- unlist(lapply(fig$series, `[[`, "x"))
  ys <- unlist(lapply(fig$series, `[[`, "y"))
  plot(range(xs), range(ys, na.rm = TRUE), type = "n", xlab = fig$xlabel, ylab = fig$ylabel,
       main = if (is.na(fig$title)) "" else fig$title)
  for (s in fig$series) {
    type <- c(line = "l", markers = "p", "line+markers" = "o")[[s$kind]]
    lines(s$x, s$y, type = type, col = series_colour(s, palette), pch = symbol(s),
          lty = line_type(s), lwd = 1.5)
  }
  if (fig$legend != "none") {
    kinds <- sapply(fig$series, `[[`, "kind")
    args <- list(legend = sapply(fig$series, `[[`, "name"),
                 col = sapply(fig$series, series_colour, palette),
                 pch = sapply(fig$series, symbol),
                 lty = ifelse(kinds == "markers", 0, sapply(fig$series, line_type)),
                 lwd = 1.5, bg = "white")
    if (outside) {
      args <- c(list(x = par("usr")[2] + 0.03 * diff(par("usr")[1:2]), y = par("usr")[4],
                     xpd = TRUE, bty = "n"), args)
    } else {
      args <- c(list(x = corners[[fig$legend]], inset = 0.02), args)
    }
    do.call(legend, args)
  }
  x <- device_to_pixel(grconvertX(c(0, 1), "npc", "device"))
  y <- device_to_pixel(grconvertY(c(1, 0), "npc", "device"))
  limits <- par("usr")
  dev.off()
  frame_json(fig$figure, "base", limits,
             list(left = x[1], right = x[2], top = y[1], bottom = y[2]), palette)
}

frames <- vapply(read_designs(args[2]), draw, "")
write_frames(args[3], frames, palette)
