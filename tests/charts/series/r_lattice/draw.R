# Draws the designs with lattice's xyplot, groups in one panel; writes the frames: the
# limits the trellis object holds and the panel's pixel corners.
# Usage: Rscript draw.R DIR TABLES FRAMES

args <- commandArgs(trailingOnly = TRUE)
dir <- args[1]
source(file.path(dir, "..", "r_design.R"))
library(lattice)
library(grid)

palette <- trellis.par.get("superpose.line")$col[1:6]
corners <- list("upper left" = c(0, 1), "upper right" = c(1, 1), "lower left" = c(0, 0),
                "lower right" = c(1, 0))

draw <- function(fig) {
  n <- length(fig$series)
  names <- vapply(seq_len(n), function(i) {
    v <- fig$series[[i]]$name
    if (is.na(v)) sprintf("series %d", i) else v
  }, "")
  long <- do.call(rbind, lapply(seq_len(n), function(i)
    data.frame(x = fig$series[[i]]$x, y = fig$series[[i]]$y, series = names[i])))
  long$series <- factor(long$series, levels = names)
  cols <- vapply(fig$series, series_colour, "", palette)
  pchs <- vapply(fig$series, function(s) if (is.na(symbol(s))) 1 else symbol(s), 0)
  ltys <- vapply(fig$series, line_type, 0)
  types <- vapply(fig$series, function(s)
    c(line = "l", markers = "p", "line+markers" = "o")[[s$kind]], "")
  settings <- list(superpose.line = list(col = cols, lty = ltys, lwd = 1.5),
                   superpose.symbol = list(col = cols, pch = pchs, fill = cols, cex = 1))
  key <- if (fig$legend == "none") FALSE
         else if (fig$legend == "outside right") list(space = "right", points = FALSE,
                                                      lines = TRUE)
         else list(corner = corners[[fig$legend]], x = corners[[fig$legend]][1],
                   y = corners[[fig$legend]][2], points = FALSE, lines = TRUE,
                   background = "white")
  if (!isFALSE(key)) key$type <- "o"
  p <- xyplot(y ~ x, data = long, groups = series, type = types, distribute.type = TRUE,
              par.settings = settings, auto.key = key, xlab = fig$xlabel, ylab = fig$ylabel,
              main = if (is.na(fig$title)) NULL else fig$title)
  png(file.path(dir, paste0(fig$figure, ".png")), fig$width, fig$height, type = "cairo")
  print(p)
  trellis.focus("panel", 1, 1, highlight = FALSE)
  at <- deviceLoc(unit(c(0, 1), "npc"), unit(c(1, 0), "npc"), device = TRUE)
  trellis.unfocus()
  dev.off()
  x <- device_to_pixel(as.numeric(at$x))
  y <- device_to_pixel(as.numeric(at$y))
  frame_json(fig$figure, "lattice", c(p$x.limits, p$y.limits),
             list(left = x[1], right = x[2], top = y[1], bottom = y[2]), palette)
}

frames <- vapply(read_designs(args[2]), draw, "")
write_frames(args[3], frames, palette)
