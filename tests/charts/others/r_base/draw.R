# Draws the R base graphics charts of this folder and their truth.json.
# Usage: Rscript draw.R DIR

dir <- commandArgs(trailingOnly = TRUE)[1]
source(file.path(dir, "truth.R"))

# The frame R drew: limits from par("usr"), pixels of the plot region's edges.
base_frame <- function() {
  usr <- par("usr")
  if (par("xlog")) usr[1:2] <- 10^usr[1:2]
  if (par("ylog")) usr[3:4] <- 10^usr[3:4]
  x <- device_to_pixel(grconvertX(c(0, 1), "npc", "device"))
  y <- device_to_pixel(grconvertY(c(1, 0), "npc", "device"))
  list(limits = usr, area = list(left = x[1], right = x[2], top = y[1], bottom = y[2]))
}

# Opens a cairo PNG, lets `plot_fn` draw and describe the chart, records its frame.
draw_chart <- function(file, width, height, plot_fn, res = NA) {
  png(file.path(dir, file), width, height, res = res, type = "cairo")
  chart <- plot_fn()
  frame <- base_frame()
  log_x <- par("xlog")
  log_y <- par("ylog")
  dev.off()
  chart_entry(file, chart$style, width, height, log_x, log_y,
              frame$limits, frame$area, chart$notes, chart$series)
}

# An empty plot spanning all the series, then their lines.
plot_series <- function(series_list, lwd = 1, type = "l", pch = NA, ...) {
  xs <- unlist(lapply(series_list, `[[`, "x"))
  ys <- unlist(lapply(series_list, `[[`, "y"))
  plot(range(xs), range(ys), type = "n", ...)
  for (s in series_list)
    lines(s$x, s$y, col = s$colour, lwd = lwd, type = type, pch = pch)
}

legend_for <- function(where, series_list, lwd = 1, ...) {
  legend(where, legend = sapply(series_list, `[[`, "name"),
         col = sapply(series_list, `[[`, "colour"), lwd = lwd, ...)
}

default_wave <- function() {
  x <- seq(0, 10, length.out = 120)
  s <- series("damped", "#c0392b", x, exp(-0.25 * x) * cos(2.2 * x))
  plot(s$x, s$y, type = "l", col = s$colour,
       main = "Damped oscillation", xlab = "Time (s)", ylab = "Displacement (mm)")
  list(style = "default", notes = "default box, plot(type='l'), negative values",
       series = list(s))
}

bty_l_growth <- function() {
  x <- seq(0, 48, by = 1)
  s <- list(series("Strain A", "#1f77b4", x, 0.05 * exp(0.085 * x)),
            series("Strain B", "#e67e22", x, 3.1 / (1 + exp(-0.18 * (x - 24)))))
  plot_series(s, lwd = 2, bty = "l", main = "Culture growth",
              xlab = "Hours", ylab = expression(OD[600]))
  grid()
  legend_for("topleft", s, lwd = 2, bty = "n")
  list(style = "bty='l'", notes = "bty='l', grid(), legend top-left, lwd 2",
       series = s)
}

bty_n_anomaly <- function() {
  years <- seq(2005, 2020, by = 0.25)
  s <- list(series("Station north", "#2e86c1", years,
                   0.04 * (years - 2012) + 0.3 * sin(years * 1.3) - 0.1),
            series("Station south", "#d35400", years,
                   0.06 * (years - 2013) + 0.25 * cos(years * 0.9)))
  plot_series(s, lwd = 1.5, bty = "n", main = "Temperature anomaly",
              xlab = "Year", ylab = "Anomaly (°C)")
  abline(h = 0, lty = 3, col = "grey50")
  legend_for("bottomright", s, lwd = 1.5, bty = "n", cex = 0.9)
  list(style = "bty='n'", notes = "bty='n', years 2005-2020, negative values, zero line",
       series = s)
}

log_y_decay <- function() {
  t <- seq(0, 30, by = 0.5)
  s <- list(series("Isotope 1", "#8e44ad", t, 5000 * exp(-0.22 * t)),
            series("Isotope 2", "#16a085", t, 1200 * exp(-0.07 * t)))
  plot_series(s, log = "y", main = "Activity decay",
              xlab = "Days", ylab = "Counts per minute")
  grid(equilogs = TRUE)
  legend_for("topright", s)
  list(style = "default", notes = "log='y', grid(), legend top-right", series = s)
}

log_x_response <- function() {
  f <- 10^seq(1, 5, length.out = 160)
  gain <- -10 * log10(1 + (f / 2000)^4)
  s <- series("Low-pass", "#c0392b", f, gain)
  plot(f, gain, type = "l", log = "x", col = s$colour, lwd = 2,
       main = "Filter response", xlab = "Frequency (Hz)", ylab = "Gain (dB)")
  grid(equilogs = FALSE)
  list(style = "default", notes = "log='x', negative dB values, grid, lwd 2",
       series = list(s))
}

