# Draws the designs with ggplot2 in several themes; writes the frames ggplot drew: the
# panel's limits from ggplot_build and its pixel corners from the panel's viewport.
# Usage: Rscript draw.R DIR TABLES FRAMES

args <- commandArgs(trailingOnly = TRUE)
dir <- args[1]
source(file.path(dir, "..", "r_design.R"))
suppressPackageStartupMessages({
  library(ggplot2)
  library(grid)
})

themes <- list(lines_three = "grey", lines_crossing = "bw", lines_four = "minimal",
               markers_lines = "classic", scatter_filled = "grey", scatter_hollow = "light",
               scatter_plus_cross = "bw", gap_lines = "grey", covering_six = "minimal",
               bw_dashed = "bw", bw_markers = "classic")
positions <- list("upper left" = c(0, 1), "upper right" = c(1, 1), "lower left" = c(0, 0),
                  "lower right" = c(1, 0))

panel_area <- function(gt) {
  panel <- gt$layout[gt$layout$name == "panel", ]
  downViewport(sprintf("panel.%d-%d-%d-%d", panel$t, panel$l, panel$b, panel$r))
  corners <- deviceLoc(unit(c(0, 1), "npc"), unit(c(0, 1), "npc"), device = TRUE)
  upViewport(0)
  x <- device_to_pixel(as.numeric(corners$x))
  y <- device_to_pixel(as.numeric(corners$y))
  list(left = x[1], right = x[2], top = y[2], bottom = y[1])
}

draw <- function(fig) {
  palette <- scales::hue_pal()(length(fig$series))
  names <- vapply(seq_along(fig$series), function(i) {
    n <- fig$series[[i]]$name
    if (is.na(n)) sprintf("series %d", i) else n
  }, "")
  long <- do.call(rbind, lapply(seq_along(fig$series), function(i) {
    s <- fig$series[[i]]
    data.frame(x = s$x, y = s$y, series = names[i], kind = s$kind)
  }))
  long$series <- factor(long$series, levels = names)
  colours <- setNames(vapply(fig$series, series_colour, "", palette), names)
  shapes <- setNames(vapply(fig$series, function(s) {
    v <- symbol(s)
    if (is.na(v)) NA_real_ else v
  }, 0), names)
  lines <- setNames(vapply(fig$series, function(s)
    if (s$kind == "markers") "blank" else s$dash, ""), names)
  p <- ggplot(long, aes(x, y, colour = series, shape = series, linetype = series)) +
    geom_line(data = long[long$kind != "markers", ]) +
    geom_point(data = long[long$kind != "line", ], size = 2.5) +
    scale_colour_manual(values = colours) + scale_shape_manual(values = shapes) +
    scale_linetype_manual(values = lines) +
    labs(x = fig$xlabel, y = fig$ylabel, title = if (is.na(fig$title)) NULL else fig$title,
         colour = NULL, shape = NULL, linetype = NULL) +
    get(paste0("theme_", themes[[fig$figure]]))()
  if (fig$legend == "none") {
    p <- p + theme(legend.position = "none")
  } else if (fig$legend != "outside right") {
    where <- positions[[fig$legend]]
    p <- p + theme(legend.position = where, legend.justification = where,
                   legend.background = element_rect(fill = "white", colour = NA))
  }
  png(file.path(dir, paste0(fig$figure, ".png")), fig$width, fig$height, type = "cairo")
  built <- suppressWarnings(ggplot_build(p))
  gt <- suppressWarnings(ggplot_gtable(built))
  grid.newpage()
  grid.draw(gt)
  area <- panel_area(gt)
  dev.off()
  params <- built$layout$panel_params[[1]]
  frame_json(fig$figure, themes[[fig$figure]], c(params$x.range, params$y.range), area,
             palette)
}

frames <- vapply(read_designs(args[2]), draw, "")
write_frames(args[3], frames, scales::hue_pal()(3))
