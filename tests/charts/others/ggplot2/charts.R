# Draws every ggplot2 chart of this folder and writes truth.json.
# Run through draw.sh, from this folder.
source("json.R")
source("render.R")
library(scales)

# A long data frame, one block of rows per named y vector, in the given order.
long_series <- function(x, ys) {
  data.frame(x = rep(x, length(ys)), y = unlist(ys, use.names = FALSE),
             series = factor(rep(names(ys), each = length(x)), levels = names(ys)))
}

charts <- list()
add <- function(chart) charts[[length(charts) + 1]] <<- chart

# 1. Default theme, default hue palette, legend outside on the right.
days <- seq(0, 30, by = 0.5)
d <- long_series(days, list(
  Treated = 0.05 + 1.8 / (1 + exp(-(days - 12) / 2.5)),
  Control = 0.05 + 1.1 / (1 + exp(-(days - 15) / 3.2))))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  labs(title = "Culture growth", x = "Time (days)", y = "Optical density (OD600)",
       colour = "Group")
growth <- render_chart(p, d, "grey_growth.png", 700, 500, 100, "theme_grey",
                       "default theme: grey panel, white grid; legend outside right")
add(growth)
add(jpeg_copy(growth, 75))

# 2. Small picture, one series in a fixed colour, small decimal values.
t <- seq(0, 12, length.out = 49)
d <- long_series(t, list(Concentration = 0.0012 + 0.0034 * t / (2 + t) * exp(-t / 30)))
p <- ggplot(d, aes(x, y)) + geom_line(colour = "steelblue") +
  labs(title = "Plasma concentration", x = "Hours after dose", y = "mg/mL")
add(render_chart(p, d, "grey_decimals_small.png", 480, 360, 96, "theme_grey",
                 "small picture, y labels small decimals (0.002...), no legend"))

