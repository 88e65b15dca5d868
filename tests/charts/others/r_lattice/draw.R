# Draws the lattice charts of this folder and their truth.json.
# Usage: Rscript draw.R DIR

dir <- commandArgs(trailingOnly = TRUE)[1]
source(file.path(dir, "..", "r_base", "truth.R"))
library(lattice)
library(grid)

hex <- function(col) tolower(rgb(t(col2rgb(col)), maxColorValue = 255))

# The series stacked into one data frame, grouped by name in their order.
long_frame <- function(series_list) {
  do.call(rbind, lapply(series_list, function(s)
    data.frame(x = s$x, y = s$y,
               name = factor(s$name, levels = sapply(series_list, `[[`, "name")))))
}

# The default theme's colours for n grouped series, as lattice draws them.
theme_series <- function(names, xs, ys, drawn = "line") {
  cols <- trellis.par.get("superpose.line")$col
  Map(function(n, col, x, y) series(n, hex(col), x, y, drawn),
      names, cols[seq_along(names)], xs, ys, USE.NAMES = FALSE)
}

# Limits as the trellis object holds them; pixels of the panel's corners.
lattice_frame <- function(p) {
  limits <- c(p$x.limits, p$y.limits)
  if (isTRUE(p$x.scales$log != FALSE)) limits[1:2] <- 10^limits[1:2]
  if (isTRUE(p$y.scales$log != FALSE)) limits[3:4] <- 10^limits[3:4]
  trellis.focus("panel", 1, 1, highlight = FALSE)
  corners <- deviceLoc(unit(c(0, 1), "npc"), unit(c(1, 0), "npc"), device = TRUE)
  trellis.unfocus()
  x <- device_to_pixel(as.numeric(corners$x))
  y <- device_to_pixel(as.numeric(corners$y))
  list(limits = limits, area = list(left = x[1], right = x[2], top = y[1], bottom = y[2]))
}

# Opens a cairo PNG, prints the trellis object `chart_fn` makes, records its frame.
draw_chart <- function(file, width, height, chart_fn, res = NA) {
  png(file.path(dir, file), width, height, res = res, type = "cairo")
  chart <- chart_fn()
  print(chart$plot)
  frame <- lattice_frame(chart$plot)
  dev.off()
  chart_entry(file, "lattice default theme", width, height,
              isTRUE(chart$plot$x.scales$log != FALSE), isTRUE(chart$plot$y.scales$log != FALSE),
              frame$limits, frame$area, chart$notes, chart$series)
}

single_wave <- function() {
  x <- seq(-4, 4, length.out = 150)
  s <- series("signal", hex(trellis.par.get("plot.line")$col), x, sin(2 * x) * exp(-x^2 / 8))
  list(plot = xyplot(y ~ x, long_frame(list(s)), type = "l",
                     xlab = "Position (cm)", ylab = "Amplitude"),
       notes = "one series, plot.line colour, no title", series = list(s))
}

key_top_growth <- function() {
  t <- seq(0, 40, by = 0.5)
  s <- theme_series(c("Low feed", "Medium feed", "High feed"), list(t, t, t),
                    list(2 + 0.8 * t, 2 + 12 * log1p(t / 4), 2 + 30 * (1 - exp(-t / 12))))
  list(plot = xyplot(y ~ x, long_frame(s), groups = name, type = "l",
                     auto.key = list(lines = TRUE, points = FALSE, columns = 3),
                     main = "Biomass by feed level", xlab = "Day", ylab = "Biomass (g)"),
       notes = "3 groups, auto.key on top in 3 columns, title", series = s)
}

key_right_grid <- function() {
  years <- seq(2005, 2020, by = 0.25)
  s <- theme_series(c("Exports", "Imports"), list(years, years),
                    list(-2 + 3 * sin((years - 2005) / 2.5), 1.5 * cos((years - 2005) / 3) - 0.5))
  list(plot = xyplot(y ~ x, long_frame(s), groups = name, type = c("l", "g"), lwd = 2,
                     auto.key = list(lines = TRUE, points = FALSE, space = "right"),
                     xlab = "Year", ylab = "Change (%)"),
       notes = "type c('l','g') grid, auto.key right, years, negative values, lwd 2",
       series = s)
}