highdpi_population <- function() {
  years <- seq(1960, 2020, by = 1)
  s <- list(series("City", "#1a5276", years, 120000 + 9000 * (years - 1960) + 400 * (years - 1960)^1.5),
            series("Suburbs", "#b03a2e", years, 50000 + 25000 * (years - 1960)^0.9))
  par(las = 1, mar = c(4.5, 6, 3, 1))
  plot_series(s, lwd = 2, yaxt = "n", main = "Population", xlab = "Year", ylab = "")
  at <- axTicks(2)
  axis(2, at = at, labels = format(at, big.mark = ",", scientific = FALSE), cex.axis = 0.8)
  legend_for("topleft", s, lwd = 2, inset = 0.02)
  list(style = "default", notes = "png(res=150), thousands separators, las=1, lwd 2",
       series = s)
}

small_decimals <- function() {
  x <- seq(0, 60, by = 1.5)
  s <- series("Nitrite", "#27ae60", x, 0.0012 + 0.0031 * (1 - exp(-x / 15)) + 0.0002 * sin(x / 4))
  plot(s$x, s$y, type = "l", col = s$colour, xlab = "Distance (km)",
       ylab = "Concentration (mg/L)")
  list(style = "default", notes = "small decimals, no title", series = list(s))
}

percent_share <- function() {
  years <- seq(2005, 2020, by = 0.25)
  a <- 40 + 12 * sin((years - 2005) / 3)
  b <- 25 + 0.8 * (years - 2005)
  s <- list(series("Coal", "#7d3c98", years, a),
            series("Gas", "#2874a6", years, b),
            series("Renewables", "#28b463", years, 100 - a - b - 10))
  par(mar = c(5, 4, 4, 9), las = 1)
  plot_series(s, lwd = 2, yaxt = "n", main = "Share of electricity generation",
              xlab = "", ylab = "")
  at <- axTicks(2)
  axis(2, at = at, labels = paste0(at, "%"))
  legend_for("right", s, lwd = 2, inset = c(-0.14, 0), xpd = TRUE, bty = "n")
  list(style = "default", notes = "percent labels, legend outside right, 3 series",
       series = s)
}

wide_signals <- function() {
  x <- seq(-5, 5, length.out = 200)
  s <- list(series("sech", "#e74c3c", x, 2 / cosh(x)),
            series("tanh", "#2980b9", x, tanh(x)),
            series("x/(1+|x|)", "#f39c12", x, x / (1 + abs(x))))
  par(cex = 1.4)
  plot_series(s, lwd = 3, main = "Activation shapes", xlab = "x", ylab = "f(x)")
  grid(col = "lightgray", lty = "dotted")
  legend_for("bottomright", s, lwd = 3, bg = "white")
  list(style = "default", notes = "1400x900, cex 1.4, lwd 3, dotted grid, 3 series",
       series = s)
}

markers_dose <- function() {
  dose <- seq(0, 20, by = 0.5)
  s <- list(series("Drug X", "#c0392b", dose, 100 / (1 + (dose / 6)^2.5), "line+markers"),
            series("Placebo", "#2471a3", dose, 95 - 0.6 * dose, "line+markers"))
  plot_series(s, type = "o", pch = 16, bty = "l", las = 1,
              main = "Viability", xlab = "Dose (mg)", ylab = "Viable cells (%)")
  legend("bottomleft", legend = c("Drug X", "Placebo"), col = c("#c0392b", "#2471a3"),
         lwd = 1, pch = 16, bty = "n")
  list(style = "bty='l'", notes = "type='o' pch=16 markers, las=1", series = s)
}

res96_rates <- function() {
  m <- seq(1, 36, by = 0.5)
  s <- list(series("Fixed", "#117a65", m, 3.5 + 0.02 * m),
            series("Variable", "#ba4a00", m, 2.4 + 1.8 * sin(m / 7) + 0.05 * m))
  par(bty = "n", las = 1, tcl = -0.3)
  plot_series(s, lwd = 1.5, main = "Mortgage rates", xlab = "Month", ylab = "Rate (%)")
  grid(nx = NA, ny = NULL)
  legend_for("topright", s, lwd = 1.5, horiz = TRUE, bty = "n")
  list(style = "bty='n'", notes = "png(res=96), horizontal grid only, legend in a row",
       series = s)
}

unlink(list.files(dir, pattern = "\\.(png|jpg)$", full.names = TRUE))
charts <- list(
  draw_chart("default_wave.png", 640, 480, default_wave),
  draw_chart("bty_l_growth.png", 800, 600, bty_l_growth),
  draw_chart("bty_n_anomaly.png", 720, 480, bty_n_anomaly),
  draw_chart("log_y_decay.png", 640, 480, log_y_decay),
  draw_chart("log_x_response.png", 900, 600, log_x_response),
  draw_chart("highdpi_population.png", 1200, 900, highdpi_population, res = 150),
  draw_chart("small_decimals.png", 480, 360, small_decimals),
  draw_chart("percent_share.png", 1000, 600, percent_share),
  draw_chart("wide_signals.png", 1400, 900, wide_signals),
  draw_chart("markers_dose.png", 600, 450, markers_dose),
  draw_chart("res96_rates.png", 800, 500, res96_rates, res = 96)
)
charts <- c(charts, list(jpeg_copy(dir, charts[[1]], 75),
                         jpeg_copy(dir, charts[[4]], 60),
                         jpeg_copy(dir, charts[[8]], 90)))
write_truth(dir, "r-base", sprintf("R %s.%s graphics (png, type='cairo')", R.version$major, R.version$minor),
            charts)