# 3. Log y, Brewer palette, legend inside the panel.
t <- seq(0, 48, by = 1)
d <- long_series(t, list(
  `Isotope A` = 5000 * exp(-t / 6),
  `Isotope B` = 3000 * exp(-t / 15),
  `Isotope C` = 800 * exp(-t / 40)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  scale_y_log10(labels = comma) + scale_colour_brewer(palette = "Dark2") +
  labs(x = "Time (h)", y = "Activity (counts/s)", colour = NULL) +
  theme_bw() + theme(legend.position = c(0.85, 0.82))
add(render_chart(p, d, "bw_logy_decay.png", 900, 600, 120, "theme_bw",
                 "log y with comma labels (1,000), Dark2 colours, legend inside top-right"))

# 4. Large picture, thick lines, millions with thousands separators, legend below.
months <- 2005 + (0:191) / 12
d <- long_series(months, list(
  North = 1.2e6 + 1.9e5 * (months - 2005) + 6e4 * sin(2 * pi * months),
  South = 2.6e6 + 4.0e4 * (months - 2005) - 9e4 * cos(2 * pi * months)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line(linewidth = 1.5) +
  scale_y_continuous(labels = comma) +
  scale_colour_manual(values = c(North = "#E41A1C", South = "#377EB8")) +
  labs(title = "Registered users by region", x = "Year", y = "Users", colour = "Region") +
  theme_bw() + theme(legend.position = "bottom")
add(render_chart(p, d, "bw_users_thick.png", 1400, 900, 150, "theme_bw",
                 "x years 2005-2020 monthly, y millions with comma labels, linewidth 1.5, legend bottom"))

# 5. Minimal theme, three series, years on x, thousands on y.
quarters <- 2005 + (0:60) / 4
d <- long_series(quarters, list(
  Retail = 12000 + 4200 * (quarters - 2005) + 1500 * sin(2 * pi * quarters),
  Online = 3000 + 30 * (quarters - 2005)^3,
  Wholesale = 40000 + 2500 * (quarters - 2005) - 120 * (quarters - 2005)^2))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  scale_y_continuous(labels = comma) +
  labs(title = "Quarterly revenue", subtitle = "Thousands of euros, by channel",
       x = NULL, y = "Revenue", colour = "Channel") +
  theme_minimal()
revenue <- render_chart(p, d, "minimal_revenue.png", 1000, 600, 100, "theme_minimal",
                        "no panel border, x years without axis title, comma labels, legend right")
add(revenue)
add(jpeg_copy(revenue, 85))

# 6. Lines with markers on a log y axis, legend inside top-left.
n <- 1:40
d <- long_series(n, list(
  Baseline = 2 * n^1.5,
  Optimised = 0.8 * n * log(n + 1)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() + geom_point() +
  scale_y_log10() +
  scale_colour_manual(values = c(Baseline = "#D95F02", Optimised = "#1B9E77")) +
  labs(x = "Problem size (k)", y = "Run time (ms)", colour = NULL) +
  theme_minimal() + theme(legend.position = c(0.15, 0.88))
add(render_chart(p, d, "minimal_logy_markers.png", 640, 640, 100, "theme_minimal",
                 "square, log y, points on the lines, legend inside top-left"))

# 7. Classic theme, percent labels, legend on top.
years <- seq(2005, 2020, by = 0.25)
d <- long_series(years, list(
  Renewables = 0.08 + 0.5 / (1 + exp(-(years - 2014) / 2)),
  Coal = 0.62 - 0.45 / (1 + exp(-(years - 2013) / 2.5))))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line(linewidth = 1) +
  scale_y_continuous(labels = percent) +
  scale_colour_manual(values = c(Renewables = "#009E73", Coal = "#CC79A7")) +
  labs(x = "Year", y = "Share of electricity", colour = "Source") +
  theme_classic() + theme(legend.position = "top")
add(render_chart(p, d, "classic_share_percent.png", 800, 500, 100, "theme_classic",
                 "axis lines only, no grid, y labels percent (y are fractions), linewidth 1, legend top"))

# 8. Classic theme, negative values, legend inside.
day <- seq(1, 366, by = 5)
d <- long_series(day, list(
  Oslo = 6 - 11 * cos(2 * pi * (day - 20) / 365),
  Lisbon = 17 - 6 * cos(2 * pi * (day - 25) / 365)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  scale_colour_manual(values = c(Oslo = "#0072B2", Lisbon = "#D55E00")) +
  labs(title = "Mean daily temperature", x = "Day of year", y = "Temperature (°C)",
       colour = NULL) +
  theme_classic() + theme(legend.position = c(0.1, 0.9))
temperature <- render_chart(p, d, "classic_temperature.png", 720, 480, 96, "theme_classic",
                            "negative y, legend inside top-left, no grid")
add(temperature)
add(jpeg_copy(temperature, 65))

# 9. Log x dose-response, three series.
dose <- 10^seq(-2, 3, length.out = 81)
hill <- function(ec50, slope, top) top * dose^slope / (ec50^slope + dose^slope)
d <- long_series(dose, list(
  `Compound 1` = hill(0.3, 1.2, 98),
  `Compound 2` = hill(5, 0.9, 85),
  `Compound 3` = hill(60, 1.5, 70)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  scale_x_log10(labels = label_number(drop0trailing = TRUE)) +
  labs(x = "Concentration (µM)", y = "Inhibition (%)", colour = "Compound") +
  theme_light()
add(render_chart(p, d, "light_logx_dose.png", 800, 550, 100, "theme_light",
                 "log x from 0.01 to 1000 (labels 0.01, 1, 100), default hue colours, legend right"))

# 10. Log-log spectrum, one series.
f <- 10^seq(0, 4, length.out = 121)
d <- long_series(f, list(Spectrum = 1e3 / (1 + (f / 200)^2) + 0.05 * f^0.5))
p <- ggplot(d, aes(x, y)) + geom_line(colour = "darkred", linewidth = 0.8) +
  scale_x_log10(labels = comma) + scale_y_log10() +
  labs(title = "Power spectral density", x = "Frequency (Hz)", y = "PSD (a.u.)") +
  theme_light()
add(render_chart(p, d, "light_loglog_spectrum.png", 960, 640, 110, "theme_light",
                 "log x (1 to 10,000 with comma) and log y, no legend, linewidth 0.8"))

# 11. High dpi, damped oscillations around zero.
t <- seq(0, 10, length.out = 151)
d <- long_series(t, list(
  Undamped = 1.5 * sin(2 * pi * 0.4 * t),
  Damped = 2 * exp(-t / 4) * cos(2 * pi * 0.6 * t)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line() +
  scale_colour_manual(values = c(Undamped = "#7570B3", Damped = "#E6AB02")) +
  labs(x = "Time (s)", y = "Displacement (mm)", colour = "Response") +
  theme_linedraw()
add(render_chart(p, d, "linedraw_oscillation_300dpi.png", 1200, 900, 300, "theme_linedraw",
                 "300 dpi (4x3 in), black grid lines, negative y, legend right"))

# 12. Default theme, thick lines, legend inside bottom-right.
x <- seq(-5, 5, length.out = 101)
d <- long_series(x, list(
  Signal = 20 * tanh(x) + 5 * sin(3 * x),
  Filtered = 20 * tanh(x) + 1.5 * sin(3 * x)))
p <- ggplot(d, aes(x, y, colour = series)) + geom_line(linewidth = 1.2) +
  scale_colour_manual(values = c(Signal = "#F8766D", Filtered = "#00A9FF")) +
  labs(x = "Input (V)", y = "Output (mV)", colour = NULL) +
  theme_grey(base_size = 14) + theme(legend.position = c(0.88, 0.15))
add(render_chart(p, d, "grey_transfer_thick.png", 1024, 768, 110, "theme_grey",
                 "base_size 14, linewidth 1.2, negative x and y, legend inside bottom-right"))

truth <- list(
  producer = "ggplot2",
  program = sprintf("ggplot2 %s (scales %s) on %s, png(type = \"cairo\")",
                    packageVersion("ggplot2"), packageVersion("scales"), R.version.string),
  charts = charts)
writeLines(to_json(truth), "truth.json")