log_y_viral <- function() {
  d <- seq(0, 28, by = 0.5)
  s <- list(series("Untreated", "#d62728", d, 50 * exp(0.32 * d) / (1 + exp(0.32 * (d - 20)))),
            series("Treated", "#1f77b4", d, 50 * exp(0.18 * d) / (1 + exp(0.25 * (d - 12)))))
  list(plot = xyplot(y ~ x, long_frame(s), groups = name, type = "l",
                     col = c("#d62728", "#1f77b4"), scales = list(y = list(log = 10)),
                     key = list(corner = c(0.98, 0.05),
                                lines = list(col = c("#d62728", "#1f77b4")),
                                text = list(c("Untreated", "Treated"))),
                     main = "Viral load", xlab = "Day", ylab = "Copies per mL"),
       notes = "scales log=10 on y (labels 10^n), key inside bottom-right, own colours",
       series = s)
}

log_x_dose <- function() {
  conc <- 10^seq(-3, 2, length.out = 90)
  s <- theme_series(c("Agonist", "Partial"), list(conc, conc),
                    list(100 / (1 + (0.05 / conc)^1.2), 60 / (1 + (0.8 / conc)^0.9)))
  list(plot = xyplot(y ~ x, long_frame(s), groups = name, type = "l",
                     scales = list(x = list(log = 10, equispaced.log = FALSE)),
                     auto.key = list(lines = TRUE, points = FALSE, corner = c(0.02, 0.95)),
                     xlab = "Concentration (µM)", ylab = "Response (%)"),
       notes = "scales log=10 on x, equispaced.log=FALSE labels, key inside top-left",
       series = s)
}

highdpi_revenue <- function() {
  q <- seq(2005, 2020, by = 0.25)
  s <- list(series("Revenue", "#2e7d32", q, 1.2e6 + 9e4 * (q - 2005) + 1.5e5 * sin(q * 2.1)))
  ticks <- seq(1e6, 3e6, by = 2.5e5)
  list(plot = xyplot(y ~ x, long_frame(s), type = "l", col = "#2e7d32", lwd = 2,
                     scales = list(y = list(at = ticks, labels = format(ticks, big.mark = ","))),
                     main = "Quarterly revenue", xlab = "Year", ylab = "USD"),
       notes = "png(res=144), thousands separators, lwd 2", series = s)
}

markers_small <- function() {
  x <- seq(0, 1, by = 0.025)
  s <- theme_series(c("Sample 1", "Sample 2"), list(x, x),
                    list(0.002 + 0.006 * x^2, 0.007 - 0.004 * x), "line+markers")
  list(plot = xyplot(y ~ x, long_frame(s), groups = name, type = "b", pch = 16,
                     auto.key = list(lines = TRUE, points = TRUE, space = "bottom", columns = 2),
                     xlab = "Fraction", ylab = "Rate (1/s)"),
       notes = "type='b' with markers, small decimals, key below", series = s)
}

unlink(list.files(dir, pattern = "\\.(png|jpg)$", full.names = TRUE))
charts <- list(
  draw_chart("single_wave.png", 640, 480, single_wave),
  draw_chart("key_top_growth.png", 800, 600, key_top_growth),
  draw_chart("key_right_grid.png", 900, 560, key_right_grid),
  draw_chart("log_y_viral.png", 700, 500, log_y_viral),
  draw_chart("log_x_dose.png", 720, 480, log_x_dose),
  draw_chart("highdpi_revenue.png", 1200, 900, highdpi_revenue, res = 144),
  draw_chart("markers_small.png", 560, 420, markers_small)
)
charts <- c(charts, list(jpeg_copy(dir, charts[[2]], 80),
                         jpeg_copy(dir, charts[[5]], 65)))
write_truth(dir, "r-lattice",
            sprintf("R %s.%s lattice %s (png, type='cairo')", R.version$major, R.version$minor,
                    packageVersion("lattice")),
            charts)
